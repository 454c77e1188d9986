#pragma once
// The two value transforms that value edits apply to a record as it is read: limit (each value v becomes
// min(v, x)) and offset (v + x), x in dB. Level spectra (the band values of OctaveResults, the line values
// of FFTResults, or any record with getCount/getValues/setValues over Db100) and plain Db100 levels are
// changed; every other record type comes back as an unchanged copy, since its values are not levels that
// an edit in dB applies to as a whole. Records derived from the spectra whose values are not levels (real
// spectra) or belong to a calculation of their own are left alone too: only the exact types are edited.
//
// Levels are computed in dB and stored back to the nearest hundredth, halves rounded up. An undefined level
// stays undefined: an edit must not turn "no value" into a very low level. Only the first getCount values
// are visited.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/OctaveResults.hpp"

template <class R>
concept SpectrumRecord = requires(R r, const R cr, std::vector<Db100> v) {
    { cr.getCount() } -> std::convertible_to<std::size_t>;
    { cr.getValues() } -> std::convertible_to<const std::vector<Db100>&>;
    r.setValues(v);
};

// Where a record keeps its level values, for the record types that have them in a vector of their own.
template <class R>
struct SpectrumLevels {
    static constexpr bool present = false;
};
template <>
struct SpectrumLevels<OctaveResults> {
    static constexpr bool present = true;
    static std::vector<Db100>& of(OctaveResults& r) { return r.octaves; }
};
template <>
struct SpectrumLevels<FFTResults> {
    static constexpr bool present = true;
    static std::vector<Db100>& of(FFTResults& r) { return r.fft; }
};

template <class R>
struct RecordTransforms {
    static constexpr bool changesValues =
        SpectrumLevels<R>::present || SpectrumRecord<R> || std::is_same_v<R, Db100>;

    static R limit(const R& record, double x) {
        R out(record);
        limitInPlace(out, x);
        return out;
    }
    static R offset(const R& record, double x) {
        R out(record);
        offsetInPlace(out, x);
        return out;
    }

    // The same transforms on the record itself, for the block walk: no temporary record, no allocation.
    static void limitInPlace(R& record, double x) {
        apply(record, [x](double v) { return std::min(v, x); });
    }
    static void offsetInPlace(R& record, double x) {
        apply(record, [x](double v) { return v + x; });
    }

private:
    template <class F>
    static void applyToLevels(Db100* values, std::size_t n, F f) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!values[i].isUndefined()) {
                values[i] = Db100(f(values[i].toDouble()));
            }
        }
    }

    template <class F>
    static void apply(R& record, F f) {
        if constexpr (std::is_same_v<R, Db100>) {
            applyToLevels(&record, 1, f);
        } else if constexpr (SpectrumLevels<R>::present) {
            std::vector<Db100>& values = SpectrumLevels<R>::of(record);
            const auto count = static_cast<std::size_t>(std::max(record.getCount(), 0));
            applyToLevels(values.data(), std::min(count, values.size()), f);
        } else if constexpr (SpectrumRecord<R>) {
            std::vector<Db100> values = record.getValues();
            const auto n = std::min<std::size_t>(static_cast<std::size_t>(record.getCount()), values.size());
            applyToLevels(values.data(), n, f);
            record.setValues(values);
        } else {
            (void)record;
            (void)f;
        }
    }
};
