#pragma once
// What the logger-block readers share when they turn blocks of an instrument file into sequences:
// the look-up of an existing sequence that a continuing block extends, the derived descriptors and
// sequences they make, and the small steps they and the parse's post-processing apply to single list
// elements (keys, record periods and spans, marker look-up and re-timing, cuts, overlap removal).
//
// The steps are free functions over the engine's types, so that every parser version calls them the
// same way; operations that need the parser itself (appending a block's periods to an axis, the
// re-timing by cut ranges, cutting an axis) come in as callables.

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/TimeRange.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/MeteoSeqInfo.hpp"
#include "core/types/SeqInfo.hpp"

class ChannelInfo;
class ProfileInfo;
class SettingsInfo;

// ---- Result kinds of logged values ----------------------------------------------------------------

// The result kind of a logged profile value: `buffer` bit `bit` (0 upwards) of a profile on a channel.
// Sound channels log 1, 2, 3, 6, 19, 130, 131, 213, 214, 234 by bit; other channels 1, 42, 2 (122 for
// a 1 s detector on a vibration weighting), 4, 43. Other bits have no kind.
ComplexResultType loggerResultTypeOfBit(const ProfileInfo& profile, const ChannelInfo& channel, int bit);
// The result kind of a logged spectrum of kind bit `kind`: simple type 1, 2, 3 for kinds 1, 2, 4, the
// channel's main kind (6 sound, 4 vibration) for 8, none else; `analysis` is its complex type (4 1/1
// octave, 6 1/3 octave, 15 FFT).
ComplexResultType spectrumResultTypeOfBit(const ChannelInfo& channel, int kind, std::int32_t analysis);

// ---- Reader structures -------------------------------------------------------------------------

// One logger record found in the file: its start time and step on the logger's axis and the byte
// position of its data.
struct FoundRecord {
    DateTimeSpan start;
    DateTimeSpan step;
    std::int64_t position = 0;
};

// A block that a logger record holds: its identifier and kind word name it; the position only tells
// where it was met.
struct BlockKey {
    std::uint32_t id = 0;
    std::uint16_t kind = 0;
    std::int64_t position = 0;

    // The order of key sets agrees with isSameBlockKey: the position plays no part.
    bool operator<(const BlockKey& o) const { return std::tie(id, kind) < std::tie(o.id, o.kind); }
};

// A logger record and the keys of the blocks it holds.
struct LoggerRecordEntry {
    std::int64_t position = 0;
    std::set<BlockKey> keys;
};

// A marker point met while reading: its time and the number of the record it belongs to.
struct MarkerEntry {
    DateTimeSpan time;
    std::uint32_t recordNo = 0;
};

// The time the parser found for a record number, with the offset to add.
struct RecordTime {
    std::uint32_t recordNo = 0;
    DateTimeSpan time;
    DateTimeSpan offset;
};

// ---- Look-up of an existing sequence -----------------------------------------------------------

// Whether an existing sequence of descriptor `existing` takes a new block of descriptor `block`. Two
// descriptors of the same kind match when their descriptor parts are equal. The level kinds 130 and
// 213, and 131 and 214, stand for each other: the block is compared with the existing kind, flags
// and source (the block's descriptor is not changed). 279 and 16453
// never join an existing sequence.
bool matchesExistingSequence(const SeqInfo& existing, const SeqInfo& block);

// The first element of `list` that takes a block of descriptor `info`; its time axis is handed to
// `appendBlock` (which appends the block's periods) and the answer is true. False, with nothing
// called, when `appendToExisting` is clear or nothing matches. Elements are Sequence<R, I>.
template <class Seq, class I, class AppendBlock>
bool appendToExistingSequence(bool appendToExisting, std::list<Seq>& list, const I& info,
                              AppendBlock&& appendBlock) {
    if (!appendToExisting)
        return false;
    for (Seq& e : list) {
        if (matchesExistingSequence(*e.getInfo(), info)) {
            appendBlock(*e.getSeqCommon());
            return true;
        }
    }
    return false;
}

// ---- Descriptors and sequences -----------------------------------------------------------------

