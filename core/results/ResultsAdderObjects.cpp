// The adder's operations on single objects: calculated and plain spectrum-like results, the single records of
// a channel and of the whole measurement, marker sequences, and whole profiles, channels and containers.

#include <algorithm>

#include "core/results/MiniSequence.hpp"
#include "core/results/ResultFieldMerger.hpp"
#include "core/results/ResultsAdder.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

bool isContainerLevel(const SeqInfo& info) {
    return info.seqType == 2 || info.seqType == 5 || info.seqType == 6;
}

// The measurement time of the settings a descriptor points to: a one-record sequence lasts it.
DateTimeSpan measTimeOf(const SeqInfo& info) {
    return info.settingsInfo != nullptr ? info.settingsInfo->measureInfo.measTime : DateTimeSpan();
}

template <class I>
I sequenceInfo(const SeqInfo& info) {
    I out;
    static_cast<SeqInfo&>(out) = info;
    out.simpleResult = false;
    return out;
}

// The calculated kind of a level: profile 0 becomes 3, channel 1 becomes 4, container 2 becomes 5.
std::int32_t calculatedKindOf(std::int32_t seqType) {
    return seqType >= 0 && seqType <= 2 ? seqType + 3 : seqType;
}

bool isFFTKind(const ComplexResultType& kind) {
    const std::int32_t c = kind.complex_type;
    return c == 15 || c == 16 || c == 17 || c == 21 || c == 38;
}

// The bit of a calculated result that is an octave spectrum (512 + band) or an FFT one (516); none else.
int spectrumBit(const ComplexResultType& kind) {
    const int band = ResultsAdder::bandIndex(kind);
    if (band >= 0)
        return 512 + band;
    return isFFTKind(kind) ? 516 : noKindBit;
}

}  // namespace

// ---- Calculated and plain spectrum-like results -------------------------------------------------------

bool ResultsAdder::visit(CalcResult<HistogramResults>& result) {
    return visit(static_cast<HistogramResults&>(result));
}
bool ResultsAdder::visit(CalcResult<RT60Results>& result) {
    return visit(static_cast<RT60Results&>(result));
}
bool ResultsAdder::visit(CalcResult<OctaveHistogramResults>& result) {
    return visit(static_cast<OctaveHistogramResults&>(result));
}
bool ResultsAdder::visit(CalcResult<FFTResults>& result) {
    return visit(static_cast<FFTResults&>(result));
}
bool ResultsAdder::visit(CalcResult<OctaveResults>& result) {
    return visit(static_cast<OctaveResults&>(result));
}

bool ResultsAdder::visit(OctaveResults& result) {
    auto* calc = dynamic_cast<CalcResult<OctaveResults>*>(&result);
    const SeqInfo& info = *result.getInfo();
    if (mode == mergeEqualMode || mode == mergeCombinableMode) {
        OctaveSeqInfo seqInfo = sequenceInfo<OctaveSeqInfo>(info);
        seqInfo.spectInfo = result.spectInfo;
        seqInfo.octFreqInfo = result.octFreqInfo;
        if (!ensureChannelAndProfile(info))
            return false;
        if (calc != nullptr) {
            if (isContainerLevel(info))
                return false;
            CalcMiniSequence<OctaveResults, OctaveSeqInfo> seq(*calc, seqInfo, measTimeOf(info));
            return visit(static_cast<CalcSequence<OctaveResults, OctaveSeqInfo>&>(seq));
        }
        MiniSequence<OctaveResults, OctaveSeqInfo> seq(result, seqInfo, measTimeOf(info));
        return visit(static_cast<Sequence<OctaveResults, OctaveSeqInfo>&>(seq));
    }
    const int band = bandIndex(info.resultType);
    if (band < 0)
        return false;
    if (calc != nullptr && isContainerLevel(info))
        return addToList(*calc, results.calcOctaveResultsList, true, 512 + band, Level::container, false) !=
               nullptr;
    if (!ensureChannelAndProfile(info))
        return false;
    ChannelResults& channel = channelAt(info);
    if (calc != nullptr)
        return addToList(*calc, channel.getCalcOctaveResList(band), true, 512 + band, Level::channel,
                         false) != nullptr;
    return addToList(result, channel.getOctaveResList(band), false, 128 + band, Level::channel, false) !=
           nullptr;
}

