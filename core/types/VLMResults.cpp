#include "core/types/VLMResults.hpp"

#include <array>
#include <cmath>

#include "core/types/MeterFields.hpp"
#include "core/types/MeterMath.hpp"

namespace {

// One row per value: its bit, its result kind and, for a level, its member.
constexpr std::array<vm::meters::MeterField<VLMResults>, 11> fields = {{
    {VLMResults::peakBit, 1, &VLMResults::peak},
    {VLMResults::p_pBit, 42, &VLMResults::p_p},
    {VLMResults::maxBit, 2, &VLMResults::max},
    {VLMResults::vdvBit, 43, &VLMResults::vdv},
    {VLMResults::rmsBit, 4, &VLMResults::rms},
    {VLMResults::vecBit, 39, &VLMResults::vec},
    {VLMResults::vecP2Bit, 243, &VLMResults::vecP2},
    {VLMResults::msdvBit, 73, &VLMResults::msdv},
    {VLMResults::mtvvBit, 122, &VLMResults::mtvv},
    {VLMResults::crfBit, 132, nullptr},
    {VLMResults::idleBit, 220, nullptr},
}};

}  // namespace

VLMResults::VLMResults(std::int32_t channel, std::int32_t profile, const SettingsInfo* settings) {
    seqInfo.chan = channel;
    seqInfo.prof = profile;
    if (settings != nullptr) {
        seqInfo.attachSettings(settings, false);
    }
}

ComplexResultType VLMResults::getResultType(std::uint32_t bit) {
    return vm::meters::resultTypeOf<VLMResults>(fields, bit);
}

std::uint32_t VLMResults::getResultBit(std::int32_t simpleType) {
    return vm::meters::resultBitOf<VLMResults>(fields, simpleType);
}

bool VLMResults::getLevel(std::uint32_t bit, Db100& out) const {
    return vm::meters::getLevel<VLMResults>(fields, *this, vlmResultsMask, bit, out);
}

bool VLMResults::getDouble(std::uint32_t bit, double& out) const {
    if ((vlmResultsMask & bit) == 0 || bit != crfBit) {
        return false;
    }
    out = crf;
    return true;
}

bool VLMResults::getSpan(std::uint32_t bit, DateTimeSpan& out) const {
    if ((vlmResultsMask & bit) == 0 || bit != idleBit) {
        return false;
    }
    out = idle;
    return true;
}

void VLMResults::getValues(std::vector<double>& values, bool withExtra) const {
    values.clear();
    for (std::uint32_t bit : {peakBit, p_pBit, maxBit, rmsBit, vdvBit, vecBit, vecP2Bit, msdvBit, mtvvBit}) {
        Db100 level;
        if (getLevel(bit, level)) {
            values.push_back(level.toDouble());
        }
    }
    if (withExtra) {
        if ((vlmResultsMask & crfBit) != 0) {
            values.push_back(crf);
        }
        if ((vlmResultsMask & idleBit) != 0) {
            values.push_back(vm::meters::wholeSeconds(idle));
        }
    }
}

void VLMResults::calcDerivedResults(const ProfileInfo& profile) {
    using namespace vm::meters;
    const bool rmsPresent = (vlmResultsMask & rmsBit) != 0;
    if (profile.filter.filter == wfFilterCode && rmsPresent && !isUndefined(rmsBit)) {
        if (const auto logT = logSeconds(measureTime)) {
            markStored(vlmResultsMask, msdvBit, storeLevel(msdv, rms.toDouble() + *logT));
        }
    }
    if ((vlmResultsMask & peakBit) != 0 && rmsPresent) {
        const double p = std::pow(10.0, peak.toDouble() / 20.0);
        const double r = std::pow(10.0, rms.toDouble() / 20.0);
        // An RMS that underflows to zero, or a peak that overflows, gives no crest factor.
        if (r != 0.0 && std::isfinite(p / r)) {
            crf = p / r;
            vlmResultsMask |= crfBit;
            // A ratio of undetermined levels is itself undetermined: shown as such, not as a value.
            if (isUndefined(peakBit | rmsBit)) {
                undefinedMask |= crfBit;
            } else {
                undefinedMask &= ~crfBit;
            }
        }
    }
}

bool VLMResults::moveMaxToMtvv(const ProfileInfo& profile) {
    if (!profile.isMtvvProfile() || (vlmResultsMask & maxBit) == 0) {
        return false;
    }
    mtvv = max;
    vlmResultsMask = (vlmResultsMask & ~maxBit) | mtvvBit;
    if (isUndefined(maxBit)) {
        undefinedMask |= mtvvBit;
    }
    undefinedMask &= ~maxBit;
    return true;
}
