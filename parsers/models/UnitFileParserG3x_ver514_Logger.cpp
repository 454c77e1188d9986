// The logger of the G3x root parser: record 15 (logger header), the layout of the fixed-size logger
// records behind it, and the sequences built over them.
//
// Logger record layout, fields without gaps: for each channel and each of its profiles one level word
// per set `buffer` bit (bit 0 of the word: overload); one vector word when the vector is logged; two
// RPM words when RPM is logged; for each channel with a logger mask one flag word, then per set mask
// bit the bands and totals of one spectrum.
#include <algorithm>
#include <bit>

#include "core/base/ParserException.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/FFTSeqInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/OctaveSeqInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerSequences.hpp"
#include "parsers/MissingRecordList.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/G3xLoggerBodyReader.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"
#include "parsers/models/UnitFileParser_FFTSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_LoggerSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_OctaveSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_RPMSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_VectorSeqConvFunc.hpp"

namespace {

constexpr std::uint32_t createEmptyLoggerFlag = 0x400;
constexpr std::uint16_t loggerHeaderMinWords = 11;
constexpr std::size_t loggerValuesBit = 384;
constexpr std::size_t octaveLoggerBits[] = {385, 386, 387, 388};  // 1/1, 1/3, 1/6, 1/12
constexpr std::size_t fftLoggerBit = 389;
constexpr std::size_t vectorLoggerBit = 390;
constexpr std::size_t rpmLoggerBit = 391;
constexpr std::int32_t vectorKind = 39;
constexpr std::int32_t rpmKind = 257;
constexpr std::size_t loggerAxisIndex = 0;
constexpr std::size_t meteoAxisIndex = 1;
constexpr std::size_t srAxisIndex = 2;

std::uint16_t wordAt(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Sequences over the shared axis and access of the file's logger, or over a derived axis of their own.
template <class R, class I, class C>
void addSequence(std::list<Sequence<R, I>>& list, SingleFile::TimeAxis& logger, const SeqCommon* ownAxis,
                 const I& info, std::shared_ptr<C> conv) {
    auto f = std::static_pointer_cast<SeqRawDataConvertFunc<R, I>>(std::move(conv));
    if (ownAxis)
        list.emplace_back(logger.access->clone(), *ownAxis, info, f);
    else
        list.emplace_back(logger.axis.get(), logger.access.get(), info, f);
}

}  // namespace

G3xLoggerBodyReader::G3xLoggerBodyReader(UnitFileParserG3x_ver514& parser)
    : LoggerBodyReader(parser), g3x_(parser) {}

// Notes undefined profile values, overloads and the time lists of the record.
void G3xLoggerBodyReader::decodeLoggerRecord(const std::uint8_t* record, std::uint32_t size,
                                             std::int64_t recNo, std::int64_t start, std::int64_t end,
                                             LoggerMarkerSets& sets) {
    g3x_.markUndefinedValues(record, size, recNo);
    g3x_.collectLoggerRecordFlags(record, size, start, end, sets.overloads);
    g3x_.collectLoggerTimeLists(record, size, start, end, sets.highVibration, sets.noMotion);
}

std::unique_ptr<LoggerBodyReader> UnitFileParserG3x_ver514::makeLoggerBodyReader() {
    return std::make_unique<G3xLoggerBodyReader>(*this);
}

int UnitFileParserG3x_ver514::loggerSpectrumType() const {
    if (isOctave1_1Function())
        return 1;
    if (isOctave1_3Function())
        return 3;
    switch (measureInfo->deviceFunction) {
        case 15:
            return 6;  // 1/6 octave
        case 16:
            return 12;  // 1/12 octave
        case 6:
        case 9:
        case 13:
        case 14:
        case 18:
            return 15;
        default:
            return 0;
    }
}

ComplexResultType UnitFileParserG3x_ver514::loggedValueKind(const ChannelInfo& c, const ProfileInfo& profile,
                                                            int bit) const {
    return loggerResultTypeOfBit(profile, c, bit);
}

std::int64_t UnitFileParserG3x_ver514::readLoggerBlock(std::istream& in, std::uint16_t words) {
    const std::int64_t start = static_cast<std::int64_t>(in.tellg());
    state.loggerRecordPos = start;
    state.loggerRecordWords = words;
    const auto p = readPayloadAtLeast(in, words, loggerHeaderMinWords);
    PayloadReader r(p, loggerHeaderId);
    MeasureInfo& m = *measureInfo;

    const std::int64_t seconds = r.u16();
    const std::int64_t ms = r.u16();
    m.bufStep = DateTimeSpan(seconds * 1000 + ms);
    for (auto& l : loggerBandWords)
        l.assign(1, r.u16());
    loggerDataSize = static_cast<std::int32_t>(r.u32());
    loggerRecordCount = static_cast<std::int32_t>(r.u32());
    state.loggerBodyLength = loggerDataSize;
    r.skip(4);  // a third size the body reader does not need
    if (words > 12)
        r.skip(4);
    if (words > 17) {
        auto field = [](std::uint16_t w) { return w == 0xFFFF ? -1 : static_cast<std::int32_t>(w); };
        const std::uint16_t unitNumber = r.u16();
        m.meteoInfo.unitNumber = field(unitNumber);
        m.meteoInfo.unitType = field(r.u16());
        m.meteoInfo.softwareVersion = Int100::fromRaw(field(r.u16()));
        const std::uint32_t duration = r.u32();
        m.meteoInfo.intTime = DateTimeSpan(duration == 0xFFFFFFFF ? 0 : std::int64_t{duration} * 1000);
        if (unitNumber != 0xFFFF)
            m.featuresMask |= MeasureInfo::meteoInfoBit;
    }

    in.seekg(start + 2 * std::int64_t{words});
    if (!loggerReader_)
        loggerReader_ = makeLoggerBodyReader();
    SingleFile::TimeAxis& logger = file->timeAxes[loggerAxisIndex];
    loggerReader_->readLoggerData(in, &loggerDataSize, &loggerRecordCount, logger.axis.get(),
                                  file->timeAxes[meteoAxisIndex].axis.get(),
                                  file->timeAxes[srAxisIndex].axis.get(), false);
    for (const auto& [channel, ranges] : loggerReader_->loggerMarkerSets.overloads) {
        RangeList& to = loggerOverloads[channel];
        to.insert(to.end(), ranges.begin(), ranges.end());
    }
    createLoggerSequences();
    return loggerDataSize;
}

std::uint32_t UnitFileParserG3x_ver514::getLoggerRecordSize() const {
    const MeasureInfo& m = *measureInfo;
    const bool recordFlags = loggerFlagsWordOffset() >= 0;
    std::uint32_t size = recordFlags ? 2 : 0;
    std::uint32_t index = 0;
    for (const ChannelInfo& c : m.channelsInfo) {
        if (index++ >= deviceInfo->numberOfChannels)
            break;
        for (const ProfileInfo& p : c.profilesInfo)
            size += 2 * static_cast<std::uint32_t>(std::popcount(p.buffer));
    }
    if (m.vectorInfo.vectorBuffer != 0)
        size += 2;
    if (m.rpmInfo.rpmBuffer)
        size += 4;
    index = 0;
    for (const ChannelInfo& c : m.channelsInfo) {
        if (index++ >= deviceInfo->numberOfChannels)
            break;
        const auto mask = static_cast<std::uint32_t>(c.spectrumInfo.loggerMask);
        if (mask == 0)
            continue;
        if (loggerBandWords[1].empty() || loggerBandWords[2].empty() || loggerBandWords[0].empty())
            throw InvalidFileFormatException(4, -1, -1, -1);
        const std::uint32_t values = std::uint32_t{loggerBandWords[1].front()} + loggerBandWords[2].front();
        size += (recordFlags ? 0 : 2) + 2 * static_cast<std::uint32_t>(std::popcount(mask)) * values;
    }
    return size;
}

void UnitFileParserG3x_ver514::collectLoggerRecordFlags(const std::uint8_t* record, std::uint32_t size,
                                                        std::int64_t start, std::int64_t end,
                                                        OverloadMap& overloads) const {
    std::uint32_t offset = 0;
    std::uint32_t index = 0;
    for (const ChannelInfo& c : measureInfo->channelsInfo) {
        if (index >= deviceInfo->numberOfChannels)
            break;
        bool overloaded = false;
        for (const ProfileInfo& p : c.profilesInfo) {
            for (int n = std::popcount(p.buffer); n > 0; --n, offset += 2)
                if (offset + 2 <= size && (record[offset] & 1) != 0)
                    overloaded = true;
        }
        if (overloaded) {
            RangeList& periods = overloads[index];
            if (periods.empty() || periods.back() + 1 != start) {
                periods.push_back(start);
                periods.push_back(end);
            } else {
                periods.back() = end;
            }
        }
        ++index;
    }
}

std::uint32_t UnitFileParserG3x_ver514::loggerLevelsOffset() const {
    const std::int32_t flags = loggerFlagsWordOffset();
    return flags >= 0 ? static_cast<std::uint32_t>(flags) + 2 : 0;
}

std::shared_ptr<SeqRawDataConvertFunc<Db100, SeqInfo>> UnitFileParserG3x_ver514::makeLoggerLevelConv(
    std::int32_t offset) const {
    return std::make_shared<UnitFileParser_LoggerSeqConvFunc>(offset);
}

void UnitFileParserG3x_ver514::markUndefinedValues(const std::uint8_t* record, std::uint32_t size,
                                                   std::int64_t recNo) {
    std::uint32_t offset = loggerLevelsOffset();
    std::uint32_t index = 0;
    for (const ChannelInfo& c : measureInfo->channelsInfo) {
        if (index++ >= deviceInfo->numberOfChannels)
            break;
        for (const ProfileInfo& p : c.profilesInfo) {
            for (int n = std::popcount(p.buffer); n > 0; --n, offset += 2)
                if (offset + 2 <= size && wordAt(record + offset) == PayloadReader::undefinedWord)
                    undefinedLoggerWords[static_cast<std::int32_t>(offset)].add(recNo);
        }
    }
}

void UnitFileParserG3x_ver514::createLoggerSequences() {
    SingleFile::TimeAxis& logger = file->timeAxes[loggerAxisIndex];
    const std::uint32_t recordSize = getLoggerRecordSize();
    if (!logger.axis || !logger.access)
        return;
    if (!state.fileName.empty())
        logger.access->open(state.fileName, recordSize);
    const bool always = (state.parseFlags & createEmptyLoggerFlag) != 0;
    auto wanted = [&] { return always || logger.axis->getRecsCount() >= 1; };
    if (!wanted())
        return;

    const MeasureInfo& m = *measureInfo;
    std::int32_t offset = static_cast<std::int32_t>(loggerLevelsOffset());
    std::uint32_t index = 0;
    auto channelResultsAt = [&](std::uint32_t i) -> ChannelResults& {
        if (i >= results->channelResults.size())
            throw InvalidFileFormatException(4);
        return *std::next(results->channelResults.begin(), i);
    };

    // Profile values.
    for (ChannelInfo& c : measureInfo->channelsInfo) {
        if (index >= deviceInfo->numberOfChannels)
            break;
        ChannelResults& cr = channelResultsAt(index);
        std::size_t profileIndex = 0;
        for (const ProfileInfo& p : c.profilesInfo) {
            if (profileIndex >= cr.profileResults.size())
                throw InvalidFileFormatException(5);
            ProfileResults& pr = *std::next(cr.profileResults.begin(), profileIndex++);
            for (int bit = 0; bit < 32; ++bit) {
                if ((p.buffer & (1u << bit)) == 0)
                    continue;
                const SeqInfo info(0, loggedValueKind(c, p, bit), settings, &c, &p, false);
                auto conv = makeLoggerLevelConv(offset);
                bool created = false;
                SeqCommon own;
                if (cutListedRecords(*logger.axis, undefinedLoggerWords, offset,
                                     static_cast<std::int32_t>(recordSize), own)) {
                    if (own.getRecsCount() >= 1 || always) {
                        addSequence(pr.loggerSequences, logger, &own, info, conv);
                        created = true;
                    }
                } else {
                    addSequence(pr.loggerSequences, logger, nullptr, info, conv);
                    created = true;
                }
                if (created) {
                    pr.resultsMask.set(loggerValuesBit);
                    cr.resultsMask.set(loggerValuesBit);
                    results->resultsMask.set(loggerValuesBit);
                }
                offset += 2;
            }
        }
        ++index;
    }

    if (!wanted())
        return;
    if (m.vectorInfo.vectorBuffer != 0) {
        const SeqInfo info(0, ComplexResultType(vectorKind, 0), settings, nullptr, nullptr, false);
        addSequence(results->loggerSequences, logger, nullptr, info,
                    std::make_shared<UnitFileParser_VectorSeqConvFunc>(offset));
        results->resultsMask.set(vectorLoggerBit);
        offset += 2;
    }

    if (!wanted())
        return;
    if (m.rpmInfo.rpmBuffer) {
        const SeqInfo info(0, ComplexResultType(rpmKind, 0), settings, nullptr, nullptr, false);
        addSequence(results->rpmSequences, logger, nullptr, info,
                    std::make_shared<UnitFileParser_RPMSeqConvFunc>(offset));
        results->resultsMask.set(rpmLoggerBit);
        offset += 4;
    }

    if (!wanted())
        return;
    const int spectrumType = loggerSpectrumType();
    index = 0;
    for (ChannelInfo& c : measureInfo->channelsInfo) {
        if (index >= deviceInfo->numberOfChannels)
            break;
        ChannelResults& cr = channelResultsAt(index++);
        // The record's own flags word, or a flag word that heads the channel's spectra.
        const std::int32_t recordFlags = loggerFlagsWordOffset();
        const std::int32_t flagOffset = recordFlags >= 0 ? recordFlags : offset;
        bool first = recordFlags < 0;
        const auto mask = static_cast<std::uint32_t>(c.spectrumInfo.loggerMask);
        for (int bit = 0; bit < 32 && spectrumType != 0; ++bit) {
            if ((mask & (1u << bit)) == 0)
                continue;
            if (loggerBandWords[0].empty() || loggerBandWords[1].empty() || loggerBandWords[2].empty())
                throw InvalidFileFormatException(4, -1, -1, -1);
            const std::int32_t simple = bit <= 2 ? bit + 1 : bit == 3 ? mainKind() : 0;
            if (first) {
                offset += 2;  // the channel's flag word
                first = false;
            }
            const std::uint16_t lowest = loggerBandWords[0].front();
            const std::uint16_t bands = loggerBandWords[1].front();
            const std::uint16_t totals = loggerBandWords[2].front();
            if (spectrumType == 15) {
                FFTSeqInfo info(SeqInfo(1, ComplexResultType(simple, 15), settings, &c, nullptr, false));
                info.spectInfo = c.spectrumInfo;
                info.fftFreqInfo.lowestLineNo = lowest;
                info.fftFreqInfo.nofLines = bands;
                info.fftFreqInfo.nofTotals = totals;
                info.fftFreqInfo.setDeltaFreq(c.spectrumInfo);
                info.fftFreqInfo.setTotalFilter(c.spectrumInfo.filter);
                addSequence(cr.fftSequences, logger, nullptr, info,
                            std::make_shared<UnitFileParser_FFTSeqConvFunc>(offset, flagOffset));
                cr.resultsMask.set(fftLoggerBit);
                results->resultsMask.set(fftLoggerBit);
            } else {
                const int slot = spectrumType == 1 ? 0 : spectrumType == 3 ? 1 : spectrumType == 6 ? 2 : 3;
                static constexpr std::int32_t complexTypes[] = {4, 6, 28, 33};
                OctaveSeqInfo info(
                    SeqInfo(1, ComplexResultType(simple, complexTypes[slot]), settings, &c, nullptr, false));
                info.spectInfo = c.spectrumInfo;
                info.octFreqInfo.lowestFreq = Int100::fromRaw(lowest);
                info.octFreqInfo.nofOctaves = bands;
                info.octFreqInfo.nofTotals = totals;
                info.octFreqInfo.base = state.octBandBase;
                info.octFreqInfo.totalFilters.clear();
                for (std::size_t t = 0; t < totals; ++t)
                    info.octFreqInfo.totalFilters.push_back(
                        t < c.totalValues.size()
                            ? c.totalValues[t].filter
                            : defaultTotal(static_cast<int>(t), c, settings->unitInfo).filter);
                std::list<ChannelResults::OctaveSequence>* lists[] = {
                    &cr.octave1_1Sequences, &cr.octave1_3Sequences, &cr.octave1_6Sequences,
                    &cr.octave1_12Sequences};
                addSequence(*lists[slot], logger, nullptr, info,
                            std::make_shared<UnitFileParser_OctaveSeqConvFunc>(
                                offset, flagOffset, loggerSpectraInHundredths() ? 1 : 0));
                cr.resultsMask.set(octaveLoggerBits[slot]);
                results->resultsMask.set(octaveLoggerBits[slot]);
            }
            offset += 2 * (std::int32_t{bands} + totals);
        }
    }
}
