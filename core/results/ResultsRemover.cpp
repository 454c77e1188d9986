#include "core/results/ResultsRemover.hpp"

#include <iterator>
#include <type_traits>

#include "core/results/SeqInfoVibDose.hpp"

namespace {

using Kind = std::optional<std::int32_t>;

// The band of a result type: 0 to 3 for 1/1, 1/3, 1/6, 1/12 octaves.
Kind band(const SeqInfo& info, std::int32_t first) {
    const int type = ChannelResults::getOctavesType(info.resultType);
    if (type < 0 || type > 3)
        return std::nullopt;
    return first + type;
}

template <class T>
const SeqInfo& infoOf(const T& element) {
    return static_cast<const SeqInfo&>(*element.getInfo());
}

bool oneOf(std::int32_t v, std::initializer_list<std::int32_t> set) {
    for (std::int32_t s : set)
        if (s == v)
            return true;
    return false;
}

// The result kind each collection records, by its element type and, for some, the element's own kind.
template <class T>
Kind kindOf(const T& e) {
    const SeqInfo& info = infoOf(e);
    const std::int32_t simple = info.resultType.simple_type;
    const std::int32_t complex = info.resultType.complex_type;
    if constexpr (std::is_same_v<T, CalcSequence<HistogramResults, HistogramSeqInfo>>)
        return 650;
    else if constexpr (std::is_same_v<T, CalcSequence<StatResults, StatSeqInfo>>)
        return 649;
    else if constexpr (std::is_same_v<T, CalcSequence<double, SeqInfo>> ||
                       std::is_same_v<T, CalcSequence<Db100, SeqInfo>>)
        return 640;
    else if constexpr (std::is_same_v<T, Sequence<DoseMeterResults, MainResSeqInfo>>)
        return 396;
    else if constexpr (std::is_same_v<T, Sequence<VLMResults, MainResSeqInfo>>)
        return 395;
    else if constexpr (std::is_same_v<T, Sequence<SLMResults, MainResSeqInfo>>)
        return 394;
    else if constexpr (std::is_same_v<T, Sequence<HistogramResults, HistogramSeqInfo>>)
        return 393;
    else if constexpr (std::is_same_v<T, Sequence<StatResults, StatSeqInfo>>)
        return 392;
    else if constexpr (std::is_same_v<T, Sequence<double, SeqInfo>>)
        return 384;
    else if constexpr (std::is_same_v<T, Sequence<Db100, SeqInfo>>)
        // The whole measurement's level histories have their own bit; a channel's or a profile's share 384
        // whatever their kind (the adder sets that one for them).
        return oneOf(info.seqType, {2, 5, 6}) && oneOf(simple, {39, 84, 85, 192, 243}) ? 390 : 384;
    else if constexpr (std::is_same_v<T, CalcResult<HistogramResults>>)
        return 517;
    else if constexpr (std::is_same_v<T, HistogramResults>)
        return 5;
    else if constexpr (std::is_same_v<T, StatResults>)
        return 4;
    else if constexpr (std::is_same_v<T, CalcSequence<TonalityNordicResults, TonalityNordicSeqInfo>>)
        return 663;
    else if constexpr (std::is_same_v<T, CalcSequence<TonalityResultsEx, TonalitySeqInfo>>)
        return 659;
    else if constexpr (std::is_same_v<T, CalcSequence<RT60Results, RT60SeqInfo>>)
        return 658;
    else if constexpr (std::is_same_v<T, CalcSequence<OctaveHistogramResults, OctaveStatSeqInfo>>)
        return band(info, 653);
    else if constexpr (std::is_same_v<T, CalcSequence<OctaveStatResults, OctaveStatSeqInfo>>)
        return band(info, 0) == 0 ? 651 : 652;
    else if constexpr (std::is_same_v<T, OscilloscopeWaveSequence> || std::is_same_v<T, WavesWaveSequence> ||
                       std::is_same_v<T, EventsWaveSequence> ||
                       std::is_same_v<T, Sequence<WaveEnvelopeResult, WaveSeqInfo>>)
        return 404;
    else if constexpr (std::is_same_v<T, Sequence<RT60Results, RT60SeqInfo>>)
        return 403;
    else if constexpr (std::is_same_v<T, Sequence<TonalityNordicResults, TonalityNordicSeqInfo>>)
        return 413;
    else if constexpr (std::is_same_v<T, ImpulseSequence>)
        return 647;
    else if constexpr (std::is_same_v<T, CalcSequence<FFTResults, FFTSeqInfo>>)
        return 646;
    else if constexpr (std::is_same_v<T, CalcSequence<OctaveResults, OctaveSeqInfo>>)
        return band(info, 642);
    else if constexpr (std::is_same_v<T, Sequence<FFTResults, FFTSeqInfo>>)
        return 389;
    else if constexpr (std::is_same_v<T, Sequence<OctaveHistogramResults, OctaveStatSeqInfo>>)
        return band(info, 398);
    else if constexpr (std::is_same_v<T, Sequence<OctaveStatResults, OctaveStatSeqInfo>>)
        return 397;
    else if constexpr (std::is_same_v<T, Sequence<OctaveResults, OctaveSeqInfo>>)
        return band(info, 385);
    else if constexpr (std::is_same_v<T, CalcResult<RT60Results>>)
        return 522;
    else if constexpr (std::is_same_v<T, CalcResult<PeaksResults<OctaveResults>>>) {
        switch (complex) {
            case 23:
                return 512;
            case 24:
                return 513;
            case 32:
                return 514;
            case 37:
                return 515;
            default:
                return std::nullopt;
        }
    } else if constexpr (std::is_same_v<T, CalcResult<PeaksResults<FFTResults>>> ||
                         std::is_same_v<T, CalcResult<FFTResults>> ||
                         std::is_same_v<T, CalcResult<FFTRealResults>>)
        return 516;
    else if constexpr (std::is_same_v<T, CalcResult<OctaveHistogramResults>>)
        return band(info, 518);
    else if constexpr (std::is_same_v<T, CalcResult<OctaveResults>> ||
                       std::is_same_v<T, CalcResult<ELCOctaveResults>> ||
                       std::is_same_v<T, CalcResult<OctaveRealResults>>)
        return band(info, 512);
    else if constexpr (std::is_same_v<T, FFTResults>)
        // Sound intensity spectra were added under their own bit.
        return complex == 25 ? 263 : 136;
    else if constexpr (std::is_same_v<T, OctaveResults> || std::is_same_v<T, ELCOctaveResults>)
        return band(info, 128);
    else if constexpr (std::is_same_v<T, Sequence<MIREResults, SeqInfo>>)
        return 408;
    else if constexpr (std::is_same_v<T, RT60Results>) {
        switch (simple) {
            case 63:
                return 141;
            case 64:
                return 142;
            case 65:
                return 256;
            case 66:
                return 257;
            default:
                return std::nullopt;
        }
    } else if constexpr (std::is_same_v<T, TonalityResults>)
        return 138;
    else if constexpr (std::is_same_v<T, LoudnessResults>)
        return 137;
    else if constexpr (std::is_same_v<T, OctaveHistogramResults>)
        return band(info, 132);
    else if constexpr (std::is_same_v<T, Sequence<FFTResults, SoundIntensitySeqInfo>>)
        return 263;
    else if constexpr (std::is_same_v<T, MarkerSequence>)
        return 767;
    else if constexpr (std::is_same_v<T, CalcSequence<SoundClassResults, SoundClassSeqInfo>>)
        return 273;
    else if constexpr (std::is_same_v<T, CalcSequence<SeatResults, SeatSeqInfo>>)
        return 675;
    else if constexpr (std::is_same_v<T, CalcSequence<GPSResults, GPSSeqInfo>>)
        return 662;
    else if constexpr (std::is_same_v<T, CalcSequence<ForceResults, ForceExSeqInfo>> ||
                       std::is_same_v<T, CalcSequence<Int100, ForceSeqInfo>>)
        return 661;
    else if constexpr (std::is_same_v<T, CalcSequence<RPMResults, SeqInfo>> ||
                       std::is_same_v<T, CalcSequence<RPMSingleResult, SeqInfo>>)
        return 660;
    else if constexpr (std::is_same_v<T, CalcSequence<MeteoResults, MeteoSeqInfo>>)
        return 657;
    else if constexpr (std::is_same_v<T, CalcSequence<DateTimeSpan, SeqInfo>>)
        return 641;
    else if constexpr (std::is_same_v<T, Sequence<SeatResults, SeatSeqInfo>>)
        return 418;
    else if constexpr (std::is_same_v<T, Sequence<GPSResults, GPSSeqInfo>>)
        return 411;
    else if constexpr (std::is_same_v<T, Sequence<SystemCheckParams, SystemCheckSeqInfo>>)
        return 410;
    else if constexpr (std::is_same_v<T, Sequence<VibDoseResults, VibDoseSeqInfo>>)
        return 409;
    else if constexpr (std::is_same_v<T, Sequence<ForceResults, ForceExSeqInfo>> ||
                       std::is_same_v<T, Sequence<Int100, ForceSeqInfo>>)
        return 407;
    else if constexpr (std::is_same_v<T, Sequence<MeasureTracking, MeasureTrackingSeqInfo>>)
        return 405;
    else if constexpr (std::is_same_v<T, Sequence<MeteoResults, MeteoSeqInfo>>)
        return 402;
    else if constexpr (std::is_same_v<T, Sequence<RPMResults, SeqInfo>> ||
                       std::is_same_v<T, Sequence<RPMSingleResult, SeqInfo>>)
        return 391;
    else if constexpr (std::is_same_v<T, CrossSpectrumResults>)
        return 136;
    else if constexpr (std::is_same_v<T, MeasureTracking>)
        return 264;
    else if constexpr (std::is_same_v<T, MeteoResults>)
        return 261;
    else
        return std::nullopt;  // profiles, channels and merged sequences record no kind
}

// The kinds of the fixed members and of the other objects the dispatch hands over.
Kind memberKindOf(DoseMeterResults&) {
    return 2;
}
Kind memberKindOf(VLMResults&) {
    return 1;
}
Kind memberKindOf(SLMResults&) {
    return 0;
}
Kind memberKindOf(FFTResults&) {  // a tonality result's FFT: nothing is erased
    return 138;
}
Kind memberKindOf(MIREResults&) {
    return 3;
}
Kind memberKindOf(ForceResults& r) {
    return r.getInfo()->resultType.simple_type == 182 ? 268 : 269;
}
Kind memberKindOf(stipa_ex::STIPAProjectResults&) {
    return 270;
}
Kind memberKindOf(STIPAResults&) {
    return 267;
}
Kind memberKindOf(SeatResults&) {
    return 265;
}
Kind memberKindOf(RPMResults&) {
    return 260;
}
Kind memberKindOf(VectorResults& r) {
    // The per-triple vectors were added under their own bit; clearing the whole-vector bit would leave it.
    const std::int32_t s = r.getInfo()->resultType.simple_type;
    return s == 84 || s == 85 ? 259 : 258;
}
Kind memberKindOf(VibDoseResults&) {
    return std::nullopt;
}
Kind memberKindOf(Results&) {
    return std::nullopt;
}

}  // namespace

