#include "core/results/LoggerDoseResults.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/PathText.hpp"
#include "core/engine/SeqDataParams.hpp"
#include "core/results/LevelSequenceWalk.hpp"
#include "core/results/LoggerDoseOptions.hpp"
#include "core/results/Results.hpp"
#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::uint32_t kindOrder[] = {1, 2, 8, 16, 32, 64, 128, 256};
constexpr std::uint32_t historyOrder[] = {1, 32, 64, 256};

// resFlags bits a history carries and those its match compares.
constexpr std::uint32_t historyFlags = SeqInfo::viewFlag04 | SeqInfo::namingFlag100;
constexpr std::uint32_t matchedFlags = SeqInfo::sourcePairMask | SeqInfo::loggerPairMask;

double seconds(DateTimeSpan t) {
    return static_cast<double>(t.span) / 1000.0;
}

void setValue(LoggerDoseResults::SeqResultFuncBase& f, double x) {
    f.hasValue = std::isfinite(x);
    f.value = f.hasValue ? Db100(x) : Db100();
}

bool isDoseKind(std::uint32_t kind) {
    return kind == 1 || kind == 2 || kind == 64 || kind == 128;
}

void removeFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

// ---- parameters ------------------------------------------------------------------------------

LoggerDoseResults::DoseParams LoggerDoseResults::unitParams(const SeqInfo& source) {
    DoseParams p;
    if (source.profileInfo != nullptr) {
        if (source.settingsInfo != nullptr) {
            const DoseMeterInfo& dose = source.settingsInfo->measureInfo.doseMeterInfo;
            dose.getDoseLevels(source.profileInfo->profileNo, p.criterion, p.threshold, p.exchangeRate);
            p.exposureTime = dose.doseExposureTime;
        }
    }
    return p;
}

LoggerDoseResults::DoseParams LoggerDoseResults::selectedParams(const SeqInfo& source,
                                                                const LoggerDoseOptions& options) {
    if (options.paramsFromUnit)
        return unitParams(source);
    DoseParams p;
    p.threshold = options.thresholdLevel;
    p.criterion = options.criterionLevel;
    p.exchangeRate = options.exchangeRate;
    p.exposureTime = options.exposureTime;
    return p;
}

double LoggerDoseResults::exchangeFactor(int exchangeRate) {
    if (exchangeRate <= 0)
        return 0.0;
    if (exchangeRate == 3)
        return 10.0;
    return exchangeRate / std::log10(2.0);
}

// ---- functors --------------------------------------------------------------------------------

void LoggerDoseResults::LoggerSeqResultFuncBase::onBreak(const DateTimeSpan& length,
                                                         const DateTimeSpan& lastTick,
                                                         unsigned char periodFlags) {
    if ((periodFlags & 1) == 0 || length.span <= 0)
        return;
    const DateTimeSpan first = lastTick - length + DateTimeSpan(1);
    if (lastTick < rangeBegin || first > rangeEnd)
        return;
    const DateTimeSpan from = std::max(rangeBegin, first);
    const DateTimeSpan to = std::min(rangeEnd, lastTick);
    pauseTime += to - from + DateTimeSpan(1);
    pauseAdded();
}

void LoggerDoseResults::SeqResultFuncDose::reset() {
    SeqResultFuncBase::reset();
    doseSum = 0.0;
}

void LoggerDoseResults::SeqResultFuncDose::setExchangeRate(int q) {
    exchangeRate = q;
    k = exchangeFactor(q);
}

void LoggerDoseResults::SeqResultFuncDose::update() {
    if (k <= 0.0) {
        hasValue = false;
        return;
    }
    const double dose = doseSum * 100.0 / referenceSeconds;
    if (!projected) {
        setValue(*this, dose);
        return;
    }
    const double t = spanSeconds();
    if (t <= 0.0) {
        hasValue = false;
        return;
    }
    setValue(*this, dose * referenceSeconds / t);
}

bool LoggerDoseResults::SeqResultFuncDose::operator()(const Db100& level, const DateTimeSpan&,
                                                      unsigned char) {
    runTime += recordStep;
    ++count;
    const double l = level.toDouble();
    if (k > 0.0 && l >= threshold) {
        doseSum += std::pow(10.0, (l - criterion) / k) * seconds(recordStep);
        ++aboveCount;
    }
    update();
    if (!singleValue && history != nullptr && writeOk)
        writeOk = history->write(hasValue ? value : Db100(), false);
    return true;
}