bool ResultsAdder::visit(FFTResults& result) {
    auto* calc = dynamic_cast<CalcResult<FFTResults>*>(&result);
    const SeqInfo& info = *result.getInfo();
    if (mode == mergeEqualMode || mode == mergeCombinableMode) {
        FFTSeqInfo seqInfo = sequenceInfo<FFTSeqInfo>(info);
        seqInfo.spectInfo = result.spectInfo;
        seqInfo.fftFreqInfo = result.fftFreqInfo;
        if (calc != nullptr) {
            if (isContainerLevel(info))
                return false;
            CalcMiniSequence<FFTResults, FFTSeqInfo> seq(*calc, seqInfo, measTimeOf(info));
            return visit(static_cast<CalcSequence<FFTResults, FFTSeqInfo>&>(seq));
        }
        MiniSequence<FFTResults, FFTSeqInfo> seq(result, seqInfo, measTimeOf(info));
        return visit(static_cast<Sequence<FFTResults, FFTSeqInfo>&>(seq));
    }
    // Sound intensity, calculated or not, belongs to the whole measurement.
    if (info.resultType.complex_type == 25)
        return addToList(result, results.soundIntensityResultsList, false, 263, Level::container, false) !=
               nullptr;
    if (calc == nullptr) {
        if (!ensureChannelAndProfile(info))
            return false;
        return addToList(result, channelAt(info).fftResultsList, false, 136, Level::channel, false) !=
               nullptr;
    }
    if (isContainerLevel(info))
        return addToList(*calc, results.calcFFTResultsList, true, 516, Level::container, false) != nullptr;
    if (!ensureChannelAndProfile(info))
        return false;
    return addToList(*calc, channelAt(info).calcFFTResultsList, true, 516, Level::channel, false) != nullptr;
}

bool ResultsAdder::visit(HistogramResults& result) {
    auto* calc = dynamic_cast<CalcResult<HistogramResults>*>(&result);
    const SeqInfo& info = *result.getInfo();
    if (!ensureChannelAndProfile(info))
        return false;
    if (mode == mergeEqualMode || mode == mergeCombinableMode) {
        HistogramSeqInfo seqInfo = sequenceInfo<HistogramSeqInfo>(info);
        seqInfo.histInfo = result.histInfo;
        if (calc != nullptr) {
            CalcMiniSequence<HistogramResults, HistogramSeqInfo> seq(*calc, seqInfo, measTimeOf(info));
            return visit(static_cast<CalcSequence<HistogramResults, HistogramSeqInfo>&>(seq));
        }
        MiniSequence<HistogramResults, HistogramSeqInfo> seq(result, seqInfo, measTimeOf(info));
        return visit(static_cast<Sequence<HistogramResults, HistogramSeqInfo>&>(seq));
    }
    ProfileResults& profile = profileAt(info);
    if (calc != nullptr)
        return addToList(*calc, profile.calcHistogramResultsList, true, 517, Level::profile, false) !=
               nullptr;
    return addToList(result, profile.histogramResults, false, 5, Level::profile, false) != nullptr;
}

