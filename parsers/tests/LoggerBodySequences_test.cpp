// Sequences a logger body's blocks make after its last record (GPS fixes, system checks, user markers,
// meteo, rain and hail batches, kurtosis), read back from the file the body was written to.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/results/Results.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/OctaveSeqInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LeqLFSequences.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/MeteoBatches.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::uint32_t recSize = 8;
// 21 January 2021, 13:20:00; packed times count 2 s.
constexpr std::uint16_t startDate = 0x2A35;
constexpr std::uint16_t startTime = 0x5DC0;

// Writes a body word by word (little-endian).
class BodyWriter {
public:
    BodyWriter& word(std::uint16_t w) {
        bytes.push_back(static_cast<char>(w & 0xFF));
        bytes.push_back(static_cast<char>(w >> 8));
        return *this;
    }
    BodyWriter& records(int n) {
        for (int i = 0; i < n; ++i)
            for (std::uint32_t j = 0; j < recSize; j += 2)
                word(0x0101);
        return *this;
    }
    // A block marker; answers its payload's position.
    std::int64_t block(std::uint8_t id, const std::vector<std::uint16_t>& payload) {
        word(static_cast<std::uint16_t>(0xC700 | id));
        word(static_cast<std::uint16_t>(payload.size() + 4));
        const auto at = static_cast<std::int64_t>(bytes.size());
        for (std::uint16_t w : payload)
            word(w);
        word(0).word(0);
        return at;
    }
    std::string bytes;
};

class Reader : public LoggerBodyReader {
public:
    using LoggerBodyReader::LoggerBodyReader;
    std::uint32_t loggerRecordSize() const override { return recSize; }
};

std::vector<std::uint16_t> gpsPayload(std::int16_t quality, std::uint16_t latDegree, std::size_t words = 20) {
    std::vector<std::uint16_t> w = {static_cast<std::uint16_t>(quality),
                                    30,
                                    20,
                                    13,
                                    21,
                                    1,
                                    2021,
                                    latDegree,
                                    4,
                                    30,
                                    500,
                                    0,
                                    14,
                                    25,
                                    10,
                                    0,
                                    1,
                                    250,
                                    5,
                                    123};
    w.resize(words, 0);
    return w;
}

using PeriodRow =
    std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;  // start, step, recs, ofs

std::vector<PeriodRow> periodsOf(const SeqCommon& a) {
    std::vector<PeriodRow> out;
    for (const SeqPeriod& p : a.getPeriods())
        out.emplace_back(p.startTime.span, p.step.span, p.recsCount, p.startOfs);
    return out;
}

// Writes the body to a file of its own and reads it as the parser's file.
void readBody(SingleFile& f, UnitFileParser& p, LoggerBodyReader& r, const BodyWriter& body,
              bool append = false) {
    const auto path = vm::platform::uniqueTempPath("body-", ".trl");
    vm::testsupport::writeFile(path, body.bytes);
    p.state.fileName = path.wstring();
    std::ifstream in(path, std::ios::binary);
    std::int64_t len = -1, lim = -1;
    r.readLoggerData(in, &len, &lim, f.timeAxes[0].axis.get(), f.timeAxes[1].axis.get(),
                     f.timeAxes[2].axis.get(), append);
}

class BodySequences : public ::testing::Test {
protected:
    void SetUp() override {
        MeasureInfo& m = file.settInfo.measureInfo;
        m.bufStep = DateTimeSpan(1000);
        m.measureDateTime = DateTime(startDate, startTime);
    }

    void read(const BodyWriter& body, bool append = false) { readBody(file, parser, reader, body, append); }

    SingleFile file;
    UnitFileParser parser{file, nullptr};
    Reader reader{parser};
};

// ---- GPS ---------------------------------------------------------------------------------------

struct GpsCase {
    const char* name;
    std::int64_t step;
    std::function<void(BodyWriter&)> body;
    std::vector<PeriodRow> periods;
    std::uint32_t recordBytes;
};

