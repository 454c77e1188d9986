#include "parsers/models/UnitFileParserG4x_ver603.hpp"

#include <optional>
#include <string>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/HeaderRecordWriter.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/SingleFile.hpp"

namespace {

using header_records::appendWord;

std::int32_t modelCode(std::wstring_view name) {
    return instrument_models::code(name).value_or(-1);
}

// Units whose text setup version record is read whatever their software (placeholder model codes).
bool alwaysReadsTextSetupVersion(std::int32_t model) {
    for (const wchar_t* name : {L"H51", L"H50", L"M45", L"H53", L"H57", L"H54"})
        if (model == modelCode(name))
            return true;
    return false;
}

// G4x units that read it from software version 6.09 on.
bool readsTextSetupVersionFrom609(std::int32_t model) {
    for (const wchar_t* name : {L"M20", L"M21", L"M22"})
        if (model == modelCode(name))
            return true;
    return false;
}

}  // namespace

UnitFileParserG4x_ver603::UnitFileParserG4x_ver603(SingleFile& file, ParserEvents* events)
    : UnitFileParserG3x_ver514(file, events) {}

std::uint16_t UnitFileParserG4x_ver603::packedDateWord(const DateTime& date, bool dayBefore2000) {
    return header_records::packedDateWord(date, dayBefore2000);
}

void UnitFileParserG4x_ver603::writeFileHeaderRecord(std::vector<std::uint8_t>& out) const {
    std::vector<std::uint8_t> g3x;
    UnitFileParserG3x_ver514::writeFileHeaderRecord(g3x);
    if (g3x.size() < 24)
        return;
    g3x[1] = 0x0E;  // 14 words: the caller appends the second date and time
    const std::uint16_t date = packedDateWord(file->headerInfo.date, true);
    g3x[12] = static_cast<std::uint8_t>(date & 0xFF);
    g3x[13] = static_cast<std::uint8_t>(date >> 8);
    out.insert(out.end(), g3x.begin(), g3x.end());
}

void UnitFileParserG4x_ver603::writeUnitRecord(std::vector<std::uint8_t>& out) const {
    const UnitInfo& u = settings->unitInfo;
    const auto& channels = measureInfo->channelsInfo;
    out.push_back(0x02);
    out.push_back(0x0B);
    appendWord(out, static_cast<std::uint32_t>(u.unitNumber));
    appendWord(out, static_cast<std::uint32_t>(u.unitType));
    appendWord(out, static_cast<std::uint32_t>(u.softwareVersion.int100));
    appendWord(out, packedDateWord(u.softwareDate, false));
    appendWord(out, channels.empty() ? 0u : static_cast<std::uint32_t>(channels.front().mode));
    appendWord(out, static_cast<std::uint32_t>(u.unitSubType));
    appendWord(out, static_cast<std::uint32_t>(u.fileSystemVersion.int100));
    appendWord(out, static_cast<std::uint32_t>(u.levelMeterVersion.int100));
    appendWord(out, static_cast<std::uint32_t>(u.softwareSubVersion));
    appendWord(out, 0);
}

std::size_t UnitFileParserG4x_ver603::getHeaderRecordsSize() const {
    return headerRecordsSize;
}

void UnitFileParserG4x_ver603::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    const std::streamoff start = in.tellg();
    switch (id) {
        case 43:
            readTriggerRecord(in, payloadWords, 0);
            break;
        case 44:
            readTriggerRecord(in, payloadWords, 1);
            break;
        case 45:
            readTriggerRecord(in, payloadWords, 2);
            break;
        case 46:
            readExtIoRecord(in, payloadWords);
            break;
        case 49:
            readTriggerRecord(in, payloadWords, 3);
            break;
        case 65:
            readTextSetupVersionRecord(in, payloadWords);
            break;
        default:
            UnitFileParserG3x_ver514::dispatchRecord(in, id, payloadWords);
            return;
    }
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

