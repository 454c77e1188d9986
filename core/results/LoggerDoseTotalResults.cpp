#include "core/results/LoggerDoseTotalResults.hpp"

#include <cmath>
#include <type_traits>

#include "core/engine/SeqDataParams.hpp"
#include "core/results/LevelSequenceWalk.hpp"
#include "core/results/LoggerDoseOptions.hpp"
#include "core/results/Results.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/Pa2h100.hpp"
#include "core/types/Percx.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

constexpr double referenceMs = 28800000.0;
constexpr double pRef2 = 2e-5 * 2e-5;  // (20 µPa)², Pa²

int totalIndex(std::uint32_t kind) {
    for (int i = 0; i < LoggerDoseTotalResults::totalCount; ++i) {
        if (kind == (1u << i))
            return i;
    }
    return -1;
}

}  // namespace

// ---- per-record function ---------------------------------------------------------------------

LoggerDoseTotalResults::SeqResultFuncAll::SeqResultFuncAll(const bool* keepGoing) : keepGoing(keepGoing) {}

SeqLevelCounts& LoggerDoseTotalResults::SeqResultFuncAll::countsOf(const DateTimeSpan& s) {
    auto it = byStep.find(s.span);
    if (it == byStep.end())
        it = byStep.try_emplace(s.span, lowestBin, binCount, keepGoing).first;
    return it->second;
}

void LoggerDoseTotalResults::SeqResultFuncAll::setExchangeRate(int q) {
    exchangeRate = q;
    k = exchangeFactor(q);
}

bool LoggerDoseTotalResults::SeqResultFuncAll::operator()(const Db100& level, const DateTimeSpan&,
                                                          unsigned char) {
    SeqLevelCounts& counts = active();
    counts.add(level.db100, 1);
    return counts.goOn();
}

bool LoggerDoseTotalResults::SeqResultFuncAll::onBlock(const SeqResultBlock<Db100>& block) {
    // A few instructions per record: this runs over every record of day-long loggers. Records of one
    // level in a row are counted in a register, since incrementing the same bin record after record
    // waits on the store before. The continue flag is a cancel request: looking at it once per run
    // (at most a few hundred records) stops as promptly as once per record, and a cancelled walk's
    // counts are dropped anyway. Already cancelled: the first record is taken, as the single-record
    // form takes the record it is handed before it answers.
    SeqLevelCounts& counts = active();
    const Db100* r = block.records;
    const std::size_t n = block.count;
    if (!counts.goOn()) {
        if (n > 0)
            counts.add(r[0].db100, 1);
        return false;
    }
    counts.addEach(n, [r](std::size_t k) { return r[k].db100; });
    return counts.goOn();
}

std::int64_t LoggerDoseTotalResults::SeqResultFuncAll::recordCount() const {
    std::int64_t records = 0;
    for (const auto& [ms, counts] : byStep)
        records += counts.records;
    return records;
}

DateTimeSpan LoggerDoseTotalResults::SeqResultFuncAll::measuredDuration() const {
    DateTimeSpan total;
    for (const auto& [ms, counts] : byStep)
        total += DateTimeSpan(ms) * counts.records;
    return total;
}

