// A 24-hour 1/3-octave logger at 100 ms (864,000 records of a total level word and 36 band words, 148
// bytes each, about 128 MB) re-stepped onto a 1 s axis through its sequence, against a raw positional
// scan of the same file that decodes the same word of every record.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/RawLevelScan.hpp"
#include "core/engine/Sequence.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqCommon.hpp"
#include "platform/PositionalFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::int64_t kRecords = std::int64_t{24} * 3600 * 10;
constexpr std::uint32_t kBands = 36;
constexpr std::uint32_t kRecSize = 4 * (1 + kBands);
constexpr std::size_t kChunk = 256u << 10;

std::uint32_t levelWord(std::int64_t i) {
    return seq_bin::packLevel(static_cast<std::int32_t>(3000 + (i * 37) % 6000), 0, i % 101 == 0);
}

struct Fixture {
    std::filesystem::path path = vm::platform::uniqueTempPath("restep", ".bin");
    SeqCommon axis;
    SeqCommon target;

    Fixture() {
        vm::platform::PositionalFile out(path, vm::platform::PositionalFile::Mode::ReadWrite);
        std::vector<std::uint32_t> block;
        constexpr std::int64_t perBlock = 8192;
        for (std::int64_t first = 0; first < kRecords; first += perBlock) {
            const std::int64_t n = std::min(perBlock, kRecords - first);
            block.assign(static_cast<std::size_t>(n * (1 + kBands)), 0);
            for (std::int64_t k = 0; k < n; ++k) {
                auto* rec = &block[static_cast<std::size_t>(k * (1 + kBands))];
                rec[0] = levelWord(first + k);
                for (std::uint32_t b = 1; b <= kBands; ++b)
                    rec[b] = seq_bin::packLevel(static_cast<std::int32_t>(2000 + b * 50), 0, false);
            }
            out.writeAt(static_cast<std::uint64_t>(first) * kRecSize, block.data(), block.size() * 4);
        }
        out.close();
        axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(100), 0, kRecords, 0, DateTimeSpan()));
        target.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, kRecords / 10, 0, DateTimeSpan()));
    }
    ~Fixture() { std::filesystem::remove(path); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

struct SumFunc : SeqResultFuncEx<Db100> {
    bool operator()(const Db100& r, const DateTimeSpan&, unsigned char s, int) override {
        sum += r.db100 + s;
        ++steps;
        return true;
    }
    std::int64_t sum = 0;
    std::int64_t steps = 0;
};

void ReStepOctaveLoggerTo1s(benchmark::State& state) {
    Fixture& f = fixture();
    auto* access = new SequenceDataAccess(0);
    if (!access->open(f.path.wstring(), kRecSize))
        throw std::runtime_error("cannot open the record file");
    Sequence<Db100, SeqInfo> seq(access, f.axis, SeqInfo(),
                                 std::make_shared<SeqBinFile_LoggerSeqConvFunc>(0));
    for (auto _ : state) {
        SumFunc sink;
        SeqDataParamsEx<Sequence<Db100, SeqInfo>> params(seq);
        seq.reStep(DateTimeSpan(1), f.target.getDuration(), &f.target, &sink, seq.getSeqCommon(), &params);
        if (sink.steps != kRecords / 10)
            state.SkipWithError("wrong number of target steps");
        benchmark::DoNotOptimize(sink.sum);
    }
    state.SetBytesProcessed(state.iterations() * kRecords * kRecSize);
}
BENCHMARK(ReStepOctaveLoggerTo1s)->Unit(benchmark::kMillisecond);

// Reads the whole file in large positional reads and decodes the level word of every record.
void ReStepOctaveLoggerTo1s_floor(benchmark::State& state) {
    Fixture& f = fixture();
    vm::platform::PositionalFile in(f.path);
    std::vector<char> buffer(kChunk / kRecSize * kRecSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::scanLevelWords(in, buffer, kRecSize));
    }
    state.SetBytesProcessed(state.iterations() * kRecords * kRecSize);
}
BENCHMARK(ReStepOctaveLoggerTo1s_floor)->Unit(benchmark::kMillisecond);

}  // namespace
