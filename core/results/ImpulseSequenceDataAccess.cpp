#include "core/results/ImpulseSequenceDataAccess.hpp"

#include <cstring>

bool ImpulseSequenceDataAccess::read(void* buffer, unsigned, bool) {
    // In the byte order the record converter loads it.
    const auto index = static_cast<std::uint32_t>(position);
    std::memcpy(buffer, &index, sizeof index);
    ++position;
    return true;
}
