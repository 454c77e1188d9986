#include "core/results/ResultFieldMerger.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/results/MiniSequence.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

constexpr std::uint32_t oneValueFlag = 0x200;
constexpr std::int32_t timeSeqType = 6;

DateTimeSpan measTimeOf(const SeqInfo& info) {
    return info.settingsInfo != nullptr ? info.settingsInfo->measureInfo.measTime : DateTimeSpan();
}

}  // namespace

ResultFieldMerger::ResultFieldMerger(ResultsAdder& adder, std::list<CalcSequence<Db100, SeqInfo>>& target,
                                     std::list<CalcSequence<DateTimeSpan, SeqInfo>>* timeList,
                                     const SeqInfo& recordInfo, std::uint64_t fieldMask,
                                     const SeqInfo* sourceInfo, std::optional<SeqInfo> infoCopy,
                                     KindOfBit kindOf)
    : adder(adder),
      recordInfo(recordInfo),
      target(target),
      timeList(timeList),
      fieldMask(fieldMask),
      sourceInfo(sourceInfo),
      infoCopy(std::move(infoCopy)),
      kindOf(std::move(kindOf)) {}

bool ResultFieldMerger::wanted(std::uint32_t low, std::uint32_t high, bool undefined) const {
    const std::uint64_t flag = low | (static_cast<std::uint64_t>(high) << 32);
    return ok && !undefined && (fieldMask & flag) != 0;
}

SeqInfo ResultFieldMerger::fieldInfo(std::uint32_t low, std::uint32_t high) const {
    SeqInfo info = recordInfo;
    info.resultType = kindOf(low, high);
    info.simpleResult = false;
    info.resFlags |= oneValueFlag;
    return info;
}

void ResultFieldMerger::mergeLevel(std::int32_t hundredths, std::uint32_t low, std::uint32_t high) {
    MiniSequence<Db100, SeqInfo> seq(Db100::fromRaw(hundredths), fieldInfo(low, high),
                                     measTimeOf(recordInfo));
    CalcSequence<Db100, SeqInfo>* merged = nullptr;
    ok = adder.mergeSequence<Db100, SeqInfo>(seq, target, 1, sourceInfo, &merged, true);
    if (ok && merged != nullptr) {
        if (infoCopy)
            merged->sourceSeqInfo = *infoCopy;
        this->merged(low, high, merged);
    }
}

void ResultFieldMerger::level(Db100 value, std::uint32_t bit, bool undefined, std::uint32_t high) {
    if (wanted(bit, high, undefined))
        mergeLevel(value.db100, bit, high);
}

void ResultFieldMerger::ratio(double value, std::uint32_t bit, bool undefined, std::uint32_t high) {
    if (wanted(bit, high, undefined))
        mergeLevel(static_cast<std::int32_t>(std::floor(value * 100.0 + 0.5)), bit, high);
}

void ResultFieldMerger::integer(std::int32_t hundredths, std::uint32_t bit, bool undefined,
                                std::uint32_t high) {
    if (wanted(bit, high, undefined))
        mergeLevel(hundredths, bit, high);
}

void ResultFieldMerger::time(DateTimeSpan value, std::uint32_t bit, bool undefined, std::uint32_t high) {
    if (!wanted(bit, high, undefined))
        return;
    if (timeList == nullptr) {
        // Whole seconds, in hundredths.
        mergeLevel(static_cast<std::int32_t>((value.GetTotalMilliseconds() / 1000) * 100), bit, high);
        return;
    }
    SeqInfo info = fieldInfo(bit, high);
    info.seqType = timeSeqType;
    MiniSequence<DateTimeSpan, SeqInfo> seq(value, info, measTimeOf(recordInfo));
    CalcSequence<DateTimeSpan, SeqInfo>* merged = nullptr;
    ok = adder.mergeSequence<DateTimeSpan, SeqInfo>(seq, *timeList, 1, sourceInfo, &merged, true);
    if (ok && merged != nullptr && infoCopy)
        merged->sourceSeqInfo = *infoCopy;
}

void ResultFieldMerger::merged(std::uint32_t, std::uint32_t, CalcSequence<Db100, SeqInfo>*) {}

FuncParams::VectorParams vectorParamsOf(const VectorInfo& info) {
    FuncParams::VectorParams p;
    double* factors[] = {&p.dVectorFactor1, &p.dVectorFactor2, &p.dVectorFactor3,
                         &p.dVectorFactor4, &p.dVectorFactor5, &p.dVectorFactor6};
    bool* flags[] = {&p.bVectorFactor1, &p.bVectorFactor2, &p.bVectorFactor3,
                     &p.bVectorFactor4, &p.bVectorFactor5, &p.bVectorFactor6};
    for (std::size_t k = 0; k < 6; ++k) {
        *factors[k] = 1.0;
        *flags[k] = false;
    }
    const std::size_t n = std::min(info.vectorOn.size(), info.vectorCoefs.size());
    std::size_t j = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!info.vectorOn[i])
            continue;
        if (j < 6) {
            *factors[j] = info.vectorCoefs[i].toDouble();
            *flags[j] = true;
        }
        ++j;
    }
    return p;
}

