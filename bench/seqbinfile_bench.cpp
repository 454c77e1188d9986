// A 24-hour logger at 100 ms (864,000 records of dosimeter main results, 152 bytes each, about 130 MB)
// written through SeqBinFile against a raw sequential write of the same bytes, and read back through
// the record converters against a raw positional scan of the same blocks: as one sequence of the file
// reads it (one converter per record), and with all thirty fields converted (the sequences of every
// result of the file at once). The same day as a 1/3-octave logger (36 bands and 3 totals, 160 bytes
// a record, about 138 MB): written through SeqBinFile, and read through the octave converter.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqBinFile_DoubleSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "core/testing/SyntheticLogger.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "platform/PositionalFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::int64_t kRecords = std::int64_t{24} * 3600 * 10;
constexpr std::uint32_t kMask = DoseMeterResults::definedBits;
constexpr std::size_t kChunk = 256u << 10;
constexpr std::size_t kRecordsPerRead = 1024;

DoseMeterResults recordAt(std::int64_t i) {
    DoseMeterResults r;
    r.doseMeterResultsMask = kMask;
    const auto v = static_cast<std::int32_t>(4000 + i % 5000);
    for (Db100* d :
         {&r.peak, &r.max,  &r.min,  &r.spl, &r.leq, &r.ltm3,  &r.ltm5, &r.lav, &r.tlav,  &r.sel,
          &r.sel8, &r.psel, &r.lepd, &r.twa, &r.lca, &r.prtwa, &r.ex,   &r.sd,  &r.lex8h, &r.lex8hKurtosis})
        *d = Db100::fromRaw(v);
    r.dose = Percx(i * 0.001);
    r.overloadTime = DateTimeSpan(i % 97 == 0 ? 1 : 0);
    return r;
}

struct Fixture {
    std::filesystem::path path = vm::platform::uniqueTempPath("seq", ".bin");
    std::vector<DoseMeterResults> records;  // a day's worth repeats this cycle
    std::vector<char> bytes;                // the file as SeqBinFile writes it
    int recLen = seq_bin::doseRecordBytes(kMask);

    Fixture() {
        for (std::int64_t i = 0; i < 10000; ++i)
            records.push_back(recordAt(i));
        writeThroughSeqBinFile();
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes.size() != static_cast<std::size_t>(kRecords * recLen))
            throw std::runtime_error("record file has the wrong size");
    }
    ~Fixture() { std::filesystem::remove(path); }

    void writeThroughSeqBinFile() const {
        SeqBinFile f;
        if (!f.open(PathToText(path), false))
            throw std::runtime_error("cannot open the record file");
        for (std::int64_t i = 0; i < kRecords; ++i)
            f.write(records[static_cast<std::size_t>(i % 10000)]);
        if (!f.close())
            throw std::runtime_error("writing the record file failed");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void SeqBinFileWrite(benchmark::State& state) {
    Fixture& fx = fixture();
    for (auto _ : state)
        fx.writeThroughSeqBinFile();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fx.bytes.size()));
}

void SeqBinFileWrite_floor(benchmark::State& state) {
    Fixture& fx = fixture();
    for (auto _ : state) {
        const int fd = ::open(fx.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("cannot open the record file");
        for (std::size_t off = 0; off < fx.bytes.size(); off += kChunk) {
            const std::size_t n = std::min(kChunk, fx.bytes.size() - off);
            if (::write(fd, fx.bytes.data() + off, n) != static_cast<ssize_t>(n))
                throw std::runtime_error("raw write failed");
        }
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fx.bytes.size()));
}