bool ResultsAdder::visit(OctaveHistogramResults& result) {
    auto* calc = dynamic_cast<CalcResult<OctaveHistogramResults>*>(&result);
    const SeqInfo& info = *result.getInfo();
    const int band = bandIndex(info.resultType);
    if (mode == mergeEqualMode || mode == mergeCombinableMode) {
        if (!ensureChannelAndProfile(info))
            return false;
        OctaveStatSeqInfo seqInfo = sequenceInfo<OctaveStatSeqInfo>(info);
        // The octave-statistics kinds of the band widths: 11, 14, 31, 36.
        static constexpr std::int32_t bandKinds[] = {11, 14, 31, 36};
        seqInfo.resultType =
            ComplexResultType(info.resultType.simple_type, band >= 0 ? bandKinds[band] : 11, 0);
        seqInfo.spectInfo = SpectrumInfo();
        seqInfo.octFreqInfo = result.octFreqInfo;
        seqInfo.octHistInfo = result.octHistInfo;
        seqInfo.statInfo = StatInfo();
        for (std::int32_t n = 1; n <= 99; ++n)
            seqInfo.statInfo.statN.push_back(n);
        if (calc != nullptr) {
            CalcMiniSequence<OctaveHistogramResults, OctaveStatSeqInfo> seq(*calc, seqInfo, measTimeOf(info));
            return visit(static_cast<CalcSequence<OctaveHistogramResults, OctaveStatSeqInfo>&>(seq));
        }
        MiniSequence<OctaveHistogramResults, OctaveStatSeqInfo> seq(result, seqInfo, measTimeOf(info));
        return visit(static_cast<Sequence<OctaveHistogramResults, OctaveStatSeqInfo>&>(seq));
    }
    if (band < 0)
        return false;
    if (!ensureChannelAndProfile(info))
        return false;
    ChannelResults& channel = channelAt(info);
    if (calc != nullptr) {
        auto* lists = std::array{
            &channel.calcOctave1_1HistogramResultsList, &channel.calcOctave1_3HistogramResultsList,
            &channel.calcOctave1_6HistogramResultsList, &channel.calcOctave1_12HistogramResultsList}[band];
        return addToList(*calc, *lists, true, 518 + band, Level::channel, false) != nullptr;
    }
    auto* lists = std::array{&channel.octave1_1Histograms, &channel.octave1_3Histograms,
                             &channel.octave1_6Histograms, &channel.octave1_12Histograms}[band];
    return addToList(result, *lists, false, 132 + band, Level::channel, false) != nullptr;
}

bool ResultsAdder::visit(RT60Results& result) {
    auto* calc = dynamic_cast<CalcResult<RT60Results>*>(&result);
    const SeqInfo& info = *result.getInfo();
    if (mode == mergeEqualMode || mode == mergeCombinableMode) {
        RT60SeqInfo seqInfo = sequenceInfo<RT60SeqInfo>(info);
        seqInfo.octFreqInfo = result.octFreqInfo;
        seqInfo.rt60ResMask = 0;
        for (const RT60OctaveResult& band : result.rt60)
            seqInfo.rt60ResMask |= static_cast<std::uint32_t>(band.resultsMask);
        seqInfo.spectType = result.oct1_3;
        if (calc != nullptr) {
            CalcMiniSequence<RT60Results, RT60SeqInfo> seq(*calc, seqInfo, measTimeOf(info));
            return visit(static_cast<CalcSequence<RT60Results, RT60SeqInfo>&>(seq));
        }
        MiniSequence<RT60Results, RT60SeqInfo> seq(result, seqInfo, measTimeOf(info));
        return visit(static_cast<Sequence<RT60Results, RT60SeqInfo>&>(seq));
    }
    const std::int32_t kind = info.resultType.simple_type;
    if (isContainerLevel(info)) {
        if (calc != nullptr)
            return addToList(*calc, results.calcRT60Results, true, 522, Level::container, false) != nullptr;
        if (kind == 65 &&
            addToList(result, results.avgRT60ChanResults, false, 256, Level::container, false) == nullptr)
            return false;
        return addToList(result, results.avgRT60AvgChanResults, false, 257, Level::container, false) !=
               nullptr;
    }
    if (!ensureChannelAndProfile(info))
        return false;
    if (calc != nullptr)
        return addToList(*calc, channelAt(info).calcRT60ResultsList, true, 522, Level::channel, false) !=
               nullptr;
    if (kind == 63 &&
        addToList(result, channelAt(info).rt60Results, false, 141, Level::channel, false) == nullptr)
        return false;
    return addToList(result, channelAt(info).avgRT60Results, false, 142, Level::channel, false) != nullptr;
}

bool ResultsAdder::visit(CalcResult<PeaksResults<OctaveResults>>& result) {
    if (mode == mergeEqualMode || mode == mergeCombinableMode)
        return false;
    const SeqInfo& info = *result.getInfo();
    if (!ensureChannelAndProfile(info))
        return false;
    return addToList(result, channelAt(info).calcOctavePeaksResultsList, true, spectrumBit(info.resultType),
                     Level::channel, false) != nullptr;
}

