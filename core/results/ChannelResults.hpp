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
#include "core/results/EventsWaveSequence.hpp"
#include "core/results/ImpulseSequence.hpp"
#include "core/results/OscilloscopeWaveSequence.hpp"
#include "core/results/ProfileResults.hpp"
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
    // false. Profiles are handed over whole.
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

    std::int32_t channelNo = 0;
    ResultsMask resultsMask;
    std::list<ProfileResults> profileResults;
    std::list<OctaveHistogramResults> octave1_1Histograms;
    std::list<OctaveHistogramResults> octave1_3Histograms;
    std::list<OctaveHistogramResults> octave1_6Histograms;
    std::list<OctaveHistogramResults> octave1_12Histograms;
    std::list<LoudnessResults> loudnessResults;
    std::list<TonalityResults> tonalityResults;
    std::list<RT60Results> rt60Results;
    std::list<RT60Results> avgRT60Results;
    MIREResults mireResults;  // present while mireBit of resultsMask is set
    std::list<Sequence<MIREResults, SeqInfo>> mireSequences;
    std::list<OctaveResults> octave1_1ResultsList;
    std::list<OctaveResults> octave1_3ResultsList;
    std::list<OctaveResults> octave1_6ResultsList;
    std::list<OctaveResults> octave1_12ResultsList;
    std::list<FFTResults> fftResultsList;
    std::list<OctaveSequence> octave1_1Sequences;
    std::list<OctaveSequence> octave1_3Sequences;
    std::list<OctaveSequence> octave1_6Sequences;
    std::list<OctaveSequence> octave1_12Sequences;
    std::list<Sequence<OctaveStatResults, OctaveStatSeqInfo>> octaveStatSequences;
    std::list<Sequence<OctaveHistogramResults, OctaveStatSeqInfo>> octaveHistogramSequences;
    std::list<FFTSequence> fftSequences;
    std::list<CalcResult<OctaveResults>> calcOctave1_1ResultsList;
    std::list<CalcResult<OctaveResults>> calcOctave1_3ResultsList;
    std::list<CalcResult<OctaveResults>> calcOctave1_6ResultsList;
    std::list<CalcResult<OctaveResults>> calcOctave1_12ResultsList;
    std::list<CalcResult<FFTResults>> calcFFTResultsList;
    std::list<CalcOctaveSequence> calcOctave1_1Sequences;
    std::list<CalcOctaveSequence> calcOctave1_3Sequences;
    std::list<CalcOctaveSequence> calcOctave1_6Sequences;
    std::list<CalcOctaveSequence> calcOctave1_12Sequences;
    std::list<CalcFFTSequence> calcFFTSequences;
    std::list<ImpulseSequence> impulseSequences;
    std::list<Sequence<RT60Results, RT60SeqInfo>> rt60Sequences;
    std::list<Sequence<TonalityNordicResults, TonalityNordicSeqInfo>> tonalityNordicSequences;
    std::list<CalcResult<OctaveHistogramResults>> calcOctave1_1HistogramResultsList;
    std::list<CalcResult<OctaveHistogramResults>> calcOctave1_3HistogramResultsList;
    std::list<CalcResult<OctaveHistogramResults>> calcOctave1_6HistogramResultsList;
    std::list<CalcResult<OctaveHistogramResults>> calcOctave1_12HistogramResultsList;
    std::list<FFTPeaks> calcFFTPeaksResultsList;
    std::list<OctavePeaks> calcOctavePeaksResultsList;
    std::list<Sequence<WaveEnvelopeResult, WaveSeqInfo>> waveEnvelopeSequences;
    std::list<EventsWaveSequence> eventsWaveSequences;
    std::list<WavesWaveSequence> wavesWaveSequences;
    std::list<OscilloscopeWaveSequence> oscilloscopeWaveSequences;
    std::list<Sequence<Db100, SeqInfo>> loggerSequences;
    std::list<Sequence<double, SeqInfo>> doubleSequences;
    std::list<CalcSequence<OctaveStatResults, OctaveStatSeqInfo>> calcOctave1_1LNSequences;
    std::list<CalcSequence<OctaveStatResults, OctaveStatSeqInfo>> calcOctave1_3LNSequences;
    std::list<CalcSequence<OctaveHistogramResults, OctaveStatSeqInfo>> calcOctaveHistogramSequences;
    std::list<CalcSequence<RT60Results, RT60SeqInfo>> calcRT60Sequences;
    std::list<CalcResult<RT60Results>> calcRT60ResultsList;
    std::list<CalcSequence<TonalityResultsEx, TonalitySeqInfo>> calcTonalitySequences;
    std::list<CalcSequence<Db100, SeqInfo>> calcLoggerSequences;
    std::list<CalcSequence<double, SeqInfo>> calcDoubleSequences;
    std::list<CalcSequence<TonalityNordicResults, TonalityNordicSeqInfo>> calcTonalityNordicSequences;

