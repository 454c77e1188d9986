#pragma once

// Puts result objects into one target container: finds or creates their channel and profile, stores a
// copy (a calculated kind is renumbered when its descriptor is taken), sets the result-kind bits on the
// level stored to and every level above, and records what it stored. In the merging modes a sequence's
// records join a calculated sequence of the container instead (a new one, or one that the sequence
// continues). One adder serves one top-level call.
//
// Failures are whole: a visit that answers false after a failed write leaves neither a list element nor
// a data file behind, and an existing calculated sequence keeps the file length and time axis it had.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/MarkerSequence.hpp"
#include "core/results/MergedSequence.hpp"
#include "core/results/ProfileResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/ResultsMask.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SettingsCompare.hpp"
#include "core/types/TrpMergingOptions.hpp"

class SettingsInfo;
class MeasureInfo;
class SingleFile;
class SeqCommon;

// Asked whether an incoming sequence that does not continue an existing calculated sequence may still be
// merged into it. Whatever it answers, such a sequence becomes a calculated sequence of its own.
class ResultsAdderEvents {
public:
    virtual bool confirmMerge(const SeqInfo& incoming, const SeqInfo& existing) = 0;

protected:
    ~ResultsAdderEvents() = default;
};

// The element at `pos` of a list, walked from its head; a position outside the list throws.
template <class List>
auto& ListAt(List& list, std::int32_t pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= list.size())
        throw std::out_of_range("invalid list subscript");
    return *std::next(list.begin(), pos);
}

// The kind bit that says "none": set or cleared by nobody.
inline constexpr int noKindBit = 767;

// Kind bit of an octave statistics or octave histogram sequence by its bandwidth.
int octaveStatKindBit(const ComplexResultType& kind, bool calculated);

// The time of an axis's last record, or zero for an axis without records.
DateTimeSpan lastRecordTimeOrZero(const SeqCommon& axis);

// Appends the stored level words of a record file to `targetPath`: for each (first byte, record count) run,
// the words `decode` makes of its records of `recordSize` bytes, read in blocks. False when the source
// ends early or a write fails (the target may then hold part of the words).
using StoredWordsDecode =
    std::function<void(const char* records, std::size_t count, std::size_t recSize, std::uint32_t* words)>;
bool appendPackedLevelWords(const std::wstring& sourcePath, unsigned recordSize,
                            const std::vector<std::pair<std::int64_t, std::int64_t>>& runs,
                            const std::wstring& targetPath, const StoredWordsDecode& decode);

// Not derived from: it lives as a local object of its caller (or held whole), and declares no virtual
// destructor.
class ResultsAdder final {
public:
    // Adding modes.
    static constexpr std::int32_t storeMode = 0;
    static constexpr std::int32_t storeAlignedMode = 1;
    static constexpr std::int32_t mergeEqualMode = 2;
    static constexpr std::int32_t mergeCombinableMode = 3;
    static constexpr std::int32_t documentMode = 4;

    // The level an object is stored on.
    enum class Level { profile, channel, container };

    // Overlap the continuity test accepts when asked to and neither file keeps exact times.
    static constexpr std::int64_t overlapToleranceMs = 2000;
    // `featuresMask` bit of a file whose record times are exact.
    static constexpr std::uint32_t exactTimesFeature = 0x20000;

    // resFlags of a calculated sequence the merge makes.
    static constexpr std::uint32_t mergedFlags = 0x4 | 0x100;
    static constexpr std::uint32_t derivedFlag = 0x8;
    static constexpr std::uint32_t oneRecordFlag = 0x200;

    using MergeWindow = std::pair<DateTime, DateTimeSpan>;

    // Modes 0, 1 and 4.
    ResultsAdder(Results& results, SingleFile* sourceFile, SettingsInfo* referenceSettings,
                 std::wstring dataFolder, std::int32_t mode);
    // The merging modes 2 and 3.
    ResultsAdder(Results& results, SettingsInfo* referenceSettings, std::wstring dataFolder,
                 const SettingsCompareParams& compareParams, std::optional<MergeWindow> mergeWindow,
                 std::wstring sourceName, bool tolerateOverlap, const TrpMergingOptions& mergingOptions,
                 std::int32_t mode, ResultsAdderEvents* events);
    ResultsAdder(const ResultsAdder&) = delete;
    ResultsAdder& operator=(const ResultsAdder&) = delete;
    // The visits are virtual and adders are owned through base pointers.
    virtual ~ResultsAdder() = default;

