// A whole parsed logger file visited into an empty container in the storing and the merging modes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/results/ResultsAdder.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"

namespace {

using namespace vm::testkit;

// The number of elements of every list of every level, by "level/member".
std::map<std::string, std::size_t> listSizes(Results& r) {
    std::map<std::string, std::size_t> sizes;
#define VM_TEST_SIZE(prefix, object, shape_, name_) \
    VM_MEMBER_IF_LIST(                              \
        shape_, sizes[prefix + std::string("/" #name_)] += VM_MEMBER_ACCESS(object, shape_, name_).size();)
#define VM_TEST_FILE_ROW(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_TEST_SIZE("file", r, shape_, name_)
#define VM_TEST_CHANNEL_ROW(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_TEST_SIZE("channel", c, shape_, name_)
#define VM_TEST_PROFILE_ROW(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_TEST_SIZE("profile", p, shape_, name_)
    VM_RESULTS_MEMBERS(VM_TEST_FILE_ROW)
    for (ChannelResults& c : r.channelResults) {
        VM_CHANNEL_MEMBERS(VM_TEST_CHANNEL_ROW)
        for (ProfileResults& p : c.profileResults) {
            VM_PROFILE_MEMBERS(VM_TEST_PROFILE_ROW)
        }
    }
    std::erase_if(sizes, [](const auto& entry) { return entry.second == 0; });
    return sizes;
}

struct WholeFile : ::testing::Test {
    void parseInto(SingleFile& file, const std::vector<std::uint8_t>& bytes, const char* name) {
        const auto path = scratch.path() / name;
        vm::testsupport::writeFile(path, bytes);
        registerModelParsers();
        InstrumentFileStream in(path);
        UnitFileParser parser(file, nullptr);
        parser.parse(in, path.wstring(), 0, nullptr);
        ASSERT_FALSE(file.partlyRead);
    }
    std::wstring dataFolder() {
        std::filesystem::create_directories(scratch.path() / "data");
        return (scratch.path() / "data").wstring();
    }

    vm::testsupport::ScratchFolder scratch{"whole-file-"};
};

// Modes 0, 1 and 4 store every list of the file as it is (calculated sequences as copies in modes 0 and 1),
// with the result-kind bits of what they store on every level.
TEST_F(WholeFile, StoringModesCopyEveryList) {
    H51FileOptions o;
    o.summaryEvery = 5;
    o.summaryHistograms = true;
    SingleFile file;
    parseInto(file, h51LoggerFile(o), "logger.bin");
    const std::map<std::string, std::size_t> source = listSizes(file.results);
    ASSERT_GT(source.size(), 3u);
    for (std::int32_t mode :
         {ResultsAdder::storeMode, ResultsAdder::storeAlignedMode, ResultsAdder::documentMode}) {
        SCOPED_TRACE(mode);
        SettingsInfo reference = file.settInfo;
        Results target(&reference);
        ResultsAdder adder(target, nullptr, &reference, dataFolder(), mode);
        EXPECT_TRUE(adder.visit(file.results));
        EXPECT_EQ(listSizes(target), source);
        EXPECT_FALSE(adder.addedInfos.empty());
        // Every kind bit the file's own lists decide is set in the target.
        ResultsMask fileMask = file.results.getResultsMask(ResultsMask(), ResultsMask());
        ResultsMask targetMask = target.getResultsMask(ResultsMask(), ResultsMask());
        EXPECT_EQ((fileMask & targetMask), fileMask);
    }
    file.closeDataAccesses();
}

// Merging: the measured level histories become calculated ones, one per history, with all its records.
TEST_F(WholeFile, MergingMakesOneCalculatedSequencePerHistory) {
    H51FileOptions o;
    o.summaryEvery = 0;
    o.loggerRecords = 10;
    SingleFile file;
    parseInto(file, h51LoggerFile(o), "logger.bin");
    SettingsInfo reference = file.settInfo;
    Results target(&reference);
    // The main results' own fields would become one-value sequences of the same kinds: left out here.
    TrpMergingOptions options;
    options.slmMask = options.vlmMask = options.doseMask = 0;
    ResultsAdder adder(target, &reference, dataFolder(), SettingsCompareParams(), std::nullopt, L"", false,
                       options, ResultsAdder::mergeEqualMode, nullptr);
    EXPECT_TRUE(adder.visit(file.results));
    ASSERT_FALSE(target.channelResults.empty());
    std::size_t measuredLoggers = 0;
    for (const ProfileResults& p : file.results.channelResults.front().profileResults)
        measuredLoggers += p.loggerSequences.size();
    std::size_t merged = 0;
    for (ProfileResults& p : target.channelResults.front().profileResults) {
        EXPECT_TRUE(p.loggerSequences.empty());
        for (CalcSequence<Db100, SeqInfo>& s : p.calcLoggerSequences) {
            ++merged;
            EXPECT_EQ(s.getSeqCommon()->getRecsCount(), static_cast<std::int64_t>(o.loggerRecords));
        }
    }
    EXPECT_EQ(merged, measuredLoggers);
    file.closeDataAccesses();
}

}  // namespace
