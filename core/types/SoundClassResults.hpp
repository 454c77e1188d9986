#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SoundClassInfo.hpp"

// One record of a sound-class sequence: the class found for it and a value the classification
// writer passes with it.
class SoundClassResults : public ResultBaseEx<SeqInfo> {
public:
    SoundClassResults() = default;
    explicit SoundClassResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    SoundClassResults(const ai_utils::sound_class_info& classInfo, std::int32_t value)
        : value(value), classInfo(classInfo) {}
    SoundClassResults(const SoundClassResults&) = default;
    SoundClassResults& operator=(const SoundClassResults&) = default;
    ~SoundClassResults() override = default;

    virtual bool hasSameInfo(const ResultBaseEx<SeqInfo>&) const { return false; }

    std::int32_t value = 0;
    ai_utils::sound_class_info classInfo;
};
