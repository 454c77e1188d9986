#include "parsers/LoggerBodyReader.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/RecordLog.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"

namespace {

// Writes a body word by word (little-endian). The parsers' tests cannot link the test kit, which
// sits above them.
class RecordStreamWriter {
public:
    RecordStreamWriter& word(std::uint16_t w) {
        out_.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out_.push_back(static_cast<std::uint8_t>(w >> 8));
        return *this;
    }
    RecordStreamWriter& words(std::initializer_list<std::uint16_t> ws) {
        for (std::uint16_t w : ws)
            word(w);
        return *this;
    }
    RecordStreamWriter& words(const std::vector<std::uint16_t>& ws) {
        for (std::uint16_t w : ws)
            word(w);
        return *this;
    }
    RecordStreamWriter& bytes(const std::vector<std::uint8_t>& bs) {
        out_.insert(out_.end(), bs.begin(), bs.end());
        return *this;
    }
    const std::vector<std::uint8_t>& data() const { return out_; }
    std::size_t size() const { return out_.size(); }

private:
    std::vector<std::uint8_t> out_;
};

constexpr std::uint32_t recSize = 8;

struct Decoded {
    std::int64_t recNo, start, end;
    std::uint16_t first;
};

class TestReader : public LoggerBodyReader {
public:
    TestReader(UnitFileParser& p, std::uint32_t size) : LoggerBodyReader(p), size_(size) {}
    std::uint32_t loggerRecordSize() const override { return size_; }
    void decodeLoggerRecord(const std::uint8_t* r, std::uint32_t, std::int64_t recNo, std::int64_t start,
                            std::int64_t end, LoggerMarkerSets&) override {
        decoded.push_back({recNo, start, end, static_cast<std::uint16_t>(r[0] | (r[1] << 8))});
    }
    void collectSRMarkerRanges(std::int64_t n, std::int64_t start, std::int64_t last,
                               LoggerMarkerSets&) override {
        commits.emplace_back(n, start, last);
    }
    std::vector<Decoded> decoded;
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> commits;

private:
    std::uint32_t size_;
};

// A data record of `recSize` bytes whose first word is `first`.
void record(RecordStreamWriter& w, std::uint16_t first = 0x0101, std::uint16_t fill = 0x0202) {
    w.word(first);
    for (std::uint32_t i = 2; i < recSize; i += 2)
        w.word(fill);
}

void breakWords(RecordStreamWriter& w, std::uint32_t n, std::uint16_t high = 0xB0) {
    for (int i = 0; i < 4; ++i)
        w.word(static_cast<std::uint16_t>(((high + i) << 8) | ((n >> (8 * i)) & 0xFF)));
}

class Log : public RecordLog {
public:
    void logText(const std::wstring& text, std::int64_t position) override {
        lines.emplace_back(text, position);
    }
    bool has(const std::wstring& part) const {
        for (const auto& l : lines)
            if (l.first.find(part) != std::wstring::npos)
                return true;
        return false;
    }
    std::vector<std::pair<std::wstring, std::int64_t>> lines;
};

struct Periods {
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>>
        list;  // start, recs, break, ofs
};

std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>> periodsOf(
    const SeqCommon& a) {
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>> out;
    for (const SeqPeriod& p : a.getPeriods())
        out.emplace_back(p.startTime.span, p.recsCount, p.breakTime.span, p.startOfs);
    return out;
}

class LoggerBody : public ::testing::Test {
protected:
    void SetUp() override { file.settInfo.measureInfo.bufStep = DateTimeSpan(100); }

    // Reads `body`; `length` -1 = not given.
    std::int64_t read(TestReader& r, const std::vector<std::uint8_t>& body, std::int64_t length = -1,
                      bool append = false, std::int64_t limit = -1) {
        data.assign(body.begin(), body.end());
        std::istringstream in(data, std::ios::binary);
        std::int64_t len = length;
        std::int64_t lim = limit;
        r.readLoggerData(in, &len, &lim, &axis, &meteo, &sr, append);
        recordLimit = lim;
        return len;
    }

