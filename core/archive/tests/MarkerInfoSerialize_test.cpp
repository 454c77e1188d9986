// Stored forms of markers and of what hangs on their periods: older class versions converted while
// loading, and every member through each archive kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/unordered_map.hpp>
#include <boost/serialization/unordered_set.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AlarmRecordSerialize.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/MIREResultsSerialize.hpp"
#include "core/archive/MarkerInfoSerialize.hpp"
#include "core/archive/MarkerSeqInfoSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"
#include "core/archive/SystemCheckParamsSerialize.hpp"
#include "core/archive/TimeRangeSerialize.hpp"
#include "core/archive/TriggerEventSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace vm::archive::test {
namespace {

using boost::serialization::make_nvp;
using Period = MarkerInfo::Period;

Period period(std::int64_t startS, std::int64_t endS) {
    return {DateTimeSpan(startS * 1000), DateTimeSpan(endS * 1000)};
}
TimeRange ranges(std::initializer_list<Period> periods) {
    TimeRange r;
    for (const Period& p : periods) {
        r.push_back(p.first);
        r.push_back(p.second);
    }
    return r;
}

// The stored form of an older class version of a marker, written member by member as that version
// laid it out: the comment list "cmts" (versions 1 to 9) and the one-per-period map of trigger
// events (version 6) in place of today's members.
template <unsigned V>
struct OldMarker {
    TimeRange periods;
    std::int32_t markerNo = 0;
    std::int32_t markerType = 0;
    std::wstring markerName;
    std::optional<std::uint32_t> predefinedColor;
    bool pointMarker = false;
    std::int32_t rt60ResType = 0;
    std::vector<std::wstring> cmts;
    std::vector<SystemCheckParams> sysCheckParams;
    std::int32_t flags = 0;
    decltype(MarkerInfo::attrs) attrs;
    decltype(MarkerInfo::mmInfo) mmInfo;
    std::map<Period, TriggerEvent> map;
    decltype(MarkerInfo::triggerEvents) triggerEvents;
    decltype(MarkerInfo::dustErrors) dustErrors;
};

template <class Archive, unsigned V>
void serialize(Archive& ar, OldMarker<V>& m, const unsigned) {
    ar& make_nvp("TimeRange", m.periods);
    ar& make_nvp("markerNo", m.markerNo);
    ar& make_nvp("markerType", m.markerType);
    ar& make_nvp("markerName", m.markerName);
    ar& make_nvp("predefinedColor", m.predefinedColor);
    ar& make_nvp("pointMarker", m.pointMarker);
    ar& make_nvp("rt60ResType", m.rt60ResType);
    if (V >= 1)
        ar& make_nvp("cmts", m.cmts);
    if (V >= 2)
        ar& make_nvp("sysCheckParams", m.sysCheckParams);
    if (V >= 3)
        ar& make_nvp("flags", m.flags);
    if (V >= 4)
        ar& make_nvp("attrs", m.attrs);
    if (V >= 5)
        ar& make_nvp("mmInfo", m.mmInfo);
    if (V == 6)
        ar& make_nvp("map", m.map);
    if (V >= 7)
        ar& make_nvp("triggerEvents", m.triggerEvents);
    if (V >= 8)
        ar& make_nvp("dustErrors", m.dustErrors);
}

// A trigger event of class version 0 whose two placeholders hold something.
struct OldTriggerEvent0 {
    std::int32_t index = 0;
    std::optional<std::int32_t> channelNo;
    std::vector<Db100> values;
    std::vector<std::int32_t> unusedList;
    DateTimeSpan unusedSpan;
};

template <class Archive>
void serialize(Archive& ar, OldTriggerEvent0& e, const unsigned) {
    ar& make_nvp("index", e.index);
    ar& make_nvp("channelNo", e.channelNo);
    ar& make_nvp("values", e.values);
    ar& make_nvp("temp", e.unusedList);
    ar& make_nvp("temp", e.unusedSpan);
}

// A record stored at version V by its own serialize body (for records whose body writes each older
// version's members).
template <class T, unsigned V>
struct AsVersion {
    T* value;
};
template <class Archive, class T, unsigned V>
void serialize(Archive& ar, AsVersion<T, V>& form, const unsigned) {
    serialize(ar, *form.value, V);
}

}  // namespace
}  // namespace vm::archive::test

