// The sequence operations of the adder: histogram, statistics, double and level sequences, measured and
// calculated, and the merge and copy instances of every kind calculated sequences keep in data files.

#include <bit>
#include <cstdint>

#include "core/results/ResultsAdderMerge_impl.hpp"

#define VM_ADDER_SEQUENCE_PAIR(R, I)                                                                      \
    template bool ResultsAdder::copyCalcSequence<R, I>(                                                   \
        CalcSequence<R, I>&, const std::list<CalcSequence<R, I>>&, std::shared_ptr<CalcSequence<R, I>>&); \
    template bool ResultsAdder::mergeSequence<R, I>(Sequence<R, I>&, std::list<CalcSequence<R, I>>&, int, \
                                                    const SeqInfo*, CalcSequence<R, I>**, bool);
VM_ADDER_SEQUENCE_PAIR(DateTimeSpan, SeqInfo)
VM_ADDER_SEQUENCE_PAIR(double, SeqInfo)
VM_ADDER_SEQUENCE_PAIR(Db100, SeqInfo)
VM_ADDER_SEQUENCE_PAIR(RPMSingleResult, SeqInfo)
VM_ADDER_SEQUENCE_PAIR(FFTResults, FFTSeqInfo)
VM_ADDER_SEQUENCE_PAIR(Int100, ForceSeqInfo)
VM_ADDER_SEQUENCE_PAIR(GPSResults, GPSSeqInfo)
VM_ADDER_SEQUENCE_PAIR(HistogramResults, HistogramSeqInfo)
VM_ADDER_SEQUENCE_PAIR(MeteoResults, MeteoSeqInfo)
VM_ADDER_SEQUENCE_PAIR(OctaveResults, OctaveSeqInfo)
VM_ADDER_SEQUENCE_PAIR(OctaveHistogramResults, OctaveStatSeqInfo)
VM_ADDER_SEQUENCE_PAIR(OctaveStatResults, OctaveStatSeqInfo)
VM_ADDER_SEQUENCE_PAIR(RT60Results, RT60SeqInfo)
VM_ADDER_SEQUENCE_PAIR(SeatResults, SeatSeqInfo)
VM_ADDER_SEQUENCE_PAIR(SoundClassResults, SoundClassSeqInfo)
VM_ADDER_SEQUENCE_PAIR(StatResults, StatSeqInfo)
VM_ADDER_SEQUENCE_PAIR(TonalityNordicResults, TonalityNordicSeqInfo)
VM_ADDER_SEQUENCE_PAIR(TonalityResultsEx, TonalitySeqInfo)
#undef VM_ADDER_SEQUENCE_PAIR

namespace {

// Stored values of one record as the merge sizes a new data file.
int histogramValues(const HistogramSeqInfo& info) {
    return 2 * info.histInfo.nofClasses;
}
int statValues(const StatSeqInfo& info) {
    return static_cast<int>(info.statInfo.statN.size());
}
constexpr int doubleValues = 3;  // the overload word and the 8-byte value
constexpr int levelValues = 1;

}  // namespace

// Calculated operation: mode 4 stores the object itself, modes 0 and 1 a copy with a data file of its own
// (the object itself when storeItselfInStoreModes; mode 1 then aligns it first), modes 2 and 3 merge.
template <class R, class I, class CalcListOf>
bool ResultsAdder::addCalcSequence(CalcSequence<R, I>& seq, Level level, CalcListOf calcListOf, int bit,
                                   int valuesPerRecord, bool storeItselfInStoreModes) {
    SeqInfo& info = *seq.getInfo();
    if (level != Level::container && !ensureChannelAndProfile(info))
        return false;
    std::list<CalcSequence<R, I>>& list = calcListOf(info);
    // A one-record sequence reads its record from itself: only copies of its records may be kept.
    const bool storesItself = mode == documentMode || (storeItselfInStoreModes && mode != mergeEqualMode &&
                                                       mode != mergeCombinableMode);
    if (storesItself && dynamic_cast<const MiniSequenceInit*>(&seq) != nullptr)
        return false;
    switch (mode) {
        case documentMode:
            return addToList(seq, list, true, bit, level, false) != nullptr;
        case storeMode:
        case storeAlignedMode: {
            if (storeItselfInStoreModes) {
                if (mode == storeAlignedMode)
                    alignSequenceStart(seq, false, false, false);
                return addToList(seq, list, true, bit, level, false) != nullptr;
            }
            std::shared_ptr<CalcSequence<R, I>> copy;
            if (!copyCalcSequence(seq, list, copy))
                return false;
            const SeqInfo& copyInfo = *copy->getInfo();
            if (level != Level::container && !ensureChannelAndProfile(copyInfo))
                return false;
            return addToList(*copy, calcListOf(copyInfo), true, bit, level, false) != nullptr;
        }
        case mergeEqualMode:
        case mergeCombinableMode:
            return mergeSequence<R, I>(seq, list, valuesPerRecord, nullptr, nullptr, false);
        default:
            return false;
    }
}