    // The visit operations, one per kind of result object, in the order of the visit table
    // (ResultsAdderVisitTable.hpp): true when the object, or what was made of it, is stored or merged, or
    // when there is nothing to do for it; false when it is refused or a step fails.
    virtual bool visit(CalcSequence<HistogramResults, HistogramSeqInfo>& seq);            // 0
    virtual bool visit(CalcSequence<StatResults, StatSeqInfo>& seq);                      // 1
    virtual bool visit(CalcSequence<double, SeqInfo>& seq);                               // 2
    virtual bool visit(CalcSequence<Db100, SeqInfo>& seq);                                // 3
    virtual bool visit(Sequence<DoseMeterResults, MainResSeqInfo>& seq);                  // 4
    virtual bool visit(Sequence<VLMResults, MainResSeqInfo>& seq);                        // 5
    virtual bool visit(Sequence<SLMResults, MainResSeqInfo>& seq);                        // 6
    virtual bool visit(Sequence<HistogramResults, HistogramSeqInfo>& seq);                // 7
    virtual bool visit(Sequence<StatResults, StatSeqInfo>& seq);                          // 8
    virtual bool visit(Sequence<double, SeqInfo>& seq);                                   // 9
    virtual bool visit(Sequence<Db100, SeqInfo>& seq);                                    // 10
    virtual bool visit(CalcResult<HistogramResults>& result);                             // 11
    virtual bool visit(HistogramResults& result);                                         // 12
    virtual bool visit(StatResults& record);                                              // 13
    virtual bool visit(VibDoseResults& record);                                           // 14
    virtual bool visit(DoseMeterResults& record);                                         // 15
    virtual bool visit(VLMResults& record);                                               // 16
    virtual bool visit(SLMResults& record);                                               // 17
    virtual bool visit(CalcSequence<TonalityNordicResults, TonalityNordicSeqInfo>& seq);  // 18
    virtual bool visit(CalcSequence<TonalityResultsEx, TonalitySeqInfo>& seq);            // 19
    virtual bool visit(CalcSequence<RT60Results, RT60SeqInfo>& seq);                      // 20
    virtual bool visit(CalcSequence<OctaveHistogramResults, OctaveStatSeqInfo>& seq);     // 21
    virtual bool visit(CalcSequence<OctaveStatResults, OctaveStatSeqInfo>& seq);          // 22
    virtual bool visit(OscilloscopeWaveSequence& seq);                                    // 23
    virtual bool visit(WavesWaveSequence& seq);                                           // 24
    virtual bool visit(EventsWaveSequence& seq);                                          // 25
    virtual bool visit(Sequence<WaveEnvelopeResult, WaveSeqInfo>& seq);                   // 26
    virtual bool visit(Sequence<RT60Results, RT60SeqInfo>& seq);                          // 27
    virtual bool visit(Sequence<TonalityNordicResults, TonalityNordicSeqInfo>& seq);      // 28
    virtual bool visit(ImpulseSequence& seq);                                             // 29
    virtual bool visit(CalcSequence<FFTResults, FFTSeqInfo>& seq);                        // 30
    virtual bool visit(CalcSequence<OctaveResults, OctaveSeqInfo>& seq);                  // 31
    virtual bool visit(Sequence<FFTResults, FFTSeqInfo>& seq);                            // 32
    virtual bool visit(Sequence<OctaveHistogramResults, OctaveStatSeqInfo>& seq);         // 33
    virtual bool visit(Sequence<OctaveStatResults, OctaveStatSeqInfo>& seq);              // 34
    virtual bool visit(Sequence<OctaveResults, OctaveSeqInfo>& seq);                      // 35
    virtual bool visit(CalcResult<RT60Results>& result);                                  // 36
    virtual bool visit(CalcResult<PeaksResults<OctaveResults>>& result);                  // 37
    virtual bool visit(CalcResult<PeaksResults<FFTResults>>& result);                     // 38
    virtual bool visit(CalcResult<OctaveHistogramResults>& result);                       // 39
    virtual bool visit(CalcResult<FFTResults>& result);                                   // 40
    virtual bool visit(CalcResult<OctaveResults>& result);                                // 41
    virtual bool visit(FFTResults& result);                                               // 42
    virtual bool visit(OctaveResults& result);                                            // 43
    virtual bool visit(Sequence<MIREResults, SeqInfo>& seq);                              // 44
    virtual bool visit(MIREResults& record);                                              // 45
    virtual bool visit(RT60Results& result);                                              // 46
    virtual bool visit(TonalityResults& record);                                          // 47
    virtual bool visit(LoudnessResults& record);                                          // 48
    virtual bool visit(OctaveHistogramResults& result);                                   // 49
    virtual bool visit(ProfileResults& profile);                                          // 50
    virtual bool visit(MergedSequence& seq);                                              // 51
    virtual bool visit(Sequence<FFTResults, SoundIntensitySeqInfo>& seq);                 // 52
    virtual bool visit(MarkerSequence& seq);                                              // 53
    virtual bool visit(CalcSequence<SeatResults, SeatSeqInfo>& seq);                      // 54
    virtual bool visit(CalcSequence<SoundClassResults, SoundClassSeqInfo>& seq);          // 55
    virtual bool visit(CalcSequence<GPSResults, GPSSeqInfo>& seq);                        // 56
    virtual bool visit(CalcSequence<ForceResults, ForceExSeqInfo>& seq);                  // 57
    virtual bool visit(CalcSequence<Int100, ForceSeqInfo>& seq);                          // 58
    virtual bool visit(CalcSequence<RPMResults, SeqInfo>& seq);                           // 59
    virtual bool visit(CalcSequence<RPMSingleResult, SeqInfo>& seq);                      // 60
    virtual bool visit(CalcSequence<MeteoResults, MeteoSeqInfo>& seq);                    // 61
    virtual bool visit(CalcSequence<DateTimeSpan, SeqInfo>& seq);                         // 62
    virtual bool visit(Sequence<SeatResults, SeatSeqInfo>& seq);                          // 63
    virtual bool visit(Sequence<GPSResults, GPSSeqInfo>& seq);                            // 64
    virtual bool visit(Sequence<SystemCheckParams, SystemCheckSeqInfo>& seq);             // 65
    virtual bool visit(Sequence<VibDoseResults, VibDoseSeqInfo>& seq);                    // 66
    virtual bool visit(Sequence<ForceResults, ForceExSeqInfo>& seq);                      // 67
    virtual bool visit(Sequence<Int100, ForceSeqInfo>& seq);                              // 68
    virtual bool visit(Sequence<MeasureTracking, MeasureTrackingSeqInfo>& seq);           // 69
    virtual bool visit(Sequence<MeteoResults, MeteoSeqInfo>& seq);                        // 70
    virtual bool visit(Sequence<RPMResults, SeqInfo>& seq);                               // 71
    virtual bool visit(Sequence<RPMSingleResult, SeqInfo>& seq);                          // 72
    virtual bool visit(CalcResult<ELCOctaveResults>& result);                             // 73
    virtual bool visit(ELCOctaveResults& result);                                         // 74
    virtual bool visit(CalcResult<FFTRealResults>& result);                               // 75
    virtual bool visit(CalcResult<OctaveRealResults>& result);                            // 76
    virtual bool visit(CrossSpectrumResults& result);                                     // 77
    virtual bool visit(MeasureTracking& record);                                          // 78
    virtual bool visit(MeteoResults& record);                                             // 79
    virtual bool visit(ForceResults& record);                                             // 80
    virtual bool visit(stipa_ex::STIPAProjectResults& record);                            // 81
    virtual bool visit(STIPAResults& record);                                             // 82
    virtual bool visit(SeatResults& record);                                              // 83
    virtual bool visit(RPMResults& record);                                               // 84
    virtual bool visit(VectorResults& record);                                            // 85
    virtual bool visit(ChannelResults& channel);                                          // 86
    virtual bool visit(Results& container);                                               // 87