TEST_F(BodySequences, GpsFixesLieBeforeTheirBlocksWithoutGaps) {
    const std::vector<GpsCase> cases = {
        {"before any record: one logger step from 1",
         1000,
         [](BodyWriter& w) {
             w.block(3, gpsPayload(1, 50));
             w.records(2);
         },
         {{1, 1000, 1, 4}},
         40},
        {"after 60 s: the 20 s before",
         1000,
         [](BodyWriter& w) {
             w.records(60);
             w.block(3, gpsPayload(1, 50));
         },
         {{1, 1, 0, 0}, {40001, 20000, 1, 484}},
         40},
        {"after 5 s: from 1",
         1000,
         [](BodyWriter& w) {
             w.records(5);
             w.block(3, gpsPayload(1, 50));
         },
         {{1, 5000, 1, 44}},
         40},
        {"a second fix at least 1 s after the first one's end",
         250,
         [](BodyWriter& w) {
             w.block(3, gpsPayload(1, 50));
             w.records(3);
             w.block(3, gpsPayload(1, 51));
         },
         {{1, 250, 1, 4}, {251, 1000, 1, 76}},
         40},
        {"back to back, the second fix usable: one record, the newer fix",
         1000,
         [](BodyWriter& w) {
             w.records(2);
             w.block(3, gpsPayload(1, 50));
             w.block(3, gpsPayload(1, 51));
         },
         {{1, 2000, 1, 68}},
         40},
        {"back to back, the second fix unusable: one record, the older fix",
         1000,
         [](BodyWriter& w) {
             w.records(2);
             w.block(3, gpsPayload(1, 50));
             w.block(3, gpsPayload(0, 51));
         },
         {{1, 2000, 1, 20}},
         40},
        {"payloads of 40 and 44 bytes: records of 44",
         1000,
         [](BodyWriter& w) {
             w.records(2);
             w.block(3, gpsPayload(1, 50));
             w.records(2);
             w.block(3, gpsPayload(1, 51, 22));
         },
         {{1, 2000, 1, 20}, {2001, 2000, 1, 84}},
         44},
    };
    for (const GpsCase& c : cases) {
        SCOPED_TRACE(c.name);
        SingleFile f;
        UnitFileParser p(f, nullptr);
        Reader r(p);
        f.settInfo.measureInfo.bufStep = DateTimeSpan(c.step);
        BodyWriter w;
        c.body(w);
        readBody(f, p, r, w);
        ASSERT_EQ(f.results.gpsSequences.size(), 1u);
        auto& seq = f.results.gpsSequences.front();
        EXPECT_EQ(periodsOf(*seq.getSeqCommon()), c.periods);
        EXPECT_EQ(seq.getDataAccess()->getRecordSize(), c.recordBytes);
        EXPECT_TRUE(f.results.resultsMask.test(411));
    }
}

TEST_F(BodySequences, GpsSequenceReadsTheFixesBackAndLosesTheGaps) {
    BodyWriter w;
    w.records(3);
    const std::int64_t first = w.block(3, gpsPayload(1, 50));
    w.records(2);
    // A break of 10 records, then a fix whose record reaches back into the break.
    for (int i = 0; i < 4; ++i)
        w.word(static_cast<std::uint16_t>(((0xB0 + i) << 8) | (i == 0 ? 10 : 0)));
    w.records(5);
    const std::int64_t second = w.block(3, gpsPayload(2, 51));
    read(w);

    ASSERT_EQ(file.results.gpsSequences.size(), 1u);
    auto& seq = file.results.gpsSequences.front();
    EXPECT_EQ(seq.getInfo()->mask, 0x3Fu);
    EXPECT_EQ(seq.getInfo()->resultType.getSimpleType(), 215);

    GPSResults fix;
    DateTimeSpan time, step;
    unsigned char status = 0;
    ASSERT_TRUE(seq.getRecord(0, fix, time, status, step));
    EXPECT_EQ(fix.latitude.degree, 50);
    EXPECT_EQ(fix.longitude.degree, 14);
    EXPECT_DOUBLE_EQ(fix.altitude, 250.5);
    EXPECT_EQ(time.span, 3000);  // the end of the record
    ASSERT_TRUE(seq.getRecord(1, fix, time, status, step));
    EXPECT_EQ(fix.latitude.degree, 51);

    // The second fix's record ran from 3001 to 20000; the break (5001 .. 15000) is cut out of it,
    // leaving its two ends, both reading the fix.
    const SeqCommon& axis = *seq.getSeqCommon();
    EXPECT_EQ(periodsOf(axis), (std::vector<PeriodRow>{
                                   {1, 3000, 1, first}, {3001, 2000, 1, second}, {15001, 5000, 1, second}}));
    EXPECT_EQ(axis.getDuration(), file.timeAxes[0].axis->getDuration());
    ASSERT_TRUE(seq.getRecord(2, fix, time, status, step));
    EXPECT_EQ(fix.latitude.degree, 51);
}