    SingleFile file;
    UnitFileParser parser{file, nullptr};
    SeqCommon axis, meteo, sr;
    std::string data;
    std::int64_t recordLimit = 0;
};

// ---- Control words: periods, markers, gaps -----------------------------------------------------

struct ControlCase {
    const char* name;
    std::function<void(RecordStreamWriter&)> body;
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>> periods;
    std::vector<std::int64_t> breaks;
    std::vector<std::int64_t> pauses;
    std::int64_t consumed;
};

TEST_F(LoggerBody, ControlWordsCutTheTimeAxis) {
    const std::vector<ControlCase> cases = {
        {"records only",
         [](auto& w) {
             record(w);
             record(w);
             record(w);
         },
         {{1, 3, 0, 0}},
         {},
         {},
         24},
        {"marker word",
         [](auto& w) {
             record(w);
             record(w);
             w.word(0x8001);
             record(w);
         },
         {{1, 2, 0, 0}, {201, 1, 0, 18}},
         {},
         {},
         26},
        {"break of two records",
         [](auto& w) {
             record(w);
             record(w);
             breakWords(w, 2);
             record(w);
         },
         {{1, 2, 200, 0}, {401, 1, 0, 24}},
         {201, 400},
         {},
         32},
        {"break of zero records",
         [](auto& w) {
             record(w);
             breakWords(w, 0);
             record(w);
         },
         {{1, 1, 0, 0}, {101, 1, 0, 16}},
         {},
         {},
         24},
        {"pause of 500 ms",
         [](auto& w) {
             record(w);
             record(w);
             breakWords(w, 500, 0xA0);
             record(w);
         },
         {{1, 2, 500, 0}, {701, 1, 0, 24}},
         {},
         {201, 700},
         32},
        {"break right after a pause joins its gap",
         [](auto& w) {
             record(w);
             breakWords(w, 300, 0xA0);
             breakWords(w, 1);
             record(w);
         },
         {{1, 1, 400, 0}, {501, 1, 0, 24}},
         {401, 500},
         {101, 400},
         32},
        {"empty block id 7",
         [](auto& w) {
             record(w);
             w.words({0xC707, 4, 0, 0});
             record(w);
         },
         {{1, 1, 0, 0}, {101, 1, 0, 16}},
         {},
         {},
         24},
        {"0xCF repeats block kind 7",
         [](auto& w) {
             record(w);
             w.words({0xCF07, 4, 0, 0});
             record(w);
         },
         {{1, 1, 0, 0}, {101, 1, 0, 16}},
         {},
         {},
         24},
        {"comment marker splits",
         [](auto& w) {
             record(w);
             w.words({0xC402, 0x4141});
             record(w);
         },
         {{1, 1, 0, 0}, {101, 1, 0, 12}},
         {},
         {},
         20},
        {"meteo marker splits and is stepped over",
         [](auto& w) {
             record(w);
             w.words({0xC104, 1, 2, 0});
             record(w);
         },
         {{1, 1, 0, 0}, {101, 1, 0, 16}},
         {},
         {},
         24},
        {"0xD000 and 0xFFFF with a given length are data",
         [](auto& w) {
             record(w, 0xD000);
             record(w, 0xFFFF);
         },
         {{1, 2, 0, 0}},
         {},
         {},
         16},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        axis = SeqCommon();
        parser.finished = false;
        RecordStreamWriter w;
        c.body(w);
        TestReader r(parser, recSize);
        EXPECT_EQ(read(r, w.data(), static_cast<std::int64_t>(w.size())), c.consumed);
        EXPECT_EQ(periodsOf(axis), c.periods);
        EXPECT_EQ(r.breakRanges, c.breaks);
        EXPECT_EQ(r.pauseRanges, c.pauses);
        EXPECT_FALSE(file.partlyRead);
        EXPECT_TRUE(parser.finished);
    }
}

TEST_F(LoggerBody, RecordsAreTimedAndNumberedAcrossPeriods) {
    RecordStreamWriter w;
    record(w, 0x0011);
    breakWords(w, 3);
    record(w, 0x0022);
    TestReader r(parser, recSize);
    read(r, w.data());
    ASSERT_EQ(r.decoded.size(), 2u);
    EXPECT_EQ(r.decoded[0].recNo, 0);
    EXPECT_EQ(r.decoded[0].start, 1);
    EXPECT_EQ(r.decoded[0].end, 100);
    EXPECT_EQ(r.decoded[1].recNo, 1);
    EXPECT_EQ(r.decoded[1].start, 401);
    EXPECT_EQ(r.decoded[1].first, 0x0022);
    EXPECT_EQ(recordLimit, 2);
}

TEST_F(LoggerBody, MarkerChannelsLevelAndPulse) {
    file.settInfo.measureInfo.bufStep = DateTimeSpan(100);
    RecordStreamWriter w;
    record(w);
    w.word(0x8003);  // channels 1 (level) and 2 (pulse) on
    record(w);
    record(w);
    w.word(0x8002);  // channel 1 off, channel 2 pulses again
    record(w);
    w.word(0x8002);
    TestReader r(parser, recSize);
    r.markerDefinitions = {{L"Door", false}, {L"Shot", true}};
    read(r, w.data());
    const MarkerInfo* level = r.markers.find(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->markerName, L"Door");
    EXPECT_EQ(std::vector<DateTimeSpan>(level->begin(), level->end()),
              (std::vector<DateTimeSpan>{DateTimeSpan(101), DateTimeSpan(300)}));
    const MarkerInfo* pulse = r.markers.find(2);
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->pointMarker);
    EXPECT_EQ(std::vector<DateTimeSpan>(pulse->begin(), pulse->end()),
              (std::vector<DateTimeSpan>{DateTimeSpan(101), DateTimeSpan(200), DateTimeSpan(301),
                                         DateTimeSpan(400), DateTimeSpan(401), DateTimeSpan(500)}));
    EXPECT_EQ(r.markers.find(3), nullptr);
}