template <class T>
void ResultsRemover::remove(std::list<T>& list, std::size_t position, void*) {
    // Whole profiles and channels are not removed here.
    if constexpr (std::is_same_v<T, ProfileResults> || std::is_same_v<T, ChannelResults>) {
        (void)list;
        (void)position;
    } else {
        auto it = std::next(list.begin(), static_cast<std::ptrdiff_t>(position));
        if (const Kind kind = kindOf(*it))
            removedKind = kind;
        if constexpr (std::is_same_v<T, RT60Results>) {
            // A reverberation result is stored in its own list and in the list of averages; the copy among
            // the averages was added under that list's bit.
            if (&list == &results.avgRT60AvgChanResults)
                removedKind = 257;
            for (ChannelResults& channel : results.channelResults)
                if (&list == &channel.avgRT60Results)
                    removedKind = 142;
        }
        // A calculated sequence's data file goes with its last holder.
        if constexpr (!std::is_same_v<T, MergedSequence> && requires { it->setDeleteOnDestroy(true); })
            it->setDeleteOnDestroy(true);
        list.erase(it);
    }
}

template <class T>
void ResultsRemover::remove(T& member, void*) {
    if (const Kind kind = memberKindOf(member))
        removedKind = kind;
}

bool ResultsRemover::remove(const SeqInfo& info) {
    dispatchBySeqInfo(results, info, *this, nullptr);
    if (!removedKind)
        return false;
    updateMasks(info, *removedKind);
    return true;
}