FuncParams::AeqParams aeqParamsOf(const VectorInfo& info) {
    FuncParams::AeqParams p;
    p.vAeqChannels.assign(info.vectorOn.begin(), info.vectorOn.end());
    return p;
}

namespace {

constexpr std::uint32_t vectorValueBit = 0x8000000;
constexpr std::uint32_t aWeightedBit = 0x4;
constexpr std::uint32_t secondTripleFeature = 0x20;

// The vector setup of a vibration dose: the second triple's for kinds 149 and 151, the first triple's when
// the settings measure two triples, else the single one.
const VectorInfo* vectorInfoFor(const SeqInfo& info) {
    if (info.settingsInfo == nullptr)
        return nullptr;
    const MeasureInfo& m = info.settingsInfo->measureInfo;
    const std::int32_t kind = info.resultType.simple_type;
    if (kind == 149 || kind == 151)
        return &m.vec4_6Info;
    return (m.featuresMask & secondTripleFeature) != 0 ? &m.vec1_3Info : &m.vectorInfo;
}

}  // namespace

void VibDoseFieldMerger::merged(std::uint32_t low, std::uint32_t high, CalcSequence<Db100, SeqInfo>* target) {
    if (high != 0 || (low != vectorValueBit && low != aWeightedBit))
        return;
    const VectorInfo* vector = vectorInfoFor(recordInfo);
    if (vector == nullptr)
        return;
    FuncParams& params = target->funcParams;
    if (low == vectorValueBit && !params.pVectorParams)
        params.pVectorParams = std::make_shared<FuncParams::VectorParams>(vectorParamsOf(*vector));
    if (low == aWeightedBit && !params.pAeqParams)
        params.pAeqParams = std::make_shared<FuncParams::AeqParams>(aeqParamsOf(*vector));
}

// ---- The field orders --------------------------------------------------------------------------------

void mergeFields(const SLMResults& r, ResultFieldMerger& m) {
    const std::uint32_t mask = r.slmResultsMask;
    const auto lv = [&](Db100 v, std::uint32_t bit) {
        if ((mask & bit) != 0)
            m.level(v, bit, (r.undefinedMask & bit) != 0);
    };
    lv(r.peak, 0x1);
    lv(r.max, 0x2);
    lv(r.min, 0x4);
    lv(r.spl, 0x8);
    lv(r.leq, 0x10);
    lv(r.sel, 0x20);
    lv(r.lepd, 0x1000);
    lv(r.lden, 0x40);
    lv(r.ltm3, 0x80);
    lv(r.ltm5, 0x100);
    lv(r.lr15, 0x200);
    lv(r.lr60, 0x400);
    lv(r.lr1, 0x2000);
    lv(r.lr2, 0x4000);
    lv(r.lca, 0x800);
    if ((mask & 0x8000) != 0)
        m.time(r.selfVibOvl, 0x8000, (r.undefinedMask & 0x8000) != 0);
    lv(r.ex, 0x10000);
    lv(r.sd, 0x20000);
    lv(r.le1, 0x40000);
    lv(r.le2, 0x80000);
    if ((mask & 0x100000) != 0)
        m.ratio(r.df.toDouble(), 0x100000, (r.undefinedMask & 0x100000) != 0);
    if ((mask & 0x200000) != 0)
        m.time(r.peakTime, 0x200000, (r.undefinedMask & 0x200000) != 0);
    if ((mask & 0x400000) != 0)
        m.ratio(r.kurtosis, 0x400000, (r.undefinedMask & 0x400000) != 0);
}

void mergeFields(const VLMResults& r, ResultFieldMerger& m) {
    const std::uint32_t mask = r.vlmResultsMask;
    const auto lv = [&](Db100 v, std::uint32_t bit) {
        if ((mask & bit) != 0)
            m.level(v, bit, (r.undefinedMask & bit) != 0);
    };
    lv(r.peak, 0x1);
    lv(r.p_p, 0x2);
    lv(r.max, 0x4);
    lv(r.rms, 0x8);
    lv(r.vdv, 0x10);
    lv(r.vec, 0x20);
    lv(r.vecP2, 0x400);
    lv(r.msdv, 0x40);
    lv(r.mtvv, 0x80);
    if ((mask & 0x100) != 0)
        m.ratio(r.crf, 0x100, false);
    if ((mask & 0x200) != 0)
        m.time(r.idle, 0x200, (r.undefinedMask & 0x200) != 0);
}