TEST_F(LoggerBody, LevelChannelStillOnIsClosedAtTheEnd) {
    RecordStreamWriter w;
    w.word(0x8001);
    record(w);
    record(w);
    TestReader r(parser, recSize);
    read(r, w.data());
    const MarkerInfo* m = r.markers.find(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(std::vector<DateTimeSpan>(m->begin(), m->end()),
              (std::vector<DateTimeSpan>{DateTimeSpan(1), DateTimeSpan(200)}));
    // Breaks and pauses are markers too.
    EXPECT_EQ(r.markers.find(14), nullptr);
}

TEST_F(LoggerBody, BadBreakAndPauseWordsAreFormatErrors) {
    const std::vector<std::pair<const char*, std::function<void(RecordStreamWriter&)>>> cases = {
        {"wrong order",
         [](auto& w) {
             w.words({0xB000, 0xB200, 0xB100, 0xB300});
         }},
        {"pause words in a break",
         [](auto& w) {
             w.words({0xB000, 0xA100, 0xA200, 0xA300});
         }},
        {"break longer than a year", [](auto& w) { breakWords(w, 315'360'001u); }},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        RecordStreamWriter w;
        body(w);
        TestReader r(parser, recSize);
        EXPECT_THROW(read(r, w.data()), InvalidFileFormatException);
    }
    // Exactly 365 days is accepted.
    RecordStreamWriter w;
    breakWords(w, 315'360'000u);
    TestReader r(parser, recSize);
    read(r, w.data());
    EXPECT_EQ(axis.getDuration().span, 31'536'000'000);
}

TEST_F(LoggerBody, EndWordEndsABodyOfUnknownLength) {
    RecordStreamWriter w;
    record(w);
    record(w, 0xFFFF);  // data while the length is known ... but here the length is not given
    Log log;
    parser.setLogger(&log, 0);
    TestReader r(parser, recSize);
    EXPECT_EQ(read(r, w.data()), 8);
    EXPECT_EQ(r.decoded.size(), 1u);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().first, L"End-of-file");
    EXPECT_EQ(log.lines.back().second, 8);
}

TEST_F(LoggerBody, EndWordWithARecordLimit) {
    RecordStreamWriter w;
    record(w, 0xFFFF);
    record(w);
    w.word(0xFFFF);
    w.word(0x0000);  // after the end: not read
    TestReader r(parser, recSize);
    EXPECT_EQ(read(r, w.data(), static_cast<std::int64_t>(w.size()), false, 2), 16);
    EXPECT_EQ(r.decoded.size(), 2u);
    EXPECT_EQ(recordLimit, 2);
}

TEST_F(LoggerBody, RecordSizeBelowTwoIsAFormatError) {
    for (std::uint32_t size : {0u, 1u}) {
        RecordStreamWriter w;
        w.words({0x0101, 0x0101});
        TestReader r(parser, size);
        EXPECT_THROW(read(r, w.data()), InvalidFileFormatException) << size;
    }
    // Two bytes: the first word alone.
    RecordStreamWriter w;
    w.words({0x0101, 0x0202});
    TestReader r(parser, 2);
    read(r, w.data());
    EXPECT_EQ(r.decoded.size(), 2u);
}

// A step of 0 ms gives records of no length: refused as soon as a data record comes, fixed-size or
// framed; a body of control words alone still reads.
TEST_F(LoggerBody, DataRecordsWithoutAStepAreAFormatError) {
    file.settInfo.measureInfo.bufStep = DateTimeSpan(0);
    RecordStreamWriter fixed;
    record(fixed);
    TestReader r(parser, recSize);
    EXPECT_THROW(read(r, fixed.data()), InvalidFileFormatException);
    EXPECT_TRUE(r.decoded.empty());

    file.settInfo.features |= 8;  // framed records
    RecordStreamWriter framed;
    framed.words({0xC604, 0x0101, 0x0202, 0x0004});
    TestReader f(parser, recSize);
    EXPECT_THROW(read(f, framed.data()), InvalidFileFormatException);

    file.settInfo.features = 0;
    RecordStreamWriter markers;
    markers.words({0x8001, 0x8000});
    TestReader m(parser, recSize);
    EXPECT_EQ(read(m, markers.data()), 4);
}

TEST_F(LoggerBody, SkippedBodyReadsNothing) {
    parser.state.parseFlags = UnitFileParser::stopWhenFinished;
    RecordStreamWriter w;
    record(w);
    TestReader r(parser, recSize);
    std::int64_t recs = 5;
    data.assign(w.data().begin(), w.data().end());
    std::istringstream in(data, std::ios::binary);
    std::int64_t len = 8;
    r.readLoggerData(in, &len, &recs, &axis, &meteo, &sr, false);
    EXPECT_EQ(len, 0);
    EXPECT_EQ(recs, 0);
    EXPECT_TRUE(parser.finished);
    EXPECT_TRUE(r.decoded.empty());
}

TEST_F(LoggerBody, AppendContinuesTheLastPeriod) {
    RecordStreamWriter first;
    record(first);
    record(first);
    TestReader r(parser, recSize);
    read(r, first.data());
    // The second body follows the first in the file: its records join the period.
    RecordStreamWriter both;
    record(both);
    record(both);
    record(both);
    data.assign(both.data().begin(), both.data().end());
    std::istringstream in(data, std::ios::binary);
    in.seekg(16);
    std::int64_t len = -1, lim = -1;
    r.readLoggerData(in, &len, &lim, &axis, &meteo, &sr, true);
    EXPECT_EQ(
        periodsOf(axis),
        (std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>>{{1, 3, 0, 0}}));
    EXPECT_EQ(r.decoded.back().recNo, 2);
}

// ---- Cut files ---------------------------------------------------------------------------------

TEST_F(LoggerBody, BodyCutAnywhereKeepsTheRecordsBefore) {
    file.settInfo.deviceInfo.eventInfo.bitsPerSample = 16;
    RecordStreamWriter w;
    std::vector<std::size_t> ends;  // where each record ends
    std::vector<bool> isData;
    auto mark = [&](bool data) {
        ends.push_back(w.size());
        isData.push_back(data);
    };
    record(w), mark(true);
    w.word(0x8001), mark(false);
    record(w), mark(true);
    breakWords(w, 1), mark(false);
    breakWords(w, 100, 0xA0), mark(false);
    w.words({0xC707, 5, 0x1234, 0, 0}), mark(false);
    w.words({0x9400, 6, 0, 0, 0x1111, 0x2222}), mark(false);
    w.words({0xC304, 0xFFFF, 0, 0}), mark(false);
    w.words({0xC402, 0x4141}), mark(false);
    w.words({0xC006, 0x4241, 0x4443, 0, 0, 0}), mark(false);
    record(w), mark(true);
    const std::vector<std::uint8_t> whole = w.data();
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        file = SingleFile();
        file.settInfo.measureInfo.bufStep = DateTimeSpan(100);
        axis = SeqCommon();
        parser.finished = false;
        TestReader r(parser, recSize);
        read(r, std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        std::size_t kept = 0, records = 0;
        for (std::size_t i = 0; i < ends.size() && ends[i] <= cut; ++i) {
            kept = ends[i];
            records += isData[i] ? 1 : 0;
        }
        EXPECT_EQ(r.decoded.size(), records);
        EXPECT_EQ(axis.getRecsCount(), static_cast<std::int64_t>(records));
        EXPECT_EQ(file.partlyRead, kept != cut);
        if (kept != cut) {
            EXPECT_EQ(file.partlyReadAt, static_cast<std::int64_t>(kept));
        }
        EXPECT_EQ(parser.reachedPos, static_cast<std::int64_t>(kept));
    }
}

TEST_F(LoggerBody, BlockClaimingMoreThanTheFileIsNotRead) {
    Log log;
    parser.setLogger(&log, 1);
    RecordStreamWriter w;
    record(w);
    w.words({0xC709, 0x7FFF, 0x0001});
    TestReader r(parser, recSize);
    read(r, w.data());
    EXPECT_TRUE(r.truncated);
    EXPECT_TRUE(file.partlyRead);
    EXPECT_EQ(file.partlyReadAt, 8);
    EXPECT_TRUE(r.kurtosisRefs.empty());
    EXPECT_TRUE(log.has(L"read in part"));
}

class Answers : public ParserEvents {
public:
    std::function<bool(std::int64_t)> onProgress;
    bool keep = true;
    int calls = 0;
    bool progressBytes(std::int64_t done, std::int64_t) override {
        ++calls;
        return onProgress ? onProgress(done) : true;
    }
    bool keepBrokenData() override { return keep; }
};

TEST_F(LoggerBody, CancelStopsWithinOneProgressStep) {
    Answers answers;
    parser.state.events = &answers;
    RecordStreamWriter w;
    for (int i = 0; i < 1000; ++i)
        record(w);
    TestReader r(parser, recSize);
    std::size_t atCancel = 0;
    answers.onProgress = [&](std::int64_t done) {
        if (done < 2000)
            return true;
        atCancel = r.decoded.size();
        return false;
    };
    try {
        read(r, w.data());
        FAIL() << "not cancelled";
    } catch (const ParserException& e) {
        EXPECT_EQ(e.code(), 5);
    }
    EXPECT_EQ(r.decoded.size(), atCancel);
    EXPECT_LE(atCancel * recSize, 2000u + 8000u / 200u + recSize);
    EXPECT_LE(answers.calls, 200 + 2);
}

TEST_F(LoggerBody, DecliningBrokenDataCancels) {
    Answers answers;
    answers.keep = false;
    parser.state.events = &answers;
    RecordStreamWriter w;
    record(w);
    w.word(0x0101);  // a record cut short
    TestReader r(parser, recSize);
    try {
        read(r, w.data());
        FAIL();
    } catch (const ParserException& e) {
        EXPECT_EQ(e.code(), 5);
    }
}

// ---- Variable-length records -------------------------------------------------------------------

TEST_F(LoggerBody, FramedRecordsWhenTheFeatureIsOn) {
    file.settInfo.features = 8;
    parser.state.framedHeaderBytes = 2;
    // Record of 8 bytes: length byte 8, marker byte 0xC6, data, then 8 and 0xCE.
    RecordStreamWriter w;
    for (int i = 0; i < 3; ++i)
        w.bytes(std::vector<std::uint8_t>{8, 0xC6, 0x00, 0xD0, 0x11, 0x11, 8, 0xCE});
    TestReader r(parser, recSize);
    EXPECT_EQ(read(r, w.data()), 24);
    EXPECT_EQ(r.decoded.size(), 3u);
    EXPECT_EQ(r.decoded[2].recNo, 2);
    EXPECT_EQ(r.loggerMissing.at(2).count(), 3);

    // A fixed-size record in a framed body ends the pass.
    RecordStreamWriter fixed;
    record(fixed);
    axis = SeqCommon();
    TestReader r2(parser, recSize);
    read(r2, fixed.data());
    EXPECT_TRUE(r2.stoppedInData);
    EXPECT_EQ(parser.reachedPos, 0);
}

TEST_F(LoggerBody, FramedRecordFaults) {
    struct Case {
        const char* name;
        std::uint32_t features;
        std::uint32_t header;
        std::vector<std::uint8_t> bytes;
        bool throws;
    };
    const std::vector<Case> cases = {
        {"trailer byte wrong", 8, 2, {8, 0xC6, 0, 0, 0, 0, 8, 0xCD}, true},
        {"length byte disagrees with the trailer", 8, 2, {8, 0xC6, 0, 0, 0, 0, 7, 0xCE}, true},
        {"header size 4 but short form", 8, 4, {8, 0xC6, 0, 0, 0, 0, 8, 0xCE}, true},
        {"feature off: declined", 0, 2, {8, 0xC6, 0, 0, 0, 0, 8, 0xCE}, false},
        {"length below two", 8, 2, {1, 0xC6, 0, 0, 0, 0, 1, 0xCE}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file = SingleFile();
        file.settInfo.measureInfo.bufStep = DateTimeSpan(100);
        file.settInfo.features = c.features;
        axis = SeqCommon();
        parser.state.framedHeaderBytes = c.header;
        TestReader r(parser, recSize);
        if (c.throws) {
            EXPECT_THROW(read(r, c.bytes), InvalidFileFormatException);
        } else {
            read(r, c.bytes);
            EXPECT_TRUE(r.stoppedInData);
            EXPECT_TRUE(r.decoded.empty());
        }
    }
}

TEST_F(LoggerBody, FileNameAndWaveNameMarkers) {
    file.settInfo.measureInfo.intTimeInfo.intTime = DateTimeSpan(100);
    Log log;
    parser.setLogger(&log, 0);
    RecordStreamWriter w;
    for (int i = 0; i < 5; ++i)
        record(w);
    w.words({0xC006, 0x4241, 0x4443, 0x4645, 0x4847, 0});  // "ABCDEFGH": eight bytes, no zero
    w.words({0xC206, 0x3157, 0, 0, 0, 0});                 // wave "W1"
    record(w);
    w.words({0xC206, 0x3157, 0, 0, 0, 0});
    w.words({0xC207, 0x3257, 0, 0, 0, 0, 0});  // "W2" with extra word 0
    w.words({0xC207, 0x3157, 0, 0, 0, 1, 0});  // extra word 1: every "W1" goes
    TestReader r(parser, recSize);
    read(r, w.data());
    ASSERT_EQ(r.fileNameMarkers.size(), 1u);
    EXPECT_EQ(r.fileNameMarkers[0], (FileNameMarker{201, L"ABCDEFGH", 100, false, false, 0}));
    ASSERT_EQ(r.waveNameMarkers.size(), 1u);
    EXPECT_EQ(r.waveNameMarkers[0].fileName, L"W2");
    EXPECT_EQ(r.waveNameMarkers[0].startTime, 701);  // no earlier than the end of the "W1" before it
    // The file's results keep both lists.
    EXPECT_EQ(file.results.fileNameMarkersManager, r.fileNameMarkers);
    EXPECT_EQ(file.results.waveNameMarkersManager, r.waveNameMarkers);
    EXPECT_TRUE(log.has(L"Filename marker found (time = 201, name = ABCDEFGH)"));
    EXPECT_EQ(periodsOf(axis).size(), 2u);  // records before and after the markers

    RecordStreamWriter shortName;
    shortName.words({0xC005, 0, 0, 0, 0});
    TestReader r2(parser, recSize);
    EXPECT_THROW(read(r2, shortName.data()), InvalidFileFormatException);
}

TEST_F(LoggerBody, CommentMarkers) {
    RecordStreamWriter w;
    record(w);
    w.words({0xC405, 0x2000, 0x6968, 0x0020, 0});  // NUL, blank, "hi", blank, NUL
    w.words({0xC404, 0x6F6E, 0x3221, 0});          // "no2!" before the same step: the first text stays
    record(w);
    w.words({0xC402, 0});  // an empty comment
    TestReader r(parser, recSize);
    read(r, w.data());
    using Key = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(r.comments, (std::map<Key, std::wstring>{{{101, 200}, L"hi"}, {{201, 300}, L""}}));
    EXPECT_THROW(
        {
            RecordStreamWriter bad;
            bad.word(0xC401);
            TestReader r2(parser, recSize);
            read(r2, bad.data());
        },
        InvalidFileFormatException);
}

TEST_F(LoggerBody, AlarmMarkers) {
    RecordStreamWriter w;
    record(w);
    w.words({0xC506, 0x0000, 0x0001, 0x0002, 0x0000, 0});  // alarm 1 on, SMS for alarm 2
    record(w);
    w.words({0xC509, 0x0002, 0x0001, 0x0000, 0x0000, 0x0002, 0x5678, 0x1234, 0});  // alarm 2 pulses, a value
    record(w);
    w.words({0xC50C, 0x0000, 0x0000, 0x0000, 0x0004, 0x0001, 0, 0, 9, 9, 9, 0});  // alarm 1 off, mail for 3
    record(w);
    TestReader r(parser, recSize);
    r.alarmDefinitions = {{L"Loud", false}, {L"Peak", true}, {L"", false}};
    read(r, w.data());
    auto spans = [](const MarkerInfo* m) {
        std::vector<std::int64_t> out;
        for (DateTimeSpan t : *m)
            out.push_back(t.span);
        return out;
    };
    const MarkerInfo* level = r.markers.find(0x301, 0x301);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->markerName, L"Loud");
    EXPECT_EQ(spans(level), (std::vector<std::int64_t>{101, 300}));
    const MarkerInfo* pulse = r.markers.find(0x302, 0x302);
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->pointMarker);
    EXPECT_EQ(spans(pulse), (std::vector<std::int64_t>{201, 300}));
    EXPECT_EQ(r.alarmValues.at(0x302),
              (std::vector<std::pair<std::int64_t, std::uint32_t>>{{300, 0x12345678}}));
    const MarkerInfo* sms = r.markers.find(0x402, 0x402);
    ASSERT_NE(sms, nullptr);
    EXPECT_EQ(sms->markerName, L"SMS for Peak");
    const MarkerInfo* mail = r.markers.find(0x503, 0x503);
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->markerName.empty());
    for (std::uint16_t bad : {0xC505, 0xC507, 0xC508}) {
        RecordStreamWriter b;
        b.words({bad, 0, 0, 0, 0, 0, 0, 0, 0});
        TestReader r2(parser, recSize);
        EXPECT_THROW(read(r2, b.data()), InvalidFileFormatException) << bad;
    }
}

