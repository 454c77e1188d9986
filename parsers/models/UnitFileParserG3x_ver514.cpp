#include "parsers/models/UnitFileParserG3x_ver514.hpp"

#include <stdexcept>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"

UnitFileParserG3x_ver514::UnitFileParserG3x_ver514(SingleFile& file, ParserEvents* events)
    : UnitFileParser(file, events) {}

UnitFileParserG3x_ver514::~UnitFileParserG3x_ver514() = default;

void UnitFileParserG3x_ver514::writeFileHeaderRecord(std::vector<std::uint8_t>&) const {}
void UnitFileParserG3x_ver514::writeUnitRecord(std::vector<std::uint8_t>&) const {}
std::size_t UnitFileParserG3x_ver514::getHeaderRecordsSize() const {
    return headerRecordsSize;
}
bool UnitFileParserG3x_ver514::patchLoggerHeader(std::ostream& out, std::uint16_t, std::int64_t, std::int64_t,
                                                 bool) const {
    return out.good();
}
bool UnitFileParserG3x_ver514::patchMeasureDateTime(std::ostream& out, const DateTime&) const {
    return out.good();
}

void UnitFileParserG3x_ver514::resetFileResults() {
    UnitFileParser::resetFileResults();
}
bool UnitFileParserG3x_ver514::isLoggerRecord(std::uint16_t id) const {
    return id == loggerHeaderId;
}
void UnitFileParserG3x_ver514::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    UnitFileParser::dispatchRecord(in, id, payloadWords);
}

std::uint32_t UnitFileParserG3x_ver514::getLoggerRecordSize() const {
    return 0;
}
void UnitFileParserG3x_ver514::collectLoggerRecordFlags(const std::uint8_t*, std::uint32_t, std::int64_t,
                                                        std::int64_t, OverloadMap&) const {}
void UnitFileParserG3x_ver514::markUndefinedValues(const std::uint8_t*, std::uint32_t, std::int64_t) {}
void UnitFileParserG3x_ver514::createLoggerSequences() {}

void UnitFileParserG3x_ver514::readUnitRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readUserTextRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readMeasureSetupRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readProfilesRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readMainResultsRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readSlmResults(std::istream&, std::uint16_t, ProfileResults&) {}
void UnitFileParserG3x_ver514::readDoseResults(std::istream&, std::uint16_t, ProfileResults&) {}
void UnitFileParserG3x_ver514::readVlmResults(std::istream&, std::uint16_t, ProfileResults&) {}
void UnitFileParserG3x_ver514::readFftSetupRecord(std::istream&, std::uint16_t, int) {}
void UnitFileParserG3x_ver514::readHistogramSetupRecord(std::istream&, std::uint16_t, bool) {}
Db100 UnitFileParserG3x_ver514::readOctaveHistogramSetup(std::istream&, std::uint16_t) {
    return Db100();
}
void UnitFileParserG3x_ver514::readTextSetupVersionRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readReservedRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readEnvelopeFilterRecord(std::istream&, std::uint16_t) {}
std::int64_t UnitFileParserG3x_ver514::readLoggerBlock(std::istream&, std::uint16_t) {
    return 0;
}
void UnitFileParserG3x_ver514::readSpectrumTotalsRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readUserFilterRecord(std::istream&, std::uint16_t) {}

std::int64_t UnitFileParserG3x_ver514::summaryRecordCounter() const {
    return loggerReader_ ? loggerReader_->srRecNo : 0;
}
std::unique_ptr<LoggerBodyReader> UnitFileParserG3x_ver514::makeLoggerBodyReader() {
    return std::make_unique<LoggerBodyReader>(*this);
}
std::int32_t UnitFileParserG3x_ver514::mapDeviceFunction(std::uint16_t word) const {
    return static_cast<std::int16_t>(word);
}
bool UnitFileParserG3x_ver514::isDoseMeasurement() const {
    return false;
}
bool UnitFileParserG3x_ver514::isOctave1_1Function() const {
    return false;
}
bool UnitFileParserG3x_ver514::isOctave1_3Function() const {
    return false;
}
std::int32_t UnitFileParserG3x_ver514::mainKind() const {
    return channel().mode == ChannelInfo::acousticMode ? 6 : 4;
}
ChannelInfo& UnitFileParserG3x_ver514::channel() const {
    ChannelInfo* c = measureInfo->channelsInfo.itemAt(0);
    if (c == nullptr)
        throw std::out_of_range("invalid list subscript");
    return *c;
}
ChannelResults& UnitFileParserG3x_ver514::channelResults() const {
    if (results->channelResults.empty())
        throw std::out_of_range("invalid list subscript");
    return results->channelResults.front();
}
void UnitFileParserG3x_ver514::noteUnknownRecord(std::uint16_t id, std::int64_t) {
    file->skippedRecordIds.insert(id);
}
std::vector<std::uint8_t> UnitFileParserG3x_ver514::readPayloadAtLeast(std::istream& in, std::uint16_t words,
                                                                       std::uint16_t minWords) {
    if (words < minWords)
        throw InvalidFileFormatException(1, words, minWords, -1);
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    return p;
}
void UnitFileParserG3x_ver514::noteUndefinedResult(const ProfileResults&, std::int32_t) {}

// Placeholders of the spectra readers until their own file lands.
#if !__has_include("parsers/models/UnitFileParserG3x_ver514_Spectra.cpp")
void UnitFileParserG3x_ver514::readOctaveSpectrum(std::istream&, std::uint16_t, int) {}
void UnitFileParserG3x_ver514::readOctaveBands(std::istream&, std::uint16_t, OctaveResults&, bool) {}
void UnitFileParserG3x_ver514::readFftSpectrum(std::istream&, std::uint16_t, int) {}
std::uint32_t UnitFileParserG3x_ver514::readProfileHistogram(std::istream&, std::uint16_t) {
    return 0;
}
std::uint32_t UnitFileParserG3x_ver514::readOctaveHistogram(std::istream&, std::uint16_t) {
    return 0;
}
void UnitFileParserG3x_ver514::readStatisticsRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readLoudnessRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readRpmRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readTonalityRecord(std::istream&, std::uint16_t) {}
void UnitFileParserG3x_ver514::readStatisticsValues(std::istream&, std::uint16_t, StatResults&) {}
#endif
