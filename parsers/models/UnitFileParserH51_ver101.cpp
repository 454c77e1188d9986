#include "parsers/models/UnitFileParserH51_ver101.hpp"

#include <array>
#include <type_traits>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/G3xLoggerBodyReader.hpp"
#include "parsers/models/H51SummaryResults.hpp"

namespace {

DateTime packedDateTime(std::uint16_t date, std::uint16_t time) {
    return date == 0 ? DateTime(false) : DateTime(date, time);
}

}  // namespace

UnitFileParserH51_ver101::UnitFileParserH51_ver101(SingleFile& f, ParserEvents* events)
    : UnitFileParserG4x_ver615(f, events) {}

void UnitFileParserH51_ver101::resetFileResults() {
    UnitFileParserG4x_ver615::resetFileResults();
    file->headerInfo.title.clear();
    settings->features |= 0x4;
}

void UnitFileParserH51_ver101::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    const std::streamoff start = in.tellg();
    switch (id) {
        case 9:
            readHistogramSetupRecord(in, payloadWords, true);
            break;
        case 45:
            readTriggerRecord(in, payloadWords, 4);
            break;
        case 48:
            readOctaveSpectrum(in, payloadWords, 12);
            break;
        case 50:
            readOctaveSpectrum(in, payloadWords, 13);
            break;
        case calibrationRecordId:
            readCalibrationRecord(in, payloadWords);
            break;
        case reservedRecordId72:
            readReservedRecord72(in, payloadWords);
            break;
        default:
            UnitFileParserG4x_ver615::dispatchRecord(in, id, payloadWords);
            return;
    }
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

namespace {

// The G3x record decoders, and the summary-result sequences once the body is read.
class H51BodyReader : public G3xLoggerBodyReader {
public:
    explicit H51BodyReader(UnitFileParserH51_ver101& parser) : G3xLoggerBodyReader(parser), h51_(parser) {}
    void readSRResults() override {
        G3xLoggerBodyReader::readSRResults();
        h51_.postProcess();
    }

private:
    UnitFileParserH51_ver101& h51_;
};

}  // namespace

std::unique_ptr<LoggerBodyReader> UnitFileParserH51_ver101::makeLoggerBodyReader() {
    return std::make_unique<H51BodyReader>(*this);
}

void UnitFileParserH51_ver101::postProcess() {
    createSummaryResultSequences<UnitFileParserH51_ver101>(*this, h51SummaryLayout(summaryScaleFlag));
}

void UnitFileParserH51_ver101::readUnitRecord(std::istream& in, std::uint16_t words) {
    UnitFileParserG4x_ver615::readUnitRecord(in, words);
    settings->unitInfo.featMask |= 0x1;
}

void UnitFileParserH51_ver101::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 34);
    PayloadReader r(bytes, -1);
    readSetupHead(r);
    MeasureInfo& m = *measureInfo;
    ChannelInfo& ch = channel();
    DoseMeterInfo& dose = m.doseMeterInfo;

    r.skip(2);
    m.leqInt = r.u16();
    ch.spectrumInfo.filter =
        FilterType(1, ch.mode == 0, filterCodeOf(r.u16()).value_or(FilterType::noFilter));
    const std::uint16_t loggerFlags = r.u16();
    ch.spectrumInfo.loggerMask = 0;
    if (loggerFlags & 0x1)
        ch.spectrumInfo.loggerMask |= 2;
    if (loggerFlags & 0x8)
        ch.spectrumInfo.loggerMask |= 1;
    dose.doseExposureTime = DateTimeSpan(std::int64_t{60000} * r.u16());
    if (r.u16() == 1)
        dose.featuresMask |= 0x400;
    ch.micInfo.compFilter = r.u16() != 0;
    const auto level = [&r] { return Db100::fromRaw(r.i16() * 10); };
    dose.ultThresholdLevel = level();
    dose.peakcThresholdLevel = level();
    readDoseChannels(r, dose);
    m.summaryResLoggerMask = r.u16();
    m.startSync = DateTimeSpan(std::int64_t{60000} * r.u16());
    ch.micInfo.fieldCorr = r.u16() == 1 ? 1 : 0;
    ch.micInfo.windScreen = r.u16() == 1;

    dose.featuresMask |= 0xB;
    m.featuresMask |= 0x40;
    ch.micInfo.micFeatures = 0x21;
}