// ---- Event frames ------------------------------------------------------------------------------

TEST_F(LoggerBody, EventFramesFormEvents) {
    EventInfo& ev = file.settInfo.deviceInfo.eventInfo;
    ev.bitsPerSample = 16;
    ev.channelsMask = 1;
    ev.samplingRate = Frequency10::fromRaw(10000);  // 1000 Hz
    ev.preTrigTime = DateTimeSpan(50);
    RecordStreamWriter w;
    record(w);
    w.words({0x9400, 8, 0, 0, 1, 2, 3, 4});  // first frame: 4 samples
    record(w);
    w.words({0x9200, 6, 0, 0, 5, 6});  // last frame: 2 samples
    w.words({0x9400, 5, 0, 0, 7});     // a new event, left open at the end
    TestReader r(parser, recSize);
    read(r, w.data());
    ASSERT_EQ(r.events().getCount(), 2);
    const EventData& first = r.events().getFirstEvent();
    EXPECT_EQ(first.getStartTime(), DateTimeSpan(101 - 50));
    EXPECT_EQ(first.getNofSamples(), 6);
    ASSERT_EQ(first.frameCount(), 2);
    EXPECT_EQ(first.getFrames()[0].ofs, 12 + 4);  // the samples, after the payload's first four bytes
    EXPECT_EQ(first.getFrames()[1].startSample, 4);
    EXPECT_EQ(r.events().getLastEvent().getNofSamples(), 1);
    EXPECT_EQ(r.events().getLastEvent().getEventNo(), 2);
    EXPECT_TRUE(parser.state.eventsPending);
}

