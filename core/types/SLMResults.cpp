#include "core/types/SLMResults.hpp"

#include <array>

#include "core/types/MeterFields.hpp"
#include "core/types/MeterMath.hpp"

namespace {

// One row per value: its bit, its result kind and, for a level, its member.
constexpr std::array<vm::meters::MeterField<SLMResults>, 23> fields = {{
    {SLMResults::peakBit, 1, &SLMResults::peak},
    {SLMResults::maxBit, 2, &SLMResults::max},
    {SLMResults::minBit, 3, &SLMResults::min},
    {SLMResults::splBit, 5, &SLMResults::spl},
    {SLMResults::leqBit, 6, &SLMResults::leq},
    {SLMResults::selBit, 7, &SLMResults::sel},
    {SLMResults::ldenBit, 11, &SLMResults::lden},
    {SLMResults::ltm3Bit, 8, &SLMResults::ltm3},
    {SLMResults::ltm5Bit, 9, &SLMResults::ltm5},
    {SLMResults::lr15Bit, 130, &SLMResults::lr15},
    {SLMResults::lr60Bit, 131, &SLMResults::lr60},
    {SLMResults::lcaBit, 173, &SLMResults::lca},
    {SLMResults::lepdBit, 23, &SLMResults::lepd},
    {SLMResults::lr1Bit, 213, &SLMResults::lr1},
    {SLMResults::lr2Bit, 214, &SLMResults::lr2},
    {SLMResults::selfVibOvlBit, 221, nullptr},
    {SLMResults::exBit, 235, &SLMResults::ex},
    {SLMResults::sdBit, 232, &SLMResults::sd},
    {SLMResults::le1Bit, 247, &SLMResults::le1},
    {SLMResults::le2Bit, 248, &SLMResults::le2},
    {SLMResults::dfBit, 212, nullptr},
    {SLMResults::peakTimeBit, 276, nullptr},
    {SLMResults::kurtosisBit, 289, nullptr},
}};

}  // namespace

ComplexResultType SLMResults::getResultType(std::uint32_t bit) {
    return vm::meters::resultTypeOf<SLMResults>(fields, bit);
}

std::uint32_t SLMResults::getResultBit(std::int32_t simpleType) {
    return vm::meters::resultBitOf<SLMResults>(fields, simpleType);
}

bool SLMResults::getLevel(std::uint32_t bit, Db100& out) const {
    return vm::meters::getLevel<SLMResults>(fields, *this, slmResultsMask, bit, out);
}

bool SLMResults::getDouble(std::uint32_t bit, double& out) const {
    if ((slmResultsMask & bit) == 0) {
        return false;
    }
    switch (bit) {
        case dfBit:
            out = df.toDouble();
            return true;
        case kurtosisBit:
            out = kurtosis;
            return true;
        default:
            return false;
    }
}

bool SLMResults::getSpan(std::uint32_t bit, DateTimeSpan& out) const {
    if ((slmResultsMask & bit) == 0) {
        return false;
    }
    switch (bit) {
        case selfVibOvlBit:
            out = selfVibOvl;
            return true;
        case peakTimeBit:
            out = peakTime;
            return true;
        default:
            return false;
    }
}

void SLMResults::getValues(std::vector<double>& values, bool extended) const {
    values.clear();
    auto addLevels = [&](std::initializer_list<std::uint32_t> bits) {
        for (std::uint32_t bit : bits) {
            Db100 level;
            if (getLevel(bit, level)) {
                values.push_back(level.toDouble());
            }
        }
    };
    addLevels({peakBit, maxBit, minBit, splBit, leqBit, selBit, lepdBit, ldenBit, ltm3Bit, ltm5Bit, lr15Bit,
               lr60Bit, lr1Bit, lr2Bit, lcaBit});
    if (extended) {
        if ((slmResultsMask & selfVibOvlBit) != 0) {
            values.push_back(vm::meters::wholeSeconds(selfVibOvl));
        }
        if ((slmResultsMask & dfBit) != 0) {
            values.push_back(df.toDouble());
        }
        if ((slmResultsMask & peakTimeBit) != 0) {
            values.push_back(static_cast<double>(peakTime.GetTotalMilliseconds()));
        }
        if ((slmResultsMask & kurtosisBit) != 0) {
            values.push_back(kurtosis);
        }
    }
    addLevels({exBit, sdBit, le1Bit, le2Bit});
}

void SLMResults::calcDerivedResults(const DoseMeterInfo& doseInfo, std::uint32_t requested) {
    using namespace vm::meters;
    // Derived values come only from a Leq the instrument determined.
    if ((slmResultsMask & leqBit) == 0 || isUndefined(leqBit)) {
        return;
    }
    const double leqDb = leq.toDouble();
    if ((slmResultsMask & selBit) == 0 && (requested & selBit) != 0) {
        if (const auto logT = logSeconds(measureTime)) {
            markStored(slmResultsMask, selBit, storeLevel(sel, leqDb + *logT));
        }
    }
    if ((slmResultsMask & lepdBit) == 0 && (requested & lepdBit) != 0) {
        if (const auto logTe = logSeconds(doseInfo.doseExposureTime)) {
            markStored(slmResultsMask, lepdBit, storeLevel(lepd, leqDb + *logTe - 44.59));
        }
    }
}
