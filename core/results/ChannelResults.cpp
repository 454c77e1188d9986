#include "core/results/ChannelResults.hpp"

#include "core/types/SettingsInfo.hpp"

namespace {

constexpr std::int32_t channelResultType = 78;

// Kinds that an octave histogram sequence holds without announcing a band width.
bool isBandWidthNeutral(const ComplexResultType& kind) {
    const auto simple = static_cast<std::int32_t>(kind.simple_type);
    return simple == 70 || simple == 16412 || simple == 16414;
}

template <class List>
bool hasOctavesType(const List& list, int octavesType) {
    for (const auto& element : list) {
        const ComplexResultType& kind = element.getInfo()->resultType;
        if (ChannelResults::getOctavesType(kind) == octavesType && !isBandWidthNeutral(kind))
            return true;
    }
    return false;
}

template <class List, class Pred>
bool anyOf(const List& list, Pred pred) {
    for (const auto& element : list) {
        if (pred(static_cast<const SeqInfo&>(*element.getInfo())))
            return true;
    }
    return false;
}

bool hasOct1_3(const std::list<RT60Results>& list, std::int32_t value) {
    for (const RT60Results& r : list) {
        if (r.oct1_3 == value)
            return true;
    }
    return false;
}

bool hasOct1_3(const std::list<CalcResult<RT60Results>>& list, std::int32_t value) {
    for (const RT60Results& r : list) {
        if (r.oct1_3 == value)
            return true;
    }
    return false;
}

// Calculated totals and summaries among the channel's calculated sequences.
bool isCalcTotal(const SeqInfo& info) {
    return info.resultType.extra_type == 1 || (info.resFlags & 0x8) != 0 || (info.resFlags & 0x6) == 0x6;
}

}  // namespace

int ChannelResults::getOctavesType(const ComplexResultType& kind) {
    switch (static_cast<std::int32_t>(kind.complex_type)) {
        case 4:
        case 5:
        case 9:
        case 11:
            return 0;
        case 6:
        case 7:
        case 8:
        case 12:
        case 14:
            return 1;
        case 28:
        case 29:
        case 30:
        case 31:
            return 2;
        case 33:
        case 34:
        case 35:
        case 36:
            return 3;
        case 15:
        case 16:
        case 17:
        case 21:
        case 38:
            return 128;
        default:
            return -1;
    }
}

int ChannelResults::getResultsMaskBit(const ComplexResultType& kind, bool calculated) {
    const int type = getOctavesType(kind);
    if (type >= 0 && type <= 3)
        return (calculated ? 512 : 128) + type;
    if (type == 128)
        return calculated ? 516 : 136;
    return 767;
}

int ChannelResults::getSequencesMaskBit(const ComplexResultType& kind, bool calculated) {
    const int type = getOctavesType(kind);
    if (type >= 0 && type <= 3)
        return (calculated ? 642 : 385) + type;
    if (type == 128)
        return calculated ? 646 : 389;
    return 767;
}

ChannelResults::ChannelResults(std::int32_t channelNo) : channelNo(channelNo) {}

ChannelResults::ChannelResults(const SettingsInfo* settings, std::int32_t channelNo)
    : ResultBaseEx<SeqInfo>(
          SeqInfo(SeqInfo::channelLevel, ComplexResultType(channelResultType, 0, 0), settings,
                  settings != nullptr ? settings->getChannel(channelNo - 1) : nullptr, nullptr, true)),
      channelNo(channelNo) {}

ChannelResults::~ChannelResults() = default;

ChannelResults::CalcOctaveSequence& ChannelResults::addCalcSequence(const CalcOctaveSequence& sequence,
                                                                    int kind) {
    if (kind < 642 || kind > 645)
        throw std::runtime_error("ChannelResults::addCalcSequence - invalid type");
    std::list<CalcOctaveSequence>& list = getCalcOctaveSeqList(kind - 642);
    const std::int32_t n = nextResSubType(list, sequence.getInfo()->resultType);
    list.push_back(sequence);
    CalcOctaveSequence& stored = list.back();
    stored.getInfo()->resSubType = n;
    resultsMask.set(static_cast<std::size_t>(kind));
    return stored;
}

OctaveResults& ChannelResults::addOctaveResult(const OctaveResults& result) {
    const int type = getOctavesType(result.getInfo()->resultType);
    std::list<OctaveResults>& list = getOctaveResList(type);
    const int bit = 128 + type;
    resultsMask.set(static_cast<std::size_t>(bit));
    list.push_back(result);
    return list.back();
}

CalcResult<OctaveResults>& ChannelResults::addCalcOctave1_1Result(const OctaveResults& result,
                                                                  const FuncParams& params) {
    return addCalcResultToList(result, params, calcOctave1_1ResultsList, 512, &resultsMask);
}

std::list<OctaveResults>& ChannelResults::getOctaveResList(int octavesType) {
    switch (octavesType) {
        case 0:
            return octave1_1ResultsList;
        case 1:
            return octave1_3ResultsList;
        case 2:
            return octave1_6ResultsList;
        case 3:
            return octave1_12ResultsList;
        default:
            throw std::runtime_error("getOctaveResList: invalid octaves type");
    }
}

std::list<ChannelResults::OctaveSequence>& ChannelResults::getOctaveSeqList(int octavesType) {
    switch (octavesType) {
        case 0:
            return octave1_1Sequences;
        case 1:
            return octave1_3Sequences;
        case 2:
            return octave1_6Sequences;
        case 3:
            return octave1_12Sequences;
        default:
            throw std::runtime_error("getOctaveSeqList: invalid octaves type");
    }
}