// A derived descriptor (ForceSeqInfo, MainResSeqInfo, SystemCheckSeqInfo, WaveSeqInfo ...) from the
// six descriptor arguments; the members it adds start at their defaults.
template <class D>
D makeDerivedSeqInfo(std::int32_t seqType, const ComplexResultType& resultType, const SettingsInfo* settings,
                     const ChannelInfo* channel, const ProfileInfo* profile, bool simpleResult) {
    return D(SeqInfo(seqType, resultType, settings, channel, profile, simpleResult));
}

// Appends a new sequence to `list`: over its own copy of `axis`, reading through `access` (which it
// owns: a clone of a time-axis group's access, or a new one), with the converter `conv`.
template <class R, class I, class C>
Sequence<R, I>& addLoggerSequence(std::list<Sequence<R, I>>& list, std::unique_ptr<SequenceDataAccess> access,
                                  const SeqCommon& axis, const I& info, std::shared_ptr<C> conv) {
    list.emplace_back(access.release(), axis, info,
                      std::static_pointer_cast<SeqRawDataConvertFunc<R, I>>(std::move(conv)));
    return list.back();
}

// ---- Keys --------------------------------------------------------------------------------------

// (channel, profile, simple kind) of a descriptor; std::tuple orders them first to last.
using SeqKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
SeqKey makeSeqKey(const SeqInfo& info);
bool compareKeys(const SeqKey& a, const SeqKey& b);

bool isSameBlockKey(const BlockKey& a, const BlockKey& b);
// Adds the key to the key set of the last entry; nothing without entries.
void collectBlockKey(std::list<LoggerRecordEntry>& entries, const BlockKey& key);

// ---- Record periods and spans ------------------------------------------------------------------

// Appends a one-record period for `record` (first record = the axis's record count, its file
// position, no break). It joins the last period when it has the same step, starts less than
// `tolerance` away from where that period's records end, and its data lie right behind that period's
// last record (records of `recordSize` bytes); it then starts where the period ends.
void appendRecordPeriod(SeqCommon& axis, DateTimeSpan tolerance, const FoundRecord& record,
                        std::uint32_t recordSize);
// The span [start, start + step - 1] of a record.
void addRecordSpan(TimeRange& range, const FoundRecord& record);
void addSpan(TimeRange& range, const std::pair<DateTimeSpan, DateTimeSpan>& span);

// Lets a record that starts inside the previous one start where that one ends (its step stays); the
// record becomes the previous one. Run over a list in order with std::accumulate, starting from none.
const FoundRecord* closeRecordOverlap(const FoundRecord* previous, FoundRecord& next);

// ---- Sequence tests ----------------------------------------------------------------------------

// A meteo sequence that is no summary and holds a value of `mask`.
template <class Seq>
bool hasMeteoBits(std::uint32_t mask, const Seq& seq) {
    const MeteoSeqInfo& info = *seq.getInfo();
    return !info.hasResFlag(SeqInfo::summaryResultsFlag) && (info.meteoResMask & mask) != 0;
}

// A kurtosis sequence (kinds 283 and 289) that is no summary.
bool isKurtosisSeqInfo(const SeqInfo& info);
template <class Seq>
bool isKurtosisSequence(const Seq& seq) {
    return isKurtosisSeqInfo(*seq.getInfo());
}

// ---- Markers -----------------------------------------------------------------------------------

// Whether a marker sequence holds the marker `markerNo`. With a flag value the descriptor's flags
// must equal it, or, for 0, be 0 or carry the time-history flag.
template <class MarkerSeq>
bool matchesMarker(std::int32_t markerNo, std::optional<std::uint32_t> flags, const MarkerSeq& seq) {
    const auto& info = *seq.getInfo();
    if (info.markerInfo.markerNo != markerNo)
        return false;
    if (!flags)
        return true;
    if (*flags != 0)
        return info.resFlags == *flags;
    return info.resFlags == 0 || info.hasResFlag(SeqInfo::timeHistoryFlag);
}

template <class MarkerSeq>
bool isMarkerType18(const MarkerSeq& seq) {
    return seq.getInfo()->markerInfo.markerType == 18;
}

