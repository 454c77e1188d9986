// Adding a whole parsed logger file to a session container in the merging mode (the results adder's
// container walk: every profile's level histories, summary-results sequences, histograms and meter
// fields, the 1/3-octave spectra and the markers become calculated sequences with data files of their
// own) against a raw copy of the same data files' bytes: as many files as the merge makes, each as long
// as its counterpart, filled from the instrument file (MergeLoggerFileDay_floor). A raw copy of the
// instrument file itself (MergeLoggerFileDay_sourceCopy) is measured beside it. The file is a day of the test
// kit's H51 logger: three profiles of four logged values every 100 ms (864,000 records, about 19 MiB) with a
// summary-results block, histograms included, every 10 minutes. The file is parsed once, outside the
// timing; each iteration merges it into a new container and data folder. The goal is a ratio of at
// most 1.5 against the floor. The merge writes about twice the file's bytes (written_MiB): a logged value
// of two bytes is stored as a four-byte record of its own sequence.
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
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "platform/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

// The parsed day, kept for the whole run.
struct DayFile {
    DayFile() : path(vm::platform::uniqueTempPath("adderfile-bench-", ".h51")) {
        vm::testkit::H51FileOptions o;
        o.profiles = 3;
        o.profileBuffer = 0xF;
        o.loggerStepMs = 100;
        o.loggerRecords = 864000;
        o.summaryEvery = 6000;
        o.summaryHistograms = true;
        const std::vector<std::uint8_t> bytesOfFile = vm::testkit::h51LoggerFile(o);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytesOfFile.data()),
                   static_cast<std::streamsize>(bytesOfFile.size()));
        bytes = static_cast<std::int64_t>(fs::file_size(path));
        registerModelParsers();
        InstrumentFileStream in(path);
        UnitFileParser parser(file, nullptr);
        parser.parse(in, path.wstring(), 0, nullptr);
        if (file.partlyRead || file.results.channelResults.empty())
            throw std::runtime_error("the day file was not read whole");
    }
    // The sizes of the data files one merge writes (measured once, for the floor).
    const std::vector<std::uintmax_t>& mergedFileSizes();
    ~DayFile() {
        file.closeDataAccesses();
        fs::remove(path);
    }
    DayFile(const DayFile&) = delete;
    DayFile& operator=(const DayFile&) = delete;

    fs::path path;
    std::int64_t bytes = 0;
    SingleFile file;
    std::vector<std::uintmax_t> sizes;
};

DayFile& day() {
    static DayFile d;
    return d;
}

// Merges the day into a new session container with its data folder `folder`.
void mergeDay(DayFile& d, const fs::path& folder, std::unique_ptr<Results>& session,
              SettingsInfo& reference) {
    reference = d.file.settInfo;
    session = std::make_unique<Results>(&reference);
    ResultsAdder adder(*session, &reference, PathToText(folder), SettingsCompareParams(), std::nullopt, L"",
                       false, TrpMergingOptions(), ResultsAdder::mergeEqualMode, nullptr);
    adder.visit(d.file.results);
}

// The sizes of the data files in `folder`; throws when the merge did not take the day.
std::vector<std::uintmax_t> checkMerged(const Results& session, const fs::path& folder) {
    const auto& profiles = session.channelResults.front().profileResults;
    if (profiles.size() != 3 || profiles.front().calcLoggerSequences.empty() ||
        profiles.front().calcLoggerSequences.front().getSeqCommon()->getRecsCount() == 0)
        throw std::runtime_error("the day was not merged");
    std::vector<std::uintmax_t> sizes;
    for (const auto& entry : fs::directory_iterator(folder))
        sizes.push_back(entry.file_size());
    return sizes;
}

const std::vector<std::uintmax_t>& DayFile::mergedFileSizes() {
    if (sizes.empty()) {
        const fs::path folder = bench::freshFolder("adderfile-");
        SettingsInfo reference;
        std::unique_ptr<Results> session;
        mergeDay(*this, folder, session, reference);
        sizes = checkMerged(*session, folder);
        session.reset();
        fs::remove_all(folder);
    }
    return sizes;
}

void MergeLoggerFileDay(benchmark::State& state) {
    DayFile& d = day();
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = bench::freshFolder("adderfile-");
        SettingsInfo reference;
        std::unique_ptr<Results> session;
        state.ResumeTiming();
        mergeDay(d, folder, session, reference);
        state.PauseTiming();
        std::uintmax_t written = 0;
        for (const std::uintmax_t size : checkMerged(*session, folder))
            written += size;
        state.counters["written_MiB"] = static_cast<double>(written) / (1024.0 * 1024.0);
        session.reset();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
}
BENCHMARK(MergeLoggerFileDay)->Unit(benchmark::kMillisecond)->UseRealTime();

void MergeLoggerFileDay_floor(benchmark::State& state) {
    DayFile& d = day();
    const std::vector<std::uintmax_t>& sizes = d.mergedFileSizes();
    std::vector<char> block(256u << 10);
    std::uintmax_t written = 0;
    for (const std::uintmax_t size : sizes)
        written += size;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = bench::freshFolder("adderfile-");
        state.ResumeTiming();
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const fs::path name = folder / ("copy" + std::to_string(i));
            const int out = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (out < 0)
                throw std::runtime_error("cannot open the copy");
            bench::appendRawBytes(d.path, out, block, sizes[i]);
            ::close(out);
        }
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["written_MiB"] = static_cast<double>(written) / (1024.0 * 1024.0);
    state.counters["files"] = static_cast<double>(sizes.size());
    state.SetBytesProcessed(state.iterations() * d.bytes);
}
BENCHMARK(MergeLoggerFileDay_floor)->Unit(benchmark::kMillisecond)->UseRealTime();

void MergeLoggerFileDay_sourceCopy(benchmark::State& state) {
    DayFile& d = day();
    std::vector<char> block(256u << 10);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = bench::freshFolder("adderfile-");
        state.ResumeTiming();
        const int out = ::open((folder / "copy").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0)
            throw std::runtime_error("cannot open the copy");
        bench::appendRaw(d.path, out, block);
        ::close(out);
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
}
BENCHMARK(MergeLoggerFileDay_sourceCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