void SeqBinFileReadAllFields(benchmark::State& state) {
    Fixture& fx = fixture();
    // One converter per stored field, as the file's sequences hold them.
    std::vector<std::shared_ptr<SeqRawDataConvertFunc<Db100, SeqInfo>>> levels;
    std::vector<std::shared_ptr<SeqRawDataConvertFunc<double, SeqInfo>>> doubles;
    for (const auto& f : seq_bin::doseFields()) {
        const int ofs = seq_bin::doseFieldOffset(kMask, f.bit);
        if (f.enc == seq_bin::FieldEnc::FlaggedDouble)
            doubles.push_back(std::make_shared<SeqBinFile_DoubleSeqConvFunc>(ofs));
        else
            levels.push_back(std::make_shared<SeqBinFile_LoggerSeqConvFunc>(ofs));
    }
    const SeqInfo info;
    const DateTimeSpan step(100);
    const std::size_t recLen = static_cast<std::size_t>(fx.recLen);
    std::vector<char> block(kRecordsPerRead * recLen);
    for (auto _ : state) {
        const vm::platform::PositionalFile in(fx.path);
        std::int64_t sum = 0;
        for (std::int64_t first = 0; first < kRecords; first += kRecordsPerRead) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::int64_t>(kRecordsPerRead, kRecords - first));
            if (in.readAt(static_cast<std::uint64_t>(first) * recLen, block.data(), n * recLen) != n * recLen)
                throw std::runtime_error("short read");
            for (std::size_t r = 0; r < n; ++r) {
                const char* rec = block.data() + r * recLen;
                const DateTimeSpan t(static_cast<std::int64_t>(first + static_cast<std::int64_t>(r)) * 100 +
                                     1);
                for (const auto& c : levels) {
                    Db100 v;
                    bool ovl = false;
                    c->convert(rec, info, v, ovl, t, step);
                    sum += v.db100 + ovl;
                }
                for (const auto& c : doubles) {
                    double v = 0;
                    bool ovl = false;
                    c->convert(rec, info, v, ovl, t, step);
                    sum += static_cast<std::int64_t>(v) + ovl;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fx.bytes.size()));
}

void rawScan(benchmark::State& state) {
    Fixture& fx = fixture();
    const std::size_t recLen = static_cast<std::size_t>(fx.recLen);
    std::vector<char> block(kRecordsPerRead * recLen);
    for (auto _ : state) {
        const vm::platform::PositionalFile in(fx.path);
        for (std::int64_t first = 0; first < kRecords; first += kRecordsPerRead) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::int64_t>(kRecordsPerRead, kRecords - first));
            benchmark::DoNotOptimize(
                in.readAt(static_cast<std::uint64_t>(first) * recLen, block.data(), n * recLen));
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fx.bytes.size()));
}

// One sequence of the file (Leq): one converter per record, as a view of that result reads it.
void SeqBinFileRead(benchmark::State& state) {
    Fixture& fx = fixture();
    const std::shared_ptr<SeqRawDataConvertFunc<Db100, SeqInfo>> conv =
        std::make_shared<SeqBinFile_LoggerSeqConvFunc>(
            seq_bin::doseFieldOffset(kMask, DoseMeterResults::leqBit));
    const SeqInfo info;
    const DateTimeSpan step(100);
    const std::size_t recLen = static_cast<std::size_t>(fx.recLen);
    std::vector<char> block(kRecordsPerRead * recLen);
    for (auto _ : state) {
        const vm::platform::PositionalFile in(fx.path);
        std::int64_t sum = 0;
        for (std::int64_t first = 0; first < kRecords; first += kRecordsPerRead) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::int64_t>(kRecordsPerRead, kRecords - first));
            if (in.readAt(static_cast<std::uint64_t>(first) * recLen, block.data(), n * recLen) != n * recLen)
                throw std::runtime_error("short read");
            for (std::size_t r = 0; r < n; ++r) {
                Db100 v;
                bool ovl = false;
                const DateTimeSpan t((first + static_cast<std::int64_t>(r)) * 100 + 1);
                conv->convert(block.data() + r * recLen, info, v, ovl, t, step);
                sum += v.db100 + ovl;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fx.bytes.size()));
}

void SeqBinFileRead_floor(benchmark::State& state) {
    rawScan(state);
}
void SeqBinFileReadAllFields_floor(benchmark::State& state) {
    rawScan(state);
}

// Spectra cycle through a few thousand distinct records, as a day of changing levels would.
struct OctaveFixture {
    std::filesystem::path path = vm::platform::uniqueTempPath("seq", ".bin");
    std::vector<OctaveResults> records;
    std::vector<char> bytes;
    OctaveSeqInfo info = vm::testing::thirdOctaveInfo();
    std::size_t recLen = std::size_t{4} * (1 + vm::testing::thirdOctaveBands + vm::testing::spectrumTotals);

