// The sequence operations of the adder: histogram, statistics, double and level sequences, measured and
// calculated, and the merge and copy instances of every kind calculated sequences keep in data files.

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