bool ResultsAdder::visit(CalcResult<PeaksResults<FFTResults>>& result) {
    if (mode == mergeEqualMode || mode == mergeCombinableMode)
        return false;
    const SeqInfo& info = *result.getInfo();
    if (!ensureChannelAndProfile(info))
        return false;
    return addToList(result, channelAt(info).calcFFTPeaksResultsList, true, 516, Level::channel, false) !=
           nullptr;
}

bool ResultsAdder::visit(CalcResult<ELCOctaveResults>& result) {
    if (mode != documentMode)
        return false;
    const int band = bandIndex(result.getInfo()->resultType);
    if (band < 0)
        return true;
    auto* list = std::array{&results.elcOctave1_1ResultsList, &results.elcOctave1_3ResultsList,
                            &results.elcOctave1_6ResultsList, &results.elcOctave1_12ResultsList}[band];
    return addToList(result, *list, true, 512 + band, Level::container, false) != nullptr;
}

bool ResultsAdder::visit(CalcResult<FFTRealResults>& result) {
    return addToList(result, results.calcFFTRealResultsList, true, 516, Level::container, false) != nullptr;
}

bool ResultsAdder::visit(CalcResult<OctaveRealResults>& result) {
    return addToList(result, results.calcOctaveRealResultsList, true,
                     spectrumBit(result.getInfo()->resultType), Level::container, false) != nullptr;
}

// ---- Single-value records of a profile and of the measurement -----------------------------------------

void ResultsAdder::applyFileDates(MeasureInfo& m) const {
    if (!m.realMeasDateTime)
        m.realMeasDateTime = m.measureDateTime;
    m.measureDateTime = referenceSettings->measureInfo.measureDateTime;
    m.measureDateTimeEx = referenceSettings->measureInfo.measureDateTimeEx;
}

void ResultsAdder::correctFileDates(const SeqInfo& recordInfo) {
    MeasureInfo* m = sourceMeasureInfo(recordInfo);
    if (m == nullptr || referenceSettings == nullptr)
        return;
    if (walkDepth == 0)
        applyFileDates(*m);
    else if (std::find(pendingFileDates.begin(), pendingFileDates.end(), m) == pendingFileDates.end())
        pendingFileDates.push_back(m);
}

ResultsAdder::WalkScope::~WalkScope() {
    if (--adder.walkDepth > 0)
        return;
    for (MeasureInfo* m : adder.pendingFileDates)
        adder.applyFileDates(*m);
    adder.pendingFileDates.clear();
    adder.movedInWalk.clear();
}

template <class R, class Member, class KindOf>
bool ResultsAdder::addMainRecord(R& record, Member member, int bit, std::uint32_t fieldMask, KindOf kindOf) {
    const SeqInfo& info = *record.getInfo();
    if (!ensureChannelAndProfile(info))
        return false;
    ProfileResults& profile = profileAt(info);
    if (mode != mergeEqualMode && mode != mergeCombinableMode) {
        setKindBit(Level::profile, info.chan, info.prof, bit);
        assign(record, profile.*member);
        return true;
    }
    ResultFieldMerger merger(*this, profile.calcLoggerSequences, nullptr, info, fieldMask, nullptr,
                             std::nullopt, kindOf);
    mergeFields(record, merger);
    correctFileDates(info);
    return merger.ok;
}

bool ResultsAdder::visit(SLMResults& record) {
    return addMainRecord(record, &ProfileResults::slmResults, 0, mergingOptions.slmMask,
                         [](std::uint32_t low, std::uint32_t) { return SLMResults::kindOfBit(low); });
}

bool ResultsAdder::visit(VLMResults& record) {
    return addMainRecord(record, &ProfileResults::vlmResults, 1, mergingOptions.vlmMask,
                         [](std::uint32_t low, std::uint32_t) { return VLMResults::kindOfBit(low); });
}

bool ResultsAdder::visit(DoseMeterResults& record) {
    const ProfileInfo* profile = record.getInfo()->profileInfo;
    return addMainRecord(
        record, &ProfileResults::doseMeterResults, 2, mergingOptions.doseMask,
        [profile](std::uint32_t low, std::uint32_t) { return DoseMeterResults::kindOfBit(low, profile); });
}