    OctaveFixture() {
        for (std::int32_t i = 0; i < 4000; ++i) {
            vm::testing::SpectrumSegment seg;
            seg.run.level = Db100::fromRaw(3000 + (i * 37) % 5000);
            seg.run.overload = i % 211 == 0;
            seg.bandSlope = (i % 41) - 20;
            records.push_back(vm::testing::spectrumRecord(seg));
        }
        write();
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes.size() != static_cast<std::size_t>(kRecords) * recLen)
            throw std::runtime_error("spectrum file has the wrong size");
    }
    ~OctaveFixture() { std::filesystem::remove(path); }

    void write() const {
        SeqBinFile f;
        if (!f.open(PathToText(path), false))
            throw std::runtime_error("cannot open the spectrum file");
        for (std::int64_t i = 0; i < kRecords; ++i)
            f.write(records[static_cast<std::size_t>(i) % records.size()]);
        if (!f.close())
            throw std::runtime_error("writing the spectrum file failed");
    }
};

OctaveFixture& octaveFixture() {
    static OctaveFixture f;
    return f;
}

void SeqBinFileOctaveWrite(benchmark::State& state) {
    OctaveFixture& fx = octaveFixture();
    for (auto _ : state)
        fx.write();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fx.bytes.size()));
}

void SeqBinFileOctaveWrite_floor(benchmark::State& state) {
    OctaveFixture& fx = octaveFixture();
    for (auto _ : state) {
        const int fd = ::open(fx.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("cannot open the spectrum file");
        for (std::size_t off = 0; off < fx.bytes.size(); off += kChunk) {
            const std::size_t n = std::min(kChunk, fx.bytes.size() - off);
            if (::write(fd, fx.bytes.data() + off, n) != static_cast<ssize_t>(n))
                throw std::runtime_error("raw write failed");
        }
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fx.bytes.size()));
}

// Every spectrum of the day through the octave converter, as a spectrum view or a total reads them.
void SeqBinFileOctaveRead(benchmark::State& state) {
    OctaveFixture& fx = octaveFixture();
    const std::shared_ptr<SeqRawDataConvertFunc<OctaveResults, OctaveSeqInfo>> conv =
        std::make_shared<SeqBinFile_OctaveSeqConvFunc>(0);
    OctaveResults r;
    conv->prepareResult(fx.info, r);
    const DateTimeSpan step(100);
    std::vector<char> block(kRecordsPerRead * fx.recLen);
    for (auto _ : state) {
        const vm::platform::PositionalFile in(fx.path);
        std::int64_t sum = 0;
        for (std::int64_t first = 0; first < kRecords; first += kRecordsPerRead) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::int64_t>(kRecordsPerRead, kRecords - first));
            if (in.readAt(static_cast<std::uint64_t>(first) * fx.recLen, block.data(), n * fx.recLen) !=
                n * fx.recLen)
                throw std::runtime_error("short read");
            for (std::size_t i = 0; i < n; ++i) {
                bool ovl = false;
                const DateTimeSpan t((first + static_cast<std::int64_t>(i)) * 100 + 1);
                conv->convert(block.data() + i * fx.recLen, fx.info, r, ovl, t, step);
                sum += r.octaves[17].db100 + ovl;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fx.bytes.size()));
}

void SeqBinFileOctaveRead_floor(benchmark::State& state) {
    OctaveFixture& fx = octaveFixture();
    std::vector<char> block(kRecordsPerRead * fx.recLen);
    for (auto _ : state) {
        const vm::platform::PositionalFile in(fx.path);
        for (std::int64_t first = 0; first < kRecords; first += kRecordsPerRead) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::int64_t>(kRecordsPerRead, kRecords - first));
            benchmark::DoNotOptimize(
                in.readAt(static_cast<std::uint64_t>(first) * fx.recLen, block.data(), n * fx.recLen));
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fx.bytes.size()));
}

}  // namespace

BENCHMARK(SeqBinFileWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SeqBinFileWrite_floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SeqBinFileRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SeqBinFileRead_floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SeqBinFileReadAllFields)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SeqBinFileReadAllFields_floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SeqBinFileOctaveWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SeqBinFileOctaveWrite_floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SeqBinFileOctaveRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SeqBinFileOctaveRead_floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