void LoggerDoseResults::SeqResultFuncLav::setExchangeRate(int q) {
    exchangeRate = q;
    k = exchangeFactor(q);
}

bool LoggerDoseResults::SeqResultFuncLav::operator()(const Db100& level, const DateTimeSpan&, unsigned char) {
    runTime += recordStep;
    ++count;
    const double l = level.toDouble();
    if (k > 0.0 && l >= threshold) {
        energySum += std::pow(10.0, l / k) * static_cast<double>(recordStep.span);
        ++aboveCount;
    }
    if (k > 0.0 && aboveCount > 0 && runTime.span > 0)
        setValue(*this, k * std::log10(energySum / static_cast<double>(runTime.span)));
    else
        hasValue = false;
    return true;
}

void LoggerDoseResults::SeqResultFuncSel::update() {
    const double t = spanSeconds();
    if (runTime.span > 0 && t > 0.0 && energySum > 0.0)
        setValue(*this,
                 10.0 * std::log10(energySum / static_cast<double>(runTime.span)) + 10.0 * std::log10(t));
    else
        hasValue = false;
}

bool LoggerDoseResults::SeqResultFuncSel::operator()(const Db100& level, const DateTimeSpan&, unsigned char) {
    runTime += recordStep;
    ++count;
    energySum += std::pow(10.0, level.toDouble() / 10.0) * static_cast<double>(recordStep.span);
    ++aboveCount;
    update();
    return true;
}

void LoggerDoseResults::SeqResultFuncTwa::setExchangeRate(int q) {
    exchangeRate = q;
    k = exchangeFactor(q);
}

void LoggerDoseResults::SeqResultFuncTwa::update() {
    const double t = spanSeconds();
    if (k > 0.0 && t > 0.0 && energySum > 0.0)
        setValue(*this, k * std::log10(energySum / t) + k * std::log10(t) - k * std::log10(referenceSeconds));
    else
        hasValue = false;
}

bool LoggerDoseResults::SeqResultFuncTwa::operator()(const Db100& level, const DateTimeSpan&, unsigned char) {
    runTime += recordStep;
    ++count;
    const double l = level.toDouble();
    if (k > 0.0 && l >= threshold) {
        energySum += std::pow(10.0, l / k) * seconds(recordStep);
        ++aboveCount;
    }
    update();
    // Before the first level at or above the threshold a running TWA has no value: 0 stands for it.
    if (!singleValue && history != nullptr && writeOk)
        writeOk = history->write(hasValue ? value : Db100(), false);
    return true;
}

// ---- the calculator --------------------------------------------------------------------------

LoggerDoseResults::LoggerDoseResults() = default;

LoggerDoseResults::LoggerDoseResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}

LoggerDoseResults::~LoggerDoseResults() = default;

int LoggerDoseResults::kindIndex(std::uint32_t kind) {
    for (int i = 0; i < kindCount; ++i) {
        if (kind == (1u << i))
            return i;
    }
    return -1;
}

std::uint32_t LoggerDoseResults::valueAvailability(const Source& source, bool levelSource) {
    const SeqCommon* axis = source.getSeqCommon();
    if (axis == nullptr || axis->getRecsCount() <= 0)
        return 0;
    const ComplexResultType& type = source.getInfo()->resultType;
    if (levelSource && type.isSimpleType(levelSourceType))
        return levelValueKinds;
    if (!levelSource && type.isSimpleType(avgSourceType))
        return avgValueKinds;
    return 0;
}

std::uint32_t LoggerDoseResults::historyAvailability(const Source& source, bool levelSource) {
    switch (valueAvailability(source, levelSource)) {
        case levelValueKinds:
            return levelHistoryKinds;
        case avgValueKinds:
            return avgHistoryKinds;
        default:
            return 0;
    }
}