TEST_F(LoggerBody, OpenEventIsContinuedByTheNextPart) {
    file.settInfo.deviceInfo.eventInfo.bitsPerSample = 16;
    RecordStreamWriter w;
    record(w);
    w.words({0x9400, 5, 0, 0, 1});  // first frame; the body ends with the event open
    const std::size_t firstPart = w.size();
    w.words({0x9200, 5, 0, 0, 2});  // its last frame, in the next part
    TestReader r(parser, recSize);
    read(r, std::vector<std::uint8_t>(w.data().begin(), w.data().begin() + static_cast<long>(firstPart)));
    ASSERT_EQ(r.events().getCount(), 1);
    EXPECT_TRUE(parser.state.eventsPending);
    data.assign(w.data().begin(), w.data().end());
    std::istringstream in(data, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(firstPart));
    std::int64_t len = -1, lim = -1;
    r.readLoggerData(in, &len, &lim, &axis, &meteo, &sr, true);
    ASSERT_EQ(r.events().getCount(), 1);
    EXPECT_EQ(r.events().getFirstEvent().frameCount(), 2);
    EXPECT_EQ(r.events().getFirstEvent().getNofSamples(), 2);
    EXPECT_FALSE(parser.state.eventsPending);
}

TEST_F(LoggerBody, DeferredEventIgnoresLastBitsUntilAPauseGivesItsStart) {
    EventInfo& ev = file.settInfo.deviceInfo.eventInfo;
    ev.bitsPerSample = 16;
    ev.channelsMask = 1;
    ev.samplingRate = Frequency10::fromRaw(10000);  // 1000 Hz
    RecordStreamWriter w;
    record(w);
    w.words({0x9300, 6, 0, 0, 1, 2});     // deferred, its last bit ignored: 2 samples
    w.words({0x9200, 7, 0, 0, 3, 4, 5});  // a last bit ignored too: 3 samples
    record(w);
    breakWords(w, 500, 0xA0);       // the pause ends at 101 + 100 + 500 = 701
    w.words({0x9200, 5, 0, 0, 6});  // no longer deferred: the last bit closes the event
    record(w);
    TestReader r(parser, recSize);
    read(r, w.data());
    ASSERT_EQ(r.events().getCount(), 1);
    const EventData& e = r.events().getFirstEvent();
    EXPECT_EQ(e.frameCount(), 3);
    EXPECT_EQ(e.getNofSamples(), 6);
    // Its first five samples end where the pause ends.
    EXPECT_EQ(e.getStartTime(), DateTimeSpan(701 - 5));
    EXPECT_FALSE(parser.state.eventsPending);
}