    // Makes the target hold the channel and profile `info` names. False for a profile without a channel.
    bool ensureChannelAndProfile(const SeqInfo& info);

    template <class T, class List>
    static bool isPresent(const T& object, const List& list) {
        const SeqInfo& info = *object.getInfo();
        for (const auto& element : list)
            if (*element.getInfo() == info)
                return true;
        return false;
    }

    template <class T, class List>
    static bool renumberSubType(T& object, const List& list) {
        object.getInfo()->resSubType = nextResSubType(list, object.getInfo()->resultType);
        return true;
    }

    // Appends a copy and records its descriptor.
    template <class T>
    T& store(const T& object, std::list<T>& list) {
        list.push_back(object);
        record(*list.back().getInfo());
        return list.back();
    }

    // Copies over a fixed member and records its descriptor.
    template <class T>
    T& assign(const T& object, T& member) {
        member = object;
        record(*member.getInfo());
        return member;
    }

    // The shared path of a list store: the level is made (unless `prepare` is false), a present plain
    // object refuses, a present calculated one is renumbered for the stored copy while the caller's object
    // keeps its number, and the kind bit is set on `level` and those above. Null when refused.
    template <class T>
    T* addToList(T& object, std::list<T>& list, bool calculated, int kindBit, Level level, bool prepare) {
        SeqInfo& info = *object.getInfo();
        if (prepare && !ensureChannelAndProfile(info))
            return nullptr;
        const std::int32_t noted = info.resSubType;
        if (isPresent(object, list)) {
            if (!calculated)
                return nullptr;
            renumberSubType(object, list);
        }
        T* stored = nullptr;
        try {
            stored = &store(object, list);
        } catch (...) {
            info.resSubType = noted;
            throw;
        }
        info.resSubType = noted;
        setKindBit(level, info.chan, info.prof, kindBit);
        return stored;
    }
    template <class T>
    T* addToList(T& object, std::list<T>& list, bool calculated, int kindBit) {
        return addToList(object, list, calculated, kindBit, levelOf(*object.getInfo()), true);
    }