void UnitFileParserG4x_ver603::readUnitRecord(std::istream& in, std::uint16_t words) {
    const std::streamoff start = in.tellg();
    UnitFileParserG3x_ver514::readUnitRecord(in, words);
    // The sub-version follows the G3x words whatever the stated length.
    in.clear();
    in.seekg(start + 16);
    std::uint8_t b[2] = {0, 0};
    if (in.read(reinterpret_cast<char*>(b), 2))
        settings->unitInfo.softwareSubVersion = b[0] | (b[1] << 8);
    else
        in.clear();
    settings->unitInfo.featMask |= 0x2;
}

std::optional<std::int32_t> UnitFileParserG4x_ver603::filterCodeOf(std::uint16_t word) const {
    if (word == 0 || (word >= 2 && word <= 9 && word != 4))
        return word;
    return std::nullopt;
}

std::uint32_t UnitFileParserG4x_ver603::profileBufferOf(std::uint16_t word, std::uint32_t) const {
    return word;  // the logger mask itself
}

void UnitFileParserG4x_ver603::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    const std::vector<std::uint8_t> p = readPayloadAtLeast(in, words, 28);
    PayloadReader r(p, -1);
    readSetupHead(r);
    MeasureInfo& m = *measureInfo;
    ChannelInfo& c = channel();
    const bool sound = c.isAcoustic();
    const auto tenths = [](std::int16_t w) { return Db100::fromRaw(10 * static_cast<std::int32_t>(w)); };

    const std::uint16_t field = r.u16();
    if (sound) {
        c.micInfo.fieldCorr = field & 1;
        c.micInfo.micFeatures = 1;
    }
    m.leqInt = r.u16();
    c.spectrumInfo.filter =
        FilterType(1, c.isVibration(), filterCodeOf(r.u16()).value_or(FilterType::noFilter));
    c.spectrumInfo.loggerMask = r.u16() != 0 ? 1 : 0;
    const std::uint16_t exposure = r.u16();
    const std::int16_t w32 = r.i16();
    const std::int16_t w34 = r.i16();
    const std::int16_t w36 = r.i16();
    DoseMeterInfo& dose = m.doseMeterInfo;
    if (sound) {
        dose.doseExposureTime = DateTimeSpan(std::int64_t{60000} * exposure);
        if (isDoseMeasurement())
            dose.doseCriterionLevel = tenths(w32);
        else if (m.deviceFunction == 8)
            m.rt60Info.method = static_cast<std::uint16_t>(w32);  // an RT60 measurement's method
        dose.doseThresholdLevel = tenths(w34);
        dose.doseExchangeRate = static_cast<std::uint16_t>(w36);
    } else {
        deviceInfo->refLev.acc = tenths(w32);
        deviceInfo->refLev.vel = tenths(w34);
        deviceInfo->refLev.dil = tenths(w36);
    }
    // The rest is optional: a payload of 28 words ends here.
    if (r.remaining() < 2)
        return;
    c.calibrationInfo.calibrationType = r.u16();
    if (r.remaining() < 4)
        return;
    c.calibrationInfo.calibrationDateTime = r.packedDateTime();
    if (r.remaining() < 4)
        return;
    const bool rpm = r.u16() != 0;
    m.rpmInfo.rpmOn = rpm;
    m.rpmInfo.rpmBuffer = rpm;
    m.rpmInfo.rpmPulse = r.u16();
    if (r.remaining() < 6)
        return;
    const std::uint16_t outdoor = r.u16();
    const std::uint16_t outdoorType = r.u16();
    const std::uint16_t comp = r.u16();
    if (sound) {
        c.micInfo.outdoorFilter = outdoor != 0;
        c.micInfo.outdoorType = outdoorType;
        c.micInfo.compFilter = comp != 0;
        c.micInfo.micFeatures |= 0x02 | 0x08;
    }
    if (r.remaining() >= 2)
        m.voltageInput = r.u16() != 0;
}

