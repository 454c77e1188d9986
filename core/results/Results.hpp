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
#include "core/results/ResultsVisit.hpp"
#include "core/types/CrossSpectrumResults.hpp"
#include "core/types/ELCOctaveResults.hpp"
#include "core/types/EventsManager.hpp"
#include "core/types/FFTRealResults.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/FileNameMarker.hpp"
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
#include "core/types/SeatResults.hpp"
#include "core/types/SeatSeqInfo.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SoundClassResults.hpp"
#include "core/types/SoundClassSeqInfo.hpp"
#include "core/types/SoundIntensitySeqInfo.hpp"
#include "core/types/SystemCheckParams.hpp"
#include "core/types/SystemCheckSeqInfo.hpp"
#include "core/types/VibDoseResults.hpp"
#include "core/types/VibDoseSeqInfo.hpp"

class SettingsInfo;

class Results : public ResultBaseEx<SeqInfo> {
public:
    // Bits of `resultsMask` that gate the single records in a visit.
    static constexpr std::size_t rpmBit = 260;
    static constexpr std::size_t seatBit = 265;
    static constexpr std::size_t force1_3Bit = 268;
    static constexpr std::size_t force4_6Bit = 269;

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
    void cutSRRanges(const std::vector<std::int64_t>& ranges, std::int32_t mode, bool keepPartial, bool skipMeteo);
    // Starts each at 1 and makes it last `duration`.
    void fitSRAxes(DateTimeSpan duration);
    // The greatest common divisor of their record steps (at least 1 ms) and the longest of them.
    void getSRStepAndDuration(DateTimeSpan& step, DateTimeSpan& total);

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

    std::set<SeqInfo> latestCalcSeqInfos;
    std::set<SeqInfo> viewCalcSeqInfos;
    ResultsMask resultsMask;
    std::list<ChannelResults> channelResults;
    std::list<RT60Results> avgRT60ChanResults;
    std::list<RT60Results> avgRT60AvgChanResults;
    RPMResults rpmResults;
    SeatResults seatResults;
    ForceResults force1_3Results;
    ForceResults force4_6Results;
    std::list<MeteoResults> meteoResults;
    std::list<MeasureTracking> measureTrackings;
    std::list<Sequence<Db100, SeqInfo>> loggerSequences;
    std::list<Sequence<RPMSingleResult, SeqInfo>> rpmSequences;
    std::list<Sequence<RPMResults, SeqInfo>> rpmExSequences;
    std::list<Sequence<MeteoResults, MeteoSeqInfo>> meteoSequences;
    std::list<Sequence<MeasureTracking, MeasureTrackingSeqInfo>> measureTrackingSequences;
    std::list<Sequence<Int100, ForceSeqInfo>> forceSequences;
    std::list<Sequence<ForceResults, ForceExSeqInfo>> forceExSequences;
    std::list<Sequence<VibDoseResults, VibDoseSeqInfo>> vibDoseSequences;
    std::list<Sequence<SystemCheckParams, SystemCheckSeqInfo>> systemCheckSequences;
    std::list<Sequence<GPSResults, GPSSeqInfo>> gpsSequences;
    std::list<Sequence<SeatResults, SeatSeqInfo>> seatSequences;
    std::list<CalcSequence<DateTimeSpan, SeqInfo>> calcTimeSequences;
    std::list<CalcSequence<Db100, SeqInfo>> calcLoggerSequences;
    std::list<CalcSequence<MeteoResults, MeteoSeqInfo>> calcMeteoSequences;
    std::list<CalcSequence<RT60Results, RT60SeqInfo>> calcRT60Sequences;
    std::list<CalcSequence<RPMSingleResult, SeqInfo>> calcRPMSequences;
    std::list<CalcSequence<RPMResults, SeqInfo>> calcRPMExSequences;
    std::list<CalcSequence<Int100, ForceSeqInfo>> calcForceSequences;
    std::list<CalcSequence<ForceResults, ForceExSeqInfo>> calcForceExSequences;
    std::list<CalcSequence<GPSResults, GPSSeqInfo>> calcGPSSequences;
    std::list<CalcSequence<SeatResults, SeatSeqInfo>> calcSeatSequences;
    std::list<MarkerSequence> markerSequences;
    std::list<Sequence<RT60Results, RT60SeqInfo>> rt60Sequences;
    std::list<CrossSpectrumResults> crossSpectrumResultsList;
    std::list<CalcResult<OctaveResults>> calcOctaveResultsList;
    std::list<CalcResult<FFTResults>> calcFFTResultsList;
    std::list<CalcResult<OctaveRealResults>> calcOctaveRealResultsList;
    std::list<CalcResult<FFTRealResults>> calcFFTRealResultsList;
    // Never visited.
    std::list<CalcResult<RT60Results>> calcRT60Results;
    std::list<FFTResults> soundIntensityResultsList;
    std::list<Sequence<FFTResults, SoundIntensitySeqInfo>> soundIntensitySequences;
    // Where each record of a logger joined from several files came from.
    std::list<MergedSequence> mergedSequences;
    std::list<CalcSequence<SoundClassResults, SoundClassSeqInfo>> calcSoundClassSequences;
    std::array<std::list<ELCOctaveResults>, octaveTypeCount> elcGridOctaveResultsLists;
    std::list<CalcResult<ELCOctaveResults>> elcOctave1_1ResultsList;
    std::list<CalcResult<ELCOctaveResults>> elcOctave1_3ResultsList;
    std::list<CalcResult<ELCOctaveResults>> elcOctave1_6ResultsList;
    std::list<CalcResult<ELCOctaveResults>> elcOctave1_12ResultsList;

