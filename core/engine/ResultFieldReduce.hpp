#pragma once

// Shared steps of the block functions of results with a mask: which record values enter a reduction
// and how a member's result goes back into a field. Used by the block function sources only.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/engine/SimpleBlockFunc.hpp"

namespace vm::engine {

// A level the record determined: none when the record marks it undetermined or it is the undefined
// level.
template <class Record>
std::optional<double> determinedLevel(const Record& record, std::uint32_t bit, const Db100& level) {
    if (record.isUndefined(bit) || level.isUndefined())
        return std::nullopt;
    return level.toDouble();
}

// Whole number from a sum, truncated towards zero and kept within the target's range.
template <class Int>
Int truncatedSum(double x) {
    if (std::isnan(x))
        return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (x <= lo)
        return std::numeric_limits<Int>::min();
    if (x >= hi)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(x);
}

// Writes the members' results into a record and keeps its masks true: a field whose member has no
// value loses its bit, unless every value of it in the block was undetermined, when it stays marked
// undetermined.
struct FieldOutcome {
    std::uint32_t mask;
    std::uint32_t undefinedMask;
    std::uint32_t undeterminedSeen;

    bool take(std::uint32_t bit, bool hasValue) {
        if (hasValue) {
            undefinedMask &= ~bit;
            return true;
        }
        if ((undeterminedSeen & bit) != 0) {
            undefinedMask |= bit;
        } else {
            mask &= ~bit;
            undefinedMask &= ~bit;
        }
        return false;
    }
    void level(std::uint32_t bit, const SimpleBlockFunc& f, Db100& field) {
        field = take(bit, !f.isEmpty()) ? Db100(f.result()) : Db100();
    }
    void difference(std::uint32_t bit, const SimpleBlockFunc& a, const SimpleBlockFunc& b, Db100& field) {
        const bool has = !a.isEmpty() && !b.isEmpty() && std::isfinite(a.result() - b.result());
        field = take(bit, has) ? Db100(a.result() - b.result()) : Db100();
    }
    void span(std::uint32_t bit, const SimpleBlockFunc& f, DateTimeSpan& field) {
        field =
            take(bit, !f.isEmpty()) ? DateTimeSpan(truncatedSum<std::int64_t>(f.result())) : DateTimeSpan();
    }
    template <class Int>
    void count(std::uint32_t bit, const SimpleBlockFunc& f, Int& field) {
        field = take(bit, !f.isEmpty()) ? truncatedSum<Int>(f.result()) : Int{};
    }
    void real(std::uint32_t bit, const SimpleBlockFunc& f, double& field) {
        field = take(bit, !f.isEmpty()) ? f.result() : 0.0;
    }
};

}  // namespace vm::engine
