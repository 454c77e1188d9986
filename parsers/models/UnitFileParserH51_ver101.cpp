#include "parsers/models/UnitFileParserH51_ver101.hpp"

#include <array>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/H51SummaryResults.hpp"

namespace {

constexpr std::uint16_t undefinedWord = 0xD000;

// Reads little-endian fields of a payload that may be cut short: a field past the end is absent.
class ShortPayload {
public:
    ShortPayload(std::istream& in, std::size_t want) : bytes_(want) {
        in.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(want));
        bytes_.resize(static_cast<std::size_t>(in.gcount()));
        in.clear();
    }
    bool has(std::size_t offset, std::size_t width) const { return offset + width <= bytes_.size(); }
    std::uint16_t u16(std::size_t o) const {
        return static_cast<std::uint16_t>(bytes_[o] | (bytes_[o + 1] << 8));
    }
    std::uint32_t u32(std::size_t o) const { return u16(o) | (static_cast<std::uint32_t>(u16(o + 2)) << 16); }

private:
    std::vector<std::uint8_t> bytes_;
};

// One level field: value x 10 (the undefined word too), its undefined bits and result codes.
template <class R>
void readLevel(const ShortPayload& p, std::size_t offset, Db100& field, R& result, std::uint32_t bit,
               std::int32_t code, const UnitFileParserH51_ver101::UndefinedReport* log, bool scaled = true,
               std::uint32_t extraBit = 0, std::int32_t extraCode = -1) {
    if (!p.has(offset, 2))
        return;
    const std::uint16_t w = p.u16(offset);
    const auto v = static_cast<std::int16_t>(w);
    field = Db100::fromRaw(scaled ? v * 10 : v);
    if (w != undefinedWord)
        return;
    result.undefinedMask |= bit | extraBit;
    if (log && *log) {
        (*log)(code);
        if (extraCode >= 0)
            (*log)(extraCode);
    }
}

std::int32_t profileNoOf(const ResultBaseEx<SeqInfo>& r) {
    const SeqInfo* info = r.getInfo();
    return info && info->profileInfo ? info->profileInfo->profileNo : -1;
}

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