TEST_F(LoggerBody, BrokenEventDataRangesMerge) {
    EventInfo& ev = file.settInfo.deviceInfo.eventInfo;
    ev.bitsPerSample = 16;
    ev.samplingRate = Frequency10::fromRaw(10000);
    RecordStreamWriter w;
    for (int i = 0; i < 10; ++i)
        record(w);
    w.words({0x9085, 6, 0, 0, 1, 2});  // broken, span 5 x 200 ms
    w.words({0x9082, 6, 0, 0, 1, 2});  // broken again: starts at the end of the first event's samples
    TestReader r(parser, recSize);
    read(r, w.data());
    ASSERT_EQ(r.events().getCount(), 2);
    EXPECT_EQ(r.events().getFirstEvent().getStartTime(), DateTimeSpan(1001));
    EXPECT_EQ(r.eventRanges, (std::vector<std::int64_t>{1, 1000, 1003, 1402}));
    const MarkerInfo* m = r.markers.find(18, 6);
    ASSERT_NE(m, nullptr);
}

TEST_F(LoggerBody, CopyStreamLeavesFilteredEventsOut) {
    file.settInfo.deviceInfo.eventInfo.bitsPerSample = 16;
    std::ostringstream copy;
    parser.setCopyStream(&copy, 1);
    parser.setCopyFilter({1});
    RecordStreamWriter w;
    record(w);
    w.words({0x9600, 5, 0, 0, 1});  // event 1, first and last
    w.words({0x9600, 5, 0, 0, 2});  // event 2
    record(w);
    w.word(0xFFFF);
    TestReader r(parser, recSize);
    read(r, w.data());
    std::vector<std::uint8_t> expected(w.data().begin(), w.data().begin() + 8);
    expected.insert(expected.end(), w.data().begin() + 18, w.data().end());
    const std::string got = copy.str();
    EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.end()), expected);
}