void mergeFields(const DoseMeterResults& r, ResultFieldMerger& m) {
    const std::uint32_t mask = r.doseMeterResultsMask;
    const auto has = [&](std::uint32_t bit) { return (mask & bit) != 0; };
    const auto undef = [&](std::uint32_t bit) { return (r.undefinedMask & bit) != 0; };
    const auto lv = [&](Db100 v, std::uint32_t bit) {
        if (has(bit))
            m.level(v, bit, undef(bit));
    };
    const auto ra = [&](double v, std::uint32_t bit) {
        if (has(bit))
            m.ratio(v, bit, undef(bit));
    };
    const auto in = [&](std::int32_t v, std::uint32_t bit) {
        if (has(bit))
            m.integer(v, bit, undef(bit));
    };
    const auto tm = [&](DateTimeSpan v, std::uint32_t bit) {
        if (has(bit))
            m.time(v, bit, undef(bit));
    };
    lv(r.peak, 0x1);
    lv(r.max, 0x2);
    lv(r.min, 0x4);
    lv(r.spl, 0x8);
    lv(r.leq, 0x10);
    lv(r.lca, 0x200000);
    lv(r.ltm3, 0x20);
    lv(r.ltm5, 0x40);
    lv(r.lav, 0x80);
    lv(r.tlav, 0x100);
    lv(r.sel, 0x200);
    lv(r.sel8, 0x400);
    lv(r.psel, 0x800);
    lv(r.lepd, 0x1000);
    lv(r.lex8h, 0x8000000);
    lv(r.lex8hKurtosis, 0x10000000);
    ra(r.kurtosis, 0x20000000);
    ra(r.dose.toDouble(), 0x2000);
    ra(r.dose_8h.toDouble(), 0x4000);
    ra(r.prdose.toDouble(), 0x800000);
    in(r.e.pa2h100, 0x8000);
    in(r.e_8h.pa2h100, 0x10000);
    in(r.pctp.perc10, 0x20000);
    in(r.pctc, 0x40000);
    lv(r.twa, 0x80000);
    lv(r.prtwa, 0x400000);
    tm(r.ult, 0x100000);
    tm(r.idle, 0x1000000);
    lv(r.ex, 0x2000000);
    lv(r.sd, 0x4000000);
}

void mergeFields(const VibDoseResults& r, ResultFieldMerger& m) {
    // The walk order: each group's bits in the order the record lists its values.
    static constexpr std::pair<std::uint32_t, std::uint32_t> order[] = {
        {0x1, 0},        {0x2, 0},      {0x4, 0},       {0x8, 0},       {0x10, 0},      {0x10000000, 0},
        {0x20000000, 0}, {0x20, 0},     {0x40, 0},      {0x80, 0},      {0x100, 0},     {0x200, 0},
        {0x400, 0},      {0x800, 0},    {0x1000, 0},    {0x2000, 0},    {0x4000, 0},    {0x8000, 0},
        {0x10000, 0},    {0x20000, 0},  {0x40000, 0},   {0x80000, 0},   {0x100000, 0},  {0x200000, 0},
        {0x400000, 0},   {0x800000, 0}, {0x1000000, 0}, {0x2000000, 0}, {0x4000000, 0}, {0, 0x1},
        {0, 0x2},        {0, 0x4},      {0, 0x8},       {0, 0x10},      {0, 0x20},      {0, 0x40},
        {0, 0x80},       {0, 0x100},    {0, 0x200},     {0, 0x400},     {0, 0x800},     {0, 0x1000},
        {0x8000000, 0},
    };
    for (const auto& flags : order) {
        // Plain names: the lambda below captures them, which some compilers refuse for structured bindings.
        const std::uint32_t low = flags.first;
        const std::uint32_t high = flags.second;
        const std::uint64_t flag = low | (static_cast<std::uint64_t>(high) << 32);
        if ((r.vibDoseResultsMask & flag) == 0)
            continue;
        r.visitValue(
            [&](VibDoseResults::ConstValueRef value, std::uint32_t, std::uint32_t) {
                std::visit(
                    [&](auto* v) {
                        using V = std::remove_cvref_t<decltype(*v)>;
                        if constexpr (std::is_same_v<V, Db100>)
                            m.level(*v, low, false, high);
                        else if constexpr (std::is_same_v<V, std::int32_t>)
                            m.integer(*v, low, false, high);
                        else
                            m.time(*v, low, false, high);
                    },
                    value);
            },
            low, high == 0 ? -1 : static_cast<std::int32_t>(high));
    }
}