// Measured operation: modes 0, 1 and 4 store the object in the measured list (mode 1 aligns it first when
// alignInMode1), modes 2 and 3 merge it into the calculated list of its kind and level.
template <class R, class I, class ListOf, class CalcListOf>
bool ResultsAdder::addMeasuredSequence(Sequence<R, I>& seq, Level level, ListOf listOf, CalcListOf calcListOf,
                                       int bit, int valuesPerRecord, bool alignInMode1) {
    SeqInfo& info = *seq.getInfo();
    const bool merging = mode == mergeEqualMode || mode == mergeCombinableMode;
    // A one-record sequence reads its record from itself: a stored copy would outlive it.
    if (!merging && dynamic_cast<const MiniSequence<R, I>*>(&seq) != nullptr)
        return false;
    if (mode == storeAlignedMode && alignInMode1)
        alignSequenceStart(seq, false, false, false);
    if (level != Level::container && !ensureChannelAndProfile(info))
        return false;
    switch (mode) {
        case storeMode:
        case storeAlignedMode:
        case documentMode:
            return addToList(seq, listOf(info), false, bit, level, false) != nullptr;
        case mergeEqualMode:
        case mergeCombinableMode:
            return mergeSequence<R, I>(seq, calcListOf(info), valuesPerRecord, nullptr, nullptr, false);
        default:
            return false;
    }
}

bool ResultsAdder::visit(CalcSequence<HistogramResults, HistogramSeqInfo>& seq) {
    // Histograms live on profiles only, whatever the level says.
    return addCalcSequence(
        seq,
        Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).calcHistogramSequences; },
        650, histogramValues(*seq.getInfo()), false);
}

bool ResultsAdder::visit(CalcSequence<StatResults, StatSeqInfo>& seq) {
    return addCalcSequence(
        seq, Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).calcStatSequences; },
        649, statValues(*seq.getInfo()), false);
}

bool ResultsAdder::visit(CalcSequence<double, SeqInfo>& seq) {
    // Channel-level double sequences are stored themselves; profile-level ones are copied.
    if (levelOf(*seq.getInfo()) == Level::channel)
        return addCalcSequence(
            seq,
            Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).calcDoubleSequences; },
            640, doubleValues, true);
    return addCalcSequence(
        seq, Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).calcDoubleSequences; },
        640, doubleValues, false);
}

bool ResultsAdder::visit(CalcSequence<Db100, SeqInfo>& seq) {
    switch (levelOf(*seq.getInfo())) {
        case Level::container:
            return addCalcSequence(
                seq,
                Level::container, [this](const SeqInfo&) -> auto& { return results.calcLoggerSequences; },
                640, levelValues, false);
        case Level::channel:
            return addCalcSequence(
                seq, Level::channel,
                [this](const SeqInfo& i) -> auto& { return channelAt(i).calcLoggerSequences; }, 640,
                levelValues, false);
        case Level::profile:
            break;
    }
    return addCalcSequence(
        seq, Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).calcLoggerSequences; },
        640, levelValues, false);
}

bool ResultsAdder::visit(Sequence<HistogramResults, HistogramSeqInfo>& seq) {
    return addMeasuredSequence(
        seq, Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).histogramSequences; },
        [this](const SeqInfo& i) -> auto& { return profileAt(i).calcHistogramSequences; }, 393,
        histogramValues(*seq.getInfo()), true);
}

bool ResultsAdder::visit(Sequence<StatResults, StatSeqInfo>& seq) {
    // Statistics keep their file's own start in mode 1.
    return addMeasuredSequence(
        seq, Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).statSequences; },
        [this](const SeqInfo& i) -> auto& { return profileAt(i).calcStatSequences; }, 392,
        statValues(*seq.getInfo()), false);
}