TEST_F(BodySequences, AContinuedBodyExtendsTheGpsSequenceOfTheEarlierPart) {
    BodyWriter w;
    w.records(2);
    const std::int64_t first = w.block(3, gpsPayload(1, 50));
    w.records(2);
    w.word(0xFFFF);
    const auto secondBody = static_cast<std::int64_t>(w.bytes.size());
    w.records(2);
    const std::int64_t second = w.block(3, gpsPayload(1, 51));
    w.records(1);

    const auto path = vm::platform::uniqueTempPath("parts-", ".trl");
    vm::testsupport::writeFile(path, w.bytes);
    parser.state.fileName = path.wstring();
    std::ifstream in(path, std::ios::binary);
    for (bool append : {false, true}) {
        if (append)
            in.seekg(secondBody);
        std::int64_t len = -1, lim = -1;
        reader.readLoggerData(in, &len, &lim, file.timeAxes[0].axis.get(), file.timeAxes[1].axis.get(),
                              file.timeAxes[2].axis.get(), append);
    }

    ASSERT_EQ(file.results.gpsSequences.size(), 1u);
    auto& seq = file.results.gpsSequences.front();
    EXPECT_EQ(periodsOf(*seq.getSeqCommon()),
              (std::vector<PeriodRow>{{1, 2000, 1, first}, {2001, 4000, 1, second}}));
    EXPECT_EQ(seq.getSeqCommon()->getDuration(), file.timeAxes[0].axis->getDuration());
    GPSResults fix;
    DateTimeSpan time, step;
    unsigned char status = 0;
    ASSERT_TRUE(seq.getRecord(1, fix, time, status, step));
    EXPECT_EQ(fix.latitude.degree, 51);
}

// ---- System checks -----------------------------------------------------------------------------

std::vector<std::uint16_t> systemCheck(std::uint16_t secondsAfterStart, bool passed, std::int16_t level,
                                       std::uint16_t date = startDate) {
    return {0,
            date,
            static_cast<std::uint16_t>(startTime + secondsAfterStart / 2),
            static_cast<std::uint16_t>(passed ? 1 : 0),
            0,
            static_cast<std::uint16_t>(level),
            0,
            0,
            1};
}

TEST_F(BodySequences, SystemChecksGetRangesAndASequenceInTimeOrder) {
    BodyWriter w;
    w.records(12);
    const std::int64_t a = w.block(1, systemCheck(10, true, 940));
    const std::int64_t b = w.block(1, systemCheck(10, true, 941));  // within the same step
    const std::int64_t c = w.block(1, systemCheck(10, false, 700));
    const std::int64_t d = w.block(1, systemCheck(0, false, 701, 0));  // no valid date
    read(w);

    EXPECT_EQ(reader.sysCheckPassRanges, (RangeList{9001, 10000, 10001, 11000}));
    EXPECT_EQ(reader.sysCheckFailRanges, (RangeList{9001, 10000, 10001, 11000}));

    ASSERT_EQ(file.results.systemCheckSequences.size(), 1u);
    auto& seq = file.results.systemCheckSequences.front();
    EXPECT_EQ(seq.getInfo()->mask, 255u);
    // In time order, a failed check before a passed one of the same time; none is dropped for
    // starting inside the one before it, nor placed before the measurement.
    EXPECT_EQ(periodsOf(*seq.getSeqCommon()), (std::vector<PeriodRow>{{1, 1000, 0, 0},
                                                                      {9001, 1000, 1, c},
                                                                      {10001, 1000, 1, a},
                                                                      {11001, 1000, 1, b},
                                                                      {12001, 1000, 1, d}}));
    std::vector<std::int32_t> levels;
    for (std::int64_t i = 0; i < seq.getSeqCommon()->getRecsCount(); ++i) {
        SystemCheckParams check;
        DateTimeSpan time, step;
        unsigned char status = 0;
        ASSERT_TRUE(seq.getRecord(i, check, time, status, step));
        levels.push_back(static_cast<std::int32_t>(check.level.db100));
    }
    EXPECT_EQ(levels, (std::vector<std::int32_t>{700, 940, 941, 701}));
}

