#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/StringCodec.hpp"
#include "core/types/MarkerSeqInfo.hpp"

namespace {

MarkerInfo marker(std::int32_t no, std::wstring name = {}) {
    MarkerInfo m(no, 0, {DateTimeSpan(0), DateTimeSpan(10000), DateTimeSpan(20000), DateTimeSpan(30000)});
    m.markerName = std::move(name);
    return m;
}

MarkerSeqInfo markerDescriptor(const MarkerInfo& m) {
    return MarkerSeqInfo(nullptr, m, false);
}

TEST(MarkerInfo, BuiltFromNumberKindAndSpansHasNothingElse) {
    const MarkerInfo m(7, 3, {DateTimeSpan(5), DateTimeSpan(9), DateTimeSpan(12)});
    EXPECT_EQ(m.markerNo, 7);
    EXPECT_EQ(m.markerType, 3);
    EXPECT_EQ(m.size(), 3u);
    EXPECT_TRUE(m.markerName.empty());
    EXPECT_FALSE(m.predefinedColor);
    EXPECT_EQ(m.flags, 0);
    EXPECT_EQ(m.rt60ResType, 0);
    EXPECT_TRUE(m.comments.empty() && m.attrs.empty() && m.triggerEvents.empty() && m.alarms.empty());
    // Periods are whole pairs: the odd last bound starts none.
    EXPECT_EQ(m.period(0), MarkerInfo::Period(DateTimeSpan(5), DateTimeSpan(9)));
    EXPECT_FALSE(m.period(1));
}

TEST(MarkerInfo, CopiesShareNothingAndCompareByNumber) {
    MarkerInfo a = marker(4, L"A");
    const MarkerInfo::Period p = *a.period(1);
    a.comments[p] = L"note";
    a.attrs[p].insert(12);
    a.triggerEvents.emplace(p, TriggerEvent());
    MarkerInfo b(a);
    b.comments[p] = L"changed";
    b.attrs[p].insert(13);
    b.push_back(DateTimeSpan(40000));
    EXPECT_EQ(a.comments[p], L"note");
    EXPECT_EQ(a.attrs[p].size(), 1u);
    EXPECT_EQ(a.size(), 4u);

    MarkerInfo c = marker(4, L"other name");
    EXPECT_TRUE(a == c);
    EXPECT_FALSE(a == marker(5, L"A"));
}

TEST(MarkerSeqInfo, BuiltForAMarkerOfTheMeasurement) {
    const MarkerSeqInfo measured = markerDescriptor(marker(9));
    EXPECT_EQ(measured.seqType, SeqInfo::channelLevel);
    EXPECT_EQ(measured.resultType, ComplexResultType(61, 0, 0));
    EXPECT_EQ(measured.resSubType, 9);
    EXPECT_EQ(measured.chan, -1);
    EXPECT_EQ(measured.prof, -1);
    EXPECT_EQ(measured.getMarkerInfo().markerNo, 9);
    EXPECT_EQ(MarkerSeqInfo(nullptr, marker(9), true).seqType, SeqInfo::calcChannelLevel);
    // Two markers of one measurement have different descriptors.
    EXPECT_FALSE(measured == markerDescriptor(marker(10)));
}

TEST(MarkerSeqInfo, CompatibleWhenTheMarkerNumbersAgree) {
    MarkerSeqInfo a = markerDescriptor(marker(3, L"first"));
    MarkerSeqInfo b = markerDescriptor(marker(3, L"second"));
    b.seqType = SeqInfo::calcChannelLevel;
    b.chan = 2;
    b.getMarkerInfo().markerType = 14;
    b.getMarkerInfo().assign({DateTimeSpan(1), DateTimeSpan(2)});
    b.getMarkerInfo().flags = 0x40;
    EXPECT_TRUE(a.isCompatible(b, false));
    EXPECT_TRUE(b.isCompatible(a, true));
    b.getMarkerInfo().markerNo = 4;
    EXPECT_FALSE(a.isCompatible(b, false));
}

TEST(MarkerSeqInfo, NamedByUserNameThenMarkerThenDescriptor) {
    MarkerSeqInfo named = markerDescriptor(marker(2, L"Pass-by"));
    EXPECT_EQ(named.getName(L"base"), L"base");  // the caller's name is the marker's name
    EXPECT_EQ(named.getName(L""), L"Pass-by");
    EXPECT_EQ(named.getText(), L"Pass-by");  // the long text takes no base name
    EXPECT_EQ(markerDescriptor(marker(12)).getText(), L"Marker 12");

    named.userName = L"mine";
    EXPECT_EQ(named.getName(L"base"), L"mine");
    EXPECT_EQ(named.getText(), L"mine");

    // Not of the marker kind: the descriptor's own naming, whatever the marker is called.
    MarkerSeqInfo other = markerDescriptor(marker(2, L"Pass-by"));
    other.resultType = ComplexResultType(6, 0, 0);
    const SeqInfo& plain = other;
    EXPECT_EQ(other.getText(), plain.SeqInfo::getText());
    EXPECT_EQ(other.getName(L"base"), plain.SeqInfo::getName(L"base"));
    EXPECT_EQ(other.getText().find(L"Pass-by"), std::wstring::npos);

    // Names are appended to what the codec holds.
    transparent_string_codec codec;
    codec.append(L"> ");
    EXPECT_EQ(markerDescriptor(marker(2, L"Pass-by")).getName(L"", 0, nullptr, codec), L"> Pass-by");
}

// The marker code's naming, once installed, names every marker sequence of the marker kind.
TEST(MarkerSeqInfo, InstalledMarkerNamingIsAsked) {
    struct Naming : MarkerInfoNaming {
        mutable const SeqInfo* seenInfo = nullptr;
        const std::wstring& getName(const MarkerInfo& m, const SeqInfo* info, std::wstring_view overrideName,
                                    string_codec& codec) const override {
            seenInfo = info;
            codec.append(L"kind ");
            codec.append(std::to_wstring(m.markerType));
            return codec.append(overrideName);
        }
    } naming;
    setMarkerInfoNaming(&naming);
    MarkerInfo m = marker(2);
    m.markerType = 5;
    const MarkerSeqInfo info = markerDescriptor(m);
    const std::wstring text = info.getName(L"!");
    setMarkerInfoNaming(nullptr);
    EXPECT_EQ(text, L"kind 5!");
    EXPECT_EQ(naming.seenInfo, &info);
    EXPECT_EQ(info.getText(), L"Marker 2");
}

}  // namespace