std::uint32_t LoggerDoseTotalResults::SeqResultFuncAll::totals(std::array<Db100, totalCount>& out) const {
    out.fill(Db100());
    const std::int64_t count = recordCount();
    if (count <= 0)
        return 0;
    // Energy sums over all records (10 dB per decade) and over those at or above the threshold (k),
    // each record weighing its step relative to the reference step (1 on a logger of one step).
    const double reference = static_cast<double>(step.span);
    double leqSum = 0.0;
    double lavSum = 0.0;
    double doseSum = 0.0;
    double weights = 0.0;
    std::int64_t above = 0;
    for (const auto& [ms, counts] : byStep) {
        const double w = step.span > 0 && ms > 0 ? static_cast<double>(ms) / reference : 1.0;
        const auto add = [&](std::int32_t hundredths, double n) {
            const double l = hundredths / 100.0;
            leqSum += w * n * std::pow(10.0, l / 10.0);
            if (k > 0.0 && l >= threshold) {
                lavSum += w * n * std::pow(10.0, l / k);
                doseSum += w * n * std::pow(10.0, (l - criterion) / k);
                above += static_cast<std::int64_t>(n);
            }
        };
        for (std::int32_t i = counts.firstBin; i <= counts.lastBin; ++i) {
            if (const std::int64_t n = counts.counts[static_cast<std::size_t>(i)]; n > 0)
                add(i + counts.lowest, static_cast<double>(n));
        }
        for (const std::int32_t l : counts.others)
            add(l, 1.0);
        weights += w * static_cast<double>(counts.records);
    }

    const double n = weights;
    const double stepS = reference / 1000.0;
    const double tMs = reference * weights;
    const double tS = tMs / 1000.0;
    const double expoMs = static_cast<double>(exposureTime.span);

    std::uint32_t mask = 0;
    const auto put = [&](std::uint32_t kind, double x) {
        if (!std::isfinite(x))
            return;
        out[static_cast<std::size_t>(totalIndex(kind))] = Db100(x);
        mask |= kind;
    };
    if (k > 0.0) {
        const double dose = doseSum / referenceSeconds * 100.0 * stepS;
        put(totalDose, dose);
        if (tS > 0.0) {
            put(totalProjectedDose, referenceSeconds / tS * dose);
            put(totalExposureDose, expoMs / 1000.0 / tS * dose);
        }
        if (above > 0) {
            put(totalLav, k * std::log10(lavSum / n));
            if (tS > 0.0)
                put(totalTwa,
                    k * std::log10(lavSum / n) + k * std::log10(tS) - k * std::log10(referenceSeconds));
        }
    }
    const double leq = 10.0 * std::log10(leqSum / n);
    put(totalLeq, leq);
    if (tS > 0.0) {
        put(totalSel, leq + 10.0 * std::log10(tS));
        put(totalMeasuredLevel8h, leq + 10.0 * std::log10(tMs / referenceMs));
    }
    if (expoMs > 0.0) {
        put(totalExposureLevel8h, leq + 10.0 * std::log10(expoMs / referenceMs));
        put(totalLex8h, leq + 10.0 * std::log10(expoMs / referenceMs));
    }
    if (std::isfinite(leq)) {
        const double leqRounded = Db100(leq).toDouble();
        put(totalE, tMs / 1000.0 / 3600.0 * pRef2 * std::pow(10.0, leqRounded / 10.0));
        put(totalE8h, pRef2 * 8.0 * std::pow(10.0, leqRounded / 10.0));
    }
    return mask;
}

// ---- the totals ------------------------------------------------------------------------------

LoggerDoseTotalResults::LoggerDoseTotalResults() = default;

LoggerDoseTotalResults::LoggerDoseTotalResults(const SeqInfo& info) : LoggerDoseResults(info) {}

LoggerDoseTotalResults::~LoggerDoseTotalResults() = default;

std::uint32_t LoggerDoseTotalResults::available(const Source& source) {
    const SeqCommon* axis = source.getSeqCommon();
    if (axis == nullptr || axis->getRecsCount() <= 0)
        return 0;
    return source.getInfo()->resultType.isSimpleType(levelSourceType) ? allTotals : 0;
}

bool LoggerDoseTotalResults::calcTotals(Source& source, const bool* keepGoing) {
    if (available(source) == 0 || source.getDataAccess() == nullptr)
        return false;
    sourceInfo = *source.getInfo();

    SeqResultFuncAll func(keepGoing);
    const DoseParams params = selectedParams(sourceInfo, *loggerDoseOptions());
    func.setThreshold(params.threshold);
    func.setCriterion(params.criterion);
    func.setExchangeRate(params.exchangeRate);
    func.setExposureTime(params.exposureTime);
    SeqCommon* axis = source.getSeqCommon();
    func.setStep(axis->getMaxStep());

    SeqDataParamsEx<Source> data(source);
    source.readRecordRange(0, axis->getRecsCount(), &func, axis, &data);
    if (keepGoing != nullptr && !*keepGoing)
        return false;

    measuredDuration = func.measuredDuration();
    totalsMask = func.totals(totals);
    return true;
}

bool LoggerDoseTotalResults::getTotal(std::uint32_t kind, Db100& out) const {
    const int index = totalIndex(kind);
    if (index < 0 || (totalsMask & kind) == 0)
        return false;
    out = totals[static_cast<std::size_t>(index)];
    return true;
}

LoggerDoseResults::Source* LoggerDoseTotalResults::findSource(Results& results) {
    return LoggerDoseResults::findSource(results);
}

void LoggerDoseTotalResults::calcTotalsInResults(Results& results, const bool* keepGoing) {
    totalsMask = 0;
    if (Source* source = findSource(results))
        calcTotals(*source, keepGoing);
}

bool LoggerDoseTotalResults::findTotalsSource(Results& results, std::optional<SeqInfo>& out) {
    constexpr std::uint32_t skipped = SeqInfo::summaryResultsFlag | SeqInfo::viewFlag200;
    bool found = false;
    forEachLevelSequence(results, [&](auto& seq) {
        const SeqInfo& info = *seq.getInfo();
        if ((info.resFlags & skipped) != 0)
            return true;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(seq)>, History>) {
            if (seq.funcParams.mainResultsSR.value_or(false))
                return true;
        }
        if (available(seq) != allTotals)
            return true;
        out = info;
        found = true;
        return false;
    });
    return found;
}