BOOST_CLASS_VERSION(vm::archive::test::OldTriggerEvent0, 0)

namespace boost::serialization {
template <unsigned V>
struct version<vm::archive::test::OldMarker<V>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<V> type;
    BOOST_STATIC_CONSTANT(int, value = V);
};
template <class T, unsigned V>
struct version<vm::archive::test::AsVersion<T, V>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<V> type;
    BOOST_STATIC_CONSTANT(int, value = V);
};
}  // namespace boost::serialization

namespace vm::archive::test {
namespace {

template <class Kind, class Stored>
MarkerInfo loadMarker(const Stored& stored) {
    MarkerInfo m;
    Kind::load(stored, make_nvp("marker", m));
    return m;
}

template <class Kind, unsigned V>
MarkerInfo loadOld(OldMarker<V> old) {
    return loadMarker<Kind>(Kind::save(make_nvp("marker", old)));
}

TriggerEvent triggerEvent(std::int32_t index) {
    TriggerEvent e;
    e.index = index;
    e.channelNo = 2;
    e.values = {Db100(81.5), Db100(-3.25)};
    e.times = {DateTimeSpan(125)};
    e.freqs = {31.5, 1000.0};
    e.start = DateTimeSpan(10);
    e.stop = DateTimeSpan(20);
    e.type = 4;
    e.flags = 0x80000001u;
    e.profCriterion1 = TriggerEvent::ProfCriterion(DateTimeSpan(5000), {Db100(70.0), Db100(75.5)});
    OctaveResults oct;
    oct.octaves = {Db100(40.0), Db100(41.0)};
    e.octSpectrum = {oct};
    return e;
}

AlarmRecord alarm() {
    AlarmRecord a;
    a.id = 12;
    a.dt = DateTime(std::int64_t{1700000000});
    a.value = Db100(93.25);
    a.ln = Db100(60.0);
    a.sysEventMask = 0x10;
    a.liveCheckStatus = 3;
    a.flags = 0x20;
    a.gvPeakXYZ = AlarmRecord::XYZ<Db100>{Db100(1.0), Db100(2.0), Db100(3.0)};
    a.gvPeakTimeXYZ = AlarmRecord::XYZ<DateTimeSpan>{DateTimeSpan(1), DateTimeSpan(2), DateTimeSpan(3)};
    a.gvPeakFreqXYZ = AlarmRecord::XYZ<double>{8.0, 16.0, 31.5};
    a.gvVectorTime = DateTimeSpan(77);
    FFTResults fft;
    fft.fft = {Db100(12.5)};
    fft.fftFreqInfo.nofLines = 1;
    a.fftSpectrum = {{fft, -5}};
    a.sysEventMaskEx = 0x40000000u;
    a.freqValue = {{FrequencyTotalEx(63.0), Db100(55.0)}, {FrequencyTotalEx(0.0, FilterType()), Db100(57.0)}};
    a.freqTrigger = {true, false};
    OctaveResults oct;
    oct.octaves = {Db100(44.0)};
    a.octSpectrum = {{oct, 9}};
    a.gvOctMaxValue = AlarmRecord::XYZ<Db100>{Db100(4.0), Db100(5.0), Db100(6.0)};
    a.gvDurationS9020 = DateTimeSpan(1500);
    return a;
}

// A marker with every member away from its default.
MarkerInfo fullMarker() {
    MarkerInfo m(17, 14, ranges({period(0, 10), period(20, 30)}));
    m.markerName = L"Pass-by \u00E9";
    m.predefinedColor = 0x00FF8000u;
    m.pointMarker = true;
    m.rt60ResType = 2;
    m.flags = 0x41;
    m.comments[period(0, 10)] = L"first";
    m.comments[period(20, 30)] = L"second";
    SystemCheckParams check;
    check.mask = 3;
    check.type = 1;
    check.result = 1;
    check.level = Db100(94.0);
    m.sysCheckParams = {check};
    m.attrs[period(0, 10)] = {7};
    m.mmInfo[period(20, 30)] = {{1, L"/data/clip.wav", DateTimeSpan(250)}, {2, L"photo.jpg", DateTimeSpan()}};
    m.triggerEvents.emplace(period(0, 10), triggerEvent(1));
    m.triggerEvents.emplace(period(0, 10), triggerEvent(2));
    m.dustErrors[period(20, 30)] = 0xDEADBEEFu;
    m.alarms.emplace(period(20, 30), alarm());
    return m;
}

template <class Kind>
class MarkerStoredForm : public ::testing::Test {};

using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(MarkerStoredForm, Kinds);

TYPED_TEST(MarkerStoredForm, EveryMemberComesBack) {
    const MarkerInfo m = fullMarker();
    const MarkerInfo r = loadMarker<TypeParam>(TypeParam::save(make_nvp("marker", m)));
    EXPECT_EQ(static_cast<const TimeRange&>(r), static_cast<const TimeRange&>(m));
    EXPECT_EQ(r.markerNo, 17);
    EXPECT_EQ(r.markerType, 14);
    EXPECT_EQ(r.markerName, m.markerName);
    EXPECT_EQ(r.predefinedColor, m.predefinedColor);
    EXPECT_TRUE(r.pointMarker);
    EXPECT_EQ(r.rt60ResType, 2);
    EXPECT_EQ(r.flags, 0x41);
    EXPECT_EQ(r.comments, m.comments);
    ASSERT_EQ(r.sysCheckParams.size(), 1u);
    EXPECT_EQ(r.sysCheckParams[0].mask, 3u);
    EXPECT_EQ(r.sysCheckParams[0].result, 1);
    EXPECT_EQ(r.sysCheckParams[0].level, Db100(94.0));
    EXPECT_EQ(r.attrs, m.attrs);
    EXPECT_EQ(r.mmInfo, m.mmInfo);
    EXPECT_EQ(r.dustErrors, m.dustErrors);

    // Both events of the first period, in their order.
    ASSERT_EQ(r.triggerEvents.count(period(0, 10)), 2u);
    auto e = r.triggerEvents.begin();
    EXPECT_EQ(e->second.index, 1);
    EXPECT_EQ((++e)->second.index, 2);
    const TriggerEvent& t = e->second;
    EXPECT_EQ(t.channelNo, 2);
    EXPECT_EQ(t.values, triggerEvent(2).values);
    EXPECT_EQ(t.times, triggerEvent(2).times);
    EXPECT_EQ(t.freqs, triggerEvent(2).freqs);
    EXPECT_EQ(t.start, DateTimeSpan(10));
    EXPECT_EQ(t.stop, DateTimeSpan(20));
    EXPECT_EQ(t.type, 4);
    EXPECT_EQ(t.flags, 0x80000001u);
    EXPECT_EQ(t.profCriterion1, triggerEvent(2).profCriterion1);
    EXPECT_FALSE(t.profCriterion2);
    ASSERT_EQ(t.octSpectrum.size(), 1u);
    EXPECT_EQ(t.octSpectrum[0].octaves, triggerEvent(2).octSpectrum[0].octaves);

    ASSERT_EQ(r.alarms.size(), 1u);
    const AlarmRecord& a = r.alarms.begin()->second;
    const AlarmRecord want = alarm();
    EXPECT_EQ(a.id, 12);
    EXPECT_EQ(a.dt, want.dt);
    EXPECT_EQ(a.value, want.value);
    EXPECT_EQ(a.ln, want.ln);
    EXPECT_FALSE(a.nr);
    EXPECT_EQ(a.sysEventMask, want.sysEventMask);
    EXPECT_EQ(a.liveCheckStatus, want.liveCheckStatus);
    EXPECT_EQ(a.flags, 0x20u);
    EXPECT_EQ(a.gvPeakXYZ, want.gvPeakXYZ);
    EXPECT_EQ(a.gvPeakTimeXYZ, want.gvPeakTimeXYZ);
    EXPECT_EQ(a.gvPeakFreqXYZ, want.gvPeakFreqXYZ);
    EXPECT_EQ(a.gvVectorTime, want.gvVectorTime);
    ASSERT_EQ(a.fftSpectrum.size(), 1u);
    EXPECT_EQ(a.fftSpectrum[0].first.fft, want.fftSpectrum[0].first.fft);
    EXPECT_EQ(a.fftSpectrum[0].second, -5);
    EXPECT_EQ(a.sysEventMaskEx, want.sysEventMaskEx);
    ASSERT_EQ(a.freqValue.size(), 2u);
    EXPECT_EQ(a.freqValue[0].first.freq, 63.0);
    EXPECT_FALSE(a.freqValue[0].first.total);
    EXPECT_TRUE(a.freqValue[1].first.total);
    EXPECT_EQ(a.freqValue[1].second, Db100(57.0));
    EXPECT_EQ(a.freqTrigger, want.freqTrigger);
    ASSERT_EQ(a.octSpectrum.size(), 1u);
    EXPECT_EQ(a.octSpectrum[0].first.octaves, want.octSpectrum[0].first.octaves);
    EXPECT_EQ(a.octSpectrum[0].second, 9);
    EXPECT_EQ(a.gvOctMaxValue, want.gvOctMaxValue);
    EXPECT_EQ(a.gvDurationS9020, want.gvDurationS9020);
}

// The writer's bucket count of the attribute sets is no count of data: a large table of few attributes
// at the very end of an archive loads. Several markers in a row read their attributes alike.
TYPED_TEST(MarkerStoredForm, AttributeTablesOfAnySize) {
    std::vector<MarkerInfo> markers(3, fullMarker());
    markers[1].attrs[period(20, 30)] = {1, 2, 3};
    markers[2].attrs.clear();
    markers[2].attrs[period(0, 10)] = {-4};
    markers[2].attrs[period(0, 10)].rehash(100000);
    markers[2].attrs.rehash(5000);
    std::vector<MarkerInfo> back;
    TypeParam::load(TypeParam::save(make_nvp("markers", markers)), make_nvp("markers", back));
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back[i].attrs, markers[i].attrs) << i;
    EXPECT_EQ(back[2].comments, markers[2].comments);
}

// Version 5 kept comments by period number: each is keyed by its period, one past the last period is
// dropped.
TYPED_TEST(MarkerStoredForm, CommentListKeyedByPeriod) {
    OldMarker<5> old;
    old.periods = ranges({period(0, 10), period(20, 30)});
    old.markerNo = 4;
    old.flags = 2;
    old.cmts = {L"one", L"two", L"three"};
    old.mmInfo[period(0, 10)] = {{3, L"a.wav", DateTimeSpan(9)}};
    const MarkerInfo m = loadOld<TypeParam>(old);
    const std::map<Period, std::wstring> want{{period(0, 10), L"one"}, {period(20, 30), L"two"}};
    EXPECT_EQ(m.comments, want);
    EXPECT_EQ(m.flags, 2);
    EXPECT_EQ(m.mmInfo, old.mmInfo);
    EXPECT_TRUE(m.triggerEvents.empty());
    EXPECT_TRUE(m.dustErrors.empty());

    // Without periods there is nothing to key a comment by.
    OldMarker<3> bare;
    bare.cmts = {L"lost"};
    EXPECT_TRUE(loadOld<TypeParam>(bare).comments.empty());
}

// Version 6 kept one trigger event per period; they become entries of the multimap, and the marker is
// written back as version 10.
TYPED_TEST(MarkerStoredForm, TriggerEventMapBecomesTheMultimap) {
    OldMarker<6> old;
    old.periods = ranges({period(0, 10), period(20, 30)});
    old.map[period(20, 30)] = triggerEvent(8);
    old.map[period(0, 10)] = triggerEvent(5);
    const MarkerInfo m = loadOld<TypeParam>(old);
    ASSERT_EQ(m.triggerEvents.size(), 2u);
    EXPECT_EQ(m.triggerEvents.find(period(0, 10))->second.index, 5);
    EXPECT_EQ(m.triggerEvents.find(period(20, 30))->second.index, 8);

    const MarkerInfo again = loadMarker<TypeParam>(TypeParam::save(make_nvp("marker", m)));
    EXPECT_EQ(again.triggerEvents.size(), 2u);
}

TYPED_TEST(MarkerStoredForm, OldestVersionsHoldOnlyTheirMembers) {
    OldMarker<0> v0;
    v0.periods = ranges({period(1, 2)});
    v0.markerNo = 3;
    v0.markerType = 7;
    v0.markerName = L"old";
    v0.predefinedColor = 0xFFu;
    v0.pointMarker = true;
    v0.rt60ResType = 1;
    const MarkerInfo m0 = loadOld<TypeParam>(v0);
    EXPECT_EQ(static_cast<const TimeRange&>(m0), v0.periods);
    EXPECT_EQ(m0.markerNo, 3);
    EXPECT_EQ(m0.markerType, 7);
    EXPECT_EQ(m0.markerName, L"old");
    EXPECT_EQ(m0.predefinedColor, 0xFFu);
    EXPECT_TRUE(m0.pointMarker);
    EXPECT_EQ(m0.rt60ResType, 1);
    EXPECT_EQ(m0.flags, 0);
    EXPECT_TRUE(m0.comments.empty() && m0.sysCheckParams.empty() && m0.attrs.empty() && m0.mmInfo.empty() &&
                m0.triggerEvents.empty() && m0.dustErrors.empty() && m0.alarms.empty());

    OldMarker<8> v8;
    v8.periods = ranges({period(1, 2)});
    v8.dustErrors[period(1, 2)] = 5;
    v8.triggerEvents.emplace(period(1, 2), triggerEvent(1));
    const MarkerInfo m8 = loadOld<TypeParam>(v8);
    EXPECT_EQ(m8.dustErrors, v8.dustErrors);
    EXPECT_EQ(m8.triggerEvents.size(), 1u);
    EXPECT_TRUE(m8.alarms.empty());
}

// A binary marker is always written as class version 10.
TEST(MarkerSavedForm, AlwaysVersionTen) {
    const MarkerInfo m = fullMarker();
    const std::string stored = BinaryKind::save(make_nvp("marker", m));
    const std::string prefix = Bytes().header().classInfo(10).str();
    EXPECT_EQ(stored.substr(0, prefix.size()), prefix);
}

// The placeholders of trigger events are read and dropped; a version-2 event has its start and stop but
// no kind or flags.
TEST(TriggerEventStoredForm, PlaceholdersDroppedAndLaterMembersDefault) {
    TriggerEvent e = triggerEvent(6);
    AsVersion<TriggerEvent, 2> v2{&e};
    TriggerEvent r;
    BinaryKind::load(BinaryKind::save(make_nvp("e", v2)), make_nvp("e", r));
    EXPECT_EQ(r.index, 6);
    EXPECT_EQ(r.freqs, e.freqs);
    EXPECT_EQ(r.start, e.start);
    EXPECT_EQ(r.stop, e.stop);
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(r.flags, 0u);
    EXPECT_FALSE(r.profCriterion1);
    EXPECT_TRUE(r.octSpectrum.empty());

    // Stored placeholders with content are skipped over, whatever they hold.
    OldTriggerEvent0 old;
    old.index = 3;
    old.unusedList = {11, 12};
    old.unusedSpan = DateTimeSpan(999);
    const std::int32_t after = 0x5EED;
    TriggerEvent v0;
    std::int32_t afterBack = 0;
    BinaryKind::load(BinaryKind::save(make_nvp("e", old), make_nvp("after", after)), make_nvp("e", v0),
                     make_nvp("after", afterBack));
    EXPECT_EQ(v0.index, 3);
    EXPECT_EQ(afterBack, after);
}

TEST(AlarmRecordStoredForm, OlderVersionsStopAtTheirLastMember) {
    AlarmRecord full = alarm();
    AsVersion<AlarmRecord, 0> v0{&full};
    AlarmRecord r0;
    BinaryKind::load(BinaryKind::save(make_nvp("a", v0)), make_nvp("a", r0));
    EXPECT_EQ(r0.id, 12);
    EXPECT_EQ(r0.liveCheckStatus, full.liveCheckStatus);
    EXPECT_EQ(r0.flags, 0u);
    EXPECT_FALSE(r0.gvPeakXYZ);
    EXPECT_TRUE(r0.fftSpectrum.empty());

    AsVersion<AlarmRecord, 4> v4{&full};
    AlarmRecord r4;
    BinaryKind::load(BinaryKind::save(make_nvp("a", v4)), make_nvp("a", r4));
    EXPECT_EQ(r4.sysEventMaskEx, full.sysEventMaskEx);
    EXPECT_EQ(r4.fftSpectrum.size(), 1u);
    EXPECT_TRUE(r4.freqValue.empty() && r4.freqTrigger.empty() && r4.octSpectrum.empty());
    EXPECT_FALSE(r4.gvOctMaxValue);
    EXPECT_FALSE(r4.gvDurationS9020);
}

// A stored axis triple longer than three fails the load and changes nothing.
TEST(AlarmRecordStoredForm, OverlongTripleRefused) {
    AlarmRecord a;
    a.gvPeakFreqXYZ = AlarmRecord::XYZ<double>{1.0, 2.0, 3.0};
    AsVersion<AlarmRecord, 1> v1{&a};
    std::string stored = BinaryKind::save(make_nvp("a", v1));
    // The triple's count comes before its values; 3 -> 4.
    const std::string three = Bytes().u32(3).f64(1.0).f64(2.0).str();
    const auto at = stored.find(three);
    ASSERT_NE(at, std::string::npos);
    stored[at] = 4;
    AlarmRecord target = alarm();
    EXPECT_ANY_THROW(BinaryKind::load(stored, make_nvp("a", target)));
    EXPECT_EQ(target.id, 12);
}

TEST(SystemCheckParamsStoredForm, VersionZeroHasNoMask) {
    SystemCheckParams p;
    p.mask = 7;
    p.type = 2;
    p.result = 1;
    p.assigned = 1;
    p.postBackground = Db100(30.5);
    AsVersion<SystemCheckParams, 0> v0{&p};
    SystemCheckParams r;
    BinaryKind::load(BinaryKind::save(make_nvp("p", v0)), make_nvp("p", r));
    EXPECT_EQ(r.mask, 0u);
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.assigned, 1);
    EXPECT_EQ(r.postBackground, Db100(30.5));
}

TYPED_TEST(MarkerStoredForm, DescriptorAndMIRELevelsComeBack) {
    MarkerSeqInfo info(nullptr, fullMarker(), true);
    info.userName = L"mine";
    MIREResults mire(info);
    mire.lff = Db100(61.25);
    mire.ldf = Db100(-0.5);
    MarkerSeqInfo infoBack;
    MIREResults mireBack;
    TypeParam::load(TypeParam::save(make_nvp("info", info), make_nvp("mire", mire)),
                    make_nvp("info", infoBack), make_nvp("mire", mireBack));
    EXPECT_TRUE(infoBack == info);
    EXPECT_EQ(infoBack.userName, L"mine");
    EXPECT_EQ(infoBack.markerInfo.markerNo, 17);
    EXPECT_EQ(infoBack.markerInfo.comments, info.markerInfo.comments);
    EXPECT_TRUE(mireBack.isSeqInfo(info));
    EXPECT_EQ(mireBack.lff, Db100(61.25));
    EXPECT_EQ(mireBack.ldf, Db100(-0.5));
}

}  // namespace
}  // namespace vm::archive::test
