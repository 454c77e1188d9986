#pragma once

// Everything one measurement file, document or project item yields: its sequences and single result
// records by kind, the per-channel records, and the mask of the result kinds present.
//
// Elements live by value in lists and keep the order they were appended in; their addresses stay
// valid until that element is erased or the container destroyed, so callers may keep pointers to
// what they found. An element is named by its descriptor; a look-up walks one list from the front
// and the first equal element wins. The container has no lock: the thread that fills or changes it
// owns it for that time, and nothing may be added or removed during a visit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/engine/CalcResult.hpp"
#include "core/engine/CalcSequence.hpp"
#include "core/engine/Sequence.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/MarkerSequence.hpp"
#include "core/results/MergedSequence.hpp"
#include "core/results/ProfileResults.hpp"
#include "core/results/ResultsMembers.def"
#include "core/results/ResultsVisit.hpp"
#include "core/types/CrossSpectrumResults.hpp"
#include "core/types/ELCOctaveResults.hpp"
#include "core/types/EventsManager.hpp"
#include "core/types/FFTRealResults.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/FileNameMarker.hpp"
#include "core/types/FilterType.hpp"
#include "core/types/ForceExSeqInfo.hpp"
#include "core/types/ForceResults.hpp"
#include "core/types/ForceSeqInfo.hpp"
#include "core/types/GPSResults.hpp"
#include "core/types/GPSSeqInfo.hpp"
#include "core/types/MeasureTracking.hpp"
#include "core/types/MeasureTrackingSeqInfo.hpp"
#include "core/types/MeteoResults.hpp"
#include "core/types/MeteoSeqInfo.hpp"
#include "core/types/OctaveRealResults.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/RPMResults.hpp"
#include "core/types/RPMSingleResult.hpp"
#include "core/types/RT60Results.hpp"
#include "core/types/RT60SeqInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/ResultsMask.hpp"
#include "core/types/STIPAProjectResults.hpp"
#include "core/types/STIPAResults.hpp"
#include "core/types/SeatResults.hpp"
#include "core/types/SeatSeqInfo.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SoundClassResults.hpp"
#include "core/types/SoundClassSeqInfo.hpp"
#include "core/types/SoundIntensitySeqInfo.hpp"
#include "core/types/SystemCheckParams.hpp"
#include "core/types/SystemCheckSeqInfo.hpp"
#include "core/types/VectorResults.hpp"
#include "core/types/VibDoseResults.hpp"
#include "core/types/VibDoseSeqInfo.hpp"

class SettingsInfo;

class Results : public ResultBaseEx<SeqInfo> {
public:
    // Bits of `resultsMask` that gate the single records in a visit (vecBit gates two of them).
    static constexpr std::size_t vectorBit = 258;
    static constexpr std::size_t vecBit = 259;
    static constexpr std::size_t rpmBit = 260;
    static constexpr std::size_t seatBit = 265;
    static constexpr std::size_t stipaBit = 267;
    static constexpr std::size_t force1_3Bit = 268;
    static constexpr std::size_t force4_6Bit = 269;
    static constexpr std::size_t stipaExBit = 270;

    // Octave fractions of the equal-loudness lists: 1/1, 1/3, 1/6, 1/12.
    static constexpr std::size_t octaveTypeCount = 4;

    // An unbound, empty container (documents and project views fill it afterwards).
    Results();
    // An empty container whose own descriptor names the file's results (level 2, kind 49, no channel
    // or profile, a single result) and points at `settings`, which it does not copy.
    explicit Results(const SettingsInfo* settings);
    // Every element copied by its own copy constructor; the copy shares no element with the source.
    Results(const Results& other);
    // Built whole first, then swapped in: a copy that throws leaves this container as it was.
    Results& operator=(const Results& other);
    ~Results() override;

    // Binds the container's own descriptor and every element it holds, the channel records passing
    // the binding on to what they hold. Single records absent by the mask and the never visited
    // calculated reverberation records are bound too, so that none is left pointing at an old setup.
    void attachSettings(const SettingsInfo* settings) override;

