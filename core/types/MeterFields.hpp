#pragma once

#include <cstdint>
#include <span>

#include "core/base/FixedPoint.hpp"
#include "core/types/ComplexResultType.hpp"

// The value list of a meter record (sound level meter, dosimeter, vibration meter): each row ties a
// mask bit to its result kind and, for a level, to the record's `Db100` member. One table per record
// serves the kind look-ups and the level getter.
namespace vm::meters {

template <class R>
struct MeterField {
    std::uint32_t bit;
    std::int32_t simpleType;
    Db100 R::*level;  // null for a value that is not a level
};

// The kind of a bit; the default kind for a bit without a row.
template <class R>
ComplexResultType resultTypeOf(std::span<const MeterField<R>> fields, std::uint32_t bit) {
    for (const MeterField<R>& f : fields) {
        if (f.bit == bit)
            return ComplexResultType(f.simpleType);
    }
    return ComplexResultType();
}

// The bit of the first row of a kind; 0 when none.
template <class R>
std::uint32_t resultBitOf(std::span<const MeterField<R>> fields, std::int32_t simpleType) {
    for (const MeterField<R>& f : fields) {
        if (f.simpleType == simpleType)
            return f.bit;
    }
    return 0;
}

// The level member of a bit; null for a bit that names no level (also for a combination of bits).
template <class R>
Db100 R::*levelOf(std::span<const MeterField<R>> fields, std::uint32_t bit) {
    for (const MeterField<R>& f : fields) {
        if (f.bit == bit)
            return f.level;
    }
    return nullptr;
}

// The level of a bit when the bit is present in `mask`.
template <class R>
bool getLevel(std::span<const MeterField<R>> fields, const R& record, std::uint32_t mask, std::uint32_t bit,
              Db100& out) {
    if ((mask & bit) == 0)
        return false;
    const auto level = levelOf(fields, bit);
    if (level == nullptr)
        return false;
    out = record.*level;
    return true;
}

}  // namespace vm::meters
