// Large logger files written in blocks read back whole, with the records and summary cycles their size
// allows.

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/testkit/M24FileWriter.hpp"
#include "platform/TempFolder.hpp"

namespace {

// The logger records and the summary cycles the file gives its first profile.
std::pair<std::int64_t, std::int64_t> readBack(const std::filesystem::path& path, std::uint64_t written) {
    EXPECT_EQ(std::filesystem::file_size(path), written);
    registerModelParsers();
    SingleFile file;
    {
        InstrumentFileStream in(path);
        UnitFileParser parser(file, nullptr);
        parser.parse(in, path.wstring(), 0, nullptr);
    }
    EXPECT_FALSE(file.partlyRead);
    std::pair<std::int64_t, std::int64_t> counts{0, 0};
    for (auto& s : file.results.channelResults.front().profileResults.front().loggerSequences)
        (s.getInfo()->isSummaryResults() ? counts.second : counts.first) = s.getSeqCommon()->getRecsCount();
    file.closeDataAccesses();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return counts;
}

}  // namespace

TEST(LargeLoggerFiles, ReadBackWithTheirRecordsAndCycles) {
    {
        vm::testkit::M24FileOptions o;
        o.fileSystemVersion = 114;
        o.summaryEvery = 50;
        const auto path = vm::platform::uniqueTempPath("large-m24-", ".bin");
        const std::uint64_t written = vm::testkit::writeLargeM24LoggerFile(path, std::uint64_t{64} * 1024, o);
        const auto [records, cycles] = readBack(path, written);
        EXPECT_GT(records, 1000);
        EXPECT_EQ(records % 50, 0);
        EXPECT_EQ(cycles, records / 50);
    }
    {
        vm::testkit::H51FileOptions o;
        o.fileSystemVersion = 107;
        o.summaryEvery = 40;
        const auto path = vm::platform::uniqueTempPath("large-h51-", ".bin");
        const std::uint64_t written = vm::testkit::writeLargeH51LoggerFile(path, std::uint64_t{64} * 1024, o);
        const auto [records, cycles] = readBack(path, written);
        EXPECT_GT(records, 1000);
        EXPECT_EQ(cycles, records / 40);
    }
}