ComplexResultType::SimpleType LoggerDoseResults::historyType(std::uint32_t kind) {
    switch (kind) {
        case doseKind:
            return doseHistoryType;
        case twaKind:
            return twaHistoryType;
        case avgDoseKind:
            return avgDoseHistoryType;
        case avgTwaKind:
            return avgTwaHistoryType;
        default:
            return 0;
    }
}

void LoggerDoseResults::readSpans(Source& source, const TimeRange& range, LoggerSeqResultFuncBase& func) {
    SeqCommon* axis = source.getSeqCommon();
    if (axis == nullptr || source.getDataAccess() == nullptr)
        return;
    SeqDataParamsEx<Source> params(source);
    range.forEachSpan([&](DateTimeSpan begin, DateTimeSpan end) {
        std::int64_t first = -1;
        std::int64_t last = -1;
        axis->getRecordRange(begin, end, first, last);
        if (first < 0 || last < 0 || last < first)
            return;
        func.setRange(begin, end);
        source.readRecordRange(first, last - first + 1, &func, axis, &params);
    });
}

bool LoggerDoseResults::calc(Source& source, const TimeRange& range, std::uint32_t kinds, bool levelSource) {
    if ((kinds & valueAvailability(source, levelSource)) == 0)
        return false;
    sourceInfo = *source.getInfo();
    computedKinds = 0;
    TimeRange spans = range;
    if (spans.empty()) {
        std::vector<DateTimeSpan> whole;
        source.getSeqCommon()->getTimeRange(whole);
        spans.assign(whole.begin(), whole.end());
    }
    for (const std::uint32_t kind : kindOrder) {
        if ((kinds & kind) != 0)
            calcValue(source, spans, kind);
    }
    return computedKinds != 0;
}

bool LoggerDoseResults::calcValue(Source& source, const TimeRange& range, std::uint32_t kind) {
    const int index = kindIndex(kind);
    const SeqCommon* axis = source.getSeqCommon();
    if (index < 0 || axis == nullptr || axis->getRecsCount() <= 0)
        return false;
    const SeqInfo& info = *source.getInfo();
    const DoseParams unit = unitParams(info);
    const DoseParams selected = selectedParams(info, *loggerDoseOptions());

    std::unique_ptr<LoggerSeqResultFuncBase> func;
    switch (kind) {
        case doseKind:
        case projectedDoseKind: {
            auto f = std::make_unique<SeqResultFuncDose>(nullptr, kind == projectedDoseKind, true);
            f->setThreshold(selected.threshold);
            f->setCriterion(selected.criterion);
            f->setExchangeRate(selected.exchangeRate);
            func = std::move(f);
            break;
        }
        case lavKind:
        case twaKind: {
            if (kind == lavKind) {
                auto f = std::make_unique<SeqResultFuncLav>();
                f->setThreshold(selected.threshold);
                f->setExchangeRate(selected.exchangeRate);
                func = std::move(f);
            } else {
                auto f = std::make_unique<SeqResultFuncTwa>(nullptr, true);
                f->setThreshold(selected.threshold);
                f->setExchangeRate(selected.exchangeRate);
                func = std::move(f);
            }
            break;
        }
        case selKind:
            func = std::make_unique<SeqResultFuncSel>();
            break;
        case avgDoseKind:
        case avgProjectedDoseKind: {
            auto f = std::make_unique<SeqResultFuncDose>(nullptr, kind == avgProjectedDoseKind, true);
            f->setThreshold(0.0);
            f->setCriterion(unit.criterion);
            f->setExchangeRate(unit.exchangeRate);
            func = std::move(f);
            break;
        }
        case avgTwaKind: {
            auto f = std::make_unique<SeqResultFuncTwa>(nullptr, true);
            f->setThreshold(0.0);
            f->setExchangeRate(unit.exchangeRate);
            func = std::move(f);
            break;
        }
        default:
            return false;
    }

    readSpans(source, range, *func);
    // A dose over nothing read is 0 %, a real value; every other kind needs what it divides by.
    if (!func->hasValue && func->count == 0 && (kind == doseKind || kind == avgDoseKind) &&
        exchangeFactor(kind == doseKind ? selected.exchangeRate : unit.exchangeRate) > 0.0) {
        func->hasValue = true;
        func->value = Db100();
    }
    if (!func->hasValue)
        return false;
    values[static_cast<std::size_t>(index)] = func->value;
    computedKinds |= kind;
    return true;
}