bool UnitFileParserG4x_ver603::isVibrationLimitedUnit() const {
    return settings->unitInfo.unitType == modelCode(L"M40");
}

void UnitFileParserG4x_ver603::readVlmResults(std::istream& in, std::uint16_t words,
                                              ProfileResults& profile) {
    UnitFileParserG3x_ver514::readVlmResults(in, words, profile);
    if (isVibrationLimitedUnit())
        profile.vlmResults.vlmResultsMask &= ~std::uint32_t{0x02 | 0x10};
}

void UnitFileParserG4x_ver603::readRt60SetupRecord(std::istream& in, std::uint16_t words) {
    UnitFileParserG3x_ver514::readRt60SetupRecord(in, words);
    // G4x settings records always carry the features word's first feature.
    measureInfo->rt60Info.featuresMask |= 0x1;
}

bool UnitFileParserG4x_ver603::readsTextSetupVersion() const {
    const UnitInfo& u = settings->unitInfo;
    const std::int32_t model = GetUnitModelNumber(u.unitType, u.unitSubType);
    if (alwaysReadsTextSetupVersion(model))
        return true;
    return readsTextSetupVersionFrom609(model) && u.softwareVersion.int100 > 608;
}

void UnitFileParserG4x_ver603::readTextSetupVersionRecord(std::istream& in, std::uint16_t words) {
    if (!readsTextSetupVersion())
        return;
    if (words < 8)
        throw InvalidFileFormatException(0, words, 8, -1);
    // The text lies inside the payload: the search for its closing comma stops at the payload's end.
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    if (p[2] != 'A' || p[3] != 'A' || p[4] != ',')
        throw InvalidFileFormatException(0, -1, -1, -1);
    std::string text;
    std::size_t i = 5;
    for (; i < p.size() && p[i] != ','; ++i)
        text.push_back(static_cast<char>(p[i]));
    if (i == p.size())
        throw ParserException(4, "Unexpected end of file.");
    if (text.size() < 4)
        throw InvalidFileFormatException(0, -1, -1, -1);
    std::int32_t version = 0;
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
        const char c = text[k];
        if (c < '0' || c > '9')
            throw InvalidFileFormatException(0, -1, -1, -1);
        if (version > 1000000)
            throw InvalidFileFormatException(0, -1, -1, -1);
        version = version * 10 + (c - '0');
    }
    settings->textSetupInfo.setupVersion = Int100::fromRaw(version * 100);
    settings->textSetupInfo.setupSubVersion = text.back() - '0';
}

TriggerInfo* UnitFileParserG4x_ver603::triggerTarget(int kind, std::uint32_t& featureBit) const {
    switch (kind) {
        case 0:
            featureBit = 0x002;
            return &deviceInfo->measureTriggerInfo;
        case 1:
            featureBit = 0x008;
            return &deviceInfo->loggerTriggerInfo;
        case 2:
            featureBit = 0x004;
            return &deviceInfo->recorderTriggerInfo;
        case 3:
            featureBit = 0x010;
            return &deviceInfo->eventInfo.trigInfo;
        case 4:
            featureBit = 0x800;
            return &deviceInfo->waveInfo.trigInfo;
        default:
            return nullptr;
    }
}

std::int32_t UnitFileParserG4x_ver603::triggerSourceOf(std::uint16_t word, std::int32_t mode) const {
    if (word == 0)
        return 1;
    const std::int32_t f = measureInfo->deviceFunction;
    if (f == 8 || isOctave1_1Function() || isOctave1_3Function())
        return 0;
    const bool fft = f == 6 || f == 9 || f == 13 || f == 14 || f == 18;
    if ((!isDoseMeasurement() || fft) && mode == 1 && word == 1)
        return 4;
    return -1;
}