    // Recomputes the bits that the container's own lists decide, merges in each channel record's
    // recomputed mask, then removes `remove` and merges `add`. Bits without a rule keep what the
    // adders set.
    ResultsMask& getResultsMask(const ResultsMask& remove, const ResultsMask& add);

    void addLatestCalcSeqInfo(const SeqInfo& info) { latestCalcSeqInfos.insert(info); }

    // Time axes of the summary-results sequences (descriptor flags exactly the summary-results flag),
    // each axis once however many sequences share it (ResultsSRAxes.cpp).
    // Cuts flat (first ms, last ms) ranges out of those that hold records; with `skipMeteo` the meteo
    // sequences keep theirs.
    void cutSRRanges(const std::vector<std::int64_t>& ranges, std::int32_t mode, bool keepPartial,
                     bool skipMeteo);
    // Starts each at 1 and makes it last `duration`.
    void fitSRAxes(DateTimeSpan duration);
    // The greatest common divisor of their record steps (at least 1 ms) and the longest of them.
    void getSRStepAndDuration(DateTimeSpan& step, DateTimeSpan& total);

    // ---- Container-wide steps of a parse (ResultsParseSteps.cpp) -----------------------------------
    // Every sequence whose descriptor is neither a time history nor summary results becomes a time
    // history: run once a file has been parsed. Running it again changes nothing.
    void markSequences();
    // Replaces the third total filter of each spectrum record and spectrum sequence bound to a
    // channel whose number `filters` holds, when its band layout has more than two totals.
    void setTotalFilters(const std::map<std::int32_t, FilterType>& filters);
    // Drops the records of the periods whose step is shorter than `step` from each sequence's axis
    // (each shared axis once; marker, merged and wave sequences keep theirs); with `srOnly` only the
    // axes of summary-results sequences.
    void dropShortSteps(DateTimeSpan step, bool srOnly);

    // ---- Time axes of every sequence (ResultsTimeAxes.cpp) ----------------------------------------------
    // Every axis moves by `delta` (shared axes once), each sequence's file settings take `newStart` as their
    // start (their own start kept once in realMeasDateTime), and the markers of every marker sequence move
    // with their axis. shiftTime keeps each axis starting at 1 and may leave the calculated sequences alone;
    // shiftTimeAxes moves everything, also the events and both part-file marker lists, and leaves the file
    // settings as they are with `keepMeasureDate`.
    void shiftTime(DateTimeSpan delta, const DateTime& newStart, bool skipCalculated);
    void shiftTimeAxes(DateTimeSpan delta, const DateTime& newStart, bool keepMeasureDate);
    // The greatest common divisor of the record steps (those of sequences without the 0x2 flag, else of all;
    // at least 1 ms) and the longest duration; marker and merged sequences do not count.
    void getCommonStep(DateTimeSpan& step, DateTimeSpan& longest);
    // Every axis (and the caller's three, when given) lasts as long as the longest, starting at 1; the
    // settings' buffer step becomes the common step of the axes (e2's steps do not count).
    void alignTimeAxes(SettingsInfo& settings, SeqCommon* e1, SeqCommon* e2, SeqCommon* e3);

    // Makes a sequence of `marker` over `axis` (see MarkerSequence), appends it to `markerSequences`
    // and answers the stored element. `calculated`: the marker comes from a calculation.
    MarkerSequence* addMarkerSequence(const MarkerInfo& marker, const SettingsInfo* settings,
                                      const SeqCommon* axis, bool calculated);
    // The first marker sequence showing this marker number; null when there is none.
    MarkerSequence* findMarkerSequence(std::int32_t markerNo);

    // The equal-loudness grid list of an octave type (0 to 3).
    std::list<ELCOctaveResults>& elcGridOctave1_1ResultsList() { return elcGridOctaveResultsLists[0]; }
    std::list<ELCOctaveResults>& elcGridOctave1_3ResultsList() { return elcGridOctaveResultsLists[1]; }
    std::list<ELCOctaveResults>& elcGridOctave1_6ResultsList() { return elcGridOctaveResultsLists[2]; }
    std::list<ELCOctaveResults>& elcGridOctave1_12ResultsList() { return elcGridOctaveResultsLists[3]; }

