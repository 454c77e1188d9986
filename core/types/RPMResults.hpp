#pragma once

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Rotational speed figures of one record.
class RPMResults : public ResultBaseEx<SeqInfo> {
public:
    static constexpr unsigned tempBit = 0x1;
    static constexpr unsigned maxBit = 0x2;
    static constexpr unsigned minBit = 0x4;
    static constexpr unsigned avgBit = 0x8;

    RPMResults() = default;
    explicit RPMResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    RPMResults(const RPMResults&) = default;
    RPMResults& operator=(const RPMResults&) = default;
    ~RPMResults() override = default;

    double rpm_temp = 0.0;
    double rpm_max = 0.0;
    double rpm_min = 0.0;
    double rpm_avg = 0.0;
};
