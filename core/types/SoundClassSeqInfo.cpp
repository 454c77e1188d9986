#include "core/types/SoundClassSeqInfo.hpp"

SoundClassSeqInfo::SoundClassSeqInfo(const SettingsInfo* settingsInfo, std::uint32_t mask_)
    : SeqInfo(calcChannelLevel, ComplexResultType(soundClassType, 0, 0), settingsInfo, nullptr, nullptr,
              false),
      mask(mask_) {}

bool SoundClassSeqInfo::isCompatible(const SoundClassSeqInfo& other, bool) const {
    return mask == other.mask;
}