// ---- User markers ------------------------------------------------------------------------------

std::vector<std::uint16_t> userMarker(std::uint16_t number, std::uint16_t kind,
                                      const std::string& name = {}) {
    std::vector<std::uint16_t> w = {number, kind};
    if (kind != 2) {
        w.push_back(static_cast<std::uint16_t>((name.size() + 1) / 2));
        for (std::size_t i = 0; i < name.size(); i += 2)
            w.push_back(static_cast<std::uint16_t>(
                static_cast<unsigned char>(name[i]) |
                (i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) << 8 : 0)));
    }
    return w;
}

// A marker between two date-times, `from` and `to` seconds after the start.
std::vector<std::uint16_t> userMarkerBetween(std::uint16_t number, std::uint32_t from, std::uint32_t to) {
    std::vector<std::uint16_t> w = userMarker(number, 3);
    for (std::uint32_t s : {from, to}) {
        const std::uint32_t secs = std::uint32_t{startTime} * 2 + s;
        w.insert(w.end(), {startDate, static_cast<std::uint16_t>(secs & 0xFFFF),
                           static_cast<std::uint16_t>(secs >> 16)});
    }
    return w;
}

struct UserMarkerCase {
    const char* name;
    std::function<void(BodyWriter&)> body;
    std::int32_t markerNo;
    std::vector<std::int64_t> ranges;
    bool point;
};

TEST_F(BodySequences, UserMarkerBlocksSwitchNumberedMarkers) {
    const std::vector<UserMarkerCase> cases = {
        {"one-step marker: the step after the block",
         [](BodyWriter& w) {
             w.records(2);
             w.block(2, userMarker(5, 0, "Door"));
             w.records(2);
         },
         0x605,
         {2001, 3000},
         true},
        {"on, later off: from the step after the first to the end of the step after the second",
         [](BodyWriter& w) {
             w.records(1);
             w.block(2, userMarker(5, 1));
             w.records(3);
             w.block(2, userMarker(5, 2));
             w.records(1);
         },
         0x605,
         {1001, 5000},
         false},
        {"the number's low byte counts",
         [](BodyWriter& w) {
             w.block(2, userMarker(0x105, 0));
             w.records(1);
         },
         0x605,
         {1, 1000},
         true},
        {"all off ends every marker at the end so far",
         [](BodyWriter& w) {
             w.block(2, userMarker(1, 1));
             w.records(2);
             w.block(2, userMarker(3, 1));
             w.records(2);
             w.block(2, userMarker(0, 2));
             w.records(3);
         },
         0x603,
         {2001, 4000},
         false},
        {"between two date-times, ending at the axis end",
         [](BodyWriter& w) {
             w.records(10);
             w.block(2, userMarkerBetween(7, 2, 60));
         },
         0x607,
         {2000, 10000},
         false},
        {"between two date-times, the end before the start",
         [](BodyWriter& w) {
             w.records(10);
             w.block(2, userMarkerBetween(7, 6, 2));
         },
         0x607,
         {6000, 6000},
         false},
    };
    for (const UserMarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SingleFile f;
        f.settInfo.measureInfo.bufStep = DateTimeSpan(1000);
        f.settInfo.measureInfo.measureDateTime = DateTime(startDate, startTime);
        UnitFileParser p(f, nullptr);
        Reader r(p);
        BodyWriter w;
        c.body(w);
        readBody(f, p, r, w);
        const MarkerInfo* m = r.markers.find(c.markerNo, c.markerNo);
        ASSERT_NE(m, nullptr);
        std::vector<std::int64_t> ranges;
        for (const DateTimeSpan& t : *m)
            ranges.push_back(t.span);
        EXPECT_EQ(ranges, c.ranges);
        EXPECT_EQ(m->pointMarker, c.point);
    }
}

