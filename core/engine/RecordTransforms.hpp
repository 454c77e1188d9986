#pragma once
// The two value transforms that value edits apply to a record as it is read: limit (each value v becomes
// min(v, x)) and offset (v + x), x in dB. Spectrum records (a vector of Db100 band or line values with
// getCount/getValues/setValues) and plain Db100 levels are changed; every other record type comes back as an
// unchanged copy, since its values are not levels that an edit in dB applies to as a whole.
//
// Levels are computed in dB and stored back to the nearest hundredth, halves rounded up. An undefined level
// stays undefined: an edit must not turn "no value" into a very low level.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "core/base/FixedPoint.hpp"

template <class R>
concept SpectrumRecord = requires(R r, const R cr, std::vector<Db100> v) {
    { cr.getCount() } -> std::convertible_to<std::size_t>;
    { cr.getValues() } -> std::convertible_to<const std::vector<Db100>&>;
    r.setValues(v);
};

template <class R>
struct RecordTransforms {
    static constexpr bool changesValues = SpectrumRecord<R> || std::is_same_v<R, Db100>;

    static R limit(const R& record, double x) {
        return apply(record, [x](double v) { return std::min(v, x); });
    }
    static R offset(const R& record, double x) {
        return apply(record, [x](double v) { return v + x; });
    }

private:
    template <class F>
    static R apply(const R& record, F f) {
        if constexpr (std::is_same_v<R, Db100>) {
            return record.isUndefined() ? record : Db100(f(record.toDouble()));
        } else if constexpr (SpectrumRecord<R>) {
            R out(record);
            std::vector<Db100> values = record.getValues();
            const std::size_t n =
                std::min<std::size_t>(static_cast<std::size_t>(record.getCount()), values.size());
            for (std::size_t i = 0; i < n; ++i) {
                if (!values[i].isUndefined()) {
                    values[i] = Db100(f(values[i].toDouble()));
                }
            }
            out.setValues(values);
            return out;
        } else {
            (void)f;
            return record;
        }
    }
};