// ---- Summary-results blocks ------------------------------------------------------------------

std::vector<std::uint16_t> srPayload(std::initializer_list<std::uint8_t> ids) {
    std::vector<std::uint16_t> out;
    for (std::uint8_t id : ids) {
        out.push_back(static_cast<std::uint16_t>(id | (2 << 8)));  // two words in all
        out.push_back(0x1234);
    }
    return out;
}

void srBlock(RecordStreamWriter& w, std::initializer_list<std::uint8_t> ids) {
    const auto p = srPayload(ids);
    w.word(static_cast<std::uint16_t>(0xC300 | (p.size() + 2)));
    w.words(p);
    w.word(0);
}

TEST_F(LoggerBody, SummaryBlocksFormCycles) {
    file.settInfo.measureInfo.intTimeInfo.intTime = DateTimeSpan(300);
    RecordStreamWriter w;
    srBlock(w, {0x20, 0x21});
    record(w);
    record(w);
    record(w);
    srBlock(w, {0x20});
    srBlock(w, {0x22});  // joins the same cycle
    record(w);
    TestReader r(parser, recSize);
    read(r, w.data());
    ASSERT_EQ(r.commits.size(), 2u);
    EXPECT_EQ(r.commits[0], std::make_tuple(std::int64_t{0}, std::int64_t{1}, std::int64_t{300}));
    EXPECT_EQ(r.commits[1], std::make_tuple(std::int64_t{1}, std::int64_t{301}, std::int64_t{600}));
    ASSERT_EQ(r.srCycles.size(), 1u);  // only the last one is kept for a following body
    EXPECT_EQ(r.srCycles[0].records.size(), 2u);
    EXPECT_EQ(r.srCycles[0].records[1].key, 0x22);
    EXPECT_EQ(r.srFirstRecordId, 0x20);
    EXPECT_EQ(r.decoded.size(), 4u);
    EXPECT_EQ(r.srRecNo, 2);
}

TEST_F(LoggerBody, SummaryBlockWithABrokenRecordAborts) {
    RecordStreamWriter w;
    record(w);
    w.words({0xC304, 0x0520, 0x0000});  // record claims 5 words in a 1-word payload
    w.word(0);
    TestReader r(parser, recSize);
    read(r, w.data());
    EXPECT_TRUE(r.srAborted);
    EXPECT_TRUE(file.partlyRead);
    EXPECT_EQ(parser.reachedPos, 8);
    EXPECT_FALSE(parser.inSRBlock);
}

// ---- Block payload readers ---------------------------------------------------------------------

std::istringstream wordsStream(std::initializer_list<std::uint16_t> ws, std::string& keep) {
    RecordStreamWriter w;
    w.words(ws);
    keep.assign(w.data().begin(), w.data().end());
    return std::istringstream(keep, std::ios::binary);
}

TEST_F(LoggerBody, MeteoAndRainBlocks) {
    TestReader r(parser, recSize);
    std::string keep;
    std::uint32_t present = 1, undefined = 1;
    std::uint16_t first = 0;
    auto in = wordsStream({1, 2, 3, 4, 5, 6, 7}, keep);
    EXPECT_FALSE(r.readMeteoBlockMasks(in, 7, present, undefined, first));
    EXPECT_EQ(present, 0u);
    EXPECT_EQ(undefined, 0u);
    auto in2 = wordsStream({0x1234, 0xD000, 1, 2, 3, 4, 5, 6}, keep);
    EXPECT_TRUE(r.readMeteoBlockMasks(in2, 8, present, undefined, first));
    EXPECT_EQ(present, 0x87Fu);
    EXPECT_EQ(undefined, 0x1u);
    EXPECT_EQ(first, 0x1234);

    std::optional<DateTimeSpan> rain, hail;
    auto in3 = wordsStream({0, 0, 0, 0, 0}, keep);
    EXPECT_TRUE(r.readRainHailBlock(in3, 5, rain, hail));
    EXPECT_FALSE(rain);
    EXPECT_FALSE(hail);
    auto in4 = wordsStream({0, 0, 0, 120, 0, 0, 0, 0, 30, 0}, keep);
    EXPECT_TRUE(r.readRainHailBlock(in4, 10, rain, hail));
    EXPECT_EQ(rain, DateTimeSpan(120000));
    EXPECT_EQ(hail, DateTimeSpan(30000));
}