bool ResultsAdder::visit(Sequence<double, SeqInfo>& seq) {
    switch (levelOf(*seq.getInfo())) {
        case Level::container:
            return false;
        case Level::channel:
            return addMeasuredSequence(
                seq,
                Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).doubleSequences; },
                [this](const SeqInfo& i) -> auto& { return channelAt(i).calcDoubleSequences; }, 384,
                doubleValues, true);
        case Level::profile:
            break;
    }
    return addMeasuredSequence(
        seq, Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).doubleSequences; },
        [this](const SeqInfo& i) -> auto& { return profileAt(i).calcDoubleSequences; }, 384, doubleValues,
        true);
}

bool ResultsAdder::visit(Sequence<Db100, SeqInfo>& seq) {
    switch (levelOf(*seq.getInfo())) {
        case Level::container:
            return addMeasuredSequence(
                seq, Level::container, [this](const SeqInfo&) -> auto& { return results.loggerSequences; },
                [this](const SeqInfo&) -> auto& { return results.calcLoggerSequences; }, 390, levelValues,
                true);
        case Level::channel:
            return addMeasuredSequence(
                seq,
                Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).loggerSequences; },
                [this](const SeqInfo& i) -> auto& { return channelAt(i).calcLoggerSequences; }, 384,
                levelValues, true);
        case Level::profile:
            break;
    }
    return addMeasuredSequence(
        seq, Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).loggerSequences; },
        [this](const SeqInfo& i) -> auto& { return profileAt(i).calcLoggerSequences; }, 384, levelValues,
        true);
}

// ---- Spectrum, reverberation and tonality sequences ---------------------------------------------------

namespace {

int octaveValues(const OctaveSeqInfo& info) {
    return info.octFreqInfo.nofOctaves + info.octFreqInfo.nofTotals + 1;
}
int fftValues(const FFTSeqInfo& info) {
    return info.fftFreqInfo.nofLines + info.fftFreqInfo.nofTotals + 1;
}
int octaveStatValues(const OctaveStatSeqInfo& info) {
    return (info.octFreqInfo.nofOctaves + info.octFreqInfo.nofTotals) * 99;
}
int octaveHistogramValues(const OctaveStatSeqInfo& info) {
    return 2 * info.octHistInfo.nofClasses * info.octHistInfo.nofHistograms;
}
int tonalityNordicValues(const TonalityNordicSeqInfo& info) {
    return 6 * info.tonesLimit + 7;
}

// Record 0 of a sequence, or a default record when it has none.
template <class R, class I>
R firstRecord(Sequence<R, I>& seq) {
    R record;
    DateTimeSpan time;
    DateTimeSpan step;
    unsigned char status = 0;
    if (!seq.getRecord(0, record, time, status, step))
        record = R();
    return record;
}

// The stored values of a reverberation record: per band one for each set bit of its mask, plus one.
int rt60Values(Sequence<RT60Results, RT60SeqInfo>& seq) {
    int n = 0;
    for (const RT60OctaveResult& band : firstRecord(seq).rt60)
        n += std::popcount(static_cast<std::uint32_t>(band.resultsMask)) + 1;
    return n;
}
int tonalityValues(Sequence<TonalityResultsEx, TonalitySeqInfo>& seq) {
    return static_cast<int>(firstRecord(seq).spectrum.octaves.size()) + 37;
}

bool isContainerLevel(const SeqInfo& info) {
    return info.seqType == 2 || info.seqType == 5 || info.seqType == 6;
}

}  // namespace

int ResultsAdder::bandIndex(const ComplexResultType& kind) {
    const int type = ChannelResults::getOctavesType(kind);
    return type >= 0 && type <= 3 ? type : -1;
}

template <class S, class ListOf>
bool ResultsAdder::addStoredSequence(S& seq, Level level, ListOf listOf, int bit) {
    if (mode == mergeEqualMode || mode == mergeCombinableMode)
        return false;
    if (mode == storeAlignedMode)
        alignSequenceStart(seq, false, false, false);
    SeqInfo& info = *seq.getInfo();
    if (level != Level::container && !ensureChannelAndProfile(info))
        return false;
    return addToList(seq, listOf(info), false, bit, level, false) != nullptr;
}

bool ResultsAdder::visit(CalcSequence<TonalityNordicResults, TonalityNordicSeqInfo>& seq) {
    return addCalcSequence(
        seq, Level::channel,
        [this](const SeqInfo& i) -> auto& { return channelAt(i).calcTonalityNordicSequences; }, 663,
        tonalityNordicValues(*seq.getInfo()), false);
}

