#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"

namespace {

constexpr std::uint32_t recSize = 4;
constexpr std::uint16_t rec = 0x0101;  // the first word of a data record; a second word follows

std::string bytesOf(const std::vector<std::uint16_t>& words) {
    std::string out;
    for (std::uint16_t w : words) {
        out.push_back(static_cast<char>(w & 0xFF));
        out.push_back(static_cast<char>(w >> 8));
    }
    return out;
}

// n data records.
std::vector<std::uint16_t> records(int n) {
    std::vector<std::uint16_t> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(rec);
        out.push_back(0);
    }
    return out;
}

std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::int64_t> spansOf(const MarkerInfo& m) {
    std::vector<std::int64_t> out;
    for (DateTimeSpan t : m)
        out.push_back(t.span);
    return out;
}

// Reports fixed overload and under-range ranges with every record it decodes.
class Reader : public LoggerBodyReader {
public:
    using LoggerBodyReader::LoggerBodyReader;
    std::uint32_t loggerRecordSize() const override { return recSize; }
    void decodeLoggerRecord(const std::uint8_t*, std::uint32_t, std::int64_t, std::int64_t start,
                            std::int64_t end, LoggerMarkerSets& sets) override {
        for (std::uint32_t key : overloadKeys)
            extend(sets.overloads[key], start, end);
        for (std::uint32_t key : underrangeKeys)
            extend(sets.underranges[key], start, end);
        if (forceUnderrange)
            extend(sets.forceUnderrange, start, end);
    }
    // Consecutive records make one range, as the models' decoders report them.
    static void extend(RangeList& list, std::int64_t start, std::int64_t end) {
        if (!list.empty() && list.back() + 1 == start) {
            list.back() = end;
            return;
        }
        list.push_back(start);
        list.push_back(end);
    }
    std::vector<std::uint32_t> overloadKeys, underrangeKeys;
    bool forceUnderrange = false;
};

class LoggerMarkerSequences : public ::testing::Test {
protected:
    void SetUp() override {
        file.settInfo.measureInfo.bufStep = DateTimeSpan(100);
        file.timeAxes[0].axis = std::make_shared<SeqCommon>();
    }

    void read(const std::vector<std::uint16_t>& words, bool append = false) {
        data = bytesOf(words);
        std::istringstream in(data, std::ios::binary);
        std::int64_t len = -1, lim = -1;
        reader.readLoggerData(in, &len, &lim, file.timeAxes[0].axis.get(), &meteo, &sr, append);
    }

    std::list<MarkerSequence>& sequences() { return file.results.markerSequences; }
    MarkerSequence* find(std::int32_t no) { return file.results.findMarkerSequence(no); }

    SingleFile file;
    UnitFileParser parser{file, nullptr};
    Reader reader{parser};
    SeqCommon meteo, sr;
    std::string data;
};

}  // namespace

TEST_F(LoggerMarkerSequences, PlainBodyGivesTheWholeDataMarkerOnly) {
    read(records(3));
    ASSERT_EQ(sequences().size(), 1u);
    const MarkerSequence& whole = sequences().front();
    EXPECT_EQ(whole.marker().markerNo, 16);
    EXPECT_EQ(whole.marker().markerType, 4);
    EXPECT_EQ(spansOf(whole.marker()), (std::vector<std::int64_t>{1, 300}));
    EXPECT_EQ(whole.getSeqCommon()->getRecsCount(), 3);

    // A continued body extends the same sequence.
    read(records(2), true);
    ASSERT_EQ(sequences().size(), 1u);
    EXPECT_EQ(spansOf(find(16)->marker()), (std::vector<std::int64_t>{1, 500}));
}

TEST_F(LoggerMarkerSequences, EmptyBodyStillGivesTheWholeDataMarker) {
    read({});
    ASSERT_EQ(sequences().size(), 1u);
    EXPECT_TRUE(sequences().front().marker().empty());
}

TEST_F(LoggerMarkerSequences, MarkersBreaksAndPausesBecomeSequences) {
    // Marker channel 1 on for two records, a break of one record, a pause of 50 ms.
    read(records(1) + std::vector<std::uint16_t>{0x8001} + records(2) + std::vector<std::uint16_t>{0x8000} +
         std::vector<std::uint16_t>{0xB001, 0xB100, 0xB200, 0xB300} + records(1) +
         std::vector<std::uint16_t>{0xA032, 0xA100, 0xA200, 0xA300} + records(1));
    struct Row {
        std::int32_t no, type;
        std::vector<std::int64_t> spans;
    };
    const Row rows[] = {
        {1, 0, {101, 300}},
        {14, 2, {301, 400}},
        {15, 3, {501, 550}},
    };
    for (const Row& r : rows) {
        const MarkerSequence* s = find(r.no);
        ASSERT_NE(s, nullptr) << r.no;
        EXPECT_EQ(s->marker().markerType, r.type) << r.no;
        EXPECT_EQ(spansOf(s->marker()), r.spans) << r.no;
    }
    // The marker's records lie where it was on.
    const SeqCommon& axis = *find(1)->getSeqCommon();
    EXPECT_EQ(axis.getRecsCount(), 2);
    EXPECT_EQ(axis.getFirstRecordTime(), DateTimeSpan(101));
}