bool LoggerDoseResults::getValue(std::uint32_t kind, Db100& out) const {
    const int index = kindIndex(kind);
    if (index < 0 || (computedKinds & kind) == 0)
        return false;
    const Db100 v = values[static_cast<std::size_t>(index)];
    out = isDoseKind(kind) ? std::min(v, Db100(doseCap)) : v;
    return true;
}

// ---- histories -------------------------------------------------------------------------------

SeqInfo LoggerDoseResults::historyInfo(const SeqInfo& source, std::uint32_t kind,
                                       const ProfileResults* dest) {
    SeqInfo key = source;
    key.resultType = ComplexResultType(historyType(kind), 0, 0);
    if (key.seqType >= SeqInfo::itemLevel && key.seqType <= SeqInfo::channelLevel)
        key.seqType += SeqInfo::calcItemLevel;
    key.resFlags |= historyFlags;
    bool sibling = false;
    if (dest != nullptr) {
        for (const History& seq : dest->calcLoggerSequences) {
            const SeqInfo& s = *seq.getInfo();
            if (s.resultType == key.resultType &&
                (s.resFlags & matchedFlags) == (key.resFlags & matchedFlags) && s.srcID == key.srcID) {
                sibling = true;
                break;
            }
        }
    }
    if (!sibling)
        key.resSubType = -1;
    return key;
}

bool LoggerDoseResults::isHistoryOf(History& seq, const SeqInfo& key, const SeqInfo& source) {
    const SeqInfo& s = *seq.getInfo();
    return s.resultType == key.resultType && s.simpleResult == key.simpleResult &&
           (s.resFlags & matchedFlags) == (key.resFlags & matchedFlags) && s.chan == key.chan &&
           s.prof == key.prof && s.srcID == key.srcID && seq.funcParams.loggerDoseCalcSourceSeqInfo &&
           *seq.funcParams.loggerDoseCalcSourceSeqInfo == source;
}

bool LoggerDoseResults::calcHistories(Source& source, std::uint32_t kinds, bool levelSource,
                                      ProfileResults& dest, bool placeholder) {
    if ((kinds & historyAvailability(source, levelSource)) == 0)
        return false;
    sourceInfo = *source.getInfo();
    computedKinds = 0;
    for (const std::uint32_t kind : historyOrder) {
        if ((kinds & kind) != 0)
            calcHistory(source, kind, dest, placeholder);
    }
    return computedKinds != 0;
}

