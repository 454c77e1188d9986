#include "parsers/models/UnitFileParserM23_ver106.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/Perc100.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/SingleFile.hpp"

namespace {

// Header texts are padded with spaces or NULs: trailing ones are not part of the text.
std::wstring trimmed(std::wstring text) {
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\0'))
        text.pop_back();
    return text;
}

// A pause's time word: hours in the high byte, minutes in the low byte.
DateTimeSpan pauseTime(std::uint16_t word) {
    return DateTimeSpan((std::int64_t{word >> 8} * 60 + (word & 0xFF)) * 60000);
}

}  // namespace

void UnitFileParserM23_ver106::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    const std::streamoff start = in.tellg();
    switch (id) {
        case 71:
            readCalibrationsRecord(in, payloadWords);
            break;
        case 88:
            readUnitNamesRecord(in, payloadWords);
            break;
        default:
            UnitFileParserM23_ver105::dispatchRecord(in, id, payloadWords);
            return;
    }
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

void UnitFileParserM23_ver106::readUnitRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, unitRecordMinWords());
    PayloadReader r(p, 2);
    UnitInfo& u = settings->unitInfo;
    const std::uint16_t low = r.u16();
    u.unitType = r.u16();
    u.softwareVersion = Int100::fromRaw(r.u16());
    u.softwareDate = DateTime(r.u16(), 0);
    const std::uint16_t mode = r.u16();
    for (ChannelInfo& c : measureInfo->channelsInfo)
        c.mode = mode;
    u.unitSubType = r.u16();
    u.fileSystemVersion = Int100::fromRaw(r.u16());
    r.skip(2);
    u.softwareSubVersion = r.u16();
    u.unitNumber = static_cast<std::int32_t>(low | (static_cast<std::uint32_t>(r.u16()) << 16));
    readUnitRecordTail(r);
}

void UnitFileParserM23_ver106::readUnitRecordTail(PayloadReader& r) {
    UnitInfo& u = settings->unitInfo;
    u.microphoneSN = static_cast<std::int32_t>(r.u32());
    u.featMask |= 0x2 | 0x4;
}

void UnitFileParserM23_ver106::readSetupCalibrations(PayloadReader& r) {
    ForceInfo& f = measureInfo->forceInfo;
    r.skip(2);
    f.flplusThreshold = Int100::fromRaw(100 * static_cast<std::int32_t>(r.i16()));
    f.featuresMask |= 0x2;
    r.skip(14);
}

void UnitFileParserM23_ver106::readSetupExtension(PayloadReader& r) {
    MeasureInfo& m = *measureInfo;
    m.forceInfo.loggerMask = r.u16() != 0 ? ForceInfo::forceLoggerBit : 0;
    m.featuresMask |= MeasureInfo::forceInfoBit;
    readPauses(r);
}

void UnitFileParserM23_ver106::readPauses(PayloadReader& r) {
    MeasureInfo& m = *measureInfo;
    m.pauseInfo.pauses.clear();
    for (std::int32_t i = 0; i < 5; ++i) {
        PauseInfo::SinglePause pause;
        pause.no = i + 1;
        pause.enabled = r.u16() != 0;
        pause.start = pauseTime(r.u16());
        pause.stop = pauseTime(r.u16());
        m.pauseInfo.pauses.push_back(pause);
    }
    m.featuresMask |= MeasureInfo::pauseInfoBit;
}

void UnitFileParserM23_ver106::readCalibrationsRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, calibrationsMinWords());
    PayloadReader r(p, 71);
    r.skip(2);
    for (int i = 0; i < calibrationsCount(); ++i) {
        const NestedRecord n = readNestedHeader(r);
        if (n.id != 6) {
            file->skippedRecordIds.insert(n.id);
            r.seek(n.end());
            continue;
        }
        if (n.words < 9)
            throw InvalidFileFormatException(1, n.words, 9, -1);
        const std::uint16_t target = r.u16();
        CalibrationInfo* pre = nullptr;
        CalibrationInfo* post = nullptr;
        if (target <= 2) {
            ChannelInfo* c = measureInfo->channelsInfo.itemAt(target);
            if (c == nullptr)
                throw InvalidFileFormatException(4, target, -1, -1);
            pre = &c->preCalibrationInfo;
            post = &c->postCalibrationInfo;
            c->featuresMask |= 0x2;
        } else if (target == 3 && calibratesForce()) {
            pre = &measureInfo->forceInfo.preCalibrationInfo;
            post = &measureInfo->forceInfo.postCalibrationInfo;
        } else {
            throw InvalidFileFormatException(4, target, -1, -1);
        }
        const auto readOne = [&](CalibrationInfo& cal, bool post) {
            const std::uint16_t type = r.u16();
            cal.calibrationType = post && type == 0xFFFF ? -1 : type;
            const std::uint16_t date = r.u16();
            std::uint16_t time = r.u16();
            // No time: the date alone, and the calibration says so.
            if (time == 0xFFFF) {
                cal.featuresMask |= 0x1;
                time = 0;
            }
            cal.calibrationDateTime = DateTime(date, time);
            cal.calibrationFactor = Db100::fromRaw(r.i16());
        };
        readOne(*pre, false);
        readOne(*post, true);
        r.seek(n.end());
    }
}

void UnitFileParserM23_ver106::readUnitNamesRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 14);
    PayloadReader r(p, 88);
    r.skip(2);
    unitNameText = trimmed(r.narrowText(14));
    UnitInfo& u = settings->unitInfo;
    if (!unitNameText.empty()) {
        u.unitName = unitNameText;
        u.featMask |= 0x8;
    }
    r.skip(2);
    setupNameText = trimmed(r.narrowText(10));
    if (!setupNameText.empty()) {
        u.setupName = setupNameText;
        u.featMask |= 0x10;
    }
}

void UnitFileParserM23_ver106::readForceResultsTail(PayloadReader& r, ForceResults& f) {
    const std::uint32_t above = r.u32();
    const std::uint32_t total = r.u32();
    f.flplus = total == 0 ? Perc100() : Perc100(above * 100.0 / static_cast<double>(total));
    f.mask |= ForceResults::flplusBit;
}

TriggerInfo UnitFileParserM23_ver106::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    if (kind < 0 || kind > 4 || kind == 2)
        throw InvalidFileFormatException(0, -1, -1, -1);
    return UnitFileParserM23_ver105::readTriggerRecord(in, words, kind);
}