    // ---- Audio parts recorded beside the measurement (ResultsWaveMarkers.cpp) ----------------------
    // Keeps the wave-name markers and hands them, with the path of the measurement file they lie
    // beside, to every wave-file sequence of the channels, which lays its time axis out anew.
    void setWaveNameMarkers(const FileNameMarkersManager& markers, const std::wstring& path);
    // After an edit of the time line: the wave-file sequences lay their axes out again from the
    // wave-name markers as they now are (the events follow the cut by themselves).
    void refreshEventsAndFileNameMarkers(const std::wstring& path);
    // Parts of a measurement kept in files of their own, and the audio parts recorded beside it.
    FileNameMarkersManager fileNameMarkersManager;
    FileNameMarkersManager waveNameMarkersManager;
    // Both as they were before the first cut of time ranges; empty until then.
    std::optional<FileNameMarkersManager> orgFileNameMarkersManager;
    std::optional<FileNameMarkersManager> orgWaveNameMarkersManager;

    // ---- Events recorded during the measurement ----------------------------------------------------
    EventsManager eventsManager;
    // The events as they were before the first cut of time ranges; empty until then.
    std::optional<EventsManager> orgEventsManager;

private:
    void swapContents(Results& other);
};

template <class V>
void Results::forEachOwnResult(V& visitor) {
    const ResultsMask& m = resultsMask;
    (void)(visitList(channelResults, visitor) && visitList(avgRT60ChanResults, visitor) &&
           visitList(avgRT60AvgChanResults, visitor) && visitGated(m, rpmBit, rpmResults, visitor) &&
           visitGated(m, seatBit, seatResults, visitor) &&
           visitGated(m, force1_3Bit, force1_3Results, visitor) &&
           visitGated(m, force4_6Bit, force4_6Results, visitor) && visitList(meteoResults, visitor) &&
           visitList(measureTrackings, visitor) && visitList(crossSpectrumResultsList, visitor) &&
           visitList(calcOctaveResultsList, visitor) && visitList(calcFFTResultsList, visitor) &&
           visitList(calcOctaveRealResultsList, visitor) && visitList(calcFFTRealResultsList, visitor) &&
           visitList(soundIntensityResultsList, visitor) &&
           // The 1/6 and 1/12 grids come after both of their plain lists.
           visitList(elcOctave1_1ResultsList, visitor) && visitList(elcGridOctaveResultsLists[0], visitor) &&
           visitList(elcOctave1_3ResultsList, visitor) && visitList(elcGridOctaveResultsLists[1], visitor) &&
           visitList(elcOctave1_6ResultsList, visitor) && visitList(elcOctave1_12ResultsList, visitor) &&
           visitList(elcGridOctaveResultsLists[2], visitor) &&
           visitList(elcGridOctaveResultsLists[3], visitor));
}

template <class V>
void Results::forEachOwnSequence(V& visitor) {
    (void)(visitList(loggerSequences, visitor) && visitList(rpmSequences, visitor) &&
           visitList(rpmExSequences, visitor) && visitList(meteoSequences, visitor) &&
           visitList(measureTrackingSequences, visitor) && visitList(forceSequences, visitor) &&
           visitList(forceExSequences, visitor) && visitList(vibDoseSequences, visitor) &&
           visitList(systemCheckSequences, visitor) && visitList(gpsSequences, visitor) &&
           visitList(seatSequences, visitor) &&
           // Calculated ones: levels before times.
           visitList(calcLoggerSequences, visitor) && visitList(calcTimeSequences, visitor) &&
           visitList(calcMeteoSequences, visitor) && visitList(calcRT60Sequences, visitor) &&
           visitList(calcRPMSequences, visitor) && visitList(calcRPMExSequences, visitor) &&
           visitList(calcForceSequences, visitor) && visitList(calcForceExSequences, visitor) &&
           visitList(calcGPSSequences, visitor) && visitList(calcSeatSequences, visitor) &&
           visitList(rt60Sequences, visitor) && visitList(soundIntensitySequences, visitor) &&
           visitList(calcSoundClassSequences, visitor));
}
