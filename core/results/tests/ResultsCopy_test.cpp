// Copying and destroying a whole results container: the copy holds its own elements in the source's
// order, and the data files of calculated sequences live exactly as long as some copy still reads
// them, so that neither a dangling reader nor an orphaned file is left.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/results/LoggerDoseResults.hpp"
#include "core/results/Results.hpp"
#include "core/results/tests/LoggerDoseFixture.hpp"
#include "platform/TempFolder.hpp"

namespace {

using dose_test::LevelLogger;
using dose_test::OptionsScope;
using dose_test::params;

std::set<std::filesystem::path> tempFiles() {
    std::set<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(vm::platform::privateTempDir()))
        files.insert(e.path());
    return files;
}

double lastValue(Results& r) {
    auto& h = r.calcLoggerSequences.back();
    Db100 v;
    DateTimeSpan t;
    DateTimeSpan step;
    unsigned char status = 0;
    EXPECT_TRUE(h.getRecord(h.getSeqCommon()->getRecsCount() - 1, v, t, status, step));
    return v.toDouble();
}

TEST(ResultsCopy, CopiesKeepOrderAndDataFilesGoWithTheLastCopy) {
    OptionsScope scope(params(75, 80, 3));
    LevelLogger logger({{3600, 1000, 80.0}});
    const auto before = tempFiles();
    std::vector<std::filesystem::path> historyFiles;
    {
        auto source = std::make_unique<Results>();
        source->loggerSequences.emplace_back(logger.access(), logger.axis, logger.info, LevelLogger::conv());
        ProfileResults profile(1, 1);
        LoggerDoseResults dose;
        ASSERT_TRUE(dose.calcHistories(source->loggerSequences.front(),
                                       LoggerDoseResults::doseKind | LoggerDoseResults::twaKind, true,
                                       profile, false));
        source->calcLoggerSequences.splice(source->calcLoggerSequences.end(), profile.calcLoggerSequences);
        for (const auto& h : source->calcLoggerSequences)
            historyFiles.push_back(PathFromText(h.getSeqFile()));
        ASSERT_EQ(historyFiles.size(), 2u);

        auto copy = std::make_unique<Results>(*source);
        ASSERT_EQ(copy->calcLoggerSequences.size(), 2u);
        EXPECT_EQ(copy->calcLoggerSequences.front().getInfo()->resultType,
                  source->calcLoggerSequences.front().getInfo()->resultType);
        EXPECT_NE(&copy->calcLoggerSequences.front(), &source->calcLoggerSequences.front());
        EXPECT_EQ(copy->resultsMask, source->resultsMask);

        // The copy reads on after the source is gone.
        source.reset();
        for (const auto& f : historyFiles)
            EXPECT_TRUE(std::filesystem::exists(f));
        EXPECT_NEAR(lastValue(*copy), 70.97, 0.005);

        // A copy of the copy, destroyed first, takes nothing with it.
        auto second = std::make_unique<Results>(*copy);
        second.reset();
        EXPECT_NEAR(lastValue(*copy), 70.97, 0.005);
    }
    for (const auto& f : historyFiles)
        EXPECT_FALSE(std::filesystem::exists(f)) << f;
    EXPECT_EQ(tempFiles(), before) << "no data file of the copies is left behind";
}

TEST(ResultsCopy, AssignmentReleasesTheFilesOfWhatItReplaces) {
    OptionsScope scope(params(75, 80, 3));
    LevelLogger logger({{60, 1000, 80.0}});
    const auto before = tempFiles();
    {
        Results target;
        target.loggerSequences.emplace_back(logger.access(), logger.axis, logger.info, LevelLogger::conv());
        ProfileResults profile(1, 1);
        LoggerDoseResults dose;
        ASSERT_TRUE(dose.calcHistories(target.loggerSequences.front(), LoggerDoseResults::doseKind, true,
                                       profile, false));
        target.calcLoggerSequences.splice(target.calcLoggerSequences.end(), profile.calcLoggerSequences);
        const auto file = PathFromText(target.calcLoggerSequences.front().getSeqFile());

        target = Results();
        EXPECT_TRUE(target.calcLoggerSequences.empty());
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(tempFiles(), before);
}

}  // namespace