bool ResultsAdder::visit(CalcSequence<TonalityResultsEx, TonalitySeqInfo>& seq) {
    return addCalcSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).calcTonalitySequences; },
        659, tonalityValues(seq), false);
}

bool ResultsAdder::visit(CalcSequence<RT60Results, RT60SeqInfo>& seq) {
    const int values = rt60Values(seq);
    if (isContainerLevel(*seq.getInfo()))
        return addCalcSequence(
            seq, Level::container, [this](const SeqInfo&) -> auto& { return results.calcRT60Sequences; }, 658,
            values, false);
    return addCalcSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).calcRT60Sequences; },
        658, values, false);
}

bool ResultsAdder::visit(CalcSequence<OctaveHistogramResults, OctaveStatSeqInfo>& seq) {
    return addCalcSequence(
        seq, Level::channel,
        [this](const SeqInfo& i) -> auto& { return channelAt(i).calcOctaveHistogramSequences; },
        octaveStatKindBit(seq.getInfo()->resultType, true), octaveHistogramValues(*seq.getInfo()), false);
}

namespace {
// The calculated octave statistics list of a result type: the 1/3-octave one for 1/3-octave types.
std::list<CalcSequence<OctaveStatResults, OctaveStatSeqInfo>>& lnList(ChannelResults& channel,
                                                                      const SeqInfo& info) {
    return ResultsAdder::bandIndex(info.resultType) == 1 ? channel.calcOctave1_3LNSequences
                                                         : channel.calcOctave1_1LNSequences;
}
int lnBit(const SeqInfo& info) {
    return ResultsAdder::bandIndex(info.resultType) == 1 ? 652 : 651;
}
}  // namespace

bool ResultsAdder::visit(CalcSequence<OctaveStatResults, OctaveStatSeqInfo>& seq) {
    return addCalcSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return lnList(channelAt(i), i); },
        lnBit(*seq.getInfo()), octaveStatValues(*seq.getInfo()), false);
}

bool ResultsAdder::visit(OscilloscopeWaveSequence& seq) {
    return addStoredSequence(
        seq,
        Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).oscilloscopeWaveSequences; },
        404);
}

bool ResultsAdder::visit(WavesWaveSequence& seq) {
    return addStoredSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).wavesWaveSequences; },
        404);
}

bool ResultsAdder::visit(EventsWaveSequence& seq) {
    return addStoredSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).eventsWaveSequences; },
        404);
}

bool ResultsAdder::visit(Sequence<WaveEnvelopeResult, WaveSeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).waveEnvelopeSequences; },
        404);
}

bool ResultsAdder::visit(Sequence<RT60Results, RT60SeqInfo>& seq) {
    const int values = rt60Values(seq);
    // No alignment in mode 1.
    if (isContainerLevel(*seq.getInfo()))
        return addMeasuredSequence(
            seq, Level::container, [this](const SeqInfo&) -> auto& { return results.rt60Sequences; },
            [this](const SeqInfo&) -> auto& { return results.calcRT60Sequences; }, 403, values, false);
    return addMeasuredSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).rt60Sequences; },
        [this](const SeqInfo& i) -> auto& { return channelAt(i).calcRT60Sequences; }, 403, values, false);
}

bool ResultsAdder::visit(Sequence<TonalityNordicResults, TonalityNordicSeqInfo>& seq) {
    return addMeasuredSequence(
        seq,
        Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).tonalityNordicSequences; },
        [this](const SeqInfo& i) -> auto& { return channelAt(i).calcTonalityNordicSequences; }, 413,
        tonalityNordicValues(*seq.getInfo()), true);
}

bool ResultsAdder::visit(ImpulseSequence& seq) {
    if (mode == mergeEqualMode || mode == mergeCombinableMode)
        return false;
    // No alignment in mode 1, and no kind bit.
    SeqInfo& info = *seq.getInfo();
    if (!ensureChannelAndProfile(info))
        return false;
    return addToList(seq, channelAt(info).impulseSequences, false, noKindBit, Level::channel, false) !=
           nullptr;
}

bool ResultsAdder::visit(CalcSequence<FFTResults, FFTSeqInfo>& seq) {
    return addCalcSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).calcFFTSequences; }, 646,
        fftValues(*seq.getInfo()), false);
}