    // ---- Equal-loudness contours (ResultsElcGrid.cpp) ----------------------------------------------
    // One contour per level (phon) in the grid list of the complex type's octave layout, each level
    // once; false when the complex type has no grid list.
    bool addElcGrid(std::int32_t complexType, const std::vector<double>& levels, const SettingsInfo* settings,
                    std::int32_t freqAgregLevel);
    // Appends the contour of `level` to `list`; its description, or null when the level is there
    // already or the contour has no band values.
    const SeqInfo* addElcCurve(std::list<ELCOctaveResults>& list, const ComplexResultType& type, double level,
                               const SettingsInfo* settings, std::int32_t freqAgregLevel);
    static bool findElcCurve(const std::list<ELCOctaveResults>& list, double level);
    // The grid list of the complex type's layout group; null for any other type.
    std::list<ELCOctaveResults>* elcGridList(std::int32_t complexType);
    // The band's sound pressure level (dB) at a loudness level (phon).
    static double equalLoudnessLevel(double level, std::size_t band);

    // Visits (see ResultsVisit.hpp for the rules). The own groups do not descend into the channel
    // records, which reach the visitor as elements of the results group.
    template <class V>
    void forEachOwnResult(V& visitor);
    template <class V>
    void forEachOwnSequence(V& visitor);
    template <class V>
    void forEachOwn(V& visitor) {
        forEachOwnResult(visitor);
        forEachOwnSequence(visitor);
    }
    // Descending forms: each channel's walk of the same form (its profiles first), then the
    // container's own groups. A channel or profile record reaches the visitor after all it holds;
    // the sequences form never hands one over.
    template <class V>
    void forEach(V& visitor) {
        for (ChannelResults& c : channelResults)
            ::forEach(c, visitor);
        forEachOwn(visitor);
    }
    template <class V>
    void forEachResult(V& visitor) {
        for (ChannelResults& c : channelResults)
            ::forEachResult(c, visitor);
        forEachOwnResult(visitor);
    }
    template <class V>
    void forEachSequence(V& visitor) {
        for (ChannelResults& c : channelResults)
            ::forEachSequence(c, visitor);
        forEachOwnSequence(visitor);
    }

    // The channel record at a descriptor's channel index; null for an index outside the list.
    ChannelResults* findChannel(std::int32_t chan);
    // The profile record at a descriptor's channel and profile indexes; null when either is outside
    // its list.
    ProfileResults* findProfile(std::int32_t chan, std::int32_t prof);

    // Every member, in the order of the walks (ResultsMembers.def).
    VM_RESULTS_MEMBERS(VM_MEMBER_DECLARE)

    // ---- Audio parts recorded beside the measurement (ResultsWaveMarkers.cpp) ----------------------
    // Keeps the wave-name markers and hands them, with the path of the measurement file they lie
    // beside, to every wave-file sequence of the channels, which lays its time axis out anew.
    void setWaveNameMarkers(const FileNameMarkersManager& markers, const std::wstring& path);
    // After an edit of the time line: the wave-file sequences lay their axes out again from the
    // wave-name markers as they now are (the events follow the cut by themselves).
    void refreshEventsAndFileNameMarkers(const std::wstring& path);
    // fileNameMarkersManager holds the parts of a measurement kept in files of their own,
    // waveNameMarkersManager the audio parts recorded beside it; eventsManager the events recorded
    // during the measurement. The org* members keep them as they were before the first cut of time
    // ranges, and are empty until then.

private:
    void swapContents(Results& other);
};

template <class V>
void Results::forEachOwnResult(V& visitor) {
    Results& walked = *this;
    (void)(true VM_RESULTS_MEMBERS(VM_MEMBER_WALK_RESULTS));
}

template <class V>
void Results::forEachOwnSequence(V& visitor) {
    Results& walked = *this;
    (void)(true VM_RESULTS_MEMBERS(VM_MEMBER_WALK_SEQUENCES));
}
