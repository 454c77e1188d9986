#include <gtest/gtest.h>

#include <functional>
#include <streambuf>
#include <string>
#include <vector>

#include "core/base/ExceptionText.hpp"
#include "core/base/ParserException.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/RecordLog.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/testkit/TestModelFile.hpp"

namespace {

using namespace vm::testkit;
using Bytes = std::vector<std::uint8_t>;
using Form = RecordStreamWriter::Form;

struct Seen {
    std::int32_t version;
    std::uint16_t id;
    std::uint16_t words;
    std::int64_t position;
    bool operator==(const Seen&) const = default;
};

struct Recorder : TestModelObserver {
    void record(std::int32_t version, std::uint16_t id, std::uint16_t words, std::int64_t position) override {
        seen.push_back({version, id, words, position});
    }
    std::vector<std::uint16_t> ids() const {
        std::vector<std::uint16_t> r;
        for (const Seen& s : seen)
            r.push_back(s.id);
        return r;
    }
    std::vector<Seen> seen;
};

struct Lines : RecordLog {
    void logText(const std::wstring& text, std::int64_t position) override {
        lines.push_back({position, text});
    }
    bool has(const std::wstring& text, std::int64_t position) const {
        for (const auto& l : lines)
            if (l.second == text && l.first == position)
                return true;
        return false;
    }
    bool contains(const std::wstring& part) const {
        for (const auto& l : lines)
            if (l.second.find(part) != std::wstring::npos)
                return true;
        return false;
    }
    std::vector<std::pair<std::int64_t, std::wstring>> lines;
};

class ParseLoop : public ::testing::Test {
protected:
    void SetUp() override { registerTestModelFamily(); }

    // Parses `bytes` into `file`, with the recorder and the log attached.
    void parse(const Bytes& bytes, std::uint32_t flags = 0, ParserEvents* events = nullptr,
               UnitFileParser::ParserState* state = nullptr) {
        MemoryStream in(bytes);
        UnitFileParser parser(file, events);
        parser.setLogger(&log, 1);
        ScopedTestModelObserver scope(recorder);
        parser.parse(in, L"/data/TM1.trn", flags, state);
    }

    SingleFile file;
    Recorder recorder;
    Lines log;
};

}  // namespace

TEST_F(ParseLoop, ReadsAKitFileEndToEnd) {
    const Bytes bytes = sampleTestModelFile();
    parse(bytes);

    // The unit record twice: from memory by the first version's parser, then from the file.
    ASSERT_EQ(recorder.seen.size(), 7u);
    EXPECT_EQ(recorder.seen[0], (Seen{100, 2, 6, 0}));
    EXPECT_EQ(recorder.seen[1], (Seen{110, 2, 6, 30}));
    EXPECT_EQ(recorder.ids(), (std::vector<std::uint16_t>{2, 2, 3, 0x10, 0x11, 0x10, 4}));
    EXPECT_EQ(recorder.seen[5].words, 300);
    EXPECT_EQ(file.skippedRecordIds, (std::set<std::int32_t>{0x30}));
    EXPECT_FALSE(file.partlyRead);

    EXPECT_EQ(file.headerInfo.name, L"TM1");
    EXPECT_EQ(file.headerInfo.title, L"KIT");
    EXPECT_EQ(file.headerInfo.date, DateTime(0x2A35, 0x5DC0));
    EXPECT_EQ(file.headerInfo.date.GetHour(), 13);
    EXPECT_EQ(file.headerInfo.date.GetMinute(), 20);
    ASSERT_TRUE(file.settInfo.fileType.has_value());
    EXPECT_EQ(file.settInfo.fileType->type, FileInfo::FileType::Result);
    EXPECT_EQ(file.settInfo.unitInfo.unitNumber, 4321);
    EXPECT_EQ(file.settInfo.unitInfo.unitType, testModelCode);
    EXPECT_EQ(file.settInfo.unitInfo.fileSystemVersion.int100, 110);
    EXPECT_EQ(file.settInfo.measureInfo.intTimeInfo.intTime.span, 1000);
    EXPECT_EQ(file.settInfo.measureInfo.measureDateTime, DateTime(0x2A35, 0x5DC0));

    EXPECT_TRUE(log.has(L"Parsing file /data/TM1.trn", 0));
    EXPECT_TRUE(log.lines.front().second.find(L" ver. ") != std::wstring::npos);
    EXPECT_TRUE(log.has(L"Found header (id = 0x01, length = 14)", 0));
    EXPECT_TRUE(log.has(L"Found header (id = 0x02, length = 7)", 28));
    EXPECT_TRUE(log.has(L"Found header (id = 0x30, length = 4)", 68));
    EXPECT_TRUE(log.has(L"Found header (id = 0x04, length = 3)", 680));
    // The logger body finishes the file's records: the end marker behind it is not read.
    EXPECT_FALSE(log.contains(L"End-of-file"));

    // Without a logger body the loop ends at the end marker, or at the end of the stream.
    const Bytes plain = testModelHead().record(testDataRecordId, {1}).endMarker().take();
    file = SingleFile();
    parse(plain);
    EXPECT_TRUE(log.has(L"End-of-file marker (0xFFFF)", static_cast<std::int64_t>(plain.size()) - 2));
    file = SingleFile();
    parse(Bytes(plain.begin(), plain.end() - 2));
    EXPECT_TRUE(log.has(L"End-of-file", -1));
    EXPECT_FALSE(file.partlyRead);
}

