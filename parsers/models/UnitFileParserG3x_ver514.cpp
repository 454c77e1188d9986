#include "parsers/models/UnitFileParserG3x_ver514.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "core/base/ParserException.hpp"
#include "core/base/TextConv.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/HeaderRecordWriter.hpp"
#include "parsers/SingleFile.hpp"

namespace {

using namespace header_records;

}  // namespace

UnitFileParserG3x_ver514::UnitFileParserG3x_ver514(SingleFile& file, ParserEvents* events)
    : UnitFileParser(file, events) {}

UnitFileParserG3x_ver514::~UnitFileParserG3x_ver514() = default;

// ---- Header-record writers ---------------------------------------------------------------------

void UnitFileParserG3x_ver514::writeFileHeaderRecord(std::vector<std::uint8_t>& out) const {
    appendFileHeaderRecord(out, file->headerInfo);
}

void UnitFileParserG3x_ver514::writeUnitRecord(std::vector<std::uint8_t>& out) const {
    const UnitInfo& u = settings->unitInfo;
    const ChannelInfo* first = measureInfo->getChannel(0);
    // Before 2000 the date word keeps the day alone.
    const std::uint16_t date = packedDateWord(u.softwareDate, true);
    out.push_back(0x02);
    out.push_back(0x09);
    appendWord(out, static_cast<std::uint32_t>(u.unitNumber));
    appendWord(out, static_cast<std::uint32_t>(u.unitType));
    appendWord(out, static_cast<std::uint32_t>(u.softwareVersion.int100));
    appendWord(out, date);
    appendWord(out, static_cast<std::uint32_t>(first ? first->mode : ChannelInfo::acousticMode));
    appendWord(out, static_cast<std::uint32_t>(u.unitSubType));
    appendWord(out, static_cast<std::uint32_t>(u.fileSystemVersion.int100));
    appendWord(out, static_cast<std::uint32_t>(u.levelMeterVersion.int100));
}

std::size_t UnitFileParserG3x_ver514::getHeaderRecordsSize() const {
    return headerRecordsSize;
}

bool UnitFileParserG3x_ver514::patchLoggerHeader(std::ostream& out, std::uint16_t payloadWords,
                                                 std::int64_t dataSize, std::int64_t recordCount,
                                                 bool clearFourth) const {
    out.seekp(10, std::ios_base::cur);
    if (!writeStreamLong(out, dataSize) || !writeStreamLong(out, recordCount) ||
        !writeStreamLong(out, recordCount))
        return false;
    if (payloadWords > 12 && clearFourth)
        writeStreamLong(out, 0);
    return out.good();
}

bool UnitFileParserG3x_ver514::patchMeasureDateTime(std::iostream& out, const DateTime& time) const {
    const std::uint16_t date = packedDateWord(time);
    const std::uint16_t t = date == 0 ? 0 : packedTimeWord(time);
    return writeStreamWord(out, date) && writeStreamWord(out, t);
}

// ---- Parse-loop hooks ----------------------------------------------------------------------------

void UnitFileParserG3x_ver514::resetFileResults() {
    setupFlags = 0;
    loggerDataSize = 0;
    loggerRecordCount = 0;
    for (auto& l : fftSetupWords)
        l.clear();
    for (auto& l : loggerBandWords)
        l.clear();
    undefinedResultTimes.clear();
    undefinedLoggerWords.clear();
    parsedMeasureTime.reset();
    summaryRecordBase.reset();
    loggerOverloads.clear();
    rt60BandLayout.reset();
    avgRt60BandLayout.reset();
    UnitFileParser::resetFileResults();
    deviceInfo->numberOfChannels = 1;
    deviceInfo->featuresMask = 0;
    measureInfo->channelsInfo.push_back(ChannelInfo(1));
    results->channelResults.emplace_back(settings, 1);
}

