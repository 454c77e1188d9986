#pragma once
// Which sequences keep aggregation levels, from which factor on, and what a stored block holds.
// A level stores each block as values of IEEE singles: one value (scalar) or one per band or class
// (vector). Record types whose block functions give no stored form keep no levels: their aggregated
// reads always aggregate the records.

#include <cstdint>

#include "core/base/FixedPoint.hpp"

class OctaveResults;
class OctaveSeqInfo;
class FFTResults;
class FFTSeqInfo;
class MarkerState;
class MarkerSeqInfo;
class SeqInfo;
class HistogramResults;
class HistogramSeqInfo;
class OctaveHistogramResults;
class OctaveStatResults;
class OctaveStatSeqInfo;
class StatResults;
class StatSeqInfo;

enum class AgregStorage { none, scalar, vector };

template <class R, class I>
struct AgregLevelTraits {
    static constexpr bool usesAgregLevels = false;
    // Smallest factor served from levels; it also ends the search for finer levels.
    static constexpr std::int64_t minAgregFactor = 16;
    static constexpr AgregStorage storage = AgregStorage::none;
};

template <AgregStorage S, std::int64_t Min>
struct AgregLevelsOn {
    static constexpr bool usesAgregLevels = true;
    static constexpr std::int64_t minAgregFactor = Min;
    static constexpr AgregStorage storage = S;
};

template <>
struct AgregLevelTraits<OctaveResults, OctaveSeqInfo> : AgregLevelsOn<AgregStorage::vector, 8> {};
template <>
struct AgregLevelTraits<FFTResults, FFTSeqInfo> : AgregLevelsOn<AgregStorage::vector, 8> {};
template <>
struct AgregLevelTraits<MarkerState, MarkerSeqInfo> : AgregLevelsOn<AgregStorage::scalar, 128> {};
template <>
struct AgregLevelTraits<Db100, SeqInfo> : AgregLevelsOn<AgregStorage::scalar, 16> {};
template <>
struct AgregLevelTraits<HistogramResults, HistogramSeqInfo> : AgregLevelsOn<AgregStorage::vector, 8> {};
template <>
struct AgregLevelTraits<OctaveHistogramResults, OctaveStatSeqInfo> : AgregLevelsOn<AgregStorage::vector, 8> {
};
template <>
struct AgregLevelTraits<OctaveStatResults, OctaveStatSeqInfo> : AgregLevelsOn<AgregStorage::vector, 8> {};
template <>
struct AgregLevelTraits<StatResults, StatSeqInfo> : AgregLevelsOn<AgregStorage::vector, 16> {};