bool LoggerDoseResults::calcHistory(Source& source, std::uint32_t kind, ProfileResults& dest,
                                    bool placeholder) {
    const SeqCommon* sourceAxis = source.getSeqCommon();
    if (historyType(kind) == 0 || sourceAxis == nullptr)
        return false;
    const SeqInfo& info = *source.getInfo();
    const DoseParams unit = unitParams(info);
    const DoseParams selected = selectedParams(info, *loggerDoseOptions());
    const int rate = (kind == doseKind || kind == twaKind) ? selected.exchangeRate : unit.exchangeRate;
    if (exchangeFactor(rate) <= 0.0)
        return false;

    std::filesystem::path path;
    try {
        path = vm::platform::uniqueTempPath("seq", ".tmp");
    } catch (const std::exception&) {
        return false;
    }
    SeqBinFile file;
    if (!file.open(PathToText(path), false)) {
        removeFile(path);
        return false;
    }

    std::unique_ptr<LoggerSeqResultFuncBase> func;
    switch (kind) {
        case doseKind:
        case avgDoseKind: {
            const DoseParams& p = kind == doseKind ? selected : unit;
            auto f = std::make_unique<SeqResultFuncDose>(&file, false, false);
            f->setThreshold(p.threshold);
            f->setCriterion(p.criterion);
            f->setExchangeRate(p.exchangeRate);
            func = std::move(f);
            break;
        }
        default: {
            auto f = std::make_unique<SeqResultFuncTwa>(&file, false);
            f->setThreshold(kind == twaKind ? selected.threshold : 0.0);
            f->setExchangeRate(rate);
            func = std::move(f);
            break;
        }
    }
    if (!placeholder) {
        std::vector<DateTimeSpan> whole;
        sourceAxis->getTimeRange(whole);
        TimeRange range;
        range.assign(whole.begin(), whole.end());
        readSpans(source, range, *func);
    }
    const std::int64_t written = file.position() / 4;
    const bool closed = file.close();
    func.reset();

    // One value per source record, or the history would not line up with the axis it gets.
    const std::int64_t expected = placeholder ? 0 : sourceAxis->getRecsCount();
    if (!closed || written != expected) {
        logDiagnostic(L"Logger dose history not stored: " + std::to_wstring(written) + L" of " +
                      std::to_wstring(expected) + L" records written");
        removeFile(path);
        return false;
    }

    const SeqInfo key = historyInfo(info, kind, &dest);
    History* existing = nullptr;
    for (History& seq : dest.calcLoggerSequences) {
        if (isHistoryOf(seq, key, info)) {
            existing = &seq;
            break;
        }
    }
    auto axis = std::make_shared<SeqCommon>();
    if (!placeholder)
        SeqCommon::packedCopy(*sourceAxis, 4, *axis);

    const std::wstring text = PathToText(path);
    if (existing == nullptr) {
        FuncParams params;
        params.loggerDoseCalcSourceSeqInfo = info;
        dest.calcLoggerSequences.emplace_back(axis, key, std::make_shared<SeqBinFile_LoggerSeqConvFunc>(0),
                                              std::make_shared<SequenceDataAccess>(4), params);
        if (!dest.calcLoggerSequences.back().openSeqFile(text, 4, true)) {
            dest.calcLoggerSequences.pop_back();
            removeFile(path);
            return false;
        }
    } else {
        // File and axis change together under the history's lock, so that a reader never walks the
        // new file on the old axis; when the file cannot be opened the history stays as it was.
        if (!existing->replaceData(text, 4, true, *axis)) {
            removeFile(path);
            return false;
        }
    }
    computedKinds |= kind;
    return true;
}

// ---- container operations --------------------------------------------------------------------

LoggerDoseResults::Source* LoggerDoseResults::findSource(Results& results) {
    Source* found = nullptr;
    forEachLevelSequence(results, [&](Source& seq) {
        if (static_cast<const SeqInfo&>(*seq.getInfo()) == sourceInfo) {
            found = &seq;
            return false;
        }
        return true;
    });
    return found;
}

void LoggerDoseResults::calcInResults(Results& results, const TimeRange& range, std::uint32_t kinds) {
    computedKinds = 0;
    if (Source* source = findSource(results))
        calc(*source, range, kinds, isLevelSource());
}

void LoggerDoseResults::calcHistoriesInResults(Results& results, std::uint32_t kinds) {
    computedKinds = 0;
    ProfileResults* dest = vm::level_walk::findProfile(results, sourceInfo.chan, sourceInfo.prof);
    if (dest == nullptr)
        return;
    if (Source* source = findSource(results))
        calcHistories(*source, kinds, isLevelSource(), *dest, false);
}

LoggerDoseResults::History* LoggerDoseResults::findHistory(Results& results, std::uint32_t kind) {
    if (historyType(kind) == 0)
        return nullptr;
    SeqInfo key = sourceInfo;
    key.resultType = ComplexResultType(historyType(kind), 0, 0);
    key.resFlags |= historyFlags;
    History* found = nullptr;
    forEachLevelSequence(results, [&](auto& seq) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(seq)>, History>) {
            if (isHistoryOf(seq, key, sourceInfo))
                found = &seq;  // the last match wins
        }
        return true;
    });
    return found;
}

void LoggerDoseResults::invalidateHistories(Results& results, const std::set<SeqInfo>* sources) {
    forEachLevelSequence(results, [&](auto& seq) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(seq)>, History>) {
            const auto& from = seq.funcParams.loggerDoseCalcSourceSeqInfo;
            SeqCommon* axis = seq.getSeqCommon();
            if (from && axis != nullptr && axis->getRecsCount() > 0 &&
                (sources == nullptr || sources->count(*from) != 0)) {
                seq.replaceTimeAxis(SeqCommon());
            }
        }
        return true;
    });
}
