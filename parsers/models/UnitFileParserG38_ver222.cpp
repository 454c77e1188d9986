#include "parsers/models/UnitFileParserG38_ver222.hpp"

#include <algorithm>
#include <iterator>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/HeaderRecordWriter.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"

namespace {

using namespace header_records;

constexpr std::size_t loggerAxisIndex = 0;
constexpr std::size_t meteoAxisIndex = 1;
constexpr std::size_t srAxisIndex = 2;

// Payload bytes of record 4 between the coarse start (words 0-1) and the exact start (words 35-37).
constexpr std::streamoff startWordsGap = 66;

bool isResultOrReport(const FileInfo& h) {
    return h.fileType.type == FileInfo::FileType::Result || h.fileType.type == FileInfo::FileType::Report;
}

}  // namespace

UnitFileParserG38_ver222::UnitFileParserG38_ver222(SingleFile& file, ParserEvents* events)
    : UnitFileParser(file, events) {}

UnitFileParserG38_ver222::~UnitFileParserG38_ver222() = default;

// ---- Header-record writers -------------------------------------------------------------------------

void UnitFileParserG38_ver222::writeFileHeaderRecord(std::vector<std::uint8_t>& out) const {
    appendFileHeaderRecord(out, file->headerInfo);
}

void UnitFileParserG38_ver222::writeUnitRecord(std::vector<std::uint8_t>& out) const {
    const UnitInfo& u = settings->unitInfo;
    out.push_back(0x02);
    out.push_back(0x0A);
    appendWord(out, static_cast<std::uint32_t>(u.unitNumber));
    appendWord(out, static_cast<std::uint32_t>(u.unitType));
    appendWord(out, static_cast<std::uint32_t>(u.softwareVersion.int100));
    appendWord(out, packedDateWord(u.softwareDate, true));
    appendWord(out, static_cast<std::uint32_t>(u.unitSubType));
    appendWord(out, static_cast<std::uint32_t>(u.fileSystemVersion.int100));
    appendWord(out, static_cast<std::uint32_t>(u.levelMeterVersion.int100));
    // The length byte says ten words; the reader wants seven and places the next record by it.
    appendWord(out, 0);
    appendWord(out, 0);
}

std::size_t UnitFileParserG38_ver222::getHeaderRecordsSize() const {
    return headerRecordsSize;
}

bool UnitFileParserG38_ver222::patchLoggerHeader(std::ostream& out, std::uint16_t first,
                                                 std::int64_t dataSize, std::int64_t recordCount,
                                                 bool) const {
    if (!writeStreamWord(out, first))
        return false;
    out.seekp(4, std::ios_base::cur);
    return writeStreamLong(out, dataSize) && writeStreamLong(out, recordCount) &&
           writeStreamLong(out, recordCount);
}

bool UnitFileParserG38_ver222::patchMeasureDateTime(std::iostream& io, const DateTime& time) const {
    const std::streampos at = io.tellg();
    std::uint8_t b[4] = {};
    io.read(reinterpret_cast<char*>(b), 4);
    const auto coarseDate = static_cast<std::uint16_t>(b[0] | b[1] << 8);
    const auto coarseTime = static_cast<std::uint16_t>(b[2] | b[3] << 8);
    io.seekg(startWordsGap, std::ios_base::cur);
    std::uint8_t e[6] = {};
    io.read(reinterpret_cast<char*>(e), 6);
    if (!io)
        return false;
    const bool withExact = isResultOrReport(file->headerInfo);
    io.seekp(at);
    if (!withExact)
        return writeStreamWord(io, packedDateWord(time)) && writeStreamWord(io, packedTimeWord(time));
    const DateTime coarse(coarseDate, coarseTime);
    DateTime exact;
    exact.SetPacked(static_cast<std::uint16_t>(e[0] | e[1] << 8),
                    static_cast<std::uint32_t>(e[2] | e[3] << 8 | e[4] << 16 | e[5] << 24));
    // The coarse start keeps its distance before the exact one.
    const DateTime newCoarse = coarse.IsValid() && exact.IsValid() ? time - (exact - coarse) : time;
    if (!writeStreamWord(io, packedDateWord(newCoarse)) || !writeStreamWord(io, packedTimeWord(newCoarse)))
        return false;
    io.seekp(startWordsGap, std::ios_base::cur);
    std::uint16_t date = 0;
    std::uint32_t seconds = 0;
    time.GetPacked(date, seconds);
    return writeStreamWord(io, packedDateWord(time)) && writeStreamLong(io, time.IsValid() ? seconds : 0);
}

// ---- Parse-loop hooks ------------------------------------------------------------------------------

void UnitFileParserG38_ver222::resetFileResults() {
    UnitFileParser::resetFileResults();
    measureModeWord = 0;
    fftRecordCount = 0;
    octaveRecordCountKind2 = 0;
    octaveRecordCountKind3 = 0;
    octaveValuesInHundredths = 0;
    loggerBlockOffset = 0;
    for (auto& l : spectrumCounts)
        l.clear();
    for (auto& l : fftCounts)
        l.clear();
    secondProfileFilters.clear();
    undefinedLoggerWords.clear();
    loggerOverloads.clear();
    rt60BandLayout.reset();
    avgRt60BandLayout.reset();
}