bool ResultsAdder::visit(VibDoseResults& record) {
    if (mode != mergeEqualMode && mode != mergeCombinableMode)
        return false;
    const SeqInfo& info = *record.getInfo();
    VibDoseFieldMerger merger(*this, results.calcLoggerSequences, &results.calcTimeSequences, info, ~0ull,
                              &info, info, [](std::uint32_t low, std::uint32_t high) {
                                  return VibDoseResults::kindOfBit(
                                      low, high == 0 ? -1 : static_cast<std::int32_t>(high));
                              });
    mergeFields(record, merger);
    correctFileDates(info);
    return merger.ok;
}

bool ResultsAdder::visit(StatResults& record) {
    const SeqInfo& info = *record.getInfo();
    if (!ensureChannelAndProfile(info))
        return false;
    if (mode != mergeEqualMode && mode != mergeCombinableMode)
        return addToList(record, profileAt(info).statResults, false, 4, Level::profile, false) != nullptr;
    StatSeqInfo seqInfo = sequenceInfo<StatSeqInfo>(info);
    seqInfo.resultType = ComplexResultType(6, 2, 0);
    seqInfo.statInfo = record.statInfo;
    MiniSequence<StatResults, StatSeqInfo> seq(record, seqInfo, measTimeOf(info));
    return visit(static_cast<Sequence<StatResults, StatSeqInfo>&>(seq));
}

// ---- Single records of a channel ----------------------------------------------------------------------

bool ResultsAdder::visit(MIREResults& record) {
    const SeqInfo& info = *record.getInfo();
    if (!ensureChannelAndProfile(info))
        return false;
    ChannelResults& channel = channelAt(info);
    setKindBit(Level::channel, info.chan, info.prof, static_cast<int>(ChannelResults::mireBit));
    assign(record, channel.mireResults);
    return true;
}

bool ResultsAdder::visit(TonalityResults& record) {
    const SeqInfo& info = *record.getInfo();
    if (!ensureChannelAndProfile(info))
        return false;
    return addToList(record, channelAt(info).tonalityResults, false, 138, Level::channel, false) != nullptr;
}

bool ResultsAdder::visit(LoudnessResults& record) {
    const SeqInfo& info = *record.getInfo();
    if (!ensureChannelAndProfile(info))
        return false;
    return addToList(record, channelAt(info).loudnessResults, false, 137, Level::channel, false) != nullptr;
}

// ---- Objects of the whole measurement -----------------------------------------------------------------

bool ResultsAdder::visit(ELCOctaveResults& result) {
    if (mode != documentMode)
        return false;
    const int band = bandIndex(result.getInfo()->resultType);
    if (band < 0)
        return true;
    return addToList(result, results.elcGridOctaveResultsLists[static_cast<std::size_t>(band)], false,
                     noKindBit, Level::container, false) != nullptr;
}

bool ResultsAdder::visit(CrossSpectrumResults& result) {
    return addToList(result, results.crossSpectrumResultsList, false, 136, Level::container, false) !=
           nullptr;
}

bool ResultsAdder::visit(MeasureTracking& record) {
    if (mode == mergeEqualMode || mode == mergeCombinableMode)
        return false;
    return addToList(record, results.measureTrackings, false, 264, Level::container, false) != nullptr;
}

bool ResultsAdder::visit(MeteoResults& record) {
    if (mode != mergeEqualMode && mode != mergeCombinableMode)
        return addToList(record, results.meteoResults, false, 261, Level::container, false) != nullptr;
    const SeqInfo& info = *record.getInfo();
    MeteoSeqInfo seqInfo = sequenceInfo<MeteoSeqInfo>(info);
    seqInfo.meteoResMask = record.meteoResultsMask;
    seqInfo.vecResCount = static_cast<std::int32_t>(std::max(
        {record.windDirectionVec.size(), record.maxWindSpeedVec.size(), record.avgWindSpeedVec.size()}));
    MiniSequence<MeteoResults, MeteoSeqInfo> seq(record, seqInfo, measTimeOf(info));
    return visit(static_cast<Sequence<MeteoResults, MeteoSeqInfo>&>(seq));
}

