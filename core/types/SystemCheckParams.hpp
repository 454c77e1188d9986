#pragma once

#include <array>
#include <cstdint>

#include "core/base/DateTime.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// One system check of the instrument (a check of the measuring chain against a known signal).
class SystemCheckParams : public ResultBaseEx<SeqInfo> {
public:
    // mask from 1.
    static constexpr unsigned int classVersion = 1;

    SystemCheckParams() = default;
    explicit SystemCheckParams(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    SystemCheckParams(const SystemCheckParams&) = default;
    SystemCheckParams& operator=(const SystemCheckParams&) = default;
    ~SystemCheckParams() override = default;

    std::uint32_t mask = 0;
    std::int32_t type = 0;
    DateTime dt;
    std::int32_t result = 0;
    Db100 factor;
    Db100 level;
    Db100 preBackground;
    Db100 postBackground;
    std::int32_t assigned = 0;
    // Travels with the record; not persisted.
    std::array<std::uint32_t, 2> reserved{};
};
