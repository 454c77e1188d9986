#include "core/types/SeqInfo.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "core/base/StringCodec.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

using Kind = ComplexResultType;

SeqInfo makeInfo(int seqType, const Kind& kind, int subType = -1) {
    SeqInfo s;
    s.seqType = seqType;
    s.resultType = kind;
    s.resSubType = subType;
    return s;
}

TEST(SeqInfo, DefaultsAndInit) {
    const SeqInfo d;
    EXPECT_EQ(d.seqType, 0);
    EXPECT_EQ(d.resultType, Kind());
    EXPECT_EQ(d.resSubType, -1);
    EXPECT_FALSE(d.simpleResult);
    EXPECT_EQ(d.resFlags, 0u);
    EXPECT_EQ(d.srcID, -1);
    EXPECT_EQ(d.chan, -1);
    EXPECT_EQ(d.prof, -1);
    EXPECT_FALSE(d.phon || d.markerName || d.cumulated || d.filterDetector);
    EXPECT_TRUE(d.userName.empty());
    EXPECT_EQ(d.settingsInfo, nullptr);

    SeqInfo s = makeInfo(4, Kind(6, 7, true), 3);
    s.resFlags = 0x41;
    s.chan = s.prof = s.srcID = 2;
    s.phon = 40.0;
    s.userName = L"mine";
    s.filterDetector = SeqInfo::FilterDetector(2, 1);
    s.init();
    EXPECT_EQ(s.seqType, 0);
    EXPECT_EQ(s.resSubType, -1);
    EXPECT_EQ(s.resFlags, 0u);
    EXPECT_EQ(s.chan, -1);
    EXPECT_EQ(s.resultType, Kind(6, 7, true));
    EXPECT_EQ(s.phon, 40.0);
    EXPECT_EQ(s.userName, L"mine");
    EXPECT_TRUE(s.filterDetector);
}

TEST(SeqInfo, EqualityAndOrderIgnoreNamesOnly) {
    const SeqInfo base = makeInfo(0, Kind(6, 0, 0), 2);
    SeqInfo named = base;
    named.userName = L"user";
    named.markerName = L"M1";
    named.cumulated = true;
    EXPECT_EQ(named, base);
    EXPECT_FALSE(named < base || base < named);

    using Change = void (*)(SeqInfo&);
    const std::pair<const char*, Change> changes[] = {
        {"seqType", [](SeqInfo& s) { s.seqType = 1; }},
        {"resultType", [](SeqInfo& s) { s.resultType.extra_type = 1; }},
        {"resSubType", [](SeqInfo& s) { s.resSubType = 3; }},
        {"simpleResult", [](SeqInfo& s) { s.simpleResult = true; }},
        {"resFlags", [](SeqInfo& s) { s.resFlags = 1; }},
        {"phon", [](SeqInfo& s) { s.phon = 70.0; }},
        {"srcID", [](SeqInfo& s) { s.srcID = 0; }},
        {"chan", [](SeqInfo& s) { s.chan = 0; }},
        {"prof", [](SeqInfo& s) { s.prof = 0; }},
        {"filterDetector", [](SeqInfo& s) { s.filterDetector = SeqInfo::FilterDetector(0, 0); }},
    };
    for (const auto& [field, change] : changes) {
        SCOPED_TRACE(field);
        SeqInfo s = base;
        change(s);
        EXPECT_NE(s, base);
        // Every change above makes a value larger; an absent optional orders first.
        EXPECT_TRUE(base < s);
        EXPECT_FALSE(s < base);
    }
    // resFlags compare as signed numbers.
    SeqInfo high = base;
    high.resFlags = 0x80000000u;
    EXPECT_TRUE(high < base);
}

TEST(SeqInfo, PhonComparesInSinglePrecision) {
    SeqInfo a, b;
    a.phon = 70.0;
    b.phon = 70.0000001;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a < b || b < a);

    b.phon = 70.01;
    EXPECT_NE(a, b);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);

    // NaN is one value, after every number; huge values do not wrap.
    a.phon = std::numeric_limits<double>::quiet_NaN();
    b.phon = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a < b);
    b.phon = 1e300;
    EXPECT_TRUE(b < a);
    a.phon = std::numeric_limits<double>::infinity();
    EXPECT_EQ(a, b);

    EXPECT_TRUE(a.isSameSequence(b));
    a.phon.reset();
    EXPECT_FALSE(a.isSameSequence(b));
}