bool ResultsAdder::visit(CalcSequence<OctaveResults, OctaveSeqInfo>& seq) {
    // A type of no band width throws from the list choice, in every mode.
    const int band = bandIndex(seq.getInfo()->resultType);
    return addCalcSequence(
        seq, Level::channel,
        [this](const SeqInfo& i) -> auto& {
            return channelAt(i).getCalcOctaveSeqList(ChannelResults::getOctavesType(i.resultType));
        },
        band >= 0 ? 642 + band : noKindBit, octaveValues(*seq.getInfo()), false);
}

bool ResultsAdder::visit(Sequence<FFTResults, FFTSeqInfo>& seq) {
    return addMeasuredSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).fftSequences; },
        [this](const SeqInfo& i) -> auto& { return channelAt(i).calcFFTSequences; }, 389,
        fftValues(*seq.getInfo()), true);
}

bool ResultsAdder::visit(Sequence<OctaveHistogramResults, OctaveStatSeqInfo>& seq) {
    return addMeasuredSequence(
        seq,
        Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).octaveHistogramSequences; },
        [this](const SeqInfo& i) -> auto& { return channelAt(i).calcOctaveHistogramSequences; },
        octaveStatKindBit(seq.getInfo()->resultType, false), octaveHistogramValues(*seq.getInfo()), true);
}

bool ResultsAdder::visit(Sequence<OctaveStatResults, OctaveStatSeqInfo>& seq) {
    return addMeasuredSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).octaveStatSequences; },
        [this](const SeqInfo& i) -> auto& { return lnList(channelAt(i), i); }, 397,
        octaveStatValues(*seq.getInfo()), true);
}

bool ResultsAdder::visit(Sequence<OctaveResults, OctaveSeqInfo>& seq) {
    const int band = bandIndex(seq.getInfo()->resultType);
    if (band < 0)
        return false;
    return addMeasuredSequence(
        seq, Level::channel,
        [ this, band ](const SeqInfo& i) -> auto& { return channelAt(i).getOctaveSeqList(band); },
        [ this, band ](const SeqInfo& i) -> auto& { return channelAt(i).getCalcOctaveSeqList(band); },
        385 + band, octaveValues(*seq.getInfo()), true);
}

// ---- Sequences kept as they are -----------------------------------------------------------------------

bool ResultsAdder::visit(Sequence<DoseMeterResults, MainResSeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).extraSequences7; }, 396);
}

bool ResultsAdder::visit(Sequence<VLMResults, MainResSeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).extraSequences6; }, 395);
}

bool ResultsAdder::visit(Sequence<SLMResults, MainResSeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::profile, [this](const SeqInfo& i) -> auto& { return profileAt(i).extraSequences5; }, 394);
}

bool ResultsAdder::visit(Sequence<MIREResults, SeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::channel, [this](const SeqInfo& i) -> auto& { return channelAt(i).mireSequences; }, 408);
}

bool ResultsAdder::visit(Sequence<FFTResults, SoundIntensitySeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::container, [this](const SeqInfo&) -> auto& { return results.soundIntensitySequences; },
        263);
}

bool ResultsAdder::visit(Sequence<SystemCheckParams, SystemCheckSeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::container, [this](const SeqInfo&) -> auto& { return results.systemCheckSequences; }, 410);
}

bool ResultsAdder::visit(Sequence<VibDoseResults, VibDoseSeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::container, [this](const SeqInfo&) -> auto& { return results.vibDoseSequences; }, 409);
}

bool ResultsAdder::visit(Sequence<ForceResults, ForceExSeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::container, [this](const SeqInfo&) -> auto& { return results.forceExSequences; }, 407);
}

bool ResultsAdder::visit(Sequence<MeasureTracking, MeasureTrackingSeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::container, [this](const SeqInfo&) -> auto& { return results.measureTrackingSequences; },
        405);
}

bool ResultsAdder::visit(Sequence<RPMResults, SeqInfo>& seq) {
    return addStoredSequence(
        seq, Level::container, [this](const SeqInfo&) -> auto& { return results.rpmExSequences; }, 391);
}

bool ResultsAdder::visit(CalcSequence<ForceResults, ForceExSeqInfo>& seq) {
    if (mode != documentMode)
        return false;
    return addToList(seq, results.calcForceExSequences, true, 661, Level::container, false) != nullptr;
}