TEST_F(BodySequences, UserMarkerNameAndAllOffReachEveryMarker) {
    BodyWriter w;
    w.block(2, userMarker(1, 1, " Pump A "));
    w.records(2);
    w.block(2, userMarker(0, 2));
    w.records(1);
    read(w);
    const MarkerInfo* m = reader.markers.find(0x601, 0x601);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->markerName, L"Pump A");
    EXPECT_EQ(m->flags & 1, 1);
    EXPECT_FALSE(reader.markers.isOpen(0x601, 0x601));
}

// ---- Meteo -------------------------------------------------------------------------------------

struct MeteoFitCase {
    const char* name;
    SeqCommon meteo;
    bool m40;
    std::int64_t intTime;
    std::vector<PeriodRow> periods;
};

SeqCommon meteoAxisAt(std::int64_t start) {
    SeqCommon a;
    a.addPeriod(SeqPeriod(DateTimeSpan(start), DateTimeSpan(60000), 0, 1, 64, DateTimeSpan()));
    a.recomputeDuration();
    return a;
}

TEST(MeteoBatches, MeteoAxisIsFittedToTheLoggerAxis) {
    SeqCommon timeAxis;
    timeAxis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 180, 0, DateTimeSpan()));
    const std::vector<MeteoFitCase> cases = {
        {"no integration period: emptied, one record-less period as long as the logger axis",
         meteoAxisAt(61001),
         false,
         0,
         {{1, 1, 0, 0}}},
        {"starting later: a record-less period in front",
         meteoAxisAt(61001),
         false,
         1000,
         {{1, 61000, 0, 0}, {61001, 60000, 1, 64}}},
        {"the M40 keeps its axis without integration period", meteoAxisAt(1), true, 0, {{1, 60000, 1, 64}}},
    };
    for (const MeteoFitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SeqCommon meteo = c.meteo;
        fitMeteoAxis(meteo, timeAxis, c.m40, DateTimeSpan(c.intTime));
        EXPECT_EQ(periodsOf(meteo), c.periods);
        EXPECT_EQ(meteo.getDuration(), timeAxis.getDuration());
    }
}

TEST(MeteoBatches, OverlapsCloseUpAndMasksFollowTheLists) {
    std::vector<BlockRef> rain = {{1000, 1000, 10}, {1500, 1000, 20}, {2200, 1000, 30}};
    closeBlockRefOverlaps(rain);
    EXPECT_EQ(rain, (std::vector<BlockRef>{{1000, 1000, 10}, {2000, 1000, 20}, {3000, 1000, 30}}));

    std::vector<BlockRef> meteo = {{1, 1000, 4}}, rain2 = rain, hail, hail2;
    for (std::uint32_t missing : {0u, 0x4u}) {
        SCOPED_TRACE(missing);
        const auto batches =
            meteoBatches({&meteo, &rain, &rain2, &hail, &hail2, 0x87F, missing, 16}, nullptr);
        std::vector<std::tuple<std::uint32_t, std::uint32_t, bool>> got;
        got.reserve(batches.size());
        for (const MeteoBatch& b : batches)
            got.emplace_back(b.mask, b.recordBytes, b.feedsRainMarker);
        EXPECT_EQ(got, (std::vector<std::tuple<std::uint32_t, std::uint32_t, bool>>{
                           {0x87F & ~missing, 16, false}, {0x1000, 10, false}, {0x6000, 10, true}}));
    }
}