void UnitFileParserG3x_ver514::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    const std::int64_t start = static_cast<std::int64_t>(in.tellg());
    std::int64_t words = payloadWords;
    std::int64_t extra = 0;
    switch (id) {
        case 2:
            readUnitRecord(in, payloadWords);
            break;
        case 3:
            readUserTextRecord(in, payloadWords);
            break;
        case 4:
            readMeasureSetupRecord(in, payloadWords);
            break;
        case 5:
            readProfilesRecord(in, payloadWords);
            break;
        case 7:
            readMainResultsRecord(in, payloadWords);
            break;
        case 9:
            readHistogramSetupRecord(in, payloadWords, false);
            break;
        case 11:
            // Its header's length byte selects the profile; the record's own length word places
            // the next record.
            extra = readProfileHistogram(in, payloadWords);
            words = 0;
            break;
        case 14:
            readOctaveSpectrum(in, payloadWords, 0);
            break;
        case 15:
            extra = readLoggerBlock(in, payloadWords);
            break;
        case 16:
            readOctaveSpectrum(in, payloadWords, 1);
            break;
        case 17:
            readFftSetupRecord(in, payloadWords, 0);
            break;
        case 18:
            readFftSpectrum(in, payloadWords, 0);
            break;
        case 19:
            readOctaveHistogramSetup(in, payloadWords);
            break;
        case 20:
            extra = readOctaveHistogram(in, payloadWords);
            words = 0;
            break;
        case 21:
            readFftSetupRecord(in, payloadWords, 1);
            break;
        case 22:
            readFftSetupRecord(in, payloadWords, 2);
            break;
        case 23:
            readStatisticsRecord(in, payloadWords);
            break;
        case 24:
            readSpectrumTotalsRecord(in, payloadWords);
            break;
        case 25:
            readUserFilterRecord(in, payloadWords);
            break;
        case 26:
            readRt60SetupRecord(in, payloadWords);
            break;
        case 27:
            readRt60Results(in, payloadWords);
            break;
        case 28:
            readAvgRt60Results(in, payloadWords, 0);
            break;
        case 29:
            readTonalityRecord(in, payloadWords);
            break;
        case 30:
            readLoudnessRecord(in, payloadWords);
            break;
        case 31:
            readRpmRecord(in, payloadWords);
            break;
        case 32:
            readTextSetupVersionRecord(in, payloadWords);
            break;
        case 33:
            readReservedRecord(in, payloadWords);
            break;
        case 34:
            readEnvelopeFilterRecord(in, payloadWords);
            break;
        case 35:
            break;  // known and of no use: skipped without a note
        case 36:
            readFftSpectrum(in, payloadWords, 1);
            break;
        case 37:
            readFftSpectrum(in, payloadWords, 2);
            break;
        case 38:
            readOctaveSpectrum(in, payloadWords, 4);
            break;
        case 39:
            readOctaveSpectrum(in, payloadWords, 8);
            break;
        case 40:
            readOctaveSpectrum(in, payloadWords, 5);
            break;
        case 41:
            readOctaveSpectrum(in, payloadWords, 9);
            break;
        case 42:
            readMeteoRecord(in, payloadWords);
            break;
        case 116:
            readRt60DebugInfo(in, payloadWords);
            break;
        default:
            noteUnknownRecord(id, start);
            break;
    }
    in.clear(in.rdstate() & ~std::ios_base::eofbit);
    in.seekg(start + 2 * words + extra);
}

// ---- Helpers -------------------------------------------------------------------------------------

void UnitFileParserG3x_ver514::readSummaryRecordNumberRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 2);
    PayloadReader r(p, 89);
    const std::int64_t count = r.u32();
    if (!summaryRecordBase)
        summaryRecordBase = count - 1;
    if (!loggerReader_)
        loggerReader_ = makeLoggerBodyReader();
    loggerReader_->srRecNo = count - 1 - *summaryRecordBase;
}

void UnitFileParserG3x_ver514::noteRecordAttribute(std::int32_t key, std::int32_t value) {
    if (inSRBlock && loggerReader_)
        loggerReader_->srRecordAttributes.try_emplace(key, value);
}

std::int64_t UnitFileParserG3x_ver514::summaryRecordCounter() const {
    return loggerReader_ ? loggerReader_->srRecNo : 0;
}

std::int32_t UnitFileParserG3x_ver514::mapDeviceFunction(std::uint16_t word) const {
    // The instrument's function codes are taken as they come (signed).
    return static_cast<std::int16_t>(word);
}

bool UnitFileParserG3x_ver514::isDoseMeasurement() const {
    return measureInfo->isDoseMeasurement(settings->unitInfo);
}

bool UnitFileParserG3x_ver514::isOctave1_1Function() const {
    return measureInfo->isOctaveAnalysis();
}

bool UnitFileParserG3x_ver514::isOctave1_3Function() const {
    return measureInfo->isThirdOctaveAnalysis();
}

bool UnitFileParserG3x_ver514::isVibrationWeighting(std::int32_t filterCode) {
    return ::isVibrationWeighting(filterCode);
}

std::int32_t UnitFileParserG3x_ver514::mainKind() const {
    return channel().mode == ChannelInfo::acousticMode ? 6 : 4;
}

ChannelInfo& UnitFileParserG3x_ver514::channel() const {
    ChannelInfo* c = measureInfo->channelsInfo.itemAt(0);
    if (c == nullptr)
        throw InvalidFileFormatException(4);
    return *c;
}

ChannelResults& UnitFileParserG3x_ver514::channelResults() const {
    if (results->channelResults.empty())
        throw InvalidFileFormatException(4);
    return results->channelResults.front();
}

void UnitFileParserG3x_ver514::noteUnknownRecord(std::uint16_t id, std::int64_t position) {
    file->skippedRecordIds.insert(id);
    logText(L"Unknown record id " + std::to_wstring(id) + L" skipped", position);
}

NestedRecord UnitFileParserG3x_ver514::readNestedHeader(PayloadReader& r) {
    return readNestedRecordHeader(r);
}

void UnitFileParserG3x_ver514::noteUndefinedResult(const ProfileResults& profile, std::int32_t code) {
    noteUndefinedValue(profile.channelNo - 1, profile.profileNo - 1, code);
}

void UnitFileParserG3x_ver514::noteUndefinedValue(std::int32_t channel, std::int32_t profile,
                                                  std::int32_t code) {
    if (!inSRBlock)
        return;
    undefinedResultTimes[{channel, profile, code}].push_back(summaryRecordCounter());
}