bool ResultsAdder::visit(ForceResults& record) {
    if (mode == mergeEqualMode || mode == mergeCombinableMode)
        return false;
    const bool first = record.getInfo()->resultType.simple_type == 182;
    setKindBit(Level::container, -1, -1,
               static_cast<int>(first ? Results::force1_3Bit : Results::force4_6Bit));
    assign(record, first ? results.force1_3Results : results.force4_6Results);
    return true;
}

bool ResultsAdder::visit(stipa_ex::STIPAProjectResults& record) {
    if (mode == mergeEqualMode || mode == mergeCombinableMode)
        return results.stipaExResults.merge(record, referenceSettings);
    setKindBit(Level::container, -1, -1, static_cast<int>(Results::stipaExBit));
    assign(record, results.stipaExResults);
    return true;
}

bool ResultsAdder::visit(STIPAResults& record) {
    if (mode == mergeEqualMode || mode == mergeCombinableMode)
        return false;
    setKindBit(Level::container, -1, -1, static_cast<int>(Results::stipaBit));
    assign(record, results.stipaResults);
    return true;
}

bool ResultsAdder::visit(SeatResults& record) {
    if (mode != mergeEqualMode && mode != mergeCombinableMode) {
        setKindBit(Level::container, -1, -1, static_cast<int>(Results::seatBit));
        assign(record, results.seatResults);
        return true;
    }
    const SeqInfo& info = *record.getInfo();
    SeatSeqInfo seqInfo = sequenceInfo<SeatSeqInfo>(info);
    seqInfo.resMask = 0;
    if (record.rms && record.vdv)
        seqInfo.resMask |= 0x1;
    if (record.rms_x && record.vdv_x && record.rms_y && record.vdv_y && record.rms_z && record.vdv_z)
        seqInfo.resMask |= 0x2;
    if (info.settingsInfo != nullptr)
        seqInfo.seatInfo = info.settingsInfo->measureInfo.seatInfo;
    MiniSequence<SeatResults, SeatSeqInfo> seq(record, seqInfo, measTimeOf(info));
    return visit(static_cast<Sequence<SeatResults, SeatSeqInfo>&>(seq));
}

bool ResultsAdder::visit(RPMResults& record) {
    if (mode != mergeEqualMode && mode != mergeCombinableMode) {
        setKindBit(Level::container, -1, -1, static_cast<int>(Results::rpmBit));
        assign(record, results.rpmResults);
        return true;
    }
    const SeqInfo& info = *record.getInfo();
    // The current, least and greatest speeds, each a sequence of its own kind; the average is not kept.
    const std::pair<std::int32_t, double> values[] = {
        {257, record.rpm_temp}, {128, record.rpm_min}, {129, record.rpm_max}};
    bool ok = true;
    for (const auto& [kind, value] : values) {
        SeqInfo seqInfo = sequenceInfo<SeqInfo>(info);
        seqInfo.resultType = ComplexResultType(kind, 0, 0);
        MiniSequence<RPMSingleResult, SeqInfo> seq(RPMSingleResult{value}, seqInfo, measTimeOf(info));
        ok = visit(static_cast<Sequence<RPMSingleResult, SeqInfo>&>(seq));
        if (!ok)
            return false;
    }
    return ok;
}

bool ResultsAdder::visit(VectorResults& record) {
    const SeqInfo& info = *record.getInfo();
    if (mode == mergeEqualMode || mode == mergeCombinableMode) {
        MiniSequence<Db100, SeqInfo> seq(record.vector, sequenceInfo<SeqInfo>(info), measTimeOf(info));
        return visit(static_cast<Sequence<Db100, SeqInfo>&>(seq));
    }
    if (info.resultType.complex_type != 0)
        return true;
    switch (info.resultType.simple_type) {
        case 39:
        case 192:
        case 243:
            setKindBit(Level::container, -1, -1, static_cast<int>(Results::vectorBit));
            assign(record, results.vectorResults);
            break;
        case 84:
            setKindBit(Level::container, -1, -1, static_cast<int>(Results::vecBit));
            assign(record, results.vec1_3Results);
            break;
        case 85:
            setKindBit(Level::container, -1, -1, static_cast<int>(Results::vecBit));
            assign(record, results.vec4_6Results);
            break;
        default:
            break;
    }
    return true;
}

// ---- Marker sequences ---------------------------------------------------------------------------------