std::vector<std::uint16_t> meteoPayload(std::uint16_t humidity) {
    return {3, 215, 1013, humidity, 7, 12, 90, 30};
}

// Rain (intensity, amount, seconds) then hail, 10 bytes each.
std::vector<std::uint16_t> rainHailPayload(std::int16_t rain, std::uint32_t rainAcc, std::uint16_t rainSecs,
                                           std::int16_t hail, std::uint32_t hailAcc, std::uint16_t hailSecs) {
    return {static_cast<std::uint16_t>(rain),
            static_cast<std::uint16_t>(rainAcc & 0xFFFF),
            static_cast<std::uint16_t>(rainAcc >> 16),
            rainSecs,
            0,
            static_cast<std::uint16_t>(hail),
            static_cast<std::uint16_t>(hailAcc & 0xFFFF),
            static_cast<std::uint16_t>(hailAcc >> 16),
            hailSecs,
            0};
}

TEST_F(BodySequences, MeteoRainAndHailBlocksBecomeSequencesReadFromTheFile) {
    BodyWriter w;
    w.records(2);
    w.block(4, meteoPayload(456));
    w.records(2);
    w.block(4, meteoPayload(0xD000));  // humidity missing: the batch leaves it out
    w.records(10);
    w.block(5, rainHailPayload(-3, 120, 5, 4, 7, 2));
    w.records(10);
    w.block(5, rainHailPayload(6, 130, 5, 0, 0, 0));  // no hail this time
    read(w);

    auto& seqs = file.results.meteoSequences;
    std::vector<std::tuple<std::uint32_t, std::int64_t, std::int32_t>> got;  // mask, records, sub-type
    for (auto& s : seqs)
        got.emplace_back(s.getInfo()->meteoResMask, s.getSeqCommon()->getRecsCount(),
                         s.getInfo()->resSubType);
    EXPECT_EQ(got, (std::vector<std::tuple<std::uint32_t, std::int64_t, std::int32_t>>{
                       {0x87B, 2, -1}, {0x1000, 2, 1}, {0x6000, 2, 2}, {0x8000, 1, 3}, {0x30000, 1, 4}}));
    EXPECT_TRUE(file.results.resultsMask.test(402));
    // The second rain batch makes the rain marker.
    const MarkerSequence* rainMarker = file.results.findMarkerSequence(29);
    ASSERT_NE(rainMarker, nullptr);
    std::vector<std::int64_t> rainRanges;
    rainMarker->marker().forEachSpan([&](DateTimeSpan b, DateTimeSpan e) {
        rainRanges.insert(rainRanges.end(), {b.span, e.span});
    });
    EXPECT_EQ(rainRanges, (std::vector<std::int64_t>{9001, 14000, 19001, 24000}));

    MeteoResults r;
    DateTimeSpan time, step;
    unsigned char status = 0;
    auto it = seqs.begin();
    ASSERT_TRUE(it->getRecord(1, r, time, status, step));
    EXPECT_EQ(r.pressure, 1013u);
    EXPECT_EQ(r.windDirection, 90);
    EXPECT_EQ(r.n1s, 3u);
    EXPECT_FALSE(r.has(MeteoResults::humidityBit));
    EXPECT_EQ(time.span, 4000);  // the block's second ends where the data before it end

    ++it;
    ASSERT_TRUE(it->getRecord(0, r, time, status, step));
    EXPECT_EQ(r.rainIntensity, Int100::fromRaw(-30));
    EXPECT_EQ(r.rainAcc, Int100::fromRaw(120));
    EXPECT_EQ(r.rainDuration.span, 5000);
    std::advance(it, 2);
    ASSERT_TRUE(it->getRecord(0, r, time, status, step));
    EXPECT_EQ(r.hailIntensity, Int100::fromRaw(40));
    EXPECT_EQ(r.hailAcc, Int100::fromRaw(7));
}

// ---- Kurtosis ----------------------------------------------------------------------------------

