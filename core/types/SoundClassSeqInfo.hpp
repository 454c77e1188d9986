#pragma once

#include <cstdint>

#include "core/types/SeqInfo.hpp"

// Descriptor of a sequence of sound classes: a channel-level calculated sequence whose `mask` says
// which fields of the class information its records hold.
class SoundClassSeqInfo : public SeqInfo {
public:
    static constexpr unsigned int classVersion = 0;
    static constexpr std::int32_t soundClassType = 282;

    SoundClassSeqInfo() = default;
    SoundClassSeqInfo(const SettingsInfo* settingsInfo, std::uint32_t mask);
    SoundClassSeqInfo(const SoundClassSeqInfo&) = default;
    SoundClassSeqInfo& operator=(const SoundClassSeqInfo&) = default;
    ~SoundClassSeqInfo() override = default;

    // Sequences of the two descriptors can be combined: the descriptor part always allows it, the
    // records must hold the same fields.
    virtual bool isCompatible(const SoundClassSeqInfo& other, bool flag) const;

    std::uint32_t mask = 0;
};