bool ResultsAdder::visit(MarkerSequence& seq) {
    if (mode == storeMode || mode == documentMode)
        return addToList(seq, results.markerSequences, false, noKindBit, Level::container, false) != nullptr;
    if (mode == storeAlignedMode) {
        alignMarkerSequenceStart(seq, false, false);
        return addToList(seq, results.markerSequences, false, noKindBit, Level::container, false) != nullptr;
    }
    MarkerSeqInfo calculated = *seq.getInfo();
    calculated.seqType = calculatedKindOf(calculated.seqType);
    auto found = std::find_if(results.markerSequences.begin(), results.markerSequences.end(),
                              [&](MarkerSequence& m) { return *m.getInfo() == calculated; });
    if (found == results.markerSequences.end()) {
        MarkerSequence* stored =
            addToList(seq, results.markerSequences, false, noKindBit, Level::container, false);
        if (stored == nullptr)
            return false;
        stored->getInfo()->seqType = calculatedKindOf(stored->getInfo()->seqType);
        if (addedInfos.count(lastAddedInfo) != 0) {
            addedInfos.erase(lastAddedInfo);
            SeqInfo moved = lastAddedInfo;
            moved.seqType = calculatedKindOf(moved.seqType);
            addedInfos.insert(moved);
        }
        alignMarkerSequenceStart(*stored, true, false);
        return true;
    }
    alignMarkerSequenceStart(seq, true, false);
    // The union of both record ranges becomes the element's axis and its markers' time ranges. The ranges
    // are those of the records: an axis's extent (getTimeRange) counts its duration from time 0, so a
    // moved axis would claim its shift a second time past its end.
    std::vector<DateTimeSpan> joined;
    found->getTimeAxis()->getPeriodRanges(joined, true);
    std::vector<DateTimeSpan> incoming;
    seq.getSeqCommon()->getPeriodRanges(incoming, true);
    joined.insert(joined.end(), incoming.begin(), incoming.end());
    MergeRangeVector(joined);
    SeqCommon axis;
    SeqCommon::buildFromSpans(joined, DateTimeSpan(1), joined.empty() ? DateTimeSpan(1) : joined.front(),
                              found->getTimeAxis()->getMinStep(), axis, false);
    *found->getTimeAxis() = axis;
    MarkerInfo& marker = found->marker();
    static_cast<TimeRange&>(marker).assign(joined.begin(), joined.end());
    marker.addPeriodsOf(seq.marker(), DateTimeSpan(0));
    return true;
}

DateTimeSpan ResultsAdder::alignMarkerSequenceStart(MarkerSequence& seq, bool keepSourceStart,
                                                    bool fromRealStart) {
    SeqCommon* axis = seq.getSeqCommon();
    if (axis == nullptr)
        return DateTimeSpan();
    const DateTimeSpan offset =
        alignStart(sourceMeasureInfo(*seq.getInfo()), *axis, keepSourceStart, fromRealStart, false);
    seq.marker().shift(offset);
    return offset;
}

// ---- Whole profiles, channels and containers ----------------------------------------------------------

namespace {

// Hands every member of a walk to the adder's operation of its class, whole.
struct AddEach {
    static constexpr bool takesWholeElements = true;
    ResultsAdder& adder;
    template <class T>
    bool operator()(T& element) {
        return adder.visit(element);
    }
};

}  // namespace

bool ResultsAdder::visit(ProfileResults& profile) {
    if (inChannelVisit || inResultsVisit)
        return true;
    if (!ensureChannelAndProfile(*profile.getInfo()))
        return true;
    WalkScope walk(*this);
    AddEach each{*this};
    forEachOwn(profile, each);
    return true;
}

bool ResultsAdder::visit(ChannelResults& channel) {
    if (inResultsVisit)
        return true;
    if (!ensureChannelAndProfile(*channel.getInfo()))
        return true;
    WalkScope walk(*this);
    inChannelVisit = true;
    AddEach each{*this};
    forEach(channel, each);
    inChannelVisit = false;
    return true;
}

bool ResultsAdder::visit(Results& container) {
    WalkScope walk(*this);
    inResultsVisit = true;
    AddEach each{*this};
    container.forEach(each);
    inResultsVisit = false;
    return true;
}