TEST_F(BodySequences, KurtosisValuesBecomeAChannelSequence) {
    file.settInfo.measureInfo.kurtosisPeriod = DateTimeSpan(1000);
    BodyWriter w;
    w.records(2);
    w.block(9, {1500});
    w.records(1);
    w.block(9, {0xD000});  // no value: no record
    w.records(1);
    w.block(9, {0});

    // Without a channel record in the settings nothing is made.
    file.results.channelResults.emplace_back(&file.settInfo, 1);
    read(w);
    EXPECT_TRUE(file.results.channelResults.front().doubleSequences.empty());

    SingleFile f;
    f.settInfo.measureInfo.bufStep = DateTimeSpan(1000);
    f.settInfo.measureInfo.kurtosisPeriod = DateTimeSpan(1000);
    f.settInfo.measureInfo.channelsInfo.emplace_back(1);
    f.results.channelResults.emplace_back(&f.settInfo, 1);
    UnitFileParser p(f, nullptr);
    Reader r(p);
    readBody(f, p, r, w);
    auto& seqs = f.results.channelResults.front().doubleSequences;
    ASSERT_EQ(seqs.size(), 1u);
    auto& seq = seqs.front();
    EXPECT_EQ(seq.getInfo()->resultType.getSimpleType(), 283);
    EXPECT_EQ(seq.getInfo()->seqType, 1);
    EXPECT_EQ(periodsOf(*seq.getSeqCommon()),
              (std::vector<PeriodRow>{{1, 1, 0, 0}, {1001, 1000, 1, 20}, {3001, 1000, 1, 56}}));
    double v = 0;
    DateTimeSpan time, step;
    unsigned char status = 0;
    ASSERT_TRUE(seq.getRecord(0, v, time, status, step));
    EXPECT_NEAR(v, std::pow(10.0, 1.5), 1e-9);
    ASSERT_TRUE(seq.getRecord(1, v, time, status, step));
    EXPECT_DOUBLE_EQ(v, 1.0);
}

// ---- Low-frequency levels ----------------------------------------------------------------------

struct LeqLFCase {
    const char* name;
    std::int32_t mode;
    std::int32_t profileFilter;
    std::int32_t spectrumFilter;
    std::uint32_t flags;
    int made;
};

TEST(LeqLFSequences, ThirdOctavesOfAcousticChannelsGiveLowFrequencyLevels) {
    const std::vector<LeqLFCase> cases = {
        {"acoustic, plain analysis", ChannelInfo::acousticMode, 1, 0, 0, 1},
        {"high-pass analysis", ChannelInfo::acousticMode, 1, SpectrumInfo::highPassFilter, 0, 1},
        {"vibration channel", ChannelInfo::vibrationMode, 1, 0, 0, 0},
        {"a profile of filter 6", ChannelInfo::acousticMode, 6, 0, 0, 0},
        {"analysis filter 7", ChannelInfo::acousticMode, 1, 7, 0, 0},
        {"summary results", ChannelInfo::acousticMode, 1, 0, SeqInfo::summaryResultsFlag, 0},
    };
    for (const LeqLFCase& c : cases) {
        SCOPED_TRACE(c.name);
        SingleFile f;
        ChannelInfo& channel = f.settInfo.measureInfo.channelsInfo.emplace_back(0);
        channel.mode = c.mode;
        channel.profilesInfo.emplace_back().filter.filter = c.profileFilter;
        ChannelResults& results = f.results.channelResults.emplace_back(&f.settInfo, 0);
        OctaveSeqInfo info(SeqInfo(2, ComplexResultType(6, 6), &f.settInfo, &channel, nullptr, false));
        info.spectInfo.filter.filter = c.spectrumFilter;
        info.resFlags = c.flags;
        results.octave1_3Sequences.emplace_back(f.timeAxes[0].axis.get(), f.timeAxes[0].access.get(), info,
                                                nullptr);
        // Whole octaves never give one.
        results.octave1_1Sequences.emplace_back(f.timeAxes[0].axis.get(), f.timeAxes[0].access.get(), info,
                                                nullptr);

        EXPECT_EQ(addLeqLFSequences(f), c.made);
        ASSERT_EQ(results.loggerSequences.size(), static_cast<std::size_t>(c.made));
        EXPECT_EQ(f.settInfo.measureInfo.leqLFFreqRange.has_value(), c.made > 0);
        if (c.made > 0) {
            const auto& made = results.loggerSequences.front();
            EXPECT_EQ(made.getInfo()->resultType, ComplexResultType(217, 0));
            EXPECT_EQ(made.getInfo()->channelInfo, &channel);
            EXPECT_EQ(made.getSeqCommon(), f.timeAxes[0].axis.get());
            EXPECT_EQ(f.settInfo.measureInfo.leqLFFreqRange->second, Frequency(200.0));
        }
    }
}

