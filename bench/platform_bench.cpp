// Reading through PositionalFile against plain read() of the same file in the same block size: the
// wrapper's loops and checks should cost next to nothing beside the system call.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/PositionalFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::size_t kFileSize = 64u << 20;
constexpr std::size_t kBlock = 64u << 10;

// One file for both, made once and read once so that both start from the page cache.
const std::filesystem::path& benchFile() {
    static const std::filesystem::path path = [] {
        auto p = vm::platform::uniqueTempPath("bench-read-", ".bin");
        vm::platform::PositionalFile f(p, vm::platform::PositionalFile::Mode::ReadWrite);
        std::vector<char> block(kBlock);
        for (std::size_t off = 0; off < kFileSize; off += kBlock) {
            for (std::size_t i = 0; i < kBlock; ++i)
                block[i] = static_cast<char>((off + i) * 31);
            f.writeAt(off, block.data(), block.size());
        }
        for (std::size_t off = 0; off < kFileSize; off += kBlock)
            f.readAt(off, block.data(), block.size());
        return p;
    }();
    return path;
}

void PositionalRead(benchmark::State& state) {
    const vm::platform::PositionalFile file(benchFile());
    std::vector<char> block(kBlock);
    for (auto _ : state) {
        for (std::uint64_t off = 0; off < kFileSize; off += kBlock)
            benchmark::DoNotOptimize(file.readAt(off, block.data(), block.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

void PositionalRead_floor(benchmark::State& state) {
    const int fd = ::open(benchFile().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open the benchmark file");
    std::vector<char> block(kBlock);
    for (auto _ : state) {
        ::lseek(fd, 0, SEEK_SET);
        for (std::size_t off = 0; off < kFileSize; off += kBlock)
            benchmark::DoNotOptimize(::read(fd, block.data(), block.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
    ::close(fd);
}

}  // namespace

BENCHMARK(PositionalRead)->Unit(benchmark::kMillisecond);
BENCHMARK(PositionalRead_floor)->Unit(benchmark::kMillisecond);