TEST_F(LoggerBody, MeteoBlocksInTheBody) {
    file.settInfo.measureInfo.bufStep = DateTimeSpan(250);
    RecordStreamWriter w;
    record(w);
    record(w);
    w.words({0xC704, 12, 0x1234, 0xD000, 1, 2, 3, 4, 5, 6, 0, 0});
    w.words({0xC704, 12, 1, 1, 0xD000, 2, 3, 4, 5, 6, 0, 0});
    TestReader r(parser, recSize);
    read(r, w.data());
    EXPECT_EQ(parser.state.meteoMask, 0x87Fu);
    EXPECT_EQ(parser.state.meteoMissingMask, 0x3u);
    EXPECT_EQ(parser.state.meteoRecordBytes, 16u);
    ASSERT_EQ(r.meteoRefs.size(), 2u);
    EXPECT_EQ(r.meteoRefs[0], (BlockRef{1, 1000, 20}));
}

TEST_F(LoggerBody, UserMarkerAndKurtosisBlocks) {
    TestReader r(parser, recSize);
    std::string keep;
    UserMarkerRecord um;
    auto in = wordsStream({7, 2}, keep);
    EXPECT_TRUE(r.readUserMarkerBlock(in, 2, um));
    EXPECT_EQ(um.number, 7);
    EXPECT_TRUE(um.name.empty());
    EXPECT_FALSE(um.start);
    auto in2 = wordsStream({3, 1, 2, 0x4120, 0x4220}, keep);  // " A" " B"
    EXPECT_TRUE(r.readUserMarkerBlock(in2, 5, um));
    EXPECT_EQ(um.name, "A B");

    std::vector<BlockRef> refs;
    auto in3 = wordsStream({42}, keep);
    EXPECT_TRUE(r.readKurtosisBlock(in3, 1, 5000, refs));
    EXPECT_TRUE(refs.empty());
    file.settInfo.measureInfo.kurtosisPeriod = DateTimeSpan(1000);
    auto in4 = wordsStream({42}, keep);
    EXPECT_TRUE(r.readKurtosisBlock(in4, 1, 5000, refs));
    EXPECT_EQ(refs, (std::vector<BlockRef>{{4000, 1000, 0}}));
}

TEST_F(LoggerBody, MergedLoggerBlocks) {
    file.settInfo.measureInfo.bufStep = DateTimeSpan(1000);
    RecordStreamWriter w;
    for (int i = 0; i < 100; ++i)
        record(w);
    // id 0: kind 0, name of 2 words "AB\0\0", elapsed 30 500 ms as 64 bits, two closing words.
    w.words({0xC700, 12, 0, 2, 0x4241, 0, 30500, 0, 0, 0, 0, 0});
    w.words({0xC700, 12, 0, 2, 0x4443, 0, 0x2710, 0, 0, 0, 0, 0});  // 10 000 ms, behind the first
    w.words({0xC700, 5, 1, 0, 0});                                  // kind 1: no entry
    w.words({0xC700, 8, 0, 9, 0, 0, 0, 0});                         // name longer than the block
    // Damaged elapsed times name no part: negative, and beyond a hundred years (sums would overflow).
    w.words({0xC700, 12, 0, 2, 0x4645, 0, 0, 0, 0, 0x9600, 0, 0});
    w.words({0xC700, 12, 0, 2, 0x4847, 0, 0, 0, 0, 0x7FFF, 0, 0});
    TestReader r(parser, recSize);
    read(r, w.data());
    ASSERT_EQ(r.mergedPeriods.size(), 2u);
    EXPECT_EQ(r.mergedPeriods[0].second, (MergedResult{L"AB", DateTimeSpan(30000)}));
    EXPECT_EQ(r.mergedPeriods[0].first.startTime.span, 70001);
    EXPECT_EQ(r.mergedPeriods[0].first.step.span, 30000);
    EXPECT_EQ(r.mergedPeriods[0].first.firstRec, 0);
    EXPECT_EQ(r.mergedPeriods[1].first.startTime.span, 100001);  // moved behind the first entry
    EXPECT_EQ(r.mergedPeriods[1].first.firstRec, 1);
    EXPECT_EQ(r.partStartTime, 100001);
    EXPECT_EQ(axis.getRecsCount(), 100);
}

// A reverberation measurement's cycle without a length of its own lasts from the end of the last
// merged part to the block.
TEST_F(LoggerBody, CycleOfAMergedReverberationLoggerStartsBehindTheLastPart) {
    MeasureInfo& m = file.settInfo.measureInfo;
    m.bufStep = DateTimeSpan(1000);
    m.deviceFunction = 8;
    RecordStreamWriter w;
    for (int i = 0; i < 100; ++i)
        record(w);
    w.words({0xC700, 12, 0, 2, 0x4241, 0, 30500, 0, 0, 0, 0, 0});  // a part of 30 s, ends at 100 000
    for (int i = 0; i < 5; ++i)
        record(w);
    srBlock(w, {0x20});
    TestReader r(parser, recSize);
    read(r, w.data());
    ASSERT_EQ(r.mergedPeriods.size(), 1u);
    ASSERT_EQ(r.commits.size(), 1u);
    EXPECT_EQ(r.commits[0], std::make_tuple(std::int64_t{0}, std::int64_t{1}, std::int64_t{5000}));
}

TEST_F(LoggerBody, UnknownBlocksAreListedOnce) {
    RecordStreamWriter w;
    w.words({0xC72A, 4, 0, 0});
    record(w);
    w.words({0xC72A, 4, 0, 0});
    TestReader r(parser, recSize);
    read(r, w.data());
    EXPECT_EQ(r.unknownBlocks, (std::set<std::uint16_t>{0xC72A}));
}

}  // namespace