bool ResultsAdder::visit(CalcSequence<RPMResults, SeqInfo>& seq) {
    if (mode != documentMode)
        return false;
    return addToList(seq, results.calcRPMExSequences, true, 660, Level::container, false) != nullptr;
}

// ---- Sequences of the whole measurement --------------------------------------------------------------

namespace {

int seatValues(const SeatSeqInfo& info) {
    return ((info.resMask & 0x1) != 0 ? 4 : 0) + ((info.resMask & 0x2) != 0 ? 12 : 0);
}
int soundClassValues(const SoundClassSeqInfo& info) {
    return std::popcount(info.mask & 0x7u);
}
int meteoValues(const MeteoSeqInfo& info) {
    const std::uint32_t m = info.meteoResMask;
    return std::popcount(m & 0x1BC7Fu) + 2 * std::popcount(m & 0x24000u) +
           (info.vecResCount + 1) * std::popcount(m & 0x380u);
}
// The stored size of a GPS and of a rotational-speed record, in 4-byte values; both are fixed.
constexpr int gpsValues = 20;
constexpr int rpmValues = 2;
constexpr int forceValues = 1;
constexpr int timeValues = 1;

}  // namespace

#define VM_ADDER_CONTAINER_CALC(R, I, list, bit, values)                                                  \
    bool ResultsAdder::visit(CalcSequence<R, I>& seq) {                                                   \
        return addCalcSequence(                                                                           \
            seq, Level::container, [this](const SeqInfo&) -> auto& { return results.list; }, bit, values, \
            false);                                                                                       \
    }
#define VM_ADDER_CONTAINER_MEASURED(R, I, list, calcList, bit, values)                        \
    bool ResultsAdder::visit(Sequence<R, I>& seq) {                                           \
        return addMeasuredSequence(                                                           \
            seq, Level::container, [this](const SeqInfo&) -> auto& { return results.list; },  \
            [this](const SeqInfo&) -> auto& { return results.calcList; }, bit, values, true); \
    }
VM_ADDER_CONTAINER_CALC(SeatResults, SeatSeqInfo, calcSeatSequences, 675, seatValues(*seq.getInfo()))
VM_ADDER_CONTAINER_CALC(SoundClassResults, SoundClassSeqInfo, calcSoundClassSequences, 273,
                        soundClassValues(*seq.getInfo()))
VM_ADDER_CONTAINER_CALC(GPSResults, GPSSeqInfo, calcGPSSequences, 662, gpsValues)
VM_ADDER_CONTAINER_CALC(Int100, ForceSeqInfo, calcForceSequences, 661, forceValues)
VM_ADDER_CONTAINER_CALC(RPMSingleResult, SeqInfo, calcRPMSequences, 660, rpmValues)
VM_ADDER_CONTAINER_CALC(MeteoResults, MeteoSeqInfo, calcMeteoSequences, 657, meteoValues(*seq.getInfo()))
VM_ADDER_CONTAINER_CALC(DateTimeSpan, SeqInfo, calcTimeSequences, 641, timeValues)
VM_ADDER_CONTAINER_MEASURED(SeatResults, SeatSeqInfo, seatSequences, calcSeatSequences, 418,
                            seatValues(*seq.getInfo()))
VM_ADDER_CONTAINER_MEASURED(GPSResults, GPSSeqInfo, gpsSequences, calcGPSSequences, 411, gpsValues)
VM_ADDER_CONTAINER_MEASURED(Int100, ForceSeqInfo, forceSequences, calcForceSequences, 407, forceValues)
VM_ADDER_CONTAINER_MEASURED(MeteoResults, MeteoSeqInfo, meteoSequences, calcMeteoSequences, 402,
                            meteoValues(*seq.getInfo()))
VM_ADDER_CONTAINER_MEASURED(RPMSingleResult, SeqInfo, rpmSequences, calcRPMSequences, 391, rpmValues)
#undef VM_ADDER_CONTAINER_CALC
#undef VM_ADDER_CONTAINER_MEASURED

bool ResultsAdder::visit(MergedSequence& seq) {
    // Stored without a kind bit, refused as a duplicate, never merged.
    if (mode == mergeEqualMode || mode == mergeCombinableMode)
        return false;
    if (mode == storeAlignedMode)
        alignSequenceStart(seq, false, false, false);
    return addToList(seq, results.mergedSequences, false, noKindBit, Level::container, false) != nullptr;
}