TEST_F(LoggerMarkerSequences, OverloadAndUnderrangeMarkersByKey) {
    reader.overloadKeys = {0, 3};
    reader.underrangeKeys = {0x20001};
    reader.forceUnderrange = true;
    read(records(2));
    std::vector<std::int32_t> numbers;
    for (const MarkerSequence& s : sequences())
        numbers.push_back(s.marker().markerNo);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{16, 256, 259, 545, 37}));
    EXPECT_EQ(find(259)->marker().markerType, 259);
    EXPECT_EQ(spansOf(find(256)->marker()), (std::vector<std::int64_t>{1, 200}));
    EXPECT_EQ(find(256)->getInfo()->resFlags, 0u);
    EXPECT_EQ(find(37)->getInfo()->resFlags, 1u);
}

// A summary-results marker never extends a time-history one of the same number, and the reverse.
TEST_F(LoggerMarkerSequences, SummaryResultsMarkersKeepTheirOwnSequences) {
    MarkerInfo overload(256, 256, {DateTimeSpan(1), DateTimeSpan(100)});
    file.results.addMarkerSequence(overload, nullptr, nullptr, false);
    MarkerInfo force(37, 26, {DateTimeSpan(1), DateTimeSpan(100)});
    file.results.addMarkerSequence(force, nullptr, nullptr, false)->getInfo()->resFlags = 2;

    reader.overloadKeys = {0};
    reader.forceUnderrange = true;
    read(records(1));
    // Logger overloads join the unflagged sequence; the force under-range gets a time-history one.
    ASSERT_EQ(sequences().size(), 4u);
    auto it = sequences().begin();
    EXPECT_EQ(spansOf(it->marker()), (std::vector<std::int64_t>{1, 100}));
    ++it;
    EXPECT_EQ(it->getInfo()->resFlags, 2u);
    ++it;
    EXPECT_EQ(it->marker().markerNo, 16);
    ++it;
    EXPECT_EQ(it->marker().markerNo, 37);
    EXPECT_EQ(it->getInfo()->resFlags, 1u);
}

TEST_F(LoggerMarkerSequences, CommentsReplaceThoseOfAnExistingSequence) {
    MarkerInfo old(27, 15, {DateTimeSpan(5000), DateTimeSpan(5099)});
    old.comments.emplace(MarkerInfo::Period(DateTimeSpan(5000), DateTimeSpan(5099)), L"old");
    file.results.addMarkerSequence(old, nullptr, nullptr, false);
    // Comment "Hi" after one record.
    read(records(1) + std::vector<std::uint16_t>{0xC403, 0x6948, 0} + records(1));
    const MarkerSequence* s = find(27);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->marker().pointMarker);
    ASSERT_EQ(s->marker().comments.size(), 1u);
    EXPECT_EQ(s->marker().comments.begin()->second, L"Hi");
    EXPECT_EQ(spansOf(s->marker()), (std::vector<std::int64_t>{101, 200, 5000, 5099}));
}

TEST_F(LoggerMarkerSequences, AlarmOccurrencesEndByTheirValues) {
    file.settInfo.measureInfo.intTimeInfo.intTime = DateTimeSpan(1000);
    reader.alarmDefinitions = {{L"Peak", true}};
    // Alarm 1 pulses with value 3 (three integration periods) after one record.
    read(records(1) + std::vector<std::uint16_t>{0xC509, 0x0001, 0, 0, 0, 0x0001, 3, 0, 0} + records(10));
    const MarkerSequence* s = find(0x301);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(spansOf(s->marker()), (std::vector<std::int64_t>{101, 3100}));
}

TEST_F(LoggerMarkerSequences, RainBatchesExtendTheRainMarker) {
    read(records(10));
    reader.addRainMarker({{101, 100, 0}, {301, 100, 0}});
    ASSERT_NE(find(29), nullptr);
    EXPECT_EQ(find(29)->marker().markerType, 18);
    reader.addRainMarker({{151, 200, 0}, {801, 50, 0}});
    std::size_t rain = 0;
    for (const MarkerSequence& s : sequences())
        rain += s.marker().markerType == 18 ? 1 : 0;
    EXPECT_EQ(rain, 1u);
    EXPECT_EQ(spansOf(find(29)->marker()), (std::vector<std::int64_t>{101, 400, 801, 850}));
}

