#include "parsers/models/UnitFileParserH53_ver105.hpp"

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/H51SummaryResults.hpp"

void UnitFileParserH53_ver105::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    const std::streamoff start = in.tellg();
    switch (id) {
        case stipaMeasurementId:
            readStipaMeasurementRecord(in, payloadWords);
            break;
        case stipaBackgroundNoiseId:
            readStipaBackgroundNoiseRecord(in, payloadWords);
            break;
        case stipaSetupId:
            readStipaSetupRecord(in, payloadWords);
            break;
        default:
            UnitFileParserH53_ver103::dispatchRecord(in, id, payloadWords);
            return;
    }
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

bool UnitFileParserH53_ver105::patchMeasureDateTime(std::iostream& out, const DateTime& time) const {
    const std::streamoff start = out.tellp();
    if (!UnitFileParserH53_ver103::patchMeasureDateTime(out, time))
        return false;
    const auto ms = static_cast<std::uint32_t>(time.IsValid() ? time.GetMsOfDay() : 0);
    const char bytes[4] = {static_cast<char>(ms & 0xFF), static_cast<char>((ms >> 8) & 0xFF),
                           static_cast<char>((ms >> 16) & 0xFF), static_cast<char>(ms >> 24)};
    out.seekp(start + 126);
    out.write(bytes, 4);
    return out.good();
}

void UnitFileParserH53_ver105::readStipaSetupRecord(std::istream& in, std::uint16_t words) {
    stipa.readSetupRecord(in, words, true);
}

void UnitFileParserH53_ver105::readStipaMeasurementRecord(std::istream& in, std::uint16_t words) {
    stipa.readMeasurementRecord(in, words, *settings, file->headerInfo.name, *results);
}

void UnitFileParserH53_ver105::readStipaBackgroundNoiseRecord(std::istream& in, std::uint16_t words) {
    stipa.readBackgroundNoiseRecord(in, words, *settings, *results);
}

void UnitFileParserH53_ver105::createLoggerSequences() {
    UnitFileParserH53_ver103::createLoggerSequences();
    const MeasureInfo& m = *measureInfo;
    for (ChannelResults& channel : results->channelResults) {
        for (ProfileResults& profile : channel.profileResults) {
            for (auto& seq : profile.loggerSequences) {
                SeqInfo& info = *seq.getInfo();
                const std::optional<DateTimeSpan>& rolling =
                    info.resultType.isSimpleType(213)   ? m.rollingTime1
                    : info.resultType.isSimpleType(214) ? m.rollingTime2
                                                        : std::nullopt;
                if (rolling) {
                    const std::int64_t wholeSeconds = rolling->span / 1000;
                    info.phon = static_cast<double>(wholeSeconds);
                }
            }
        }
    }
}

std::vector<SummaryValue> UnitFileParserH53_ver105::summaryValues(const SummaryProfile& p) {
    SummaryProfile plain = p;
    plain.rolling = false;
    std::vector<SummaryValue> v = UnitFileParserH51_ver107::summaryValues(plain);
    v.insert(v.end(), {{22, 213}, {24, 214}, {38, 235}, {40, 232}});
    return v;
}

SummaryLayout UnitFileParserH53_ver105::summaryLayout() {
    SummaryLayout l = UnitFileParserH53_ver103::summaryLayout();
    l.values = summaryValues;
    l.slmMask = 0x361FF;
    l.slmRollingMask = 0;
    return l;
}

void UnitFileParserH53_ver105::postProcess() {
    createSummaryResultSequences<UnitFileParserH53_ver105>(*this, summaryLayout());
}

void UnitFileParserH53_ver105::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    if (words < 67)
        throw InvalidFileFormatException(1, words, 67, -1);
    const std::streamoff start = in.tellg();
    UnitFileParserH53_ver103::readMeasureSetupRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 67);
    PayloadReader r(bytes, -1);
    MeasureInfo& m = *measureInfo;
    r.seek(62);
    if (r.u16() == 0xFFFF)
        m.startSync = DateTimeSpan(1000);
    r.seek(68);
    const std::uint16_t filterType = r.u16();
    MicInfo& mic = channel().micInfo;
    mic.fieldCorr = 0;
    mic.outdoorFilter = false;
    mic.outdoorType = 0;
    mic.micFeatures &= ~(MicInfo::fieldCorrBit | MicInfo::outdoorBit);
    if (filterType <= 2)
        mic.compFilterType = filterType;
    mic.micFeatures |= MicInfo::compFilterTypeBit;
    r.seek(126);
    const std::uint32_t startMs = r.u32();
    if (startMs != 0xFFFFFFFF) {
        m.measureDateTime.SetTimeOfDay(startMs);
        m.measureDateTimeEx.setTimeOfDay(DateTimeSpan(std::int64_t{startMs}));
        m.featuresMask |= 0x20000;
    }
    m.rollingTime1 = DateTimeSpan(std::int64_t{1000} * r.i16());
    m.rollingTime2 = DateTimeSpan(std::int64_t{1000} * r.i16());
}

void UnitFileParserH53_ver105::readProfilesRecord(std::istream& in, std::uint16_t words) {
    UnitFileParserH53_ver103::readProfilesRecord(in, words);
    ChannelInfo& ch = channel();
    if (ch.mode != ChannelInfo::acousticMode)
        return;
    for (ProfileInfo& p : ch.profilesInfo) {
        for (const auto& [from, to] : {std::pair{0x20u, 0x80u}, std::pair{0x40u, 0x100u}}) {
            if ((p.buffer & from) != 0)
                p.buffer = (p.buffer & ~from) | to;
        }
    }
}

TriggerInfo UnitFileParserH53_ver105::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    if (words < 14)
        throw InvalidFileFormatException(1, words, 14, -1);
    const std::streamoff start = in.tellg();
    const TriggerInfo t = UnitFileParserH53_ver103::readTriggerRecord(in, words, kind);
    if (kind != 4 || (deviceInfo->featuresMask & DeviceInfo::waveInfoBit) == 0)
        return t;
    in.clear();
    in.seekg(start);
    applyRecordingRangeAndGain(deviceInfo->waveInfo, readPayloadAtLeast(in, words, 14));
    return t;
}

void UnitFileParserH53_ver105::readSlmSummaryBlock(std::istream& in, SLMResults& r,
                                                   const SettingsInfo* settings, std::uint16_t setupFlags,
                                                   const UndefinedReport* log) {
    readSlmBlock(in, r, settings, setupFlags, log, slmSummaryBlockLr);
}

void UnitFileParserH53_ver105::decodeSlmValues(std::istream& in, SLMResults& r,
                                               const UndefinedReport* log) const {
    readSlmSummaryBlock(in, r, settings, setupFlags, log);
}
