// The steps the parse routine runs around the record loop, on kit-written H51 files: the band base
// of the instrument, the measurement time, the measurement-tracking records beside the file, the
// time-history flag, and the logger body's length when its declaration disagrees with the file. (The
// third total filters a reader found: G3x logger tests.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/types/InstrumentModels.hpp"
#include "core/types/SpectrumInstrumentTests.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "platform/TempFolder.hpp"

namespace {

using namespace vm::testkit;
using model_tests::ParsedFile;

// Parses `bytes` written as `name` into a folder of its own beside the files `beside` (name, text),
// with the owner's parser prepared by `prepare` and the owner's events.
struct FolderOptions {
    std::vector<std::pair<std::string, std::string>> beside;
    std::function<void(UnitFileParser&)> prepare;
    ParserEvents* events = nullptr;
    std::uint32_t flags = 0;
};

struct FolderParse {
    using Options = FolderOptions;
    FolderParse(const std::vector<std::uint8_t>& bytes, const std::string& name, const Options& o = Options())
        : folder(vm::platform::uniqueTempPath("steps", "")) {
        registerModelParsers();
        std::filesystem::remove(folder);
        std::filesystem::create_directory(folder);
        for (const auto& [file, text] : o.beside)
            std::ofstream(folder / file, std::ios::binary) << text;
        path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        InstrumentFileStream in(path);
        UnitFileParser parser(file, o.events);
        if (o.prepare)
            o.prepare(parser);
        parser.parse(in, path.wstring(), o.flags, nullptr);
    }
    FolderParse(const FolderParse&) = delete;
    FolderParse& operator=(const FolderParse&) = delete;
    ~FolderParse() {
        file.closeDataAccesses();
        file.results = Results();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::filesystem::path path;
    SingleFile file;
};

std::string trackingRecord(const std::string& resultFile, const std::string& time) {
    return "<MeasurementTrackingRecord unitType=\"" +
           std::to_string(instrument_models::code(L"H51").value_or(251)) +
           "\" unitNumber=\"5151\" unitTimestamp=\"" + time + "\" resultFile=\"" + resultFile +
           "\" loggerFile=\"" + resultFile + "\" commentary=\"by the road\" >\n";
}

struct BandBase10 {
    BandBase10() {
        SpectrumInstrumentTests t;
        t.usesBandBase10 = [](const UnitInfo&) { return true; };
        setSpectrumInstrumentTests(t);
    }
    ~BandBase10() { setSpectrumInstrumentTests({}); }
};

}  // namespace

// Every sequence of a parsed file is a time history or summary results, never neither.
TEST(ParseLoopSteps, EverySequenceIsATimeHistoryOrSummaryResults) {
    H51FileOptions o;
    o.loggerRecords = 10;
    ParsedFile p(h51LoggerFile(o));
    int timeHistories = 0, summaries = 0;
    auto check = [&](auto& seq) {
        const std::uint32_t flags = seq.getInfo()->resFlags & 3;
        EXPECT_TRUE(flags == SeqInfo::timeHistoryFlag || flags == SeqInfo::summaryResultsFlag)
            << "flags " << seq.getInfo()->resFlags;
        (flags == SeqInfo::timeHistoryFlag ? timeHistories : summaries)++;
        return true;
    };
    p.file.results.forEachSequence(check);
    EXPECT_GT(timeHistories, 0);
    EXPECT_GT(summaries, 0);
    for (auto& s : p.profile(0).loggerSequences)
        EXPECT_NE(s.getInfo()->isSummaryResults(), s.getInfo()->isTimeHistory());
}

// A logger file's measurement time is its recorded time; a result file's that of its first
// profile's results.
TEST(ParseLoopSteps, MeasurementTimeOfLoggerAndResultFiles) {
    H51FileOptions o;
    o.loggerRecords = 20;
    o.loggerStepMs = 500;
    ParsedFile logger(h51LoggerFile(o));
    EXPECT_EQ(logger.file.settInfo.measureInfo.measTime.span, 10000);
    o.loggerRecords = 30;
    o.loggerStepMs = 1000;
    ParsedFile result(h51SummaryFile(o));
    EXPECT_EQ(result.file.settInfo.measureInfo.measTime.span, 30000);
}

// The spectra take the band base of the instrument.
TEST(ParseLoopSteps, SpectraTakeTheInstrumentsBandBase) {
    {
        ParsedFile p(h51SummaryFile());
        ASSERT_EQ(p.channelResults().octave1_3ResultsList.size(), 1u);
        EXPECT_EQ(p.channelResults().octave1_3ResultsList.front().octFreqInfo.base, 2);
    }
    BandBase10 base10;
    ParsedFile p(h51SummaryFile());
    EXPECT_EQ(p.channelResults().octave1_3ResultsList.front().octFreqInfo.base, 10);
}

// The tracking records beside a file that belong to it (its unit, its measured span give or take
// five minutes, its name) join its results, numbered in order; a logger file whose body is left for
// later takes none yet.
TEST(ParseLoopSteps, TrackingRecordsBesideTheFileJoinIt) {
    FolderParse::Options o;
    o.beside = {{"phone.trmt", trackingRecord("R.h51", "2024/05/17 09:31:00") +
                                   trackingRecord("R.h51", "2024/05/17 09:32:00") +
                                   trackingRecord("R.h51", "2024/05/17 11:00:00") +
                                   trackingRecord("other.h51", "2024/05/17 09:31:00")}};
    {
        FolderParse p(h51SummaryFile(), "R.h51", o);
        const auto& list = p.file.results.measureTrackings;
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list.front().getInfo()->resSubType, 1);
        EXPECT_EQ(list.back().getInfo()->resSubType, 2);
        EXPECT_EQ(list.front().getInfo()->resultType, ComplexResultType(99, 0));
        EXPECT_EQ(list.back().unitTimestamp.GetMinute(), 32);
        EXPECT_EQ(list.front().comment, L"by the road");
        EXPECT_TRUE(p.file.results.resultsMask.test(264));
    }
    {
        FolderParse p(h51LoggerFile(), "R.h51", o);
        EXPECT_EQ(p.file.results.measureTrackings.size(), 2u);
    }
    o.flags = UnitFileParser::stopWhenFinished;
    FolderParse skipped(h51LoggerFile(), "R.h51", o);
    EXPECT_TRUE(skipped.file.results.measureTrackings.empty());
}