TEST(SeqInfo, FilterDetectorOrder) {
    auto with = [](int f, int d) {
        SeqInfo s;
        s.filterDetector = SeqInfo::FilterDetector(f, d);
        return s;
    };
    EXPECT_TRUE(with(1, 2) < with(1, 3));
    EXPECT_TRUE(with(1, 2) < with(2, 0));
    EXPECT_FALSE(with(2, 0) < with(1, 3));
    EXPECT_TRUE(SeqInfo() < with(-5, -5));
    EXPECT_NE(SeqInfo(), with(0, 0));
}

TEST(SeqInfo, SameSequenceVariants) {
    SeqInfo a = makeInfo(0, Kind(6, 0, 0), 1);
    SeqInfo b = a;
    b.resSubType = 2;
    EXPECT_TRUE(a.isSameSequence(b));
    EXPECT_FALSE(a.isSameSequenceAnySource(b));
    EXPECT_NE(a, b);
    b = a;
    b.srcID = 7;
    EXPECT_FALSE(a.isSameSequence(b));
    EXPECT_TRUE(a.isSameSequenceAnySource(b));
}

// Descriptors drawn from small value sets, so that ties, near-equal phon values and one-sided
// optionals occur often.
SeqInfo randomInfo(std::mt19937& gen) {
    auto pick = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    SeqInfo s;
    s.seqType = pick(3);
    s.resultType = Kind(1 + pick(2), pick(2) * 6, pick(2));
    s.resSubType = pick(3) - 1;
    s.simpleResult = pick(2) == 1;
    s.resFlags = pick(2) ? 0x80000001u : pick(2);
    static const double phons[] = {40.0, 40.0000001, 40.01, -0.0, 0.0, std::nan("")};
    if (pick(3))
        s.phon = phons[pick(6)];
    s.srcID = pick(2) - 1;
    s.chan = pick(2) - 1;
    s.prof = pick(2) - 1;
    if (pick(2))
        s.filterDetector = SeqInfo::FilterDetector(pick(2), pick(2));
    if (pick(2))
        s.userName = L"u";
    if (pick(2))
        s.markerName = L"m";
    return s;
}

TEST(SeqInfo, KeyOrderIsAStrictWeakOrder) {
    // Each random descriptor comes with its optionals absent, present and near-equal, so that
    // descriptors differing only there meet in every combination.
    std::mt19937 gen(1234);
    std::vector<SeqInfo> v;
    for (int i = 0; i < 12; ++i) {
        SeqInfo s = randomInfo(gen);
        for (std::optional<double> phon : {std::optional<double>(), std::optional(40.0),
                                           std::optional(40.0000001), std::optional(40.01)}) {
            for (bool withFd : {false, true}) {
                s.phon = phon;
                s.filterDetector.reset();
                if (withFd)
                    s.filterDetector = SeqInfo::FilterDetector(1, 0);
                v.push_back(s);
            }
        }
    }
    auto equiv = [](const SeqInfo& a, const SeqInfo& b) { return !(a < b) && !(b < a); };
    for (const auto& a : v) {
        ASSERT_FALSE(a < a);
        for (const auto& b : v) {
            ASSERT_FALSE(a < b && b < a) << a.toText() << " " << b.toText();
            // Equality agrees with the order, so maps and == see the same keys.
            ASSERT_EQ(equiv(a, b), a == b) << a.toText() << " " << b.toText();
            for (const auto& c : v) {
                if (a < b && b < c) {
                    ASSERT_TRUE(a < c);
                }
                if (equiv(a, b) && equiv(b, c)) {
                    ASSERT_TRUE(equiv(a, c));
                }
            }
        }
    }
}

TEST(SeqInfo, MapKeyedByDescriptorsKeepsEveryEntry) {
    std::mt19937 gen(99);
    std::map<SeqInfo, int> map;
    std::vector<SeqInfo> distinct;
    for (int i = 0; i < 3000; ++i) {
        const SeqInfo s = randomInfo(gen);
        if (std::find(distinct.begin(), distinct.end(), s) == distinct.end())
            distinct.push_back(s);
        map[s] = i;
    }
    EXPECT_EQ(map.size(), distinct.size());
    for (const auto& s : distinct) {
        const auto it = map.find(s);
        ASSERT_NE(it, map.end()) << s.toText();
        EXPECT_EQ(it->first, s);
    }
}