void UnitFileParserH51_ver101::readDoseChannels(PayloadReader& r, DoseMeterInfo& dose) {
    const auto level = [&r] { return Db100::fromRaw(r.i16() * 10); };
    dose.doseCriterionLevel = level();
    dose.doseThresholdLevel = level();
    dose.doseExchangeRate = r.i16();
    dose.doseCriterionLevel_2 = level();
    dose.doseThresholdLevel_2 = level();
    dose.doseExchangeRate_2 = r.i16();
    dose.doseCriterionLevel_3 = level();
    dose.doseThresholdLevel_3 = level();
    dose.doseExchangeRate_3 = r.i16();
}

void UnitFileParserH51_ver101::readDoseThresholds(PayloadReader& r, DoseMeterInfo& dose) {
    const auto level = [&r] { return Db100::fromRaw(r.i16() * 10); };
    dose.ultThresholdLevel = level();
    dose.ultThresholdLevel_2 = level();
    dose.ultThresholdLevel_3 = level();
    dose.peakcThresholdLevel = level();
    dose.peakcThresholdLevel_2 = level();
    dose.peakcThresholdLevel_3 = level();
}

void UnitFileParserH51_ver101::readPauseSchedule(PayloadReader& r, MeasureInfo& m) {
    const auto timeOfDay = [&r] {
        const std::uint16_t w = r.u16();
        return DateTimeSpan(std::int64_t{60000} * (60 * (w >> 8) + (w & 0xFF)));
    };
    m.pauseInfo.pauses.clear();
    for (std::int32_t n = 1; n <= 5; ++n) {
        PauseInfo::SinglePause& p = m.pauseInfo.pauses.emplace_back();
        p.no = n;
        p.enabled = r.u16() != 0;
        p.start = timeOfDay();
        p.stop = timeOfDay();
    }
    m.featuresMask |= MeasureInfo::pauseInfoBit;
}

void UnitFileParserH51_ver101::onSurplusProfileSetup(int index) {
    logText(
        L"Profile setup " + std::to_wstring(index + 1) + L" has no profile in the measurement setup; skipped",
        -1);
}

void UnitFileParserH51_ver101::readSlmValues(std::istream& in, SLMResults& r, const SettingsInfo* settings,
                                             std::uint16_t setupFlags, const UndefinedReport* log) {
    readSlmBlock(in, r, settings, setupFlags, log, slmBlockTenths);
}

void UnitFileParserH51_ver101::readDoseValues(std::istream& in, DoseMeterResults& r, const SettingsInfo*,
                                              const UndefinedReport* log) {
    readDoseBlock(in, r, log, doseBlockTenths);
}

void UnitFileParserH51_ver101::decodeSlmValues(std::istream& in, SLMResults& r,
                                               const UndefinedReport* log) const {
    readSlmValues(in, r, settings, setupFlags, log);
}

void UnitFileParserH51_ver101::decodeDoseValues(std::istream& in, DoseMeterResults& r,
                                                const UndefinedReport* log) const {
    readDoseValues(in, r, settings, log);
}