// A logger body whose declared length disagrees with the file is read as the file holds it unless
// the owner chooses otherwise.
TEST(ParseLoopSteps, TheBodyLengthTheFileHoldsWinsByDefault) {
    EXPECT_EQ(ParserEvents().chooseLength(100, 200), 200);
    H51FileOptions k;
    k.loggerRecords = 20;
    k.summaryEvery = 0;
    k.declaredBodyDelta = -40;
    ParserEvents owner;
    FolderParse::Options o;
    o.events = &owner;
    FolderParse p(h51LoggerFile(k), "L.h51", o);
    EXPECT_FALSE(p.file.partlyRead);
    EXPECT_EQ(p.file.timeAxes[0].axis->getRecsCount(), 20);
}

// The logger record of the parse flags is record 4 for H51 files as for every model: a probe that
// stops behind it has the setup and reads no logger body, and a result file meets it too.
TEST(ParseLoopSteps, TheLoggerRecordFlagsStopAtTheSetup) {
    {
        ParsedFile p(h51LoggerFile(), UnitFileParser::stopAfterLoggerRecord);
        EXPECT_TRUE(p.file.settInfo.measureInfo.measureDateTime.IsValid());
        EXPECT_FALSE(p.file.loggerBodyRead);
        EXPECT_EQ(p.file.timeAxes[0].axis->getRecsCount(), 0);
    }
    for (const auto& bytes : {h51SummaryFile(), h51LoggerFile()}) {
        EXPECT_NO_THROW(ParsedFile p(bytes, UnitFileParser::stopBeforeLoggerRecord));
        EXPECT_NO_THROW(ParsedFile p(bytes, UnitFileParser::stopAfterLoggerRecord));
    }
}