TEST_F(LoggerMarkerSequences, CycleRangesOfOverloadsAndUnderranges) {
    SettingsInfo& settings = file.settInfo;
    settings.measureInfo.channelsInfo.push_back(ChannelInfo());
    settings.measureInfo.channelsInfo.push_back(ChannelInfo());
    settings.measureInfo.channelsInfo.itemAt(0)->mode = ChannelInfo::acousticMode;
    settings.measureInfo.channelsInfo.itemAt(1)->mode = ChannelInfo::vibrationMode;
    Results& results = file.results;
    for (int c = 0; c < 2; ++c) {
        results.channelResults.emplace_back(&settings, c + 1);
        results.channelResults.back().getInfo()->channelInfo = settings.measureInfo.getChannel(c);
        for (int p = 0; p < 3; ++p)
            results.channelResults.back().profileResults.emplace_back(c + 1, p + 1);
    }
    auto profile = [&](int c, int p) -> ProfileResults& {
        return *std::next(std::next(results.channelResults.begin(), c)->profileResults.begin(), p);
    };
    profile(0, 0).slmResults.overloadTime = DateTimeSpan(5);
    profile(0, 1).slmResults.overloadTime = DateTimeSpan(5);
    profile(0, 2).vlmResults.overloadTime = DateTimeSpan(5);  // not tested on a sound channel
    profile(1, 2).vlmResults.underrange = true;
    profile(1, 0).resultsMask.set(1);
    profile(1, 0).vlmResults.forceUnderrange = true;

    LoggerMarkerSets sets;
    reader.collectSRMarkerRanges(0, 1, 1000, sets);
    reader.collectSRMarkerRanges(1, 1001, 2000, sets);  // joins the first
    reader.collectSRMarkerRanges(2, 2002, 3000, sets);  // a gap of one ms keeps it apart
    EXPECT_EQ(sets.overloads, (std::map<std::uint32_t, RangeList>{{0, {1, 2000, 2002, 3000}}}));
    EXPECT_EQ(sets.underranges, (std::map<std::uint32_t, RangeList>{{65538, {1, 2000, 2002, 3000}}}));
    EXPECT_EQ(sets.forceUnderrange, (RangeList{1, 2000, 2002, 3000}));

    // A dose measurement looks at the dose results only.
    settings.measureInfo.deviceFunction = 4;
    LoggerMarkerSets dose;
    reader.collectSRMarkerRanges(0, 1, 1000, dose);
    EXPECT_TRUE(dose.overloads.empty());
    EXPECT_TRUE(dose.underranges.empty());
}

// Meteo values are timed by integration windows laid from the start of the part.
TEST_F(LoggerMarkerSequences, MeteoMarkersTakeIntegrationWindows) {
    file.settInfo.measureInfo.intTimeInfo.intTime = DateTimeSpan(300);
    const std::vector<std::uint16_t> meteoMarker = {0xC10A, 1, 2, 3, 4, 5, 6, 7, 8, 0};
    // Too early after one record, then after five and after eight records.
    read(records(1) + meteoMarker + records(4) + meteoMarker + records(3) + meteoMarker);
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> got;  // start, step, values at
    for (const SeqPeriod& p : meteo.getPeriods())
        got.emplace_back(p.startTime.span, p.step.span, p.startOfs);
    EXPECT_EQ(got, (std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>>{{1, 300, 42},
                                                                                      {301, 300, 74}}));
    EXPECT_EQ(parser.state.meteoMask, 0x7Fu);
}

// Merged-logger blocks become parts of the file's one merged sequence, body after body.
TEST_F(LoggerMarkerSequences, MergedLoggerPartsJoinOneSequence) {
    file.settInfo.measureInfo.bufStep = DateTimeSpan(1000);
    // "AB", 5 000 ms before the end of ten records.
    const std::vector<std::uint16_t> block = {0xC700, 12, 0, 2, 0x4241, 0, 5000, 0, 0, 0, 0, 0};
    read(records(10) + block);
    ASSERT_EQ(file.results.mergedSequences.size(), 1u);
    const MergedSequence& merged = file.results.mergedSequences.front();
    EXPECT_EQ(merged.getInfo()->mask, 3u);
    EXPECT_EQ(merged.getInfo()->resultType.simple_type, 98);
    EXPECT_EQ(merged.mergedResults, (std::vector<MergedResult>{{L"AB", DateTimeSpan(5000)}}));
    EXPECT_EQ(merged.getSeqCommon()->getRecordTime(0), DateTimeSpan(5001));

    read(records(10) + block, true);
    ASSERT_EQ(file.results.mergedSequences.size(), 1u);
    EXPECT_EQ(merged.getSeqCommon()->getRecsCount(), 2);
    EXPECT_EQ(merged.getSeqCommon()->getRecordTime(1), DateTimeSpan(15001));
}
