#pragma once

#include <cstdint>

// Settings of a speech transmission index measurement.
class STIPAInfo {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAInfo() = default;
    STIPAInfo(const STIPAInfo&) = default;
    STIPAInfo& operator=(const STIPAInfo&) = default;
    virtual ~STIPAInfo() = default;

    bool operator==(const STIPAInfo&) const = default;

    std::int32_t gender = 1;
    std::int32_t nofMeasurements = 0;
    std::int32_t nofBands = 0;
    std::int32_t nofMf = 0;  // modulation frequencies
    bool correction = false;
    std::int32_t source = 0;
};
