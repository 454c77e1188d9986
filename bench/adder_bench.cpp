// Merging many measurement files' level loggers into one calculated sequence (the results adder in its
// merging mode, one adder per file as the measurement files use it) against a raw copy of the same bytes:
// each source file read in large blocks and appended to one output file. Items are records; the ratio
// of the two times is the figure (at most 2: the merge must reach half the raw copy's throughput), and
// the figures for 50 and 500 files show whether the merge stays linear in the total. Measured on the
// shared 16-core machine under load: 500 days of 86,400 records 1.34 (108 ms against 80 ms), 500 files of
// 8,640 records 1.69, 50 files of 8,640 records 2.2 (a fixed cost of about 30 us per file: opening the
// files and making the adder), 50 to 500 files 8.6 times the time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/RawCopy.hpp"
#include "core/base/PathText.hpp"
#include "core/results/ResultsAdder.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqPeriod.hpp"
#include "core/types/SettingsInfo.hpp"
#include "platform/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t referenceTime = 1700000000;

// One source file of `records` packed level words; every merged "file" reads it (from the page cache).
struct Source {
    fs::path path;
    std::int64_t records;

    explicit Source(std::int64_t records)
        : path(vm::platform::uniqueTempPath("src", ".bin")), records(records) {
        std::vector<std::uint32_t> words(static_cast<std::size_t>(records));
        for (std::int64_t i = 0; i < records; ++i)
            words[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>((4000 + i % 3000) << 8);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(records * 4));
        if (!out)
            throw std::runtime_error("cannot write the source file");
    }
    ~Source() { fs::remove(path); }
};

Source& source(std::int64_t records) {
    static std::vector<std::unique_ptr<Source>> sources;
    for (auto& s : sources)
        if (s->records == records)
            return *s;
    sources.push_back(std::make_unique<Source>(records));
    return *sources.back();
}

void BM_MergeFiles(benchmark::State& state) {
    const auto files = static_cast<int>(state.range(0));
    Source& src = source(state.range(1));
    const std::wstring srcPath = PathToText(src.path);
    // Each file continues the previous one: one run of 1 s records.
    std::vector<SettingsInfo> settings(static_cast<std::size_t>(files));
    for (int i = 0; i < files; ++i) {
        settings[static_cast<std::size_t>(i)].measureInfo.bufStep = DateTimeSpan(1000);
        settings[static_cast<std::size_t>(i)].measureInfo.measureDateTime =
            DateTime(referenceTime) + DateTimeSpan(i * src.records * 1000);
    }
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = bench::freshFolder("adder");
        SettingsInfo reference = settings.front();
        auto results = std::make_unique<Results>();
        state.ResumeTiming();
        for (int i = 0; i < files; ++i) {
            SeqCommon axis;
            axis.addPeriod(
                SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, src.records, 0, DateTimeSpan(0)));
            SequenceDataAccess access(4);
            if (!access.open(srcPath, 4))
                throw std::runtime_error("cannot open the source file");
            SeqInfo info;
            info.seqType = SeqInfo::channelLevel;
            info.resultType = ComplexResultType(2, 0, 0);
            info.settingsInfo = &settings[static_cast<std::size_t>(i)];
            Sequence<Db100, SeqInfo> seq(&axis, &access, info,
                                         std::make_shared<SeqBinFile_LoggerSeqConvFunc>(0));
            ResultsAdder adder(*results, &reference, PathToText(folder), SettingsCompareParams(),
                               std::nullopt, L"", false, TrpMergingOptions(), ResultsAdder::mergeEqualMode,
                               nullptr);
            if (!adder.visit(seq))
                throw std::runtime_error("merge failed");
        }
        state.PauseTiming();
        if (results->calcLoggerSequences.size() != 1 ||
            results->calcLoggerSequences.front().getSeqCommon()->getRecsCount() != files * src.records)
            throw std::runtime_error("the files did not become one sequence");
        results.reset();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * files * src.records);
    state.SetBytesProcessed(state.iterations() * files * src.records * 4);
}

void BM_MergeFiles_floor(benchmark::State& state) {
    const auto files = static_cast<int>(state.range(0));
    Source& src = source(state.range(1));
    std::vector<char> block(256u << 10);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = bench::freshFolder("adder");
        state.ResumeTiming();
        const int out = ::open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        for (int i = 0; i < files; ++i)
            bench::appendRaw(src.path, out, block);
        ::close(out);
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * files * src.records);
    state.SetBytesProcessed(state.iterations() * files * src.records * 4);
}

// 50 and 500 files of 8,640 records (a day at 10 s), and 500 whole days at 1 s.
#define VM_ADDER_SIZES \
    ->Args({50, 8640})->Args({500, 8640})->Args({500, 86400})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_MergeFiles) VM_ADDER_SIZES;
BENCHMARK(BM_MergeFiles_floor) VM_ADDER_SIZES;

}  // namespace