class H51BodyReader : public LoggerBodyReader {
public:
    explicit H51BodyReader(UnitFileParserH51_ver101& parser) : LoggerBodyReader(parser), h51_(parser) {}
    void readSRResults() override {
        LoggerBodyReader::readSRResults();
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
    createSummaryResultSequences<UnitFileParserH51_ver101>(*this, summaryScaleFlag);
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
    dose.doseCriterionLevel = level();
    dose.doseThresholdLevel = level();
    dose.doseExchangeRate = r.i16();
    dose.doseCriterionLevel_2 = level();
    dose.doseThresholdLevel_2 = level();
    dose.doseExchangeRate_2 = r.i16();
    dose.doseCriterionLevel_3 = level();
    dose.doseThresholdLevel_3 = level();
    dose.doseExchangeRate_3 = r.i16();
    m.summaryResLoggerMask = r.u16();
    m.startSync = DateTimeSpan(std::int64_t{60000} * r.u16());
    ch.micInfo.fieldCorr = r.u16() == 1 ? 1 : 0;
    ch.micInfo.windScreen = r.u16() == 1;

    dose.featuresMask |= 0xB;
    m.featuresMask |= 0x40;
    ch.micInfo.micFeatures = 0x21;
}

void UnitFileParserH51_ver101::onSurplusProfileSetup(int index) {
    logText(
        L"Profile setup " + std::to_wstring(index + 1) + L" has no profile in the measurement setup; skipped",
        -1);
}

namespace {

// The first word pair of a meter record: the measurement time in profile 1, the overload time in profile 2.
template <class Results>
void readProfileTime(const ShortPayload& p, std::int32_t profileNo, Results& r) {
    if (!p.has(0, 4))
        return;
    const DateTimeSpan t(std::int64_t{1000} * p.u32(0));
    if (profileNo == 1)
        r.measureTime = t;
    else if (profileNo == 2)
        r.overloadTime = t;
}

}  // namespace

void UnitFileParserH51_ver101::readSlmValues(std::istream& in, SLMResults& r, const SettingsInfo* settings,
                                             std::uint16_t setupFlags, const UndefinedReport* log) {
    const ShortPayload p(in, 34);
    const std::int32_t profileNo = profileNoOf(r);
    const bool lr = settings && settings->measureInfo.deviceFunction == -5 && profileNo == 1;
    r.undefinedMask = 0;
    readProfileTime(p, profileNo, r);
    readLevel(p, 4, r.peak, r, 0x1, 1, log);
    readLevel(p, 6, r.sel, r, 0x20, 7, log);
    readLevel(p, 8, r.max, r, 0x2, 2, log);
    readLevel(p, 10, r.min, r, 0x4, 3, log);
    readLevel(p, 12, r.spl, r, 0x8, 5, log);
    readLevel(p, 14, r.leq, r, 0x10, 6, log, (setupFlags & 0x100) == 0);
    readLevel(p, 16, r.lden, r, 0x40, 11, log);
    readLevel(p, 18, r.ltm3, r, 0x80, 8, log);
    readLevel(p, 20, r.ltm5, r, 0x100, 9, log);
    if (lr) {
        readLevel(p, 22, r.lr15, r, 0x200, 130, log);
        readLevel(p, 24, r.lr60, r, 0x400, 131, log);
    }
    if (p.has(26, 2))
        r.underrange = p.u16(26) != 0;
    if (p.has(32, 2))
        r.ldenType = (p.u16(32) >> 5) & 0x7;
    r.slmResultsMask = 0x1FF | (lr ? 0x600u : 0u);
}

void UnitFileParserH51_ver101::readDoseValues(std::istream& in, DoseMeterResults& r, const SettingsInfo*,
                                              const UndefinedReport* log) {
    const ShortPayload p(in, 34);
    const std::int32_t profileNo = profileNoOf(r);
    r.undefinedMask = 0;
    readProfileTime(p, profileNo, r);
    readLevel(p, 4, r.peak, r, 0x1, 1, log);
    readLevel(p, 6, r.sel, r, 0x200, 7, log);
    readLevel(p, 8, r.max, r, 0x2, 2, log);
    readLevel(p, 10, r.min, r, 0x4, 3, log);
    readLevel(p, 12, r.spl, r, 0x8, 5, log);
    readLevel(p, 14, r.leq, r, 0x10, 6, log);
    readLevel(p, 18, r.ltm3, r, 0x20, 8, log);
    readLevel(p, 20, r.ltm5, r, 0x40, 9, log);
    readLevel(p, 22, r.lav, r, 0x80, 19, log, true, 0x100, 20);
    readLevel(p, 24, r.tlav, r, 0x100, 20, log);
    if (p.has(26, 2))
        r.underrange = p.u16(26) != 0;
    if (p.has(28, 4) && profileNo == 1)
        r.ult = DateTimeSpan(std::int64_t{1000} * p.u32(28));
    r.doseMeterResultsMask = 0x3FF | (profileNo == 1 ? 0x100000u : 0u);
}

void UnitFileParserH51_ver101::readSlmResults(std::istream& in, std::uint16_t words,
                                              ProfileResults& profile) {
    if (words < mainValuesWords)
        throw InvalidFileFormatException(1, words, mainValuesWords, -1);
    // A replayed summary copy fills the summary sequences only, never the file's main results.
    SLMResults scratch;
    SLMResults& r = inSRBlock ? scratch : profile.slmResults;
    const ProfileInfo* info = profileInfoOf(profile);
    r.seqInfo = SeqInfo(0, ComplexResultType(74, 0), settings, &channel(), info, false);
    const UndefinedReport log = [this, &profile](std::int32_t code) { noteUndefinedResult(profile, code); };
    readSlmValues(in, r, settings, setupFlags, &log);
    if (!inSRBlock && info && info->profileNo == 1)
        parsedMeasureTime = static_cast<std::uint32_t>(r.measureTime.span / 1000);
}

void UnitFileParserH51_ver101::readDoseResults(std::istream& in, std::uint16_t words,
                                               ProfileResults& profile) {
    if (words < mainValuesWords)
        throw InvalidFileFormatException(1, words, mainValuesWords, -1);
    DoseMeterResults scratch;
    DoseMeterResults& r = inSRBlock ? scratch : profile.doseMeterResults;
    const ProfileInfo* info = profileInfoOf(profile);
    r.seqInfo = SeqInfo(0, ComplexResultType(76, 0), settings, &channel(), info, false);
    const UndefinedReport log = [this, &profile](std::int32_t code) { noteUndefinedResult(profile, code); };
    readDoseValues(in, r, settings, &log);
    if (!inSRBlock && info && info->profileNo == 1)
        parsedMeasureTime = static_cast<std::uint32_t>(r.measureTime.span / 1000);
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
    const ShortPayload head(in, 8);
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
    const ShortPayload values(in, 2 * bands);
    r.octaves.clear();
    for (std::size_t i = 0; i < bands && values.has(2 * i, 2); ++i)
        r.octaves.push_back(Db100::fromRaw(static_cast<std::int16_t>(values.u16(2 * i))));
}

void UnitFileParserH51_ver101::readStatValues(std::istream& in, std::uint16_t words, StatResults& result) {
    UnitFileParserG3x_ver514::readStatisticsValues(in, words, result);
}

void UnitFileParserH51_ver101::readOctaveSpectrum(std::istream& in, std::uint16_t words, int kind) {
    ChannelInfo& ch = channel();
    const std::int32_t soundKind = ch.mode == 1 ? 6 : 4;
    std::int32_t a = 0, b = 0;
    switch (kind) {
        case 0:
            a = soundKind;
            b = 4;
            break;
        case 1:
            a = soundKind;
            b = 6;
            break;
        case 4:
            a = 3;
            b = 4;
            break;
        case 5:
            a = 3;
            b = 6;
            break;
        case 8:
            a = 2;
            b = 4;
            break;
        case 9:
            a = 2;
            b = 6;
            break;
        case 12:
            a = 1;
            b = 4;
            break;
        case 13:
            a = 1;
            b = 6;
            break;
        default:
            return;
    }
    OctaveResults r(SeqInfo(1, ComplexResultType(a, b), settings, &ch, nullptr, false));
    r.spectInfo = ch.spectrumInfo;
    r.octFreqInfo.base = state.octBandBase;
    readOctaveValues(in, words, r, true);
    if (ch.totalValues.empty()) {
        for (std::int32_t n = 0; n < r.octFreqInfo.nofTotals; ++n) {
            TotalInfo t;
            if (ch.mode == 0)
                t.filter = n <= 0 ? FilterType(0, true, 0x4000) : FilterType(0, true, 0xFFFF);
            else
                t.filter = n <= 0 ? FilterType(0, false, 2) : FilterType(0, false, 0xFFFF);
            if (const ProfileInfo* p = n > 0 ? ch.profilesInfo.itemAt(n - 1) : nullptr)
                t.filter = p->filter;
            ch.totalValues.push_back(t);
        }
    }
    if (inSRBlock)
        return;
    ChannelResults& cr = channelResults();
    const bool third = b == 6;
    (third ? cr.octave1_3ResultsList : cr.octave1_1ResultsList).push_back(r);
    const std::size_t bit = third ? 129 : 128;
    cr.resultsMask.set(bit);
    results->resultsMask.set(bit);
    if (third)
        ch.octaves1_3InChannel = true;
    else
        ch.octaves1_1InChannel = true;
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
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 8);
    PayloadReader r(bytes, -1);
    ChannelInfo& ch = channel();
    const auto readInfo = [&r](CalibrationInfo& c, bool noneType) {
        const std::uint16_t type = r.u16();
        c.calibrationType = noneType && type == 0xFFFF ? -1 : type;
        const std::uint16_t date = r.u16();
        std::uint16_t time = r.u16();
        if (time == 0xFFFF) {
            c.featuresMask = 1;
            time = 0;
        }
        c.calibrationDateTime = packedDateTime(date, time);
        c.calibrationFactor = Db100::fromRaw(r.i16() * 10);
    };
    readInfo(ch.preCalibrationInfo, false);
    readInfo(ch.postCalibrationInfo, true);
    ch.featuresMask |= 6;
}

void UnitFileParserH51_ver101::readReservedRecord72(std::istream&, std::uint16_t) {}
