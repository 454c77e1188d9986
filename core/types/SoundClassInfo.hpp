#pragma once

#include <cstdint>

namespace ai_utils {

// One class found by the sound classifier for a stretch of sound. The three fields are what a
// sound-class record stores, in this order.
struct sound_class_info {
    std::int32_t class_index = 0;
    std::int32_t confidence = 1;  // 1 low, 2 medium, 3 high, 4 very low, 5 very high
    float score = 0.0f;

    friend bool operator==(const sound_class_info&, const sound_class_info&) = default;
};

}  // namespace ai_utils