template <class R>
void UnitFileParserH51_ver101::readMeterResults(std::istream& in, std::uint16_t words,
                                                ProfileResults& profile, R& target, std::int32_t kind) {
    const std::uint16_t minimum = meterValuesMinWords();
    if (words < minimum)
        throw InvalidFileFormatException(1, words, minimum, -1);
    // A replayed summary copy fills the summary sequences only, never the file's main results.
    R scratch;
    R& r = inSRBlock ? scratch : target;
    const ProfileInfo* info = profileInfoOf(profile);
    r.seqInfo = SeqInfo(0, ComplexResultType(kind, 0), settings, &channel(), info, false);
    const UndefinedReport log = [this, &profile](std::int32_t code) { noteUndefinedResult(profile, code); };
    if constexpr (std::is_same_v<R, SLMResults>)
        decodeSlmValues(in, r, &log);
    else
        decodeDoseValues(in, r, &log);
    if (!inSRBlock && info && info->profileNo == 1)
        parsedMeasureTime = static_cast<std::uint32_t>(r.measureTime.span / 1000);
    if (inSRBlock)
        noteCycleMeter(profile, r);
}

void UnitFileParserH51_ver101::readSlmResults(std::istream& in, std::uint16_t words,
                                              ProfileResults& profile) {
    readMeterResults(in, words, profile, profile.slmResults, 74);
}

void UnitFileParserH51_ver101::readDoseResults(std::istream& in, std::uint16_t words,
                                               ProfileResults& profile) {
    readMeterResults(in, words, profile, profile.doseMeterResults, 76);
}

const ProfileInfo* UnitFileParserH51_ver101::profileInfoOf(const ProfileResults& profile) const {
    const ChannelInfo& ch = channel();
    const SeqInfo* info = profile.getInfo();
    const std::int32_t prof = info ? info->prof : -1;
    return ch.profilesInfo.itemAt(prof);
}

void UnitFileParserH51_ver101::readOctaveValues(std::istream& in, std::uint16_t words, OctaveResults& r,
                                                bool check) {
    if (check && words < 4)
        throw InvalidFileFormatException(1, words, 4, -1);
    const ShortBlock head(in, 8);
    if (!head.has(0, 8))
        return;
    OctaveFreqInfo& f = r.octFreqInfo;
    f.lowestFreq = Int100::fromRaw(head.u16(2));
    f.nofOctaves = head.u16(4);
    f.nofTotals = head.u16(6);
    const SeqInfo* info = r.getInfo();
    if (info && info->channelInfo && info->settingsInfo) {
        f.totalFilters.clear();
        for (const TotalInfo& t : info->channelInfo->totalValues)
            f.totalFilters.push_back(t.filter);
    }
    const std::size_t bands = static_cast<std::size_t>(f.nofOctaves) + static_cast<std::size_t>(f.nofTotals);
    if (check && words < bands + 4)
        throw InvalidFileFormatException(1, words, static_cast<int>(bands + 4), -1);
    const ShortBlock values(in, 2 * bands);
    r.octaves.clear();
    for (std::size_t i = 0; i < bands && values.has(2 * i, 2); ++i)
        r.octaves.push_back(Db100::fromRaw(static_cast<std::int16_t>(values.u16(2 * i))));
}

void UnitFileParserH51_ver101::readStatValues(std::istream& in, std::uint16_t words, StatResults& result) {
    UnitFileParserG3x_ver514::readStatisticsValues(in, words, result);
}

void UnitFileParserH51_ver101::readOctaveBands(std::istream& in, std::uint16_t words, OctaveResults& result,
                                               bool check) {
    readOctaveValues(in, words, result, check);
}