// ---- Summary-results axes after the body --------------------------------------------------------

// A model whose summary-results pass files a level and a meteo sequence of summary results, each on an
// axis of its own.
class SRReader : public Reader {
public:
    SRReader(UnitFileParser& p, SeqCommon axis) : Reader(p), axis_(std::move(axis)) {}
    void readSRResults() override {
        Results& r = *parser_.results;
        SeqInfo level(2, ComplexResultType(1, 0), parser_.settings, nullptr, nullptr, false);
        level.resFlags = SeqInfo::summaryResultsFlag;
        r.loggerSequences.emplace_back(new SequenceDataAccess(2), axis_, level, nullptr);
        MeteoSeqInfo meteo(SeqInfo(2, ComplexResultType(50, 0), parser_.settings, nullptr, nullptr, false));
        meteo.resFlags = SeqInfo::summaryResultsFlag;
        r.meteoSequences.emplace_back(new SequenceDataAccess(16), axis_, meteo, nullptr);
    }

private:
    SeqCommon axis_;
};

TEST_F(BodySequences, PausesLeaveTheSummaryResultsAndTheirAxesFollowTheLoggerAxis) {
    SeqCommon sr;
    sr.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 7, 0, DateTimeSpan()));
    BodyWriter w;
    w.records(3);
    for (int i = 0; i < 4; ++i)  // a pause of 2000 ms
        w.word(static_cast<std::uint16_t>(((0xA0 + i) << 8) | ((2000 >> (8 * i)) & 0xFF)));
    w.records(3);
    for (bool m40 : {false, true}) {
        SCOPED_TRACE(m40);
        SingleFile f;
        f.settInfo.measureInfo.bufStep = DateTimeSpan(1000);
        f.settInfo.unitInfo.unitType = m40 ? *instrument_models::code(L"M40") : 0;
        UnitFileParser p(f, nullptr);
        SRReader r(p, sr);
        readBody(f, p, r, w);
        EXPECT_EQ(r.pauseRanges, (RangeList{3001, 5000}));
        // The level records 4 and 5 lay in the pause; the meteo records only go with an M40.
        const SeqCommon& level = *f.results.loggerSequences.front().getSeqCommon();
        const SeqCommon& meteo = *f.results.meteoSequences.front().getSeqCommon();
        EXPECT_EQ(level.getRecsCount(), 5);
        EXPECT_EQ(meteo.getRecsCount(), m40 ? 5 : 7);
        EXPECT_EQ(level.getDuration(), f.timeAxes[0].axis->getDuration());
        EXPECT_EQ(level.getDuration().span, 8000);
    }
}

TEST_F(BodySequences, ABodyOfSummaryResultsOnlyGetsALoggerAxisFromThem) {
    SeqCommon sr;
    sr.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 10, 0, DateTimeSpan(500)));
    SRReader r(parser, sr);
    BodyWriter w;
    w.word(0xFFFF);
    readBody(file, parser, r, w);
    const auto& periods = file.timeAxes[0].axis->getPeriods();
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(periodsOf(*file.timeAxes[0].axis), (std::vector<PeriodRow>{{1, 1000, 10, 0}}));
    EXPECT_EQ(periods.front().breakTime.span, 500);
    EXPECT_TRUE(file.results.resultsMask.test(390));  // the mask is rebuilt from the lists
}

}  // namespace
