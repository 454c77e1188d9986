#pragma once

#include "core/base/FixedPoint.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// The two levels a MIRE probe reports for one channel: "lff" and "ldf".
class MIREResults : public ResultBaseEx<SeqInfo> {
public:
    static constexpr unsigned int classVersion = 0;

    MIREResults() = default;
    explicit MIREResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    MIREResults(const MIREResults&) = default;
    MIREResults& operator=(const MIREResults&) = default;
    ~MIREResults() override = default;

    Db100 lff;
    Db100 ldf;
};