void UnitFileParserG38_ver222::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t words) {
    const std::int64_t start = static_cast<std::int64_t>(in.tellg());
    switch (id) {
        case 2:
            readUnitInfo(in, words);
            break;
        case 3:
            skipRecord3(in, words);
            break;
        case 4:
            readMeasureInfo(in, words);
            break;
        case 5:
            readChannelSetups(in, words);
            break;
        case 7:
            readProfileSetups(in, words);
            break;
        case 9:
            readSpectrumSetups(in, words, false);
            break;
        case 11:
            readFftSetups(in, words);
            break;
        case 13:
            readSummaryResults(in, words);
            break;
        case 15:
            readOctaveResults(in, words, 0);
            break;
        case 16:
            readOctaveResults(in, words, 1);
            break;
        case 17:
            readFftResults(in, words);
            break;
        case 18:
            readHistogramSetups(in, words, false);
            break;
        case 20:
            readHistogramResults(in, words);
            break;
        case 21:
            readOctaveHistograms(in, words);
            break;
        case loggerHeaderId:
            readLoggerHeader(in, words);
            break;
        case 25:
            readStatResults(in, words);
            break;
        case 26:
            readSpectrumBandSetups(in, words);
            break;
        case 29:
            readUserFilterRecord(in, words);
            break;
        case 30:
            readVectorInfo(in, words);
            break;
        case 31:
            readVibDoseInfo(in, words);
            break;
        case 33:
            readSpectrumChannelCounts(in, words);
            break;
        case 34:
            readSpectrumSetups(in, words, true);
            break;
        case 36:
            readRt60SetupRecord(in, words);
            break;
        case 37:
            readRt60Results(in, words);
            break;
        case 38:
            readAvgRt60Results(in, words, 0);
            break;
        case 40:
            readAvgRt60Results(in, words, 1);
            break;
        case 41:
            readAvgRt60Results(in, words, 2);
            break;
        case 42:
            readRpmResults(in, words);
            break;
        case eventRecordId:
            // The reader moves past the samples behind the record itself.
            readEventRecord(in, words);
            return;
        case 44:
            readSeatChannels(in, words);
            break;
        case 45:
            readExtraOctaveResults(in, words, false, false);
            break;
        case 46:
            readExtraOctaveResults(in, words, false, true);
            break;
        case 47:
            readExtraOctaveResults(in, words, true, false);
            break;
        case 48:
            readExtraOctaveResults(in, words, true, true);
            break;
        case 49:
            readMeteoRecord(in, words);
            break;
        default:
            file->skippedRecordIds.insert(id);
            break;
    }
    finishRecord(in, start, words);
}

void UnitFileParserG38_ver222::finishRecord(std::istream& in, std::int64_t payloadStart, std::uint16_t words,
                                            bool loggerCheck) {
    in.clear(in.rdstate() & ~std::ios_base::eofbit);
    in.seekg(payloadStart + 2 * std::int64_t{words});
    if (loggerCheck)
        readLoggerBlockHere(in);
}

bool UnitFileParserG38_ver222::readLoggerBlockHere(std::istream& in) {
    if (loggerBlockOffset == 0 || !in)
        return false;
    const std::int64_t blockStart = state.streamStart + loggerBlockOffset;
    if (static_cast<std::int64_t>(in.tellg()) != blockStart)
        return false;
    if (!loggerReader_)
        loggerReader_ = makeLoggerBodyReader();
    const std::int64_t stated = loggerBlockLength;
    state.loggerBodyLength = stated;
    SingleFile::TimeAxis& logger = file->timeAxes[loggerAxisIndex];
    loggerReader_->readLoggerData(in, &loggerBlockLength, &loggerBlockLength2, logger.axis.get(),
                                  file->timeAxes[meteoAxisIndex].axis.get(),
                                  file->timeAxes[srAxisIndex].axis.get(), false);
    for (const auto& [channel, ranges] : loggerReader_->loggerMarkerSets.overloads) {
        RangeList& to = loggerOverloads[channel];
        to.insert(to.end(), ranges.begin(), ranges.end());
    }
    createLoggerSequences();
    // The block reader ends the parse as a body at the end of a file would; records follow this one,
    // unless the parse was asked to stop at the logger data.
    const std::uint32_t flags = state.parseFlags;
    if ((flags & stopWhenFinished) == 0 && ((flags & stopWhenSkipped) == 0 || !skipLoggerData()))
        finished = false;
    // The records behind the block follow its stated length, whatever the block reader made of it.
    in.clear();
    in.seekg(blockStart + stated);
    return true;
}

// ---- Helpers -----------------------------------------------------------------------------------------

void UnitFileParserG38_ver222::readNested(PayloadReader& r, std::uint16_t id,
                                          const std::function<void(std::istream&, std::uint16_t&)>& read) {
    const NestedRecord n = readNestedRecordHeader(r);
    std::uint16_t words = n.words;
    if (n.id == id) {
        MemoryStream s(r.payload().subspan(n.start));
        read(s, words);
    } else {
        file->skippedRecordIds.insert(n.id);
    }
    r.seek(std::min(n.start + std::size_t{2} * words, r.size()));
}

ChannelInfo& UnitFileParserG38_ver222::channelAt(std::int64_t index) const {
    ChannelInfo* c = index >= 0 && index < static_cast<std::int64_t>(deviceInfo->numberOfChannels)
                         ? measureInfo->channelsInfo.itemAt(static_cast<int>(index))
                         : nullptr;
    if (c == nullptr)
        throw InvalidFileFormatException(4, -1, -1, -1);
    return *c;
}

ChannelResults& UnitFileParserG38_ver222::channelResultsAt(std::int64_t index) const {
    channelAt(index);
    if (index >= static_cast<std::int64_t>(results->channelResults.size()))
        throw InvalidFileFormatException(4, -1, -1, -1);
    return *std::next(results->channelResults.begin(), static_cast<std::ptrdiff_t>(index));
}

bool UnitFileParserG38_ver222::isModel(const wchar_t* name) const {
    const UnitInfo& u = settings->unitInfo;
    const auto code = instrument_models::code(name);
    return code && GetUnitModelNumber(u.unitType, u.unitSubType) == *code;
}