template <class Marker>
bool isMarkerNamed(const std::wstring& name, const Marker& marker) {
    return marker.name == name;
}

// True when no period before the last one has a break.
bool axisHasNoGap(const SeqCommon& axis);

// The time a marker entry moves to: the first record time of its record number plus its offset;
// else, on an axis without gaps and with an integration period, record number times that period;
// else none.
std::optional<DateTimeSpan> markerEntryTime(const std::vector<RecordTime>& recordTimes, const SeqCommon& axis,
                                            DateTimeSpan intTime, const MarkerEntry& entry);

// Moves the range of the keyed marker that holds the entry's time so that it ends at the entry's new
// time. `markers.retimeRange(key, entry, t)` is the marker record's range re-timing.
template <class Markers, class Key>
void placeMarkerEntry(const std::vector<RecordTime>& recordTimes, const SeqCommon& axis, DateTimeSpan intTime,
                      Markers& markers, const Key& key, const MarkerEntry& entry) {
    if (const auto t = markerEntryTime(recordTimes, axis, intTime, entry))
        markers.retimeRange(key, entry, *t);
}

// placeMarkerEntry for each entry of one map element, in list order.
template <class Markers, class Key>
void placeMarkerEntries(const std::vector<RecordTime>& recordTimes, const SeqCommon& axis,
                        DateTimeSpan intTime, Markers& markers,
                        const std::pair<const Key, std::list<MarkerEntry>>& element) {
    for (const MarkerEntry& entry : element.second)
        placeMarkerEntry(recordTimes, axis, intTime, markers, element.first, entry);
}

// ---- Cutting and re-timing of time axes --------------------------------------------------------

// The time axis's cut of ranges: (axis, ranges, record size, mode, keep-partial flag).
using AxisCutFunc =
    std::function<void(SeqCommon&, const std::vector<DateTimeSpan>&, std::uint32_t, std::int32_t, bool)>;

// Cuts the ranges out of the sequence's time axis, keeping the timeline (mode 1) and partly cut
// records. `cut` stands in for the axis's own cut where a caller needs to watch it.
template <class Seq>
void cutSequenceRanges(const TimeRange& ranges, Seq& seq, const AxisCutFunc& cut = {}) {
    const std::uint32_t recordSize = seq.getDataAccess()->getRecordSize();
    if (cut)
        cut(*seq.getSeqCommon(), ranges, recordSize, 1, true);
    else
        seq.getSeqCommon()->cut(ranges, recordSize, SeqCommon::cutKeepTimeline, true);
}

// Whether a sequence's records are to be re-timed onto the first time-axis group: a time history of
// kinds 130, 131, 213, 214, 279, 16453, 19 or 174 that is not already on `firstAxis`.
bool needsRetimeToFirstAxis(const SeqInfo& info, const SeqCommon* axis, const SeqCommon* firstAxis);

// For such a sequence calls `retime(firstAxis, valueOffset, recordSize, spare)` (the parser's re-timing
// by cut ranges, with the converter's value offset and the record size of the first group's access);
// when it answers true the sequence's axis becomes `spare`.
template <class Seq, class Retime>
void retimeToFirstAxis(SeqCommon& firstAxis, std::uint32_t firstRecordSize, SeqCommon& spare, Seq& seq,
                       Retime&& retime) {
    if (!needsRetimeToFirstAxis(*seq.getInfo(), seq.getSeqCommon(), &firstAxis))
        return;
    const auto* conv = seq.getConvFunc();
    const std::int32_t offset = (conv && *conv) ? (*conv)->getOfsInRec() : 0;
    if (retime(firstAxis, offset, firstRecordSize, spare))
        *seq.getSeqCommon() = spare;
}

// ---- Names -------------------------------------------------------------------------------------

using FileNameKey = std::array<std::int32_t, 4>;
// Adds (the narrow name widened in the system code page, key) to `index`; a name already there keeps
// its key.
void addNameIndexEntry(std::map<std::wstring, FileNameKey>& index,
                       const std::pair<const FileNameKey, std::string>& entry);
