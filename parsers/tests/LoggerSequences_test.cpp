#include "parsers/LoggerSequences.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "core/types/MainResSeqInfo.hpp"
#include "core/types/SystemCheckSeqInfo.hpp"
#include "core/types/VibDoseSeqInfo.hpp"
#include "parsers/UnitFileParser_KurtosisSeqConvFunc.hpp"

namespace {

using Ms = DateTimeSpan;

SeqInfo descriptor(std::int32_t kind, std::int32_t chan = 0, std::uint32_t flags = SeqInfo::timeHistoryFlag) {
    SeqInfo info;
    info.seqType = SeqInfo::channelLevel;
    info.resultType = ComplexResultType(kind, 0);
    info.resSubType = 1;
    info.chan = chan;
    info.prof = 0;
    info.resFlags = flags;
    return info;
}

SeqCommon oneRecordAxis(std::int64_t start, std::int64_t step) {
    SeqCommon axis;
    axis.appendPeriod(SeqPeriod(Ms(start), Ms(step), 0, 1, 0, Ms(0)), 1);
    return axis;
}

using DoubleSeq = Sequence<double, SeqInfo>;

DoubleSeq& addSeq(std::list<DoubleSeq>& list, const SeqInfo& info,
                  const SeqCommon& axis = oneRecordAxis(1, 1000)) {
    return addLoggerSequence(list, std::make_unique<SequenceDataAccess>(1), axis, info,
                             std::make_shared<UnitFileParser_KurtosisSeqConvFunc>(4));
}

TEST(LoggerSequences, ANewSequenceKeepsItsOwnAxisAndConverter) {
    std::list<DoubleSeq> list;
    SeqCommon axis = oneRecordAxis(1, 1000);
    DoubleSeq& s = addSeq(list, descriptor(283), axis);
    axis.appendPeriod(SeqPeriod(Ms(1001), Ms(1000), 1, 1, 1, Ms(0)), 1);
    EXPECT_EQ(s.getSeqCommon()->getRecsCount(), 1);
    EXPECT_EQ((*s.getConvFunc())->getOfsInRec(), 4);
    EXPECT_EQ(s.getDataAccess()->getRecordSize(), 1u);
    EXPECT_EQ(s.getInfo()->resultType.simple_type, 283);

    const auto main =
        makeDerivedSeqInfo<MainResSeqInfo>(2, ComplexResultType(5, 0), nullptr, nullptr, nullptr, true);
    EXPECT_EQ(main.seqType, 2);
    EXPECT_TRUE(main.simpleResult);
    EXPECT_EQ(main.mainResValue1, 0);
    EXPECT_EQ(main.mainResValue2, 0);
    EXPECT_EQ(
        makeDerivedSeqInfo<SystemCheckSeqInfo>(0, ComplexResultType(7, 0), nullptr, nullptr, nullptr, false)
            .mask,
        0u);
    const VibDoseSeqInfo vib(descriptor(9));
    EXPECT_EQ(vib.doseParam1, 0);
    EXPECT_EQ(static_cast<const SeqInfo&>(vib), descriptor(9));
}

TEST(LoggerSequences, MatchesAnExistingSequence) {
    struct Case {
        const char* what;
        SeqInfo existing;
        SeqInfo block;
        bool matches;
    };
    SeqInfo otherFlags = descriptor(213);
    otherFlags.resFlags = SeqInfo::timeHistoryFlag | SeqInfo::loggerFlag10;
    otherFlags.srcID = 4;
    SeqInfo otherSub = descriptor(130);
    otherSub.resSubType = 2;
    const Case cases[] = {
        {"equal", descriptor(5), descriptor(5), true},
        {"other channel", descriptor(5), descriptor(5, 1), false},
        {"other kind", descriptor(5), descriptor(6), false},
        {"213 takes 130", descriptor(213), descriptor(130), true},
        {"130 takes 213", descriptor(130), descriptor(213), true},
        {"214 takes 131", descriptor(214), descriptor(131), true},
        {"131 takes 131", descriptor(131), descriptor(131), true},
        {"213 does not take 131", descriptor(213), descriptor(131), false},
        {"213 does not take 5", descriptor(213), descriptor(5), false},
        {"pair: flags and source are the existing ones", otherFlags, descriptor(130), true},
        {"pair: sub-type still counts", descriptor(213), otherSub, false},
        {"pair: channel still counts", descriptor(213, 1), descriptor(130), false},
        {"279 never joins", descriptor(279), descriptor(279), false},
        {"16453 never joins", descriptor(16453), descriptor(16453), false},
    };
    for (const Case& c : cases) {
        const SeqInfo block = c.block;
        EXPECT_EQ(matchesExistingSequence(c.existing, c.block), c.matches) << c.what;
        EXPECT_EQ(c.block, block) << c.what;
    }
}

TEST(LoggerSequences, AppendsToTheFirstMatchingSequenceOnlyWhenAsked) {
    std::list<DoubleSeq> list;
    addSeq(list, descriptor(5));
    DoubleSeq& first213 = addSeq(list, descriptor(213));
    addSeq(list, descriptor(213));
    SeqCommon* appendedTo = nullptr;
    auto append = [&](SeqCommon& axis) { appendedTo = &axis; };

    EXPECT_FALSE(appendToExistingSequence(false, list, descriptor(213), append));
    EXPECT_EQ(appendedTo, nullptr);
    EXPECT_TRUE(appendToExistingSequence(true, list, descriptor(130), append));
    EXPECT_EQ(appendedTo, first213.getSeqCommon());
    appendedTo = nullptr;
    EXPECT_FALSE(appendToExistingSequence(true, list, descriptor(6), append));
    EXPECT_EQ(appendedTo, nullptr);
}

TEST(LoggerSequences, Keys) {
    EXPECT_EQ(makeSeqKey(descriptor(283, 2)), (SeqKey{2, 0, 283}));
    EXPECT_TRUE(compareKeys({0, 5, 9}, {1, 0, 0}));
    EXPECT_TRUE(compareKeys({1, 0, 9}, {1, 1, 0}));
    EXPECT_TRUE(compareKeys({1, 1, 8}, {1, 1, 9}));
    EXPECT_FALSE(compareKeys({1, 1, 9}, {1, 1, 9}));

    EXPECT_TRUE(isSameBlockKey({7, 2, 100}, {7, 2, 900}));
    EXPECT_FALSE(isSameBlockKey({7, 2, 100}, {7, 3, 100}));
    EXPECT_FALSE(isSameBlockKey({7, 2, 100}, {8, 2, 100}));

    std::list<LoggerRecordEntry> entries;
    collectBlockKey(entries, {1, 1, 0});  // no entry yet: nothing to add to
    entries.push_back({10, {}});
    entries.push_back({20, {}});
    collectBlockKey(entries, {1, 1, 0});
    collectBlockKey(entries, {1, 1, 50});
    collectBlockKey(entries, {2, 1, 0});
    EXPECT_TRUE(entries.front().keys.empty());
    EXPECT_EQ(entries.back().keys.size(), 2u);

    std::map<std::wstring, FileNameKey> index;
    addNameIndexEntry(index, {FileNameKey{1, 2, 3, 4}, "REC001.WAV"});
    addNameIndexEntry(index, {FileNameKey{5, 6, 7, 8}, "REC001.WAV"});
    EXPECT_EQ(index.at(L"REC001.WAV"), (FileNameKey{1, 2, 3, 4}));
}

TEST(LoggerSequences, RecordPeriodsJoinWithinTheTolerance) {
    SeqCommon axis;
    const Ms tol(2);
    appendRecordPeriod(axis, tol, {Ms(1), Ms(1000), 100}, 10);
    appendRecordPeriod(axis, tol, {Ms(1001), Ms(1000), 110}, 10);  // continues exactly
    appendRecordPeriod(axis, tol, {Ms(2002), Ms(1000), 120}, 10);  // 1 ms late: joins, starts at 2001
    ASSERT_EQ(axis.getPeriodsCount(), 1);
    EXPECT_EQ(axis.getRecsCount(), 3);
    EXPECT_EQ(axis.getRecordTime(2), Ms(2001));

    appendRecordPeriod(axis, tol, {Ms(3003), Ms(1000), 130}, 10);  // 2 ms late: a period of its own
    appendRecordPeriod(axis, tol, {Ms(4003), Ms(1000), 500}, 10);  // data elsewhere in the file
    appendRecordPeriod(axis, tol, {Ms(5003), Ms(500), 510}, 10);   // another step
    ASSERT_EQ(axis.getPeriodsCount(), 4);
    EXPECT_EQ(axis.getRecsCount(), 6);
    EXPECT_EQ(axis.getPeriods()[1].startTime, Ms(3003));
    EXPECT_EQ(axis.getPeriods()[1].firstRec, 3);
    EXPECT_EQ(axis.getPeriods()[2].startOfs, 500);
    EXPECT_EQ(axis.getPeriods()[3].firstRec, 5);
    EXPECT_FALSE(axis.checkInvariants().has_value());
}

TEST(LoggerSequences, SpansAndOverlaps) {
    TimeRange range;
    addRecordSpan(range, {Ms(1001), Ms(1000), 0});
    addSpan(range, {Ms(5), Ms(9)});
    EXPECT_EQ(range, (std::vector<Ms>{Ms(1001), Ms(2000), Ms(5), Ms(9)}));

    std::vector<FoundRecord> records = {
        {Ms(1), Ms(1000), 0}, {Ms(900), Ms(1000), 1}, {Ms(2500), Ms(1000), 2}, {Ms(3000), Ms(500), 3}};
    std::accumulate(records.begin(), records.end(), static_cast<const FoundRecord*>(nullptr),
                    closeRecordOverlap);
    EXPECT_EQ(records[0].start, Ms(1));
    EXPECT_EQ(records[1].start, Ms(1001));
    EXPECT_EQ(records[2].start, Ms(2500));
    EXPECT_EQ(records[3].start, Ms(3500));
    EXPECT_EQ(records[3].step, Ms(500));
}

TEST(LoggerSequences, SequenceTests) {
    std::list<Sequence<MeteoResults, MeteoSeqInfo>> meteo;
    MeteoSeqInfo m(descriptor(40));
    m.meteoResMask = 0x401;
    auto& plain = addLoggerSequence(meteo, std::make_unique<SequenceDataAccess>(1), SeqCommon(), m,
                                    std::shared_ptr<SeqRawDataConvertFunc<MeteoResults, MeteoSeqInfo>>());
    m.resFlags |= SeqInfo::summaryResultsFlag;
    auto& summary = addLoggerSequence(meteo, std::make_unique<SequenceDataAccess>(1), SeqCommon(), m,
                                      std::shared_ptr<SeqRawDataConvertFunc<MeteoResults, MeteoSeqInfo>>());
    EXPECT_TRUE(hasMeteoBits(0x400, plain));
    EXPECT_FALSE(hasMeteoBits(0x2, plain));
    EXPECT_FALSE(hasMeteoBits(0x400, summary));

    std::list<DoubleSeq> list;
    EXPECT_TRUE(isKurtosisSequence(addSeq(list, descriptor(283))));
    EXPECT_TRUE(isKurtosisSequence(addSeq(list, descriptor(289))));
    EXPECT_FALSE(isKurtosisSequence(addSeq(list, descriptor(284))));
    EXPECT_FALSE(isKurtosisSequence(addSeq(list, descriptor(283, 0, SeqInfo::summaryResultsFlag))));
}

// The parts of a marker sequence the marker steps read.
struct FakeMarkerInfo {
    std::int32_t markerNo = 0;
    std::int32_t markerType = 0;
};
struct FakeMarkerSeqInfo : SeqInfo {
    FakeMarkerInfo markerInfo;
};
struct FakeMarkerSeq {
    FakeMarkerSeqInfo info;
    const FakeMarkerSeqInfo* getInfo() const { return &info; }
};

TEST(LoggerSequences, MarkerLookUp) {
    auto seq = [](std::int32_t no, std::uint32_t flags, std::int32_t type = 0) {
        FakeMarkerSeq s;
        s.info.markerInfo = {no, type};
        s.info.resFlags = flags;
        return s;
    };
    struct Case {
        FakeMarkerSeq seq;
        std::optional<std::uint32_t> flags;
        bool matches;
    };
    const Case cases[] = {
        {seq(3, 0x10), std::nullopt, true},
        {seq(4, 0x10), std::nullopt, false},
        {seq(3, 0x10), 0x10u, true},
        {seq(3, 0x11), 0x10u, false},
        {seq(3, 0), 0u, true},
        {seq(3, 0x11), 0u, true},
        {seq(3, 0x10), 0u, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesMarker(3, c.flags, c.seq), c.matches)
            << c.seq.info.markerInfo.markerNo << " " << c.seq.info.resFlags << " " << c.flags.value_or(99);
    EXPECT_TRUE(isMarkerType18(seq(1, 0, 18)));
    EXPECT_FALSE(isMarkerType18(seq(1, 0, 17)));
}

// Records the re-timings asked of it.
struct FakeMarkers {
    std::vector<std::tuple<int, std::uint32_t, DateTimeSpan>> calls;
    bool retimeRange(int key, const MarkerEntry& entry, DateTimeSpan t) {
        calls.emplace_back(key, entry.recordNo, t);
        return true;
    }
};

TEST(LoggerSequences, MarkerEntriesMoveToTheirRecordTimes) {
    const std::vector<RecordTime> times = {{5, Ms(4000), Ms(20)}, {5, Ms(9000), Ms(0)}, {7, Ms(6000), Ms(0)}};
    SeqCommon continuous = oneRecordAxis(1, 1000);
    SeqCommon gappy = oneRecordAxis(1, 1000);
    gappy.appendPeriod(SeqPeriod(Ms(5001), Ms(1000), 1, 1, 1, Ms(0)), 1);
    gappy.appendPeriod(SeqPeriod(Ms(6001), Ms(1000), 2, 1, 99, Ms(0)), 1);
    ASSERT_FALSE(axisHasNoGap(gappy));
    ASSERT_TRUE(axisHasNoGap(continuous));

    struct Case {
        const SeqCommon* axis;
        DateTimeSpan intTime;
        std::uint32_t recordNo;
        std::optional<DateTimeSpan> expected;
    };
    const Case cases[] = {
        {&gappy, Ms(1000), 5, Ms(4020)},        // the first time of the record, plus its offset
        {&continuous, Ms(1000), 9, Ms(9000)},   // by the integration period
        {&continuous, Ms(0), 9, std::nullopt},  // no period to count with
        {&gappy, Ms(1000), 9, std::nullopt},    // an axis with gaps cannot be counted on
    };
    for (const Case& c : cases)
        EXPECT_EQ(markerEntryTime(times, *c.axis, c.intTime, {Ms(1), c.recordNo}), c.expected) << c.recordNo;

    FakeMarkers markers;
    const std::pair<const int, std::list<MarkerEntry>> element{3, {{Ms(1), 5}, {Ms(2), 9}, {Ms(3), 7}}};
    placeMarkerEntries(times, gappy, Ms(1000), markers, element);
    ASSERT_EQ(markers.calls.size(), 2u);
    EXPECT_EQ(markers.calls[0], std::make_tuple(3, 5u, Ms(4020)));
    EXPECT_EQ(markers.calls[1], std::make_tuple(3, 7u, Ms(6000)));
}

TEST(LoggerSequences, CutsAndRetimes) {
    std::list<DoubleSeq> list;
    DoubleSeq& s = addSeq(list, descriptor(130));
    TimeRange ranges;
    ranges.add(Ms(10), Ms(20));
    int calls = 0;
    cutSequenceRanges(ranges, s,
                      [&](SeqCommon& axis, const std::vector<DateTimeSpan>& r, std::uint32_t recSize,
                          std::int32_t mode, bool keepPartial) {
                          ++calls;
                          EXPECT_EQ(&axis, s.getSeqCommon());
                          EXPECT_EQ(r, (std::vector<Ms>{Ms(10), Ms(20)}));
                          EXPECT_EQ(recSize, 1u);
                          EXPECT_EQ(mode, 1);
                          EXPECT_TRUE(keepPartial);
                      });
    EXPECT_EQ(calls, 1);

    struct Case {
        const char* what;
        SeqInfo info;
        bool onFirstAxis;
        bool retimeAnswers;
        bool retimed;
    };
    const Case cases[] = {
        {"level time history", descriptor(130), false, true, true},
        {"kind 19", descriptor(19), false, true, true},
        {"the re-timing declines", descriptor(174), false, false, false},
        {"already on the first axis", descriptor(130), true, true, false},
        {"not a time history", descriptor(130, 0, 0), false, true, false},
        {"another kind", descriptor(283), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeqCommon first = oneRecordAxis(1, 1000);
        SequenceDataAccess firstAccess(1);
        std::list<DoubleSeq> one;
        DoubleSeq& seq = c.onFirstAxis ? one.emplace_back(&first, &firstAccess, c.info, nullptr)
                                       : addSeq(one, c.info, oneRecordAxis(1, 500));
        SeqCommon spare = oneRecordAxis(1, 250);
        int asked = 0;
        retimeToFirstAxis(first, 7, spare, seq,
                          [&](SeqCommon& axis, std::int32_t offset, std::uint32_t recSize, SeqCommon&) {
                              ++asked;
                              EXPECT_EQ(&axis, &first);
                              EXPECT_EQ(offset, c.onFirstAxis ? 0 : 4);
                              EXPECT_EQ(recSize, 7u);
                              return c.retimeAnswers;
                          });
        EXPECT_EQ(seq.getSeqCommon()->getMinStep() == Ms(250), c.retimed);
        EXPECT_EQ(asked > 0, c.retimed || std::string(c.what) == "the re-timing declines");
    }
}

}  // namespace
