#pragma once
// The aggregated records of the time-aggregation engine: one block of records of a value type T reduced
// to one record, with the OR of their overload flags. What a block keeps depends on T:
// - double: the mean of the base-10 logarithms of the values, so that result() is their geometric mean;
// - Db100: a level in dB, the exposure or vibration-dose sum of the block's levels;
// - histograms and octave histograms: the class counts added up;
// - sound classes: the record with the highest score.
// result() converts the block into a plain T (in place) and returns it.

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/HistogramResults.hpp"
#include "core/types/HistogramSeqInfo.hpp"
#include "core/types/OctaveHistogramResults.hpp"
#include "core/types/OctaveStatSeqInfo.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SoundClassResults.hpp"
#include "core/types/SoundClassSeqInfo.hpp"

namespace seq_agreg_ex {

template <class T>
struct AgregResultType;

template <>
struct AgregResultType<double> {
    AgregResultType() = default;
    // A plain value as a block of one record. Its logarithm is kept, so that blocks of any size merge
    // alike (a value that is not positive keeps no finite logarithm).
    AgregResultType(const double& rec, const DateTimeSpan& d, bool f)
        : overload(f), duration(d), logMean(std::log10(rec)), count(1) {}
    static AgregResultType emptyFor(const SeqInfo&) { return {}; }
    const double& result() {
        value = std::pow(10.0, logMean);
        return value;
    }
    bool operator==(const AgregResultType&) const = default;

    double value = 0.0;
    bool overload = false;
    DateTimeSpan duration;
    double logMean = 0.0;
    std::int64_t count = 0;
};

template <>
struct AgregResultType<Db100> {
    AgregResultType() = default;
    AgregResultType(const Db100& rec, const DateTimeSpan& d, bool f)
        : overload(f), duration(d), level(rec.toDouble()) {}
    static AgregResultType emptyFor(const SeqInfo&) { return {}; }
    const Db100& result() {
        value = Db100(level);
        return value;
    }
    bool operator==(const AgregResultType&) const = default;

    Db100 value;
    bool overload = false;
    DateTimeSpan duration;
    double level = 0.0;
};

template <>
struct AgregResultType<HistogramResults> : HistogramResults {
    AgregResultType() = default;
    AgregResultType(const HistogramResults& rec, const DateTimeSpan&, bool f)
        : overload(f), counts(rec.histogram) {
        histInfo = rec.histInfo;
    }
    static AgregResultType emptyFor(const HistogramSeqInfo& info) {
        AgregResultType r;
        r.histInfo = info.histInfo;
        r.counts.assign(static_cast<std::size_t>(info.histInfo.nofClasses > 0 ? info.histInfo.nofClasses : 0),
                        0);
        return r;
    }
    const HistogramResults& result() {
        histogram = counts;
        histInfo.nofClasses = static_cast<std::int32_t>(counts.size());
        return *this;
    }

    bool overload = false;
    std::vector<std::int64_t> counts;
};

template <>
struct AgregResultType<OctaveHistogramResults> : OctaveHistogramResults {
    AgregResultType() = default;
    AgregResultType(const OctaveHistogramResults& rec, const DateTimeSpan&, bool f) : overload(f) {
        octFreqInfo = rec.octFreqInfo;
        octHistInfo = rec.octHistInfo;
        const auto classes =
            static_cast<std::size_t>(rec.octHistInfo.nofClasses > 0 ? rec.octHistInfo.nofClasses : 0);
        counts.assign(rec.octHistogram.size(), std::vector<std::int64_t>(classes, 0));
        for (std::size_t b = 0; b < rec.octHistogram.size(); ++b) {
            if (rec.octHistogram[b].histogram.size() == classes)
                counts[b] = rec.octHistogram[b].histogram;
        }
    }
    static AgregResultType emptyFor(const OctaveStatSeqInfo& info) {
        AgregResultType r;
        r.octFreqInfo = info.octFreqInfo;
        r.octHistInfo = info.octHistInfo;
        const auto bands =
            static_cast<std::size_t>(info.octHistInfo.nofHistograms > 0 ? info.octHistInfo.nofHistograms : 0);
        const auto classes =
            static_cast<std::size_t>(info.octHistInfo.nofClasses > 0 ? info.octHistInfo.nofClasses : 0);
        r.counts.assign(bands, std::vector<std::int64_t>(classes, 0));
        return r;
    }
    const OctaveHistogramResults& result() {
        octHistogram.resize(counts.size());
        octHistInfo.nofHistograms = static_cast<std::int32_t>(counts.size());
        for (std::size_t b = 0; b < counts.size(); ++b) {
            octHistogram[b].histInfo = octHistInfo;
            octHistogram[b].histogram = counts[b];
        }
        return *this;
    }

    bool overload = false;
    std::vector<std::vector<std::int64_t>> counts;
};

template <>
struct AgregResultType<SoundClassResults> : SoundClassResults {
    AgregResultType() = default;
    AgregResultType(const SoundClassResults& rec, const DateTimeSpan&, bool f) : overload(f), best(rec) {}
    static AgregResultType emptyFor(const SoundClassSeqInfo&) { return {}; }
    const SoundClassResults& result() {
        static_cast<SoundClassResults&>(*this) = best;
        return *this;
    }

    bool overload = false;
    SoundClassResults best;
};

}  // namespace seq_agreg_ex

// Names of the aggregated record types for the instance lists.
using AgregResultDouble = seq_agreg_ex::AgregResultType<double>;
using AgregResultDb100 = seq_agreg_ex::AgregResultType<Db100>;
using AgregResultHistogram = seq_agreg_ex::AgregResultType<HistogramResults>;
using AgregResultOctaveHistogram = seq_agreg_ex::AgregResultType<OctaveHistogramResults>;
using AgregResultSoundClass = seq_agreg_ex::AgregResultType<SoundClassResults>;