TEST(SeqInfo, LevelsFoldAndNormalize) {
    struct Case {
        int seqType, folded, normalized;
        bool item, profile, channel, second;
    };
    const Case cases[] = {
        {0, 0, 0, true, false, false, false}, {1, 1, 1, false, true, false, false},
        {2, 2, 2, false, false, true, false}, {3, 0, 0, true, false, false, true},
        {4, 1, 1, false, true, false, true},  {5, 2, 2, false, false, true, true},
        {6, 2, 6, false, false, true, true},  {7, 7, 7, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seqType);
        SeqInfo s;
        s.seqType = c.seqType;
        s.resFlags = 0xFFFFFFFFu;
        EXPECT_EQ(s.isItemLevel(), c.item);
        EXPECT_EQ(s.isProfileLevel(), c.profile);
        EXPECT_EQ(s.isChannelLevel(), c.channel);
        EXPECT_EQ(s.isSecondFamily(), c.second);
        SeqInfo f = s;
        f.foldKind();
        EXPECT_EQ(f.seqType, c.folded);
        EXPECT_EQ(f.resFlags, 0xFFFFFFFFu);
        s.normalize();
        EXPECT_EQ(s.seqType, c.normalized);
        EXPECT_EQ(s.resFlags, 0xC33u);
    }
}

