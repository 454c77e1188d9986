#pragma once
// The aggregation container of a sequence: the time-aggregation engine's levels (the sequence aggregated
// at coarser steps, each a calculated sequence of aggregated records over a level file) and the
// engine's totals and re-stepped reads over them.
//
// Working containers exist for the five aggregated value types (double, Db100, histograms, octave
// histograms, sound classes); every other sequence holds the empty container, which accepts no
// descriptor, so the sequence keeps none.
//
// Levels are built on threads of their own (std::jthread with a stop token, never detached), at most as
// many at once as the machine has processors, each from the sequence's records; a level is stored
// once it is complete, and is dropped with the others when the sequence's lock has seen a change since
// (the write generation passed with each request). Builds are joined only where the caller holds none
// of the sequence's locks (joinBuilds) and by the destructor.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/SeqResultFuncEx.hpp"

template <class R, class I>
class Sequence;
struct Db100;
class SeqInfo;
class HistogramResults;
class HistogramSeqInfo;
class OctaveHistogramResults;
class OctaveStatSeqInfo;
class SoundClassResults;
class SoundClassSeqInfo;

namespace seq_agreg_ex {

// The value types the engine aggregates, with their descriptors.
template <class T, class S>
struct IsAggregatedType : std::false_type {};
template <>
struct IsAggregatedType<double, SeqInfo> : std::true_type {};
template <>
struct IsAggregatedType<Db100, SeqInfo> : std::true_type {};
template <>
struct IsAggregatedType<HistogramResults, HistogramSeqInfo> : std::true_type {};
template <>
struct IsAggregatedType<OctaveHistogramResults, OctaveStatSeqInfo> : std::true_type {};
template <>
struct IsAggregatedType<SoundClassResults, SoundClassSeqInfo> : std::true_type {};

// Sequences of these pairs keep the engine's container: their coarse reads, re-stepped reads and totals
// ask it first. The other aggregated value types keep their coarse reads in the sequence's own
// aggregation buffer (SeqAgregBuffer, blocks of n records), which their views expect; their containers
// are built by whoever wants the engine's time blocks.
template <class T, class S>
struct SequenceKeepsContainer : std::false_type {};
template <>
struct SequenceKeepsContainer<HistogramResults, HistogramSeqInfo> : std::true_type {};
template <>
struct SequenceKeepsContainer<OctaveHistogramResults, OctaveStatSeqInfo> : std::true_type {};

// Declines every request.
template <class T, class S, class V = void>
class AgregBufferContainer {
public:
    explicit AgregBufferContainer(Sequence<T, S>*) {}
    virtual ~AgregBufferContainer() = default;

    bool accepts(const S&) const { return false; }
    bool getTotal(T&, DateTimeSpan&, DateTimeSpan&, bool&, const bool*, std::uint64_t) { return false; }
    bool getRangesTotal(const std::vector<DateTimeSpan>&, T&, DateTimeSpan&, bool&, const bool*) {
        return false;
    }
    bool reStepRanges(const std::vector<DateTimeSpan>&, SeqResultFuncEx<T>*, const DateTimeSpan&, const bool*,
                      std::uint64_t) {
        return false;
    }
    bool readAggregated(const DateTimeSpan&, const DateTimeSpan&, SeqResultFuncEx<T>*, const DateTimeSpan&,
                        const bool*, std::uint64_t) {
        return false;
    }
    bool requestLevel(const DateTimeSpan&, std::uint64_t) { return false; }
    bool hasLevel(const DateTimeSpan&, std::uint64_t) const { return false; }
    void clear() {}
    void joinBuilds(bool) {}
};

}  // namespace seq_agreg_ex
