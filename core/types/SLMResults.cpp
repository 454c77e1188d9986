#include "core/types/SLMResults.hpp"

#include <array>

#include "core/types/MeterMath.hpp"

namespace {

struct BitKind {
    std::uint32_t bit;
    std::int32_t simpleType;
};

constexpr std::array<BitKind, 23> bitKinds = {{
    {SLMResults::peakBit, 1},         {SLMResults::maxBit, 2},        {SLMResults::minBit, 3},
    {SLMResults::splBit, 5},          {SLMResults::leqBit, 6},        {SLMResults::selBit, 7},
    {SLMResults::ldenBit, 11},        {SLMResults::ltm3Bit, 8},       {SLMResults::ltm5Bit, 9},
    {SLMResults::lr15Bit, 130},       {SLMResults::lr60Bit, 131},     {SLMResults::lcaBit, 173},
    {SLMResults::lepdBit, 23},        {SLMResults::lr1Bit, 213},      {SLMResults::lr2Bit, 214},
    {SLMResults::selfVibOvlBit, 221}, {SLMResults::exBit, 235},       {SLMResults::sdBit, 232},
    {SLMResults::le1Bit, 247},        {SLMResults::le2Bit, 248},      {SLMResults::dfBit, 212},
    {SLMResults::peakTimeBit, 276},   {SLMResults::kurtosisBit, 289},
}};

// The level member of a bit, or null for a bit that names no level.
Db100 SLMResults::*levelMember(std::uint32_t bit) {
    switch (bit) {
        case SLMResults::peakBit:
            return &SLMResults::peak;
        case SLMResults::maxBit:
            return &SLMResults::max;
        case SLMResults::minBit:
            return &SLMResults::min;
        case SLMResults::splBit:
            return &SLMResults::spl;
        case SLMResults::leqBit:
            return &SLMResults::leq;
        case SLMResults::selBit:
            return &SLMResults::sel;
        case SLMResults::ldenBit:
            return &SLMResults::lden;
        case SLMResults::ltm3Bit:
            return &SLMResults::ltm3;
        case SLMResults::ltm5Bit:
            return &SLMResults::ltm5;
        case SLMResults::lr15Bit:
            return &SLMResults::lr15;
        case SLMResults::lr60Bit:
            return &SLMResults::lr60;
        case SLMResults::lcaBit:
            return &SLMResults::lca;
        case SLMResults::lepdBit:
            return &SLMResults::lepd;
        case SLMResults::lr1Bit:
            return &SLMResults::lr1;
        case SLMResults::lr2Bit:
            return &SLMResults::lr2;
        case SLMResults::exBit:
            return &SLMResults::ex;
        case SLMResults::sdBit:
            return &SLMResults::sd;
        case SLMResults::le1Bit:
            return &SLMResults::le1;
        case SLMResults::le2Bit:
            return &SLMResults::le2;
        default:
            return nullptr;
    }
}

}  // namespace

ComplexResultType SLMResults::getResultType(std::uint32_t bit) {
    for (const BitKind& k : bitKinds) {
        if (k.bit == bit) {
            return ComplexResultType(k.simpleType);
        }
    }
    return ComplexResultType();
}

std::uint32_t SLMResults::getResultBit(std::int32_t simpleType) {
    for (const BitKind& k : bitKinds) {
        if (k.simpleType == simpleType) {
            return k.bit;
        }
    }
    return 0;
}

bool SLMResults::getLevel(std::uint32_t bit, Db100& out) const {
    if ((slmResultsMask & bit) == 0) {
        return false;
    }
    const auto level = levelMember(bit);
    if (level == nullptr) {
        return false;
    }
    out = this->*level;
    return true;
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
