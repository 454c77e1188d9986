#pragma once

#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/StatInfo.hpp"

// Statistical levels of one record: one level per entry of `statInfo`.
class StatResults : public ResultBaseEx<SeqInfo> {
public:
    static constexpr unsigned int classVersion = 0;

    StatResults() = default;
    explicit StatResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    StatResults(const StatResults&) = default;
    StatResults(StatResults&&) = default;
    StatResults& operator=(const StatResults&) = default;
    StatResults& operator=(StatResults&&) = default;
    ~StatResults() override = default;

    StatInfo statInfo;
    std::vector<Db100> stats;
};