    // The band index (0 to 3 for 1/1, 1/3, 1/6, 1/12 octaves) of a result type; -1 for none.
    static int bandIndex(const ComplexResultType& kind);

    // The level a descriptor's seqType names: 2, 5, 6 the container, 1 and 4 a channel, else a profile.
    static Level levelOf(const SeqInfo& info);

    // Sets `bit` in the mask of `level` (at chan, prof) and of every level above. No-op for `noKindBit`.
    void setKindBit(Level level, std::int32_t chan, std::int32_t prof, int bit);
    void setKindBit(const SeqInfo& info, int bit) { setKindBit(levelOf(info), info.chan, info.prof, bit); }

    // Brings an object's time origin onto the reference start (see the .cpp); the offset found.
    DateTimeSpan alignStart(MeasureInfo* source, SeqCommon& axis, bool keepSourceStart, bool fromRealStart,
                            bool shiftObjectOnly);
    template <class S>
    DateTimeSpan alignSequenceStart(S& seq, bool keepSourceStart, bool fromRealStart, bool shiftObjectOnly) {
        SeqCommon* axis = seq.getSeqCommon();
        if (axis == nullptr)
            return DateTimeSpan();
        return alignStart(sourceMeasureInfo(*seq.getInfo()), *axis, keepSourceStart, fromRealStart,
                          shiftObjectOnly);
    }

    // alignStart for the marker sequence's own axis (never the object alone), then its markers move by the
    // offset found, whatever its sign.
    DateTimeSpan alignMarkerSequenceStart(MarkerSequence& seq, bool keepSourceStart, bool fromRealStart);

    // Whether `incoming` may be appended to `existing`; `overlap` receives the overlap (<= 0).
    bool continuesAfter(const SeqInfo& existingInfo, const SeqCommon& existingAxis,
                        const SeqInfo& incomingInfo, DateTimeSpan& overlap) const;