TEST(SeqInfo, MainResultsOneLevelUp) {
    struct Case {
        int seqType;
        bool found;
        int outType;
        Kind outKind;
    };
    const Case cases[] = {
        {0, true, 1, Kind(79, 0, 0)}, {3, true, 4, Kind(79, 0, 0)}, {1, true, 2, Kind(78, 0, 0)},
        {4, true, 5, Kind(78, 0, 0)}, {2, false, 2, Kind(6, 0, 0)}, {5, false, 5, Kind(6, 0, 0)},
        {6, false, 6, Kind(6, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seqType);
        SeqInfo s = makeInfo(c.seqType, Kind(6, 0, 0), 4);
        s.chan = 1;
        s.prof = 2;
        s.userName = L"kept";
        SeqInfo out;
        EXPECT_EQ(s.makeMainResultsInfo(out), c.found);
        EXPECT_EQ(out.seqType, c.outType);
        EXPECT_EQ(out.resultType, c.outKind);
        EXPECT_EQ(out.chan, 1);
        EXPECT_EQ(out.userName, L"kept");
        if (c.found) {
            EXPECT_EQ(out.resSubType, -1);
            EXPECT_TRUE(out.simpleResult);
            EXPECT_EQ(out.prof, c.outKind == Kind(78, 0, 0) ? -1 : 2);
        }
    }
}

// A setup of two channels: channel 1 with profiles 1 and 2, channel 2 with profile 1.
SettingsInfo makeSetup(std::initializer_list<int> profilesPerChannel) {
    SettingsInfo s;
    int no = 1;
    for (int n : profilesPerChannel) {
        ChannelInfo& c = s.measureInfo.channelsInfo.emplace_back(no);
        for (int p = 1; p <= n; ++p)
            c.profilesInfo.emplace_back(no, p);
        ++no;
    }
    return s;
}

const ChannelInfo* channelOf(const SettingsInfo& s, int index) {
    return s.getChannel(index);
}
const ProfileInfo* profileOf(const SettingsInfo& s, int channel, int profile) {
    return s.getChannel(channel)->getProfile(profile);
}

class SeqInfoSource : public ::testing::Test {
protected:
    SettingsInfo setup = makeSetup({2, 1});
    SettingsInfo other = makeSetup({1});
};

TEST_F(SeqInfoSource, SourceConstructorTakesIndexesFromTheRecords) {
    const SeqInfo s(1, Kind(79, 0, 0), &setup, channelOf(setup, 1), profileOf(setup, 1, 0), true);
    EXPECT_EQ(s.chan, 1);
    EXPECT_EQ(s.prof, 0);
    EXPECT_TRUE(s.simpleResult);
    const SeqInfo none(2, Kind(78, 0, 0), &setup, nullptr, nullptr, false);
    EXPECT_EQ(none.chan, -1);
    EXPECT_EQ(none.prof, -1);
}

TEST_F(SeqInfoSource, AttachFindsRecordsByIndex) {
    SeqInfo s;
    s.chan = 0;
    s.prof = 1;
    s.attachSettings(&setup, false);
    EXPECT_EQ(s.settingsInfo, &setup);
    EXPECT_EQ(s.channelInfo, channelOf(setup, 0));
    EXPECT_EQ(s.profileInfo, profileOf(setup, 0, 1));
    EXPECT_EQ(s.chan, 0);
    EXPECT_EQ(s.prof, 1);

    // A profile index beyond the channel's list finds the channel only.
    s.chan = 1;
    s.attachSettings(&setup, false);
    EXPECT_EQ(s.channelInfo, channelOf(setup, 1));
    EXPECT_EQ(s.profileInfo, nullptr);
    EXPECT_EQ(s.prof, -1);

    // A channel beyond the list finds nothing.
    s.chan = 5;
    s.prof = 0;
    s.attachSettings(&setup, false);
    EXPECT_EQ(s.channelInfo, nullptr);
    EXPECT_EQ(s.profileInfo, nullptr);
    EXPECT_EQ(s.chan, -1);
    EXPECT_EQ(s.prof, -1);

    // Detaching keeps the indexes, the only lasting link to the records.
    s.chan = 0;
    s.prof = 1;
    s.attachSettings(&setup, false);
    s.attachSettings(nullptr, false);
    EXPECT_EQ(s.settingsInfo, nullptr);
    EXPECT_EQ(s.channelInfo, nullptr);
    EXPECT_EQ(s.profileInfo, nullptr);
    EXPECT_EQ(s.chan, 0);
    EXPECT_EQ(s.prof, 1);
}

TEST_F(SeqInfoSource, IndexesComeFromTheRecordNumbersNotTheListPositions) {
    // A setup whose only channel is channel 3 (the others were not recorded).
    SettingsInfo sparse;
    sparse.measureInfo.channelsInfo.emplace_back(3).profilesInfo.emplace_back(3, 2);
    SeqInfo s;
    s.chan = 0;
    s.prof = 0;
    s.attachSettings(&sparse, false);
    EXPECT_EQ(s.channelInfo, channelOf(sparse, 0));
    EXPECT_EQ(s.chan, 2);
    EXPECT_EQ(s.prof, 1);
}

TEST_F(SeqInfoSource, KeepSourceRefusesAnotherSetupUnlessForced) {
    SeqInfo s;
    s.chan = 0;
    s.prof = 0;
    s.resFlags = SeqInfo::keepSourceFlag;
    s.attachSettings(&setup, false);
    ASSERT_EQ(s.settingsInfo, &setup);
    s.attachSettings(&other, false);
    EXPECT_EQ(s.settingsInfo, &setup);
    EXPECT_EQ(s.channelInfo, channelOf(setup, 0));
    s.attachSettings(&other, true);
    EXPECT_EQ(s.settingsInfo, &other);
    EXPECT_EQ(s.profileInfo, profileOf(other, 0, 0));
}

SeqInfo fullInfo() {
    SeqInfo s = makeInfo(4, Kind(16453, 6, 2), 17);
    s.simpleResult = true;
    s.srcID = 3;
    s.chan = 1;
    s.prof = -1;
    s.phon = 40.5;
    s.resFlags = 0x80000C41u;
    s.filterDetector = SeqInfo::FilterDetector(-1, 65536);
    return s;
}

TEST(SeqInfo, TextFormRoundTrips) {
    EXPECT_EQ(SeqInfo().toText(),
              L"03"
              L"00000000"
              L"000000000000"
              L"FFFFFFFF"
              L"00"
              L"FFFFFFFFFFFFFFFFFFFFFFFF"
              L"0000000000"
              L"00000000"
              L"000000000000000000");
    const SeqInfo s = fullInfo();
    const std::wstring text = s.toText();
    EXPECT_EQ(text,
              L"03"
              L"00000004"
              L"004045000602"
              L"00000011"
              L"01"
              L"0000000300000001FFFFFFFF"
              L"0142220000"
              L"80000C41"
              L"01FFFFFFFF00010000");
    const SeqInfo back = SeqInfo::fromText(text);
    EXPECT_EQ(back, s);
    EXPECT_EQ(back.toText(), text);
    EXPECT_EQ(back.settingsInfo, nullptr);

    std::mt19937 gen(5);
    for (int i = 0; i < 200; ++i) {
        const SeqInfo r = randomInfo(gen);
        const SeqInfo rb = SeqInfo::fromText(r.toText());
        ASSERT_EQ(rb, r) << r.toText();
        ASSERT_EQ(rb.toText(), r.toText());
    }
}

TEST(SeqInfo, OlderTextVersionsLeaveLaterFieldsAtDefault) {
    const std::wstring v3 = fullInfo().toText();
    const std::wstring head = v3.substr(2, 60);  // seqType .. prof
    const SeqInfo v0 = SeqInfo::fromText(L"00" + head);
    EXPECT_EQ(v0.chan, 1);
    EXPECT_FALSE(v0.phon);
    EXPECT_EQ(v0.resFlags, 0u);
    const SeqInfo v1 = SeqInfo::fromText(L"01" + v3.substr(2, 70));
    EXPECT_EQ(v1.phon, 40.5);
    EXPECT_EQ(v1.resFlags, 0u);
    const SeqInfo v2 = SeqInfo::fromText(L"02" + v3.substr(2, 78));
    EXPECT_EQ(v2.resFlags, 0x80000C41u);
    EXPECT_FALSE(v2.filterDetector);
    // Lower-case digits and white space are read too.
    std::wstring spaced;
    for (wchar_t c : v3) {
        spaced += static_cast<wchar_t>(std::towlower(c));
        spaced += L' ';
    }
    EXPECT_EQ(SeqInfo::fromText(spaced), fullInfo());
}

TEST(SeqInfo, MalformedTextNeverBreaksTheReader) {
    EXPECT_EQ(SeqInfo::fromText(L"").toText(), SeqInfo().toText());
    EXPECT_EQ(SeqInfo::fromText(L"garbage").toText(), SeqInfo().toText());
    const std::wstring text = fullInfo().toText();
    // Cut anywhere: the fields read so far are kept and the rest stays at its default.
    for (std::size_t n = 0; n < text.size(); ++n) {
        std::wistringstream in(text.substr(0, n));
        SeqInfo s;
        ASSERT_FALSE(readSeqInfoText(in, s)) << n;
        EXPECT_EQ(s.seqType, n >= 10 ? 4 : 0) << n;
        EXPECT_EQ(s.resultType, n >= 22 ? Kind(16453, 6, 2) : Kind()) << n;
        EXPECT_EQ(s.filterDetector.has_value(), false) << n;
    }
    // A bad digit in the kind leaves the default kind.
    std::wstring bad = text;
    bad[15] = L'Z';
    const SeqInfo s = SeqInfo::fromText(bad);
    EXPECT_EQ(s.seqType, 4);
    EXPECT_EQ(s.resultType, Kind());
    EXPECT_EQ(s.resSubType, -1);
}

TEST(SeqInfo, UserNameAndSuffix) {
    SeqInfo s = makeInfo(0, Kind(6, 0, 0));
    EXPECT_NE(s.getName(L"LAeq"), L"");
    s.userName = L"My level";
    EXPECT_EQ(s.getName(L"LAeq"), L"My level");
    EXPECT_EQ(s.getText(), L"My level");

    EXPECT_EQ(s.getSuffix(), L"");
    s.cumulated = false;
    EXPECT_EQ(s.getSuffix(), L"Non-cum");
    s.markerName = L"Marker 2";
    s.cumulated = true;
    SeqInfo related;
    related.userName = L"Other";
    EXPECT_EQ(s.getSuffix(&related), L"Marker 2, Cumulated, Other");
    // The codec form appends to what the codec holds; the marker name comes without a separator.
    transparent_string_codec codec;
    codec.append(L"X");
    EXPECT_EQ(s.getSuffix(nullptr, codec), L"XMarker 2, Cumulated");
    s.markerName.reset();
    transparent_string_codec second;
    second.append(L"X");
    EXPECT_EQ(s.getSuffix(nullptr, second), L"X, Cumulated");
}

class RecordingNaming : public SeqInfoNaming {
public:
    const std::wstring& getName(const SeqInfo&, std::wstring_view baseName, unsigned, const SeqInfo*,
                                string_codec& codec) const override {
        codec.append(L"name:");
        return codec.append(baseName);
    }
    const std::wstring& getText(const SeqInfo&, unsigned, const SeqDescriptionInfo*, const int*,
                                const SeqInfo*, string_codec& codec) const override {
        return codec.append(L"text");
    }
    const std::wstring& getNamePart(const SeqInfo&, bool, bool, bool, bool,
                                    string_codec& codec) const override {
        return codec.append(L"part");
    }
};

TEST(SeqInfo, InstalledNamingRulesAreUsed) {
    SeqInfo s = makeInfo(0, Kind(6, 0, 0));
    s.chan = 0;
    s.prof = 1;
    s.resFlags = SeqInfo::timeHistoryFlag;
    EXPECT_EQ(s.getNamePart(true, true, false, false), L"Ch1, P2");
    EXPECT_EQ(s.getName(L"LAeq", 0x04), L"LAeq (TH, Ch1, P2)");
    EXPECT_EQ(s.getName(L"LAeq", 0x08), L"LAeq");
    EXPECT_EQ(s.getText(0x40), L"Leq");

    RecordingNaming naming;
    setSeqInfoNaming(&naming);
    EXPECT_EQ(s.getName(L"LAeq"), L"name:LAeq");
    EXPECT_EQ(s.getText(), L"text");
    EXPECT_EQ(s.getNamePart(true, true, false, false), L"part");
    s.userName = L"mine";
    EXPECT_EQ(s.getName(L"LAeq"), L"mine");
    setSeqInfoNaming(nullptr);
}

}  // namespace