void ResultsRemover::updateMasks(const SeqInfo& info, std::int32_t kind) {
    const auto bit = static_cast<std::size_t>(kind);
    const auto inRange = [](std::int32_t index, std::size_t count) {
        return index >= 0 && static_cast<std::size_t>(index) < count;
    };
    switch (info.seqType) {
        case 2:
        case 5:
        case 6:
            results.resultsMask.reset(bit);
            break;
        case 1:
        case 4:
            if (info.channelInfo != nullptr && inRange(info.chan, results.channelResults.size())) {
                ChannelResults& channel = *std::next(results.channelResults.begin(), info.chan);
                channel.resultsMask.reset(bit);
                results.resultsMask.reset(bit);
                channel.updateResultsMask(ResultsMask(), ResultsMask());
            }
            break;
        case 0:
        case 3:
            if (info.channelInfo != nullptr && info.profileInfo != nullptr &&
                inRange(info.chan, results.channelResults.size())) {
                ChannelResults& channel = *std::next(results.channelResults.begin(), info.chan);
                if (inRange(info.prof, channel.profileResults.size())) {
                    ProfileResults& profile = *std::next(channel.profileResults.begin(), info.prof);
                    profile.resultsMask.reset(bit);
                    channel.resultsMask.reset(bit);
                    results.resultsMask.reset(bit);
                    profile.updateResultsMask(ResultsMask(), ResultsMask());
                    channel.updateResultsMask(ResultsMask(), ResultsMask());
                }
            }
            break;
        default:
            break;
    }
    results.getResultsMask(ResultsMask(), ResultsMask());
}