TEST_F(ParseLoop, TheFilesVersionChoosesTheWorkingParser) {
    TestModelOptions old;
    old.fileSystemVersion = 105;
    parse(sampleTestModelFile(old));
    EXPECT_EQ(recorder.seen[1].version, 100);
    EXPECT_EQ(file.skippedRecordIds, (std::set<std::int32_t>{0x11, 0x30}));

    TestModelOptions variant;
    variant.unitSubType = 2;
    variant.fileSystemVersion = 50;  // the variant's family reads versions below its first class
    SingleFile other;
    file = other;
    recorder.seen.clear();
    parse(sampleTestModelFile(variant));
    EXPECT_EQ(recorder.seen[1].version, 105);
}

TEST_F(ParseLoop, FailuresAreTheFamilysExceptions) {
    enum class Is { Format, Parser, Instrument, Filesysver, Setup };
    struct Case {
        const char* what;
        std::function<Bytes()> bytes;
        std::uint32_t flags;
        Is expected;
        int value;  // kind, code, model or minimum version
        bool logged;
    };
    const auto head = [](TestModelOptions o = {}) { return testModelHead(o); };
    const Case cases[] = {
        {"empty stream", [] { return Bytes{}; }, 0, Is::Format, 2, true},
        {"begins with the unit record",
         [] {
             return RecordStreamWriter().unitRecord({1, 2, 3, 4, 5, 6}).take();
         },
         0, Is::Format, 2, true},
        {"first header cut in its long form",
         [] {
             return Bytes{0x01, 0x00};
         },
         0, Is::Format, 0, true},
        {"no unit record",
         [] {
             RecordStreamWriter w;
             w.fileHeaderRecord({});
             w.record(3, {1});
             return w.take();
         },
         0, Is::Format, 3, true},
        {"unit record of 5 words",
         [] {
             RecordStreamWriter w;
             w.fileHeaderRecord({});
             w.unitRecord({1, static_cast<std::uint16_t>(testModelCode), 3, 4, 5});
             return w.take();
         },
         0, Is::Format, 1, true},
        {"unknown instrument",
         [&] {
             TestModelOptions o;
             o.instrumentCode = 9902;
             return head(o).endMarker().take();
         },
         0, Is::Instrument, 9902, false},
        {"file system older than the family",
         [&] {
             TestModelOptions o;
             o.fileSystemVersion = 99;
             return head(o).endMarker().take();
         },
         0, Is::Filesysver, 100, false},
        {"short measurement record, long form",
         [&] {
             TestModelOptions o;
             o.measureRecord = false;
             return head(o).record(testMeasureRecordId, {1, 2, 3}, Form::Long).endMarker().take();
         },
         0, Is::Format, 1, true},
        {"no logger record where 0x20 wants one", [&] { return head().endMarker().take(); }, 0x20, Is::Format,
         7, false},
        {"not finished where 0x10 wants it", [&] { return head().endMarker().take(); }, 0x10, Is::Format, 6,
         false},
        {"setup file refused",
         [&] {
             TestModelOptions o;
             o.typeWord = 0x0200;
             return head(o).endMarker().take();
         },
         0x200, Is::Setup, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file = SingleFile();
        log.lines.clear();
        try {
            parse(c.bytes(), c.flags);
            ADD_FAILURE() << "no exception";
        } catch (const UnsupportedSetupFileException&) {
            EXPECT_EQ(c.expected, Is::Setup);
        } catch (const UnsupportedInstrumentException& e) {
            EXPECT_EQ(c.expected, Is::Instrument);
            EXPECT_EQ(e.model(), c.value);
        } catch (const UnsupportedFilesysverException& e) {
            EXPECT_EQ(c.expected, Is::Filesysver);
            EXPECT_EQ(e.minVersion(), c.value);
            EXPECT_EQ(e.fileVersion(), 99);
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(c.expected, Is::Format);
            EXPECT_EQ(e.kind(), c.value);
            EXPECT_EQ(log.has(exceptionText(e), -1), c.logged);
        } catch (const ParserException& e) {
            EXPECT_EQ(c.expected, Is::Parser);
            EXPECT_EQ(e.code(), c.value);
        }
    }
}

TEST_F(ParseLoop, ShortRecordsReportWholeRecordLengths) {
    {
        RecordStreamWriter w;
        w.fileHeaderRecord({});
        w.unitRecord({1, static_cast<std::uint16_t>(testModelCode), 3, 4, 5});
        try {
            parse(w.take());
            FAIL();
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.length(), 6);
            EXPECT_EQ(e.expectedLength(), 7);
            EXPECT_EQ(e.recordId(), 2);
            EXPECT_EQ(
                exceptionText(e),
                L"File format error.\nHeader with ID 0x2 is too short (length = 6, expected length >= 7)");
        }
    }
    // The reader counts payload words; the loop adds the two words of a long-form header.
    TestModelOptions o;
    o.measureRecord = false;
    try {
        parse(testModelHead(o).record(testMeasureRecordId, {1, 2, 3}, Form::Long).endMarker().take());
        FAIL();
    } catch (const InvalidFileFormatException& e) {
        EXPECT_EQ(e.length(), 5);
        EXPECT_EQ(e.expectedLength(), 8);
        EXPECT_EQ(e.recordId(), 3);
    }
}