namespace {

// Steps 1 to 3 of both fillers: the totals of the container's first usable level logger.
bool computeTotals(Results& results, LoggerDoseTotalResults& totals, const bool* keepGoing) {
    std::optional<SeqInfo> source;
    if (!LoggerDoseTotalResults::findTotalsSource(results, source))
        return false;
    SeqInfo own = *source;
    const ComplexResultType& type = source->resultType;
    const bool averaged = type.isSimpleType(LoggerDoseResults::avgSourceType) || type.isSimpleType(174);
    own.resultType = ComplexResultType(
        averaged ? LoggerDoseResults::avgResultsType : LoggerDoseResults::levelResultsType, 0, 0);
    totals = LoggerDoseTotalResults(own);
    totals.setSourceInfo(*source);
    totals.calcTotalsInResults(results, keepGoing);
    return totals.totalsMask != 0;
}

}  // namespace

bool LoggerDoseTotalResults::fillDoseMeterResults(Results& results, DoseMeterResults& out,
                                                  const bool* keepGoing) {
    out.clearMasks();
    LoggerDoseTotalResults t;
    if (!computeTotals(results, t, keepGoing))
        return false;
    out.seqInfo = t.seqInfo;
    out.measureTime = t.measuredDuration;
    Db100 v;
    const auto level = [&](std::uint32_t kind, Db100& field, std::uint32_t bit) {
        if (t.getTotal(kind, v)) {
            field = v;
            out.doseMeterResultsMask |= bit;
        }
    };
    const auto percent = [&](std::uint32_t kind, Percx& field, std::uint32_t bit) {
        if (t.getTotal(kind, v)) {
            field = Percx(v.toDouble());
            out.doseMeterResultsMask |= bit;
        }
    };
    const auto exposure = [&](std::uint32_t kind, Pa2h100& field, std::uint32_t bit) {
        if (t.getTotal(kind, v)) {
            field = Pa2h100::fromRaw(v.db100);
            out.doseMeterResultsMask |= bit;
        }
    };
    level(totalLeq, out.leq, DoseMeterResults::leqBit);
    level(totalLav, out.lav, DoseMeterResults::lavBit);
    const SeqInfo& src = t.getSourceInfo();
    if (src.settingsInfo != nullptr && src.profileInfo != nullptr)
        out.calcDerivedResults(src.settingsInfo->measureInfo, *src.profileInfo,
                               DoseMeterResults::definedBits);
    percent(totalDose, out.dose, DoseMeterResults::doseBit);
    percent(totalProjectedDose, out.dose_8h, DoseMeterResults::dose8hBit);
    percent(totalExposureDose, out.prdose, DoseMeterResults::prdoseBit);
    level(totalTwa, out.twa, DoseMeterResults::twaBit);
    level(totalSel, out.sel, DoseMeterResults::selBit);
    level(totalMeasuredLevel8h, out.psel, DoseMeterResults::pselBit);
    level(totalExposureLevel8h, out.lepd, DoseMeterResults::lepdBit);
    level(totalLex8h, out.lex8h, DoseMeterResults::lex8hBit);
    exposure(totalE, out.e, DoseMeterResults::eBit);
    exposure(totalE8h, out.e_8h, DoseMeterResults::e8hBit);
    return out.doseMeterResultsMask != 0;
}

bool LoggerDoseTotalResults::fillSLMResults(Results& results, SLMResults& out, const bool* keepGoing) {
    out.clearMasks();
    LoggerDoseTotalResults t;
    if (!computeTotals(results, t, keepGoing))
        return false;
    out.seqInfo = t.seqInfo;
    out.measureTime = t.measuredDuration;
    Db100 v;
    const auto level = [&](std::uint32_t kind, Db100& field, std::uint32_t bit) {
        if (t.getTotal(kind, v)) {
            field = v;
            out.slmResultsMask |= bit;
        }
    };
    level(totalLeq, out.leq, SLMResults::leqBit);
    const SeqInfo& src = t.getSourceInfo();
    if (src.settingsInfo != nullptr)
        out.calcDerivedResults(src.settingsInfo->measureInfo, SLMResults::definedBits);
    level(totalSel, out.sel, SLMResults::selBit);
    level(totalExposureLevel8h, out.lepd, SLMResults::lepdBit);
    return out.slmResultsMask != 0;
}