private:
    template <class List, class F>
    static bool walk(List& list, F& f) {
        for (auto& element : list) {
            if (!f(element))
                return false;
        }
        return true;
    }
    // For elements whose sequence part is not their first base: they are handed over as that part.
    template <class Part, class List, class F>
    static bool walkAs(List& list, F& f) {
        for (auto& element : list) {
            if (!f(static_cast<Part&>(element)))
                return false;
        }
        return true;
    }
    template <class List>
    static auto* find(List& list, const SeqInfo& info) {
        for (auto& element : list) {
            if (static_cast<const SeqInfo&>(*element.getInfo()) == info)
                return &element;
        }
        return static_cast<typename List::value_type*>(nullptr);
    }
};

template <class F>
bool ChannelResults::forEachResult(F&& f) {
    const bool all =
        walk(profileResults, f) && walk(octave1_1ResultsList, f) && walk(octave1_3ResultsList, f) &&
        walk(octave1_6ResultsList, f) && walk(octave1_12ResultsList, f) && walk(fftResultsList, f) &&
        walk(calcOctave1_1ResultsList, f) && walk(calcOctave1_3ResultsList, f) &&
        walk(calcOctave1_6ResultsList, f) && walk(calcOctave1_12ResultsList, f) &&
        walk(calcFFTResultsList, f) && walk(octave1_1Histograms, f) && walk(octave1_3Histograms, f) &&
        walk(octave1_6Histograms, f) && walk(octave1_12Histograms, f) &&
        walk(calcOctave1_1HistogramResultsList, f) && walk(calcOctave1_3HistogramResultsList, f) &&
        walk(calcOctave1_6HistogramResultsList, f) && walk(calcOctave1_12HistogramResultsList, f) &&
        walk(calcOctavePeaksResultsList, f) && walk(calcFFTPeaksResultsList, f) &&
        walk(calcRT60ResultsList, f) && walk(loudnessResults, f) && walk(tonalityResults, f) &&
        walk(rt60Results, f) && walk(avgRT60Results, f);
    // The single MIRE record ends the walk; its answer is not looked at.
    if (all && resultsMask.test(mireBit))
        f(mireResults);
    return all;
}

template <class F>
bool ChannelResults::forEachSequence(F&& f) {
    return walk(octave1_1Sequences, f) && walk(octave1_3Sequences, f) && walk(octave1_6Sequences, f) &&
           walk(octave1_12Sequences, f) && walk(octaveStatSequences, f) &&
           walk(octaveHistogramSequences, f) && walk(fftSequences, f) && walk(mireSequences, f) &&
           walk(loggerSequences, f) && walk(doubleSequences, f) && walk(tonalityNordicSequences, f) &&
           walk(calcOctave1_1Sequences, f) && walk(calcOctave1_3Sequences, f) &&
           walk(calcOctave1_6Sequences, f) && walk(calcOctave1_12Sequences, f) && walk(calcFFTSequences, f) &&
           walkAs<ImpulseSequence::Base>(impulseSequences, f) && walk(rt60Sequences, f) &&
           walk(waveEnvelopeSequences, f) && walkAs<EventsWaveSequence::Base>(eventsWaveSequences, f) &&
           walkAs<WavesWaveSequence::Base>(wavesWaveSequences, f) &&
           walkAs<OscilloscopeWaveSequence::Base>(oscilloscopeWaveSequences, f) &&
           walk(calcOctave1_1LNSequences, f) && walk(calcOctave1_3LNSequences, f) &&
           walk(calcOctaveHistogramSequences, f) && walk(calcRT60Sequences, f) &&
           walk(calcTonalitySequences, f) && walk(calcLoggerSequences, f) && walk(calcDoubleSequences, f) &&
           walk(calcTonalityNordicSequences, f);
}
