#pragma once
// Measured level sequences over hand-written record files, the files' settings and a scratch folder, for
// the adder's tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/results/ResultsAdder.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqPeriod.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/FileSizeLimit.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "core/types/SettingsInfo.hpp"

namespace adder_test {

namespace fs = std::filesystem;
using vm::testsupport::FileSizeLimit;
using vm::testsupport::namesIn;
using vm::testsupport::readAllAs;

inline constexpr std::int64_t referenceTime = 1700000000;  // seconds

// The stored word of a level record: the value in hundredths shifted left by 8, the overload flag in bit 0.
inline std::uint32_t levelWord(std::int32_t hundredths, bool overload) {
    return (static_cast<std::uint32_t>(hundredths) << 8) | (overload ? 1u : 0u);
}

inline void appendWord(std::vector<char>& bytes, std::uint32_t w) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}

// One measured level sequence: one run of 1 s records from 1 ms on, over a file of its packed words.
struct LevelFile {
    SettingsInfo settings;
    std::shared_ptr<SeqCommon> axis = std::make_shared<SeqCommon>();
    std::shared_ptr<SequenceDataAccess> access = std::make_shared<SequenceDataAccess>(4);
    std::unique_ptr<Sequence<Db100, SeqInfo>> seq;
    std::vector<char> bytes;
};

inline SeqInfo levelInfo(std::int32_t seqType, std::int32_t chan, std::int32_t prof) {
    SeqInfo info;
    info.seqType = seqType;
    info.resultType = ComplexResultType(2, 0, 0);
    info.chan = chan;
    info.prof = prof;
    return info;
}

class AdderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "src");
        fs::create_directories(folder / "data");
        reference.measureInfo.measureDateTime = DateTime(referenceTime);
        reference.measureInfo.bufStep = DateTimeSpan(1000);
    }
    void TearDown() override { files.clear(); }

    std::wstring dataFolder() const { return PathToText(folder / "data"); }

    // A file that starts `startMs` after the reference start, with `values` records of 1 s.
    LevelFile& levelFile(std::int64_t startMs, const std::vector<std::int32_t>& values, SeqInfo info,
                         std::uint32_t overloadEvery = 0, std::uint32_t extraBits = 0) {
        auto file = std::make_unique<LevelFile>();
        file->settings = reference;
        file->settings.measureInfo.measureDateTime = DateTime(referenceTime) + DateTimeSpan(startMs);
        for (std::size_t i = 0; i < values.size(); ++i)
            appendWord(file->bytes,
                       levelWord(values[i], overloadEvery != 0 && i % overloadEvery == 0) | extraBits);
        const fs::path path = folder / "src" / ("f" + std::to_string(files.size()));
        vm::testsupport::writeFile(path, file->bytes);
        EXPECT_TRUE(file->access->open(PathToText(path), 4));
        file->axis->addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0,
                                        static_cast<std::int64_t>(values.size()), 0, DateTimeSpan(0)));
        info.settingsInfo = &file->settings;
        file->seq = std::make_unique<Sequence<Db100, SeqInfo>>(
            file->axis.get(), file->access.get(), info, std::make_shared<SeqBinFile_LoggerSeqConvFunc>(0));
        files.push_back(std::move(file));
        return *files.back();
    }

    std::unique_ptr<ResultsAdder> merger(std::int32_t mode, std::wstring folderText,
                                         std::wstring source = L"", bool tolerate = false,
                                         ResultsAdderEvents* events = nullptr) {
        return std::make_unique<ResultsAdder>(results, &reference, std::move(folderText),
                                              SettingsCompareParams(), std::nullopt, std::move(source),
                                              tolerate, TrpMergingOptions(), mode, events);
    }

    vm::testsupport::ScratchFolder scratch{"adder-"};
    const fs::path& folder = scratch.path();
    SettingsInfo reference;
    Results results;
    std::vector<std::unique_ptr<LevelFile>> files;
};

}  // namespace adder_test
