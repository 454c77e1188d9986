#pragma once
// Everything that belongs to one measurement channel: the results of its profiles, the spectra,
// histograms, loudness, tonality and reverberation results the instrument gave, the channel's sequences
// and, apart from them, what the user calculated from them. Every collection is a std::list holding its
// elements by value, so references to elements stay valid while others are added or removed.

#include <cstdint>
#include <list>
#include <stdexcept>

#include "core/engine/CalcResult.hpp"
#include "core/engine/CalcSequence.hpp"
#include "core/engine/FuncParams.hpp"
#include "core/engine/Sequence.hpp"
#include "core/results/ChannelResultsMembers.def"
#include "core/results/EventsWaveSequence.hpp"
#include "core/results/ImpulseSequence.hpp"
#include "core/results/OscilloscopeWaveSequence.hpp"
#include "core/results/ProfileResults.hpp"
#include "core/results/ResultsWalk.hpp"
#include "core/results/WavesWaveSequence.hpp"
#include "core/types/LoudnessResults.hpp"
#include "core/types/MIREResults.hpp"
#include "core/types/OctaveHistogramResults.hpp"
#include "core/types/PeaksResults.hpp"
#include "core/types/RT60Results.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/ResultsMask.hpp"
#include "core/types/TonalityResults.hpp"

class SettingsInfo;

// The channel's impulse and wave sequences reach the walks as their sequence part, which is not their
// first base.
template <>
struct WalkedAs<ImpulseSequence> {
    using type = ImpulseSequence::Base;
};
template <>
struct WalkedAs<EventsWaveSequence> {
    using type = EventsWaveSequence::Base;
};
template <>
struct WalkedAs<WavesWaveSequence> {
    using type = WavesWaveSequence::Base;
};
template <>
struct WalkedAs<OscilloscopeWaveSequence> {
    using type = OscilloscopeWaveSequence::Base;
};

// One more than the largest resSubType among the list's elements of the kind (all three codes); 1 for
// none.
template <class List>
std::int32_t nextResSubType(const List& list, const ComplexResultType& kind) {
    std::int32_t largest = 0;
    for (const auto& element : list) {
        const SeqInfo& info = *element.getInfo();
        if (info.resultType == kind && info.resSubType > largest)
            largest = info.resSubType;
    }
    return largest + 1;
}

class ChannelResults : public ResultBaseEx<SeqInfo> {
public:
    // The bit of `resultsMask` that says mireResults holds the channel's MIRE levels.
    static constexpr std::size_t mireBit = 3;

    using OctaveSequence = Sequence<OctaveResults, OctaveSeqInfo>;
    using CalcOctaveSequence = CalcSequence<OctaveResults, OctaveSeqInfo>;
    using FFTSequence = Sequence<FFTResults, FFTSeqInfo>;
    using CalcFFTSequence = CalcSequence<FFTResults, FFTSeqInfo>;
    using OctavePeaks = CalcResult<PeaksResults<OctaveResults>>;
    using FFTPeaks = CalcResult<PeaksResults<FFTResults>>;

    // Octave type of a result kind: 0 to 3 for 1/1, 1/3, 1/6 and 1/12 octaves, 128 for FFT kinds, -1 else.
    static int getOctavesType(const ComplexResultType& kind);
    // The mask bit announcing a spectrum kind among results and among sequences; 767 for other kinds.
    static int getResultsMaskBit(const ComplexResultType& kind, bool calculated);
    static int getSequencesMaskBit(const ComplexResultType& kind, bool calculated);

    explicit ChannelResults(std::int32_t channelNo = 0);
    // The descriptor of the channel in the setup (channel record at channelNo - 1, when there is one).
    ChannelResults(const SettingsInfo* settings, std::int32_t channelNo);
    ChannelResults(const ChannelResults&) = default;
    ChannelResults& operator=(const ChannelResults&) = delete;
    ~ChannelResults() override;

    // kind: the mask bit of the list, 642 to 645. Throws before anything changes for another kind.
    CalcOctaveSequence& addCalcSequence(const CalcOctaveSequence& sequence, int kind);
    OctaveResults& addOctaveResult(const OctaveResults& result);
    CalcResult<OctaveResults>& addCalcOctave1_1Result(const OctaveResults& result, const FuncParams& params);

    // Appends a calculated copy numbered after the list's elements of its kind; sets `bit` in `mask`
    // when one is given.
    template <class T>
    static CalcResult<T>& addCalcResultToList(const T& result, const FuncParams& params,
                                              std::list<CalcResult<T>>& list, int bit, ResultsMask* mask) {
        T numbered(result);
        numbered.getInfo()->resSubType = nextResSubType(list, result.getInfo()->resultType);
        list.emplace_back(numbered, params);
        if (bit >= 0 && mask != nullptr)
            mask->set(static_cast<std::size_t>(bit));
        return list.back();
    }

    std::list<OctaveResults>& getOctaveResList(int octavesType);
    std::list<OctaveSequence>& getOctaveSeqList(int octavesType);
    std::list<CalcResult<OctaveResults>>& getCalcOctaveResList(int octavesType);
    std::list<CalcOctaveSequence>& getCalcOctaveSeqList(int octavesType);

    // Look-ups by descriptor equality; calculated descriptors (second family) among calculated elements.
    OctaveResults* findOctaveResult(const SeqInfo& info);
    FFTResults* findFFTResult(const SeqInfo& info);
    OctaveHistogramResults* findOctaveHistogramResult(const SeqInfo& info);
    OctavePeaks* findCalcOctavePeaksResult(const SeqInfo& info);
    FFTPeaks* findCalcFFTPeaksResult(const SeqInfo& info);
    std::list<CalcFFTSequence>::iterator findCalcFFTSequence(const SeqInfo& info);

    // Recomputes the collection bits, ORs in the profiles' masks, then clears `clear` and sets `set`.
    void updateResultsMask(const ResultsMask& clear, const ResultsMask& set);

    // The two element walks: f(element) for every element of the walk's lists in order, until f answers
    // false. Profiles are handed over whole; the MIRE record, last, only while its bit is set.
    template <class F>
    bool forEachResult(F&& f);
    template <class F>
    bool forEachSequence(F&& f);
    // The channel itself, then every element of both walks.
    template <class V>
    void visit(V&& visitor) {
        visitor(static_cast<ResultBaseEx<SeqInfo>&>(*this));
        auto all = [&](auto& element) {
            visitor(element);
            return true;
        };
        forEachResult(all);
        forEachSequence(all);
    }

    VM_CHANNEL_MEMBERS(VM_MEMBER_DECLARE)

private:
    template <class List>
    static auto* find(List& list, const SeqInfo& info) {
        for (auto& element : list) {
            if (static_cast<const SeqInfo&>(*element.getInfo()) == info)
                return &element;
        }
        return static_cast<typename List::value_type*>(nullptr);
    }
};

// Both walks follow ChannelResultsMembers.def.
template <class F>
bool ChannelResults::forEachResult(F&& f) {
    ChannelResults& walked = *this;
    auto& visitor = f;
    return true VM_CHANNEL_MEMBERS(VM_MEMBER_WALK_RESULTS);
}

template <class F>
bool ChannelResults::forEachSequence(F&& f) {
    ChannelResults& walked = *this;
    auto& visitor = f;
    return true VM_CHANNEL_MEMBERS(VM_MEMBER_WALK_SEQUENCES);
}