TriggerInfo UnitFileParserH51_ver101::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    // The recorder trigger keeps the G4x layout.
    if (kind == 2)
        return UnitFileParserG4x_ver615::readTriggerRecord(in, words, kind);
    std::uint32_t bit = 0;
    TriggerInfo* target = triggerTarget(kind, bit);
    if (target == nullptr)
        return UnitFileParserG4x_ver615::readTriggerRecord(in, words, kind);
    EventInfo* event = kind == 3 ? &deviceInfo->eventInfo : kind == 4 ? &deviceInfo->waveInfo : nullptr;
    if (words <= 10)
        throw InvalidFileFormatException(1, words, 11, -1);
    std::vector<std::uint8_t> bytes;
    readPayload(in, words, bytes);
    PayloadReader r(bytes, -1);
    TriggerInfo& t = *target;
    static constexpr std::array<std::int32_t, 8> modes = {0, 8, 1, 2, 3, 4, 6, 10};
    const std::uint16_t mode = r.u16();
    t.triggerMode = mode < modes.size() ? modes[mode] : 0;
    const std::uint16_t source = r.u16();
    t.triggerSource = source == 0 ? 1 : source == 1 ? 4 : -1;
    t.triggerLevel = Db10::fromRaw(static_cast<std::int32_t>(r.u16()));
    t.triggerGrad = r.i16() / 10;
    const std::uint16_t pre = r.u16();
    t.triggerPost = r.u16();
    t.triggerChannel = 1;
    deviceInfo->featuresMask |= bit;
    if (!event) {
        t.triggerPre = pre;
        return t;
    }
    t.triggerPre = pre != 0 ? 1 : 0;
    if (pre != 0 && event->isRecordingOn())
        event->preTrigTime = DateTimeSpan(std::int64_t{10} * pre);
    if (r.remaining() >= 2)
        event->samplingRate = Frequency10::fromRaw(static_cast<std::int32_t>(r.u16()) * 1000);
    if (r.remaining() >= 2)
        event->recTime = DateTimeSpan(std::int64_t{1000} * r.u16());
    if (r.remaining() >= 2) {
        const std::uint16_t period = r.u16();
        t.triggerPeriod =
            period != 0 ? period / 10.0 : static_cast<double>(measureInfo->bufStep.span) / 1000.0;
    }
    if (r.remaining() >= 2) {
        if (const auto code = triggerFilterCodeOf(r.u16()))
            t.triggerFilter = FilterType(0, false, *code);
    }
    if (r.remaining() >= 2)
        event->bitsPerSample = r.u16();
    return t;
}

void UnitFileParserH51_ver101::readCalibrationRecord(std::istream& in, std::uint16_t words) {
    const bool level = calibrationHasLevel();
    const std::uint16_t perInfo = level ? 5 : 4;
    const std::vector<std::uint8_t> bytes =
        readPayloadAtLeast(in, words, static_cast<std::uint16_t>(2 * perInfo));
    PayloadReader r(bytes, -1);
    ChannelInfo& ch = channel();
    const int scale = calibrationFactorScale();
    const auto readInfo = [&](CalibrationInfo& c, bool noneType) {
        const std::uint16_t type = r.u16();
        c.calibrationType = calibrationTypeOf(noneType && type == 0xFFFF ? -1 : type);
        const std::uint16_t date = r.u16();
        std::uint16_t time = r.u16();
        if (time == 0xFFFF) {
            c.featuresMask = 1;
            time = 0;
        }
        c.calibrationDateTime = packedDateTime(date, time);
        c.calibrationFactor = Db100::fromRaw(r.i16() * scale);
        if (level)
            c.calibrationLevel = Db100::fromRaw(r.i16());
    };
    readInfo(ch.preCalibrationInfo, false);
    readInfo(ch.postCalibrationInfo, true);
    ch.featuresMask |= 6;
}

void UnitFileParserH51_ver101::readReservedRecord72(std::istream&, std::uint16_t) {}

void UnitFileParserH51_ver101::applyRecordingRangeAndGain(EventInfo& recording,
                                                          const std::vector<std::uint8_t>& payload) {
    PayloadReader r(payload, -1);
    r.seek(22);
    recording.range = Db100::fromRaw(r.i16());
    recording.features |= EventInfo::rangeBit;
    if (ChannelInfo* first = measureInfo->channelsInfo.itemAt(0)) {
        first->waveRangeDb = recording.range;
        first->featuresMask |= ChannelInfo::waveRangeDbBit;
    }
    recording.signalGain = Db100::fromRaw(r.i16() * 100);
    recording.features |= EventInfo::signalGainBit;
}