// ---- The dispatch ---------------------------------------------------------------------------------------

namespace {

constexpr std::int32_t octaveSpectra[] = {4, 5, 6, 7, 8, 28, 29, 33, 34};
constexpr std::int32_t fftKinds[] = {15, 16, 17, 21};
constexpr std::int32_t histogramKinds[] = {9, 12, 30, 35};
constexpr std::int32_t octaveStatKinds[] = {9, 11, 12, 14, 30, 31, 35, 36};
constexpr std::int32_t octavePeaks[] = {23, 24, 32, 37};
constexpr std::int32_t fftPeaks[] = {18, 19, 20};
constexpr std::int32_t rt60Kinds[] = {63, 64, 65, 66};
constexpr std::int32_t loggerKinds[] = {39, 84, 85, 192, 243, 229};
constexpr std::int32_t rpmKinds[] = {48, 128, 129, 251, 252, 257};
constexpr std::int32_t forceKinds[] = {157, 158, 181, 183, 184, 185, 186, 188, 189, 190, 191};
constexpr std::int32_t forceExKinds[] = {156, 182, 187};
constexpr std::int32_t vibDoseKinds[] = {148, 149, 150, 151};
constexpr std::int32_t tonalityKinds[] = {16385, 16386, 16387, 16388};
constexpr std::int32_t markerKinds[] = {68, 193, 218};

template <std::size_t N>
bool in(std::int32_t v, const std::int32_t (&set)[N]) {
    for (std::int32_t s : set)
        if (s == v)
            return true;
    return false;
}

struct Dispatch {
    const SeqInfo& info;
    ResultsRemover& visitor;
    void* context;
    std::int32_t simple() const { return info.resultType.simple_type; }
    std::int32_t complex() const { return info.resultType.complex_type; }
    bool plain(std::int32_t n) const { return complex() == 0 && simple() == n; }

