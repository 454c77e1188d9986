#include "core/testing/SyntheticLogger.hpp"

#include <cmath>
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

}  // namespace vm::testing
