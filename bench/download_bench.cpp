// Downloading a 64-MiB file from the in-process simulator, against the simulator's own rate for the
// same bytes (its answers to the same block requests, without the link and the protocol).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "instrument/TrelComm.hpp"
#include "tools/trelsim/SimBackend.hpp"
#include "tools/trelsim/SimInstrument.hpp"
#include "tools/trelsim/SimMemory.hpp"

namespace {

constexpr std::int64_t kFileSize = 64 << 20;

// Counts what is written and keeps nothing.
class NullBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int overflow(int c) override { return c; }
};

struct Bench {
    std::filesystem::path root;
    VirtualClock clock;
    SimBackend bus{clock};
    std::shared_ptr<SimInstrument> unit = std::make_shared<SimInstrument>(L"H51", 'B', 42);
    std::shared_ptr<SimMemory> memory;
    std::uint32_t cluster = 0;

    Bench() {
        char pattern[] = "/tmp/treldlbench-XXXXXX";
        root = ::mkdtemp(pattern);
        {
            std::ofstream out(root / "BIG.TRN", std::ios::binary);
            std::string chunk(1 << 20, 'x');
            for (int i = 0; i < 64; ++i)
                out << chunk;
        }
        memory = std::make_shared<SimMemory>(root);
        memory->listing(0);
        cluster = memory->clusterOf(root / "BIG.TRN");
        unit->memories[0] = memory;
        bus.plug(unit);
    }
    ~Bench() { std::filesystem::remove_all(root); }
};

Bench& bench() {
    static Bench b;
    return b;
}

void Download(benchmark::State& state) {
    Bench& b = bench();
    CommParams params;
    params.blockLength = static_cast<std::uint32_t>(state.range(0));
    TrelComm comm(&params, b.bus, b.clock);
    UsbLinkOptions options;
    options.runListener = false;
    comm.link().setOptions(options);
    comm.Open(nullptr, TrelComm::kOpenUsb);
    comm.Connect();
    const std::string command = ";#D,r,0," + std::to_string(b.cluster) + ",";
    for (auto _ : state) {
        NullBuffer buffer;
        std::ostream out(&buffer);
        benchmark::DoNotOptimize(
            comm.ReadFileRange(command, out, 0, kFileSize, b.cluster, 0, false, nullptr));
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void Download_floor(benchmark::State& state) {
    Bench& b = bench();
    const std::int64_t block = state.range(0);
    for (auto _ : state) {
        std::int64_t total = 0;
        for (std::int64_t pos = 0; pos < kFileSize; pos += block) {
            const std::string request = ";#D,r,0," + std::to_string(b.cluster) + "," + std::to_string(pos) +
                                        "," + std::to_string(std::min(block, kFileSize - pos)) + ";";
            b.unit->hostWrite(
                std::span(reinterpret_cast<const std::uint8_t*>(request.data()), request.size()),
                b.clock.nowMs());
            total += static_cast<std::int64_t>(b.unit->takeOutput(SIZE_MAX, b.clock.nowMs()).size());
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

}  // namespace

BENCHMARK(Download)->Arg(4096)->Arg(16384)->Arg(131072)->Unit(benchmark::kMillisecond);
BENCHMARK(Download_floor)->Arg(4096)->Arg(16384)->Arg(131072)->Unit(benchmark::kMillisecond);