    // A new calculated sequence with a data file of its own holding `source`'s records, numbered apart
    // from `list`'s elements; aligned in mode 1. Stores nothing.
    template <class R, class I>
    bool copyCalcSequence(CalcSequence<R, I>& source, const std::list<CalcSequence<R, I>>& list,
                          std::shared_ptr<CalcSequence<R, I>>& out);

    // Appends `incoming`'s records to the calculated sequence of `list` it continues (modes 2 and 3), or to
    // a new one. valuesPerRecord: a new sequence's record size in the data file's values. Instanced for the
    // eighteen record kinds that calculated sequences keep in data files.
    template <class R, class I>
    bool mergeSequence(Sequence<R, I>& incoming, std::list<CalcSequence<R, I>>& list, int valuesPerRecord,
                       const SeqInfo* sourceInfo, CalcSequence<R, I>** target, bool markDerived);

    // The folder new data files go to: `dataFolder` when it names a directory, else the current folder.
    std::wstring effectiveDataFolder() const;

    Results& results;
    SingleFile* sourceFile;
    SettingsInfo* referenceSettings;
    bool inResultsVisit = false;
    bool inChannelVisit = false;
    std::set<SeqInfo> addedInfos;
    SeqInfo lastAddedInfo;
    std::int32_t mode;
    std::wstring dataFolder;
    std::unique_ptr<SettingsCompareUserParamsWithLoggerStep> settingsComparator;
    std::optional<MergeWindow> mergeWindow;
    bool tolerateOverlap = false;
    TrpMergingOptions mergingOptions;
    ResultsAdderEvents* events = nullptr;
    std::wstring sourceName;
    // The results of `sourceFile`, which the start alignment may move as a whole. Set by the measurement
    // file's adding functions (this library cannot see the file type).
    Results* sourceResults = nullptr;

private:
    void record(const SeqInfo& info);
    // With a merge window: the last period of a merge target's axis, lengthened back to the window, is
    // registered in the container's merged sequence (made on the first use).
    void registerMergeWindow(const SeqCommon& targetAxis);
    // The settings the descriptor's file was measured with; the adder may rewrite their start.
    static MeasureInfo* sourceMeasureInfo(const SeqInfo& info);

    // After a field merge the record's file settings take the reference start (their own start kept once in
    // realMeasDateTime). The settings are the whole file's: rewritten in the middle of a container walk they
    // would make the file's later histories and one-record results look as if they started at the
    // reference start, so that they continue nothing. Within a walk the rewrite waits for its end.
    void correctFileDates(const SeqInfo& recordInfo);
    void applyFileDates(MeasureInfo& m) const;
    // Counts the container walks under way; the outermost applies the waiting rewrites when it ends.
    struct WalkScope {
        explicit WalkScope(ResultsAdder& adder) : adder(adder) { ++adder.walkDepth; }
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
        ResultsAdder& adder;
    };
    int walkDepth = 0;
    std::vector<MeasureInfo*> pendingFileDates;
    // The axes the start alignment moved during the current walk.
    std::set<const SeqCommon*> movedInWalk;

    // The meter, vibration meter and dosimeter records: assigned to the profile's member in the direct modes,
    // merged field by field in the merging modes.
    template <class R, class Member, class KindOf>
    bool addMainRecord(R& record, Member member, int bit, std::uint32_t fieldMask, KindOf kindOf);
    // Sequences stored as they are: modes 0 and 4 store, mode 1 aligns first, the merging modes refuse.
    template <class S, class ListOf>
    bool addStoredSequence(S& seq, Level level, ListOf listOf, int bit);
    template <class R, class I, class CalcListOf>
    bool addCalcSequence(CalcSequence<R, I>& seq, Level level, CalcListOf calcListOf, int bit,
                         int valuesPerRecord, bool storeItselfInStoreModes);
    template <class R, class I, class ListOf, class CalcListOf>
    bool addMeasuredSequence(Sequence<R, I>& seq, Level level, ListOf listOf, CalcListOf calcListOf, int bit,
                             int valuesPerRecord, bool alignInMode1);

    ChannelResults& channelAt(const SeqInfo& info) { return ListAt(results.channelResults, info.chan); }
    ProfileResults& profileAt(const SeqInfo& info) {
        return ListAt(channelAt(info).profileResults, info.prof);
    }
};