TEST_F(ParseLoop, OwnersCancelThroughTheirEvents) {
    struct StopAt : ParserEvents {
        explicit StopAt(int s) : stop(s) {}
        bool stage(int step) override {
            steps.push_back(step);
            return step != stop;
        }
        int stop;
        std::vector<int> steps;
    };
    for (int stop : {0, 1}) {
        StopAt events(stop);
        try {
            parse(sampleTestModelFile(), 0, &events);
            FAIL();
        } catch (const ParserException& e) {
            EXPECT_EQ(e.code(), 5);
        }
        EXPECT_EQ(events.steps.back(), stop);
    }
    EXPECT_TRUE(recorder.seen.size() <= 2u);  // stage 1 comes before the record loop
}

TEST_F(ParseLoop, AnUnreadableStreamFailsToOpen) {
    Bytes bytes = sampleTestModelFile();
    MemoryStream in(bytes);
    in.setstate(std::ios_base::failbit);
    UnitFileParser parser(file, nullptr);
    try {
        parser.parse(in, L"x", 0, nullptr);
        FAIL();
    } catch (const ParserException& e) {
        EXPECT_EQ(e.code(), 1);
    }
}

TEST_F(ParseLoop, FlagsStopTheLoopWhereAsked) {
    parse(sampleTestModelFile(), UnitFileParser::stopAfterUnitRecord);
    EXPECT_EQ(recorder.ids(), (std::vector<std::uint16_t>{2, 2}));

    recorder.seen.clear();
    file = SingleFile();
    parse(sampleTestModelFile(), UnitFileParser::stopBeforeLoggerRecord);
    EXPECT_EQ(recorder.ids(), (std::vector<std::uint16_t>{2, 2, 3, 0x10, 0x11, 0x10}));

    // Flag 0x4: the logger body is skipped and the loop ends behind it; the snapshot keeps where.
    recorder.seen.clear();
    file = SingleFile();
    UnitFileParser::ParserState state;
    const Bytes bytes = sampleTestModelFile();
    parse(bytes, UnitFileParser::stopWhenFinished | UnitFileParser::requireFinished, nullptr, &state);
    EXPECT_EQ(recorder.ids().back(), 4);
    EXPECT_EQ(state.reachedPos, static_cast<std::int64_t>(bytes.size()) - 2);
    EXPECT_EQ(state.state.loggerBodyLength, 64);
    EXPECT_EQ(state.state.fileName, L"/data/TM1.trn");
}