TriggerInfo UnitFileParserG4x_ver603::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    std::uint32_t bit = 0;
    TriggerInfo* target = triggerTarget(kind, bit);
    if (!target)
        return TriggerInfo();
    const std::vector<std::uint8_t> p = readPayloadAtLeast(in, words, (kind == 3 || kind == 4) ? 9 : 6);
    PayloadReader r(p, -1);
    TriggerInfo& t = *target;
    t.triggerMode = r.u16();
    const std::uint16_t source = r.u16();
    t.triggerLevel = Db10::fromRaw(r.i16());
    t.triggerGrad = r.u16();
    t.triggerPre = r.u16();
    t.triggerPost = r.u16();
    t.triggerChannel = 1;
    t.triggerSource = triggerSourceOf(source, t.triggerMode);
    if (t.triggerSource == 0)
        t.triggerOctSource = static_cast<std::int32_t>(source) - 1;
    deviceInfo->featuresMask |= bit;
    if (kind == 3 || kind == 4) {
        EventInfo& e = kind == 3 ? deviceInfo->eventInfo : deviceInfo->waveInfo;
        const std::uint16_t n = r.u16();
        if (kind == 3) {
            const std::uint32_t shift = n < 16 ? n : 16;
            e.samplingRate = Frequency10::fromRaw(static_cast<std::int32_t>((48000u >> shift) * 10));
            e.preTrigTime = t.triggerPre == 1 ? DateTimeSpan(std::int64_t{1000} << shift) : DateTimeSpan(0);
        } else {
            e.features |= 0x20;
        }
        e.recTime = DateTimeSpan(std::int64_t{1000} * r.u16());
        const std::uint16_t bits = r.u16();
        if (kind == 3)
            e.bitsPerSample = bits;
        if (words > 9 && kind == 3)
            e.channelsMask = r.u16();
    }
    return t;
}

void UnitFileParserG4x_ver603::readExtIoRecord(std::istream& in, std::uint16_t words) {
    const std::vector<std::uint8_t> p = readPayloadAtLeast(in, words, 9);
    PayloadReader r(p, -1);
    std::uint16_t w[9];
    for (std::uint16_t& x : w)
        x = r.u16();
    ExtendedIOInfo& io = deviceInfo->extIOInfo;
    io = ExtendedIOInfo();
    std::int32_t f = 0;
    io.mode = w[0] == 0 ? 2 : w[0] == 1 ? 3 : w[0] == 2 ? 4 : 0;
    if (io.mode == 3) {
        f |= 0x01;
        io.function = w[1] == 0 ? 1 : 0;
    } else if (io.mode == 4) {
        f |= 0x01;
        io.function = w[1] == 0 ? 2 : w[1] == 1 ? 3 : 0;
    }
    if (io.mode == 4 && io.function == 3) {
        f |= 0x02 | 0x04 | 0x08;
        io.activeLevel = w[2] == 0 ? 1 : w[2] == 1 ? 2 : 0;
        io.source = w[3] <= 2 ? w[3] + 1 : 0;
        io.alarmLevel = Db100::fromRaw(10 * static_cast<std::int32_t>(w[4]) * 10);
    }
    if (io.mode == 2) {
        f |= 0x10 | 0x20;
        io.aoDirect = w[5] == 0 ? 2 : w[5] == 1 ? 1 : 0;
        io.aoDA = w[6] == 0 ? 2 : w[6] == 1 ? 1 : 0;
        if (io.aoDA == 1) {
            f |= 0x40;
            io.aoSource = w[7] <= 5 ? w[7] + 1 : 0;
        }
    }
    if (io.mode == 4 && io.function == 2) {
        f |= 0x80;
        io.polarisation = w[8] == 0 ? 1 : w[8] == 1 ? 2 : 0;
    } else if (io.mode == 3) {
        f |= 0x80;
        io.polarisation = w[8] == 0 ? 3 : w[8] == 1 ? 4 : 0;
    }
    io.featuresMask = f;
    deviceInfo->featuresMask |= 0x40;
}
