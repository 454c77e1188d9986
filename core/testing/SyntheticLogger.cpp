#include "core/testing/SyntheticLogger.hpp"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "core/base/PathText.hpp"
#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/types/SLMResults.hpp"
#include "platform/TempFolder.hpp"

namespace vm::testing {

SyntheticRecordFile::SyntheticRecordFile(SyntheticRecordFile&& o) noexcept
    : axis(std::move(o.axis)), file(std::exchange(o.file, {})), recSize(o.recSize) {}

SyntheticRecordFile& SyntheticRecordFile::operator=(SyntheticRecordFile&& o) noexcept {
    if (this != &o) {
        std::error_code ec;
        if (!file.empty())
            std::filesystem::remove(file, ec);
        axis = std::move(o.axis);
        file = std::exchange(o.file, {});
        recSize = o.recSize;
    }
    return *this;
}

SyntheticRecordFile::~SyntheticRecordFile() {
    std::error_code ec;
    if (!file.empty())
        std::filesystem::remove(file, ec);
}

SeqCommon axisOf(std::span<const LevelSegment> segments, std::uint32_t recSize) {
    SeqCommon axis;
    DateTimeSpan t(1);
    std::int64_t first = 0;
    for (const auto& s : segments) {
        const SeqPeriod p(t, s.step, first, s.records, first * static_cast<std::int64_t>(recSize),
                          s.pauseAfter);
        if (!axis.addPeriod(p))
            throw std::runtime_error("synthetic logger: a segment without records or pause");
        t = p.getEndWithBreak();
        first += s.records;
    }
    return axis;
}

std::int64_t recordCount(std::span<const LevelSegment> segments) {
    std::int64_t n = 0;
    for (const auto& s : segments)
        n += s.records;
    return n;
}

double energyMeanDb(std::span<const LevelSegment> segments) {
    double energy = 0, time = 0;
    for (const auto& s : segments) {
        const double t = static_cast<double>(s.records) * static_cast<double>(s.step.GetTotalMilliseconds());
        energy += t * std::pow(10.0, s.level.toDouble() / 10.0);
        time += t;
    }
    return time > 0 ? 10.0 * std::log10(energy / time) : 0.0;
}

namespace {

template <class WriteRecord>
SyntheticRecordFile writeLogger(std::span<const LevelSegment> segments, std::uint32_t recSize,
                                WriteRecord writeRecord) {
    SyntheticRecordFile out;
    out.file = vm::platform::uniqueTempPath("seq", ".bin");
    out.recSize = recSize;
    out.axis = axisOf(segments, recSize);
    SeqBinFile f;
    if (!f.open(PathToText(out.file), false))
        throw std::runtime_error("synthetic logger: cannot open the record file");
    bool ok = true;
    for (const auto& s : segments)
        for (std::int64_t i = 0; i < s.records; ++i)
            ok = writeRecord(f, s) && ok;
    if (!f.close() || !ok)
        throw std::runtime_error("synthetic logger: writing the record file failed");
    return out;
}

}  // namespace

SyntheticRecordFile writeLevelLogger(std::span<const LevelSegment> segments) {
    return writeLogger(segments, 4,
                       [](SeqBinFile& f, const LevelSegment& s) { return f.write(s.level, s.overload); });
}

SyntheticRecordFile writeSLMLogger(std::span<const LevelSegment> segments, std::uint32_t mask) {
    SLMResults r;
    r.slmResultsMask = mask;
    return writeLogger(
        segments, static_cast<std::uint32_t>(seq_bin::slmRecordBytes(mask)),
        [&r](SeqBinFile& f, const LevelSegment& s) {
            for (Db100* v : {&r.peak, &r.max, &r.min, &r.spl, &r.leq, &r.sel, &r.lden, &r.ltm3, &r.ltm5,
                             &r.lr15, &r.lr60, &r.lca, &r.lepd, &r.lr1, &r.lr2, &r.ex, &r.sd, &r.le1, &r.le2})
                *v = s.level;
            r.overloadTime = DateTimeSpan(s.overload ? 1 : 0);
            return f.write(r);
        });
}

std::vector<LevelSegment> sampleDay(std::int64_t scale) {
    return {
        {600 * scale, DateTimeSpan(100), Db100(45.5), false, DateTimeSpan()},
        {300 * scale, DateTimeSpan(100), Db100(92.25), true, DateTimeSpan(60000)},
        {120 * scale, DateTimeSpan(1000), Db100(60.0), false, DateTimeSpan()},
        {400 * scale, DateTimeSpan(100), Db100(-3.5), false, DateTimeSpan(2500)},
    };
}

Db100 spectrumBand(const SpectrumSegment& s, int band) {
    return Db100::fromRaw(s.run.level.db100 + band * s.bandSlope);
}

double spectrumTotalDb(const SpectrumSegment& s, int total) {
    constexpr int half = thirdOctaveBands / 2;
    const int first = total == 2 ? half : 0;
    const int n = total == 0 ? thirdOctaveBands : half;
    // Energies of bands first..first+n-1 form a geometric series of ratio r.
    const double step = s.bandSlope / 100.0;
    const double e0 = std::pow(10.0, (s.run.level.toDouble() + first * step) / 10.0);
    const double r = std::pow(10.0, step / 10.0);
    const double sum = s.bandSlope == 0 ? n * e0 : e0 * (1.0 - std::pow(r, n)) / (1.0 - r);
    return 10.0 * std::log10(sum);
}

OctaveResults spectrumRecord(const SpectrumSegment& s) {
    OctaveResults r(thirdOctaveInfo());
    r.octFreqInfo = thirdOctaveInfo().octFreqInfo;
    r.overload = s.run.overload;
    r.octaves.reserve(thirdOctaveBands + spectrumTotals);
    for (int b = 0; b < thirdOctaveBands; ++b)
        r.octaves.push_back(spectrumBand(s, b));
    for (int t = 0; t < spectrumTotals; ++t)
        r.octaves.push_back(Db100(spectrumTotalDb(s, t)));
    return r;
}

OctaveSeqInfo thirdOctaveInfo() {
    OctaveSeqInfo info;
    info.octFreqInfo.lowestFreq = Int100::fromRaw(2500);
    info.octFreqInfo.nofOctaves = thirdOctaveBands;
    info.octFreqInfo.nofTotals = spectrumTotals;
    return info;
}

std::vector<LevelSegment> bandSegments(std::span<const SpectrumSegment> segments, int index) {
    std::vector<LevelSegment> out;
    for (const auto& s : segments) {
        LevelSegment l = s.run;
        l.level = index < thirdOctaveBands ? spectrumBand(s, index)
                                           : Db100(spectrumTotalDb(s, index - thirdOctaveBands));
        out.push_back(l);
    }
    return out;
}

std::vector<LevelSegment> runsOf(std::span<const SpectrumSegment> segments) {
    std::vector<LevelSegment> out;
    for (const auto& s : segments)
        out.push_back(s.run);
    return out;
}

SyntheticRecordFile writeThirdOctaveLogger(std::span<const SpectrumSegment> segments) {
    const auto runs = runsOf(segments);
    constexpr auto recSize = static_cast<std::uint32_t>(4 * (1 + thirdOctaveBands + spectrumTotals));
    std::size_t seg = 0;
    std::int64_t left = 0;
    OctaveResults rec;
    return writeLogger(runs, recSize, [&](SeqBinFile& f, const LevelSegment&) {
        // Each run's record is built once and written for all of its records.
        while (left == 0) {
            rec = spectrumRecord(segments[seg]);
            left = segments[seg++].run.records;
        }
        --left;
        return f.write(rec);
    });
}

std::vector<SpectrumSegment> sampleSpectrumDay(std::int64_t scale) {
    const auto runs = sampleDay(scale);
    const std::int32_t slopes[] = {50, 0, -75, 120};
    std::vector<SpectrumSegment> out;
    for (std::size_t i = 0; i < runs.size(); ++i)
        out.push_back({runs[i], slopes[i % 4]});
    return out;
}

}  // namespace vm::testing