    // The first element of `list` whose descriptor equals the wanted one: its operation is called.
    template <class T>
    bool search(std::list<T>& list) {
        std::size_t position = 0;
        for (T& element : list) {
            if (infoOf(element) == info) {
                visitor.remove(list, position, context);
                return true;
            }
            ++position;
        }
        return false;
    }
    template <class T>
    bool member(T& object) {
        if (!(infoOf(object) == info))
            return false;
        visitor.remove(object, context);
        return true;
    }
    bool gated(const ResultsMask& mask, std::size_t bit, auto& object) {
        return mask.test(bit) && member(object);
    }
    // Lists tried in order until one holds the descriptor.
    template <class... L>
    bool first(L&... lists) {
        return (search(lists) || ...);
    }
    template <class List, std::size_t N>
    bool byBand(const std::array<List*, N>& lists) {
        const int type = ChannelResults::getOctavesType(info.resultType);
        return type >= 0 && type <= 3 && search(*lists[static_cast<std::size_t>(type)]);
    }
};

void simpleInContainer(Results& r, Dispatch& d) {
    if (d.plain(49) && r.getInfo() != nullptr && *r.getInfo() == d.info) {
        d.visitor.remove(r, d.context);
        return;
    }
    if (d.plain(78)) {
        d.search(r.channelResults);
        return;
    }
    const std::int32_t s = d.simple();
    if ((d.info.seqType == 5 || d.info.seqType == 6) && s != 69 && s != 70) {
        if (in(d.complex(), octaveSpectra))
            d.first(r.calcOctaveResultsList, r.calcOctaveRealResultsList);
        else if (in(d.complex(), fftKinds))
            d.first(r.calcFFTResultsList, r.calcFFTRealResultsList);
        else if (d.complex() == 27 || d.plain(82))
            d.search(r.calcFFTRealResultsList);
        else if (in(s, rt60Kinds))
            d.search(r.calcRT60Results);
        return;
    }
    // The adder stores a channel-average result in both lists: once its first copy is gone, the second is
    // found in the list of averages, as a result of that list's own kind is.
    if (s == 65 && d.first(r.avgRT60ChanResults, r.avgRT60AvgChanResults))
        return;
    if (s == 66 && d.search(r.avgRT60AvgChanResults))
        return;
    if (s == 65)
        return;
    const ResultsMask& m = r.resultsMask;
    if (d.gated(m, Results::vectorBit, r.vectorResults))
        return;
    if (m.test(Results::vecBit) && (d.member(r.vec1_3Results) || d.member(r.vec4_6Results)))
        return;
    if (in(s, vibDoseKinds)) {
        // Derived for the descriptor from its settings; nothing of the container is erased.
        if (auto dose = deriveVibDose(r, d.info, s == 149 || s == 151))
            d.visitor.remove(*dose, d.context);
        return;
    }
    if (d.gated(m, Results::rpmBit, r.rpmResults) || d.gated(m, Results::seatBit, r.seatResults) ||
        d.gated(m, Results::stipaBit, r.stipaResults) || (d.plain(242) && d.member(r.stipaExResults)) ||
        d.gated(m, Results::force1_3Bit, r.force1_3Results) ||
        d.gated(m, Results::force4_6Bit, r.force4_6Results))
        return;
    if (s == 50) {
        d.search(r.meteoResults);
    } else if (s == 99) {
        d.search(r.measureTrackings);
    } else if (d.complex() == 22) {
        d.search(r.crossSpectrumResultsList);
    } else if (d.complex() == 25) {
        d.search(r.soundIntensityResultsList);
    } else {
        switch (ChannelResults::getOctavesType(d.info.resultType)) {
            case 0:
                d.first(r.elcOctave1_1ResultsList, r.elcGridOctave1_1ResultsList());
                break;
            case 1:
                d.first(r.elcOctave1_3ResultsList, r.elcGridOctave1_3ResultsList());
                break;
            case 2:
                d.first(r.elcOctave1_6ResultsList, r.elcGridOctave1_6ResultsList());
                break;
            case 3:
                d.first(r.elcOctave1_12ResultsList, r.elcGridOctave1_12ResultsList());
                break;
            default:
                break;
        }
    }
}

void simpleInChannel(ChannelResults& c, Dispatch& d) {
    const std::int32_t s = d.simple();
    const std::int32_t x = d.complex();
    if (d.info.seqType == 4) {
        if (in(x, octaveSpectra))
            d.first(c.calcOctave1_1ResultsList, c.calcOctave1_3ResultsList, c.calcOctave1_6ResultsList,
                    c.calcOctave1_12ResultsList);
        else if (in(x, octavePeaks))
            d.search(c.calcOctavePeaksResultsList);
        else if (in(x, fftKinds))
            d.search(c.calcFFTResultsList);
        else if (in(x, fftPeaks))
            d.search(c.calcFFTPeaksResultsList);
        else if (in(x, histogramKinds))
            d.byBand(std::array{&c.calcOctave1_1HistogramResultsList, &c.calcOctave1_3HistogramResultsList,
                                &c.calcOctave1_6HistogramResultsList, &c.calcOctave1_12HistogramResultsList});
        else if (in(s, rt60Kinds))
            d.search(c.calcRT60ResultsList);
        return;
    }
    if (d.plain(79) && d.search(c.profileResults))
        return;
    if (in(x, octaveSpectra)) {
        d.first(c.octave1_1ResultsList, c.octave1_3ResultsList, c.octave1_6ResultsList,
                c.octave1_12ResultsList);
        return;
    }
    if (x == 26 && d.search(c.tonalityResults))
        return;
    if (in(x, fftKinds)) {
        if (x == 16 || x == 17) {
            for (TonalityResults& t : c.tonalityResults) {
                if (d.member(x == 16 ? t.shortBandFFT : t.fullBandFFT))
                    return;
            }
        } else {
            d.search(c.fftResultsList);
        }
        return;
    }
    if (in(x, histogramKinds)) {
        d.byBand(std::array{&c.octave1_1Histograms, &c.octave1_3Histograms, &c.octave1_6Histograms,
                            &c.octave1_12Histograms});
        return;
    }
    if (d.plain(72)) {
        d.search(c.loudnessResults);
        return;
    }
    // A reverberation result is stored in both lists: its second copy is found among the averages.
    if (s == 63) {
        d.first(c.rt60Results, c.avgRT60Results);
        return;
    }
    if (s == 64 && d.search(c.avgRT60Results))
        return;
    d.member(c.mireResults);
}

void simpleInProfile(ProfileResults& p, Dispatch& d) {
    const ResultsMask& m = p.resultsMask;
    if (d.gated(m, ProfileResults::slmBit, p.slmResults) ||
        d.gated(m, ProfileResults::vlmBit, p.vlmResults) ||
        d.gated(m, ProfileResults::doseMeterBit, p.doseMeterResults))
        return;
    d.first(p.statResults, p.histogramResults, p.calcHistogramResultsList);
}

void sequenceInContainer(Results& r, Dispatch& d) {
    const std::int32_t s = d.simple();
    if ((in(s, loggerKinds) && d.search(r.loggerSequences)) ||
        (in(s, rpmKinds) && d.search(r.rpmSequences)) || (s == 143 && d.search(r.rpmExSequences)) ||
        (s == 50 && d.search(r.meteoSequences)) || (s == 99 && d.search(r.measureTrackingSequences)) ||
        (in(s, forceKinds) && d.search(r.forceSequences)) ||
        (in(s, forceExKinds) && d.search(r.forceExSequences)) ||
        (in(s, vibDoseKinds) && d.search(r.vibDoseSequences)) ||
        (s == 194 && d.search(r.systemCheckSequences)) || (s == 215 && d.search(r.gpsSequences)) ||
        (s == 134 && d.search(r.seatSequences)))
        return;
    if (d.info.seqType == 6) {
        d.search(r.calcTimeSequences);
        return;
    }
    if (d.search(r.calcLoggerSequences))
        return;
    if (s == 50) {
        d.search(r.calcMeteoSequences);
        return;
    }
    if (in(s, rt60Kinds) && d.search(r.calcRT60Sequences))
        return;
    if (in(s, rpmKinds))
        d.search(r.calcRPMSequences);
    else if (s == 143)
        d.search(r.calcRPMExSequences);
    else if (in(s, forceKinds))
        d.search(r.calcForceSequences);
    else if (in(s, forceExKinds))
        d.search(r.calcForceExSequences);
    else if (s == 215)
        d.search(r.calcGPSSequences);
    else if (s == 134)
        d.search(r.calcSeatSequences);
    else if (s == 61)
        d.search(r.markerSequences);
    else if (in(s, rt60Kinds))
        d.search(r.rt60Sequences);
    else if (d.complex() == 25)
        d.search(r.soundIntensitySequences);
    else if (s == 98)
        d.search(r.mergedSequences);
    else if (s == 282)
        d.search(r.calcSoundClassSequences);
}

void sequenceInChannel(ChannelResults& c, Dispatch& d) {
    const std::int32_t s = d.simple();
    const std::int32_t x = d.complex();
    if (d.info.seqType == 1) {
        if (in(x, octaveSpectra)) {
            d.first(c.octave1_1Sequences, c.octave1_3Sequences, c.octave1_6Sequences, c.octave1_12Sequences);
            return;
        }
        if (in(x, fftKinds)) {
            d.search(c.fftSequences);
            return;
        }
        if (d.search(c.octaveStatSequences) ||
            (in(x, histogramKinds) && d.search(c.octaveHistogramSequences)) ||
            (in(s, rt60Kinds) && d.search(c.rt60Sequences)) ||
            (in(s, markerKinds) && d.first(c.waveEnvelopeSequences, c.eventsWaveSequences,
                                           c.wavesWaveSequences, c.oscilloscopeWaveSequences)))
            return;
        if (d.plain(83)) {
            d.search(c.mireSequences);
            return;
        }
        if (s == 219 && d.search(c.tonalityNordicSequences))
            return;
        d.first(c.loggerSequences, c.doubleSequences);
        return;
    }
    if (in(x, octaveSpectra)) {
        if (!d.first(c.calcOctave1_1Sequences, c.calcOctave1_3Sequences, c.calcOctave1_6Sequences,
                     c.calcOctave1_12Sequences) &&
            in(s, tonalityKinds))
            d.search(c.calcTonalitySequences);
        return;
    }
    if (in(x, fftKinds)) {
        d.search(c.calcFFTSequences);
        return;
    }
    if (s == 62) {
        d.search(c.impulseSequences);
        return;
    }
    if (in(x, octaveStatKinds)) {
        d.first(c.calcOctave1_1LNSequences, c.calcOctave1_3LNSequences, c.calcOctaveHistogramSequences);
        return;
    }
    if ((in(s, rt60Kinds) && d.search(c.calcRT60Sequences)) ||
        (s == 219 && d.search(c.calcTonalityNordicSequences)))
        return;
    d.first(c.calcLoggerSequences, c.calcDoubleSequences);
}

void sequenceInProfile(ProfileResults& p, Dispatch& d) {
    if (d.info.seqType == 3) {
        d.first(p.calcLoggerSequences, p.calcDoubleSequences, p.calcStatSequences, p.calcHistogramSequences);
        return;
    }
    if (d.first(p.loggerSequences, p.doubleSequences, p.statSequences, p.histogramSequences))
        return;
    if (d.plain(74))
        d.search(p.extraSequences5);
    else if (d.plain(75))
        d.search(p.extraSequences6);
    else if (d.plain(76))
        d.search(p.extraSequences7);
}

}  // namespace

void dispatchBySeqInfo(Results& results, const SeqInfo& info, ResultsRemover& visitor, void* context) {
    Dispatch d{info, visitor, context};
    const bool single = info.simpleResult;
    const auto channelAt = [&](std::int32_t chan) -> ChannelResults* {
        if (chan < 0 || static_cast<std::size_t>(chan) >= results.channelResults.size())
            return nullptr;
        return &*std::next(results.channelResults.begin(), chan);
    };
    switch (info.seqType) {
        case 1:
        case 4:
            if (ChannelResults* c = channelAt(info.chan))
                single ? simpleInChannel(*c, d) : sequenceInChannel(*c, d);
            return;
        case 0:
        case 3: {
            ChannelResults* c = channelAt(info.chan);
            if (c == nullptr || info.prof < 0 ||
                static_cast<std::size_t>(info.prof) >= c->profileResults.size())
                return;
            ProfileResults& p = *std::next(c->profileResults.begin(), info.prof);
            single ? simpleInProfile(p, d) : sequenceInProfile(p, d);
            return;
        }
        case 2:
        case 5:
        case 6:
            single ? simpleInContainer(results, d) : sequenceInContainer(results, d);
            return;
        default:
            return;
    }
}
