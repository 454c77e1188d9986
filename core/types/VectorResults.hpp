#pragma once

#include "core/base/FixedPoint.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// The vector level of a measurement: the weighted sum of the vibration axes (Db100, "vector").
class VectorResults : public ResultBaseEx<SeqInfo> {
public:
    static constexpr unsigned int classVersion = 0;

    VectorResults() = default;
    explicit VectorResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    VectorResults(const VectorResults&) = default;
    VectorResults& operator=(const VectorResults&) = default;
    ~VectorResults() override = default;

    Db100 vector;
};