std::list<CalcResult<OctaveResults>>& ChannelResults::getCalcOctaveResList(int octavesType) {
    switch (octavesType) {
        case 0:
            return calcOctave1_1ResultsList;
        case 1:
            return calcOctave1_3ResultsList;
        case 2:
            return calcOctave1_6ResultsList;
        case 3:
            return calcOctave1_12ResultsList;
        default:
            throw std::runtime_error("getCalcOctaveResList: invalid octaves type");
    }
}

std::list<ChannelResults::CalcOctaveSequence>& ChannelResults::getCalcOctaveSeqList(int octavesType) {
    switch (octavesType) {
        case 0:
            return calcOctave1_1Sequences;
        case 1:
            return calcOctave1_3Sequences;
        case 2:
            return calcOctave1_6Sequences;
        case 3:
            return calcOctave1_12Sequences;
        default:
            throw std::runtime_error("getCalcOctaveSeqList: invalid octaves type");
    }
}

OctaveResults* ChannelResults::findOctaveResult(const SeqInfo& info) {
    const int type = getOctavesType(info.resultType);
    if (info.isSecondFamily())
        return find(getCalcOctaveResList(type), info);
    return find(getOctaveResList(type), info);
}

FFTResults* ChannelResults::findFFTResult(const SeqInfo& info) {
    if (info.isSecondFamily())
        return find(calcFFTResultsList, info);
    return find(fftResultsList, info);
}

OctaveHistogramResults* ChannelResults::findOctaveHistogramResult(const SeqInfo& info) {
    if (info.isSecondFamily()) {
        switch (getOctavesType(info.resultType)) {
            case 0:
                return find(calcOctave1_1HistogramResultsList, info);
            case 1:
                return find(calcOctave1_3HistogramResultsList, info);
            case 2:
                return find(calcOctave1_6HistogramResultsList, info);
            case 3:
                return find(calcOctave1_12HistogramResultsList, info);
            default:
                return nullptr;
        }
    }
    for (auto* list :
         {&octave1_1Histograms, &octave1_3Histograms, &octave1_6Histograms, &octave1_12Histograms}) {
        if (OctaveHistogramResults* found = find(*list, info))
            return found;
    }
    return nullptr;
}

ChannelResults::OctavePeaks* ChannelResults::findCalcOctavePeaksResult(const SeqInfo& info) {
    return info.isSecondFamily() ? find(calcOctavePeaksResultsList, info) : nullptr;
}

ChannelResults::FFTPeaks* ChannelResults::findCalcFFTPeaksResult(const SeqInfo& info) {
    return info.isSecondFamily() ? find(calcFFTPeaksResultsList, info) : nullptr;
}

std::list<ChannelResults::CalcFFTSequence>::iterator ChannelResults::findCalcFFTSequence(
    const SeqInfo& info) {
    auto it = calcFFTSequences.begin();
    for (; it != calcFFTSequences.end(); ++it) {
        if (static_cast<const SeqInfo&>(*it->getInfo()) == info)
            break;
    }
    return it;
}

void ChannelResults::updateResultsMask(const ResultsMask& clear, const ResultsMask& set) {
    ResultsMask& m = resultsMask;
    // The lists' own bits (ChannelResultsMembers.def), then the rules that look at what they hold.
    vm::members::ListBits listBits;
    VM_CHANNEL_MEMBERS(VM_MEMBER_LIST_BITS)
    listBits.applyTo(m);
    const auto orSet = [&m](std::size_t bit, bool value) {
        if (value)
            m.set(bit);
    };

    // Octave-band and third-octave reverberation results count as spectra of their band width.
    orSet(128, hasOct1_3(rt60Results, 0));
    orSet(129, hasOct1_3(rt60Results, 1));
    for (int t = 0; t < 4; ++t)
        m.set(398 + static_cast<std::size_t>(t), hasOctavesType(octaveHistogramSequences, t));
    const auto summary = [](const SeqInfo& info) { return info.isSummaryResults(); };
    orSet(406, anyOf(loggerSequences, summary) || anyOf(doubleSequences, summary));

    for (int t = 0; t < 4; ++t) {
        orSet(512 + static_cast<std::size_t>(t),
              hasOctavesType(calcOctavePeaksResultsList, t) || (t < 2 && hasOct1_3(calcRT60ResultsList, t)));
    }
    const auto tonalityTotal = [](const SeqInfo& info) {
        return info.resultType.extra_type == 1 || (info.resFlags & 0x8) != 0;
    };
    orSet(648, anyOf(calcTonalitySequences, tonalityTotal) || anyOf(calcLoggerSequences, isCalcTotal) ||
                   anyOf(calcDoubleSequences, isCalcTotal) || anyOf(calcOctave1_1Sequences, isCalcTotal) ||
                   anyOf(calcOctave1_3Sequences, isCalcTotal) || anyOf(calcOctave1_6Sequences, isCalcTotal) ||
                   anyOf(calcOctave1_12Sequences, isCalcTotal));
    for (int t = 0; t < 4; ++t)
        m.set(653 + static_cast<std::size_t>(t), hasOctavesType(calcOctaveHistogramSequences, t));

    for (ProfileResults& profile : profileResults) {
        profile.updateResultsMask(ResultsMask(), ResultsMask());
        m |= profile.resultsMask;
    }
    m &= ~clear;
    m |= set;
}