TEST_F(ParseLoop, AStartJustBeforeTheSyncGridMovesOntoIt) {
    TestModelOptions o;
    o.startTime = RecordStreamWriter::packTime(10, 14, 58);
    o.startSyncMs = 60000;
    o.intTimeMs = 0;
    parse(sampleTestModelFile(o));
    const DateTime& start = file.settInfo.measureInfo.measureDateTime;
    EXPECT_EQ(start.GetHour(), 10);
    EXPECT_EQ(start.GetMinute(), 15);
    EXPECT_EQ(start.GetSecond(), 0);
    EXPECT_EQ(file.settInfo.measureInfo.measureDateTimeEx.time_of_day().minutes(), 15);

    // Logger files keep their start.
    o.typeWord = 0x0300;
    file = SingleFile();
    parse(sampleTestModelFile(o));
    EXPECT_EQ(file.settInfo.measureInfo.measureDateTime.GetMinute(), 14);
}

namespace {

// A stream buffer whose device fails after `good` bytes.
class FailingBuf : public std::streambuf {
public:
    FailingBuf(const Bytes& bytes, std::size_t good) : bytes_(bytes), good_(good) {
        char* b = reinterpret_cast<char*>(const_cast<std::uint8_t*>(bytes_.data()));
        setg(b, b, b + good_);
    }

protected:
    int_type underflow() override { throw std::runtime_error("device error"); }
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        // The end is the whole file's: the device fails inside it, it does not end there.
        const off_type base = dir == std::ios_base::beg   ? 0
                              : dir == std::ios_base::cur ? gptr() - eback()
                                                          : static_cast<off_type>(bytes_.size());
        return seekpos(pos_type(base + off), std::ios_base::in);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        if (pos < 0 || static_cast<std::size_t>(pos) > good_)
            return pos_type(off_type(-1));
        setg(eback(), eback() + pos, egptr());
        return pos;
    }

private:
    const Bytes& bytes_;
    std::size_t good_;
};

}  // namespace

TEST_F(ParseLoop, AFileCutShortKeepsWhatCameBeforeAndSaysSo) {
    const Bytes whole = sampleTestModelFile();
    // Positions: the data record 0x10 {1,2,3} starts at 56, 0x30 at 68, the long data record at 76.
    struct Case {
        const char* what;
        std::size_t cut;
        std::int64_t at;
        std::vector<std::uint16_t> kept;
    };
    const Case cases[] = {
        {"inside a payload", 62, 56, {2, 2, 3}},
        {"inside a header word", 77, 76, {2, 2, 3, 0x10, 0x11}},
        {"inside a long-form header", 79, 76, {2, 2, 3, 0x10, 0x11}},
        {"inside the logger body",
         whole.size() - 10,
         static_cast<std::int64_t>(whole.size()) - 2 - 64 - 6,
         {2, 2, 3, 0x10, 0x11, 0x10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file = SingleFile();
        recorder.seen.clear();
        log.lines.clear();
        parse(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.cut)));
        EXPECT_EQ(recorder.ids(), c.kept);
        EXPECT_TRUE(file.partlyRead);
        EXPECT_EQ(file.partlyReadAt, c.at);
        EXPECT_TRUE(log.contains(L"read only in part"));
        EXPECT_EQ(file.settInfo.unitInfo.unitNumber, 4321);
    }
}

TEST_F(ParseLoop, AReadFailureInsideARecordEndsAsAPartlyReadFile) {
    const Bytes whole = sampleTestModelFile();
    FailingBuf buf(whole, 80);
    std::istream in(&buf);
    UnitFileParser parser(file, nullptr);
    parser.setLogger(&log, 0);
    ScopedTestModelObserver scope(recorder);
    parser.parse(in, L"/data/TM1.trn", 0, nullptr);
    EXPECT_TRUE(file.partlyRead);
    EXPECT_EQ(file.partlyReadAt, 76);
    EXPECT_EQ(recorder.ids(), (std::vector<std::uint16_t>{2, 2, 3, 0x10, 0x11}));
    EXPECT_TRUE(log.contains(L"read error inside a record"));
}
