// The logger of the second lineage's root parser: record 24 (where the logger block lies and how large
// it is), the layout of the fixed-size logger records, the sequences built over them, and the event
// record 43 whose samples follow it.
//
// Logger record layout, fields without gaps: the profile values (for i below the number of profiles:
// channel i mod channels, row i div channels, one word per set `buffer` bit of that profile; bit 0 of
// the word is the overload); the vector words; the RPM words; the force words; 12 bytes of dominant
// frequencies in FFT measurements; per channel with a logger mask a flag word and, per logged spectrum
// kind, its bands and totals; the dominant frequencies of other measurements last.
#include <bit>
#include <iterator>

#include "core/base/ParserException.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/EventsManager.hpp"
#include "core/types/FFTSeqInfo.hpp"
#include "core/types/ForceSeqInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/OctaveSeqInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/SpectrumInstrumentTests.hpp"
#include "parsers/EventWaveSequences.hpp"
#include "parsers/LoggerSequences.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG38_ver222.hpp"
#include "parsers/models/UnitFileParserM26_ver319_ForceSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_FFTSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_LoggerSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_OctaveSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_RPMSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_VectorSeqConvFunc.hpp"

namespace {

constexpr std::uint32_t createEmptyLoggerFlag = 0x400;
constexpr std::size_t loggerValuesBit = 384;
constexpr std::size_t octave1_1LoggerBit = 385;
constexpr std::size_t octave1_3LoggerBit = 386;
constexpr std::size_t fftLoggerBit = 389;
constexpr std::size_t vectorLoggerBit = 390;
constexpr std::size_t rpmLoggerBit = 391;
constexpr std::size_t forceLoggerBit = 407;
constexpr std::uint32_t dominantFrequencyBytes = 12;

std::uint16_t wordAt(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Walks the profile values of a logger record in record order: f(channel index, channel, row,
// profile, bit, byte offset). A channel index beyond the channels is InvalidFileFormatException kind 4.
template <class F>
std::uint32_t forEachProfileValue(const DeviceInfo& d, MeasureInfo& m, F&& f) {
    std::uint32_t offset = 0;
    const std::uint32_t channels = d.numberOfChannels;
    if (channels == 0)
        return offset;
    for (std::uint32_t i = 0; i < d.numberOfProfiles; ++i) {
        const std::uint32_t index = i % channels;
        const auto row = static_cast<int>(i / channels);
        ChannelInfo* c = m.channelsInfo.itemAt(static_cast<int>(index));
        if (c == nullptr)
            throw InvalidFileFormatException(4, -1, -1, -1);
        ProfileInfo* p = c->profilesInfo.itemAt(row);
        if (p == nullptr)
            continue;
        for (int bit = 0; bit < 32; ++bit) {
            if ((p->buffer & (1u << bit)) == 0)
                continue;
            f(index, *c, row, *p, bit, offset);
            offset += 2;
        }
    }
    return offset;
}

constexpr int spectrumKinds[] = {1, 2, 4, 8};

// The logged spectrum kinds of a channel (kind bits of its logger mask).
int loggedKindCount(const ChannelInfo& c) {
    return std::popcount(static_cast<std::uint32_t>(c.spectrumInfo.loggerKindMask()));
}

// A logger-body reader whose records lie inside the file at record 24's offset, with records behind
// them; it notes undefined profile values and overloads of each record.
class G38LoggerBodyReader : public LoggerBodyReader {
public:
    explicit G38LoggerBodyReader(UnitFileParserG38_ver222& parser) : LoggerBodyReader(parser), g38_(parser) {}

    bool bodyRunsToFileEnd() const override { return false; }

    void decodeLoggerRecord(const std::uint8_t* record, std::uint32_t size, std::int64_t recNo,
                            std::int64_t start, std::int64_t end, LoggerMarkerSets& sets) override {
        g38_.markUndefinedValues(record, size, recNo);
        g38_.collectLoggerRecordFlags(record, size, start, end, sets.overloads);
    }

private:
    UnitFileParserG38_ver222& g38_;
};

}  // namespace

std::unique_ptr<LoggerBodyReader> UnitFileParserG38_ver222::makeLoggerBodyReader() {
    return std::make_unique<G38LoggerBodyReader>(*this);
}

ComplexResultType UnitFileParserG38_ver222::loggerResultTypeOfBit(const ProfileInfo& profile,
                                                                  const ChannelInfo& channel, int bit) const {
    return ::loggerResultTypeOfBit(profile, channel, bit);
}

ComplexResultType UnitFileParserG38_ver222::spectrumResultTypeOfBit(const ChannelInfo& channel, int kind,
                                                                    std::int32_t analysis) {
    return ::spectrumResultTypeOfBit(channel, kind, analysis);
}

std::vector<UnitFileParserG38_ver222::LoggedVector> UnitFileParserG38_ver222::loggedVectors() const {
    const MeasureInfo& m = *measureInfo;
    return {{&m.vectorInfo, ComplexResultType(m.vectorInfo.vectorType != 0 ? 192 : 39, 0)},
            {&m.vec1_3Info, ComplexResultType(84, 0)},
            {&m.vec4_6Info, ComplexResultType(85, 0)}};
}

bool UnitFileParserG38_ver222::logsRpm() const {
    return measureInfo->rpmInfo.rpmOn && measureInfo->rpmInfo.rpmBuffer;
}

bool UnitFileParserG38_ver222::logsDominantFrequencies() const {
    return measureInfo->gvDominantFreqLogger.value_or(false);
}

void UnitFileParserG38_ver222::readLoggerHeader(std::istream& in, std::uint16_t words) {
    state.loggerRecordPos = static_cast<std::int64_t>(in.tellg());
    state.loggerRecordWords = words;
    const auto p = readPayloadAtLeast(in, words, 9);
    PayloadReader r(p, loggerHeaderId);
    loggerBlockOffset = r.u16();
    const std::int64_t seconds = r.u16();
    const std::int64_t ms = r.u16();
    measureInfo->bufStep = DateTimeSpan(seconds * 1000 + ms);
    loggerBlockLength = r.i32();
    loggerBlockLength2 = r.i32();
    loggerBlockLength3 = r.i32();
}

std::uint32_t UnitFileParserG38_ver222::getLoggerRecordSize() const {
    const MeasureInfo& m = *measureInfo;
    std::uint32_t size = forEachProfileValue(*deviceInfo, *measureInfo, [](auto&&...) {});
    for (const LoggedVector& v : loggedVectors())
        if (v.info->vectorBuffer != 0)
            size += 2;
    if (logsRpm())
        size += 4;
    for (const LoggedForce& f : loggedForces())
        size += 2 * static_cast<std::uint32_t>(std::popcount(f.mask));
    if (logsDominantFrequencies())
        size += dominantFrequencyBytes;
    std::uint32_t index = 0;
    for (const ChannelInfo& c : m.channelsInfo) {
        if (index >= deviceInfo->numberOfChannels)
            break;
        if (c.spectrumInfo.loggerMask != 0) {
            for (const auto& counts : spectrumCounts)
                if (index >= counts.size())
                    throw InvalidFileFormatException(4, -1, -1, -1);
            const auto values =
                static_cast<std::uint32_t>(spectrumCounts[1][index] + spectrumCounts[2][index]);
            size += 2 + 2 * static_cast<std::uint32_t>(loggedKindCount(c)) * values;
        }
        ++index;
    }
    return size;
}

void UnitFileParserG38_ver222::collectLoggerRecordFlags(const std::uint8_t* record, std::uint32_t size,
                                                        std::int64_t start, std::int64_t end,
                                                        OverloadMap& overloads) const {
    std::set<std::uint32_t> overloaded;
    forEachProfileValue(*deviceInfo, *measureInfo,
                        [&](std::uint32_t index, auto&, int, auto&, int, std::uint32_t at) {
                            if (at + 2 <= size && (record[at] & 1) != 0)
                                overloaded.insert(index);
                        });
    for (std::uint32_t index : overloaded) {
        RangeList& periods = overloads[index];
        if (!periods.empty() && periods.back() + 1 == start) {
            periods.back() = end;
        } else {
            periods.push_back(start);
            periods.push_back(end);
        }
    }
}

void UnitFileParserG38_ver222::markUndefinedValues(const std::uint8_t* record, std::uint32_t size,
                                                   std::int64_t recNo) {
    forEachProfileValue(*deviceInfo, *measureInfo,
                        [&](std::uint32_t, auto&, int, auto&, int, std::uint32_t at) {
                            if (at + 2 <= size && wordAt(record + at) == PayloadReader::undefinedWord)
                                undefinedLoggerWords[static_cast<std::int32_t>(at)].add(recNo);
                        });
}

void UnitFileParserG38_ver222::createLoggerSequences() {
    SingleFile::TimeAxis& logger = file->timeAxes[0];
    const std::uint32_t recordSize = getLoggerRecordSize();
    if (!logger.axis || !logger.access)
        return;
    if (!state.fileName.empty())
        logger.access->open(state.fileName, recordSize);
    const bool always = (state.parseFlags & createEmptyLoggerFlag) != 0;
    if (!always && logger.axis->getRecsCount() < 1)
        return;
    const auto add = [&](auto& list, const auto& info, auto conv) {
        using Seq = typename std::remove_reference_t<decltype(list)>::value_type;
        list.emplace_back(logger.axis.get(), logger.access.get(), info,
                          typename Seq::ConvFuncPtr(std::move(conv)));
    };
    MeasureInfo& m = *measureInfo;

    std::int32_t offset = static_cast<std::int32_t>(forEachProfileValue(
        *deviceInfo, m,
        [&](std::uint32_t index, ChannelInfo& c, int row, ProfileInfo& p, int bit, std::uint32_t at) {
            ChannelResults& cr = channelResultsAt(index);
            if (row >= static_cast<int>(cr.profileResults.size()))
                throw InvalidFileFormatException(5, -1, -1, -1);
            ProfileResults& pr = *std::next(cr.profileResults.begin(), row);
            const SeqInfo info(0, loggerResultTypeOfBit(p, c, bit), settings, &c, &p, false);
            add(pr.loggerSequences, info, std::make_shared<UnitFileParser_LoggerSeqConvFunc>(at));
            pr.resultsMask.set(loggerValuesBit);
            cr.resultsMask.set(loggerValuesBit);
            results->resultsMask.set(loggerValuesBit);
        }));

    for (const LoggedVector& v : loggedVectors()) {
        if (v.info->vectorBuffer == 0)
            continue;
        add(results->loggerSequences, SeqInfo(2, v.kind, settings, nullptr, nullptr, false),
            std::make_shared<UnitFileParser_VectorSeqConvFunc>(offset));
        results->resultsMask.set(vectorLoggerBit);
        offset += 2;
    }
    if (logsRpm()) {
        add(results->rpmSequences, SeqInfo(2, ComplexResultType(257, 0), settings, nullptr, nullptr, false),
            std::make_shared<UnitFileParser_RPMSeqConvFunc>(offset));
        results->resultsMask.set(rpmLoggerBit);
        offset += 4;
    }
    for (const LoggedForce& f : loggedForces()) {
        for (int bit = 0; bit < 32; ++bit) {
            if ((f.mask & (1u << bit)) == 0)
                continue;
            const ComplexResultType kind =
                bit < 4 ? ComplexResultType(f.kinds[static_cast<std::size_t>(bit)], 0) : ComplexResultType();
            add(results->forceSequences, ForceSeqInfo(SeqInfo(2, kind, settings, nullptr, nullptr, false)),
                std::make_shared<UnitFileParserM26_ver319_ForceSeqConvFunc>(offset));
            results->resultsMask.set(forceLoggerBit);
            offset += 2;
        }
    }

    const bool octave = m.hasOctaveAnalysis();
    const bool fft = !octave && m.hasFftAnalysis();
    const auto countsOf = [&](std::uint32_t index) {
        for (const auto& counts : spectrumCounts)
            if (index >= counts.size())
                throw InvalidFileFormatException(4, -1, -1, -1);
        return std::array<std::int32_t, 3>{spectrumCounts[0][index], spectrumCounts[1][index],
                                           spectrumCounts[2][index]};
    };
    if (fft && logsDominantFrequencies()) {
        // The dominant frequencies of channels 1 to 3 come before the spectra; no sequence reads them.
        for (std::uint32_t index = 0; index < 3; ++index)
            if (index < deviceInfo->numberOfChannels)
                countsOf(index);
        offset += dominantFrequencyBytes;
    }
    std::uint32_t index = 0;
    for (ChannelInfo& c : m.channelsInfo) {
        if (index >= deviceInfo->numberOfChannels)
            break;
        ChannelResults& cr = channelResultsAt(index);
        const std::int32_t kinds = c.spectrumInfo.loggerKindMask();
        const std::int32_t flagOffset = offset;
        bool first = true;
        for (int kind : spectrumKinds) {
            if ((kinds & kind) == 0 || (!octave && !fft))
                continue;
            const auto counts = countsOf(index);
            if (first) {
                offset += 2;  // the channel's flag word
                first = false;
            }
            if (octave) {
                const bool third = m.isThirdOctaveAnalysis();
                OctaveSeqInfo info(SeqInfo(1, spectrumResultTypeOfBit(c, kind, third ? 6 : 4), settings, &c,
                                           nullptr, false));
                info.spectInfo = c.spectrumInfo;
                info.octFreqInfo.lowestFreq = Int100::fromRaw(counts[0]);
                info.octFreqInfo.nofOctaves = counts[1];
                info.octFreqInfo.nofTotals = counts[2];
                info.octFreqInfo.base = state.octBandBase;
                setDeviceTotalFilters(info.octFreqInfo, &c, &settings->unitInfo);
                add(third ? cr.octave1_3Sequences : cr.octave1_1Sequences, info,
                    std::make_shared<UnitFileParser_OctaveSeqConvFunc>(offset, flagOffset,
                                                                       octaveValuesInHundredths));
                const std::size_t bit = third ? octave1_3LoggerBit : octave1_1LoggerBit;
                cr.resultsMask.set(bit);
                results->resultsMask.set(bit);
            } else {
                FFTSeqInfo info(
                    SeqInfo(1, spectrumResultTypeOfBit(c, kind, 15), settings, &c, nullptr, false));
                info.spectInfo = c.spectrumInfo;
                info.fftFreqInfo.lowestLineNo = counts[0];
                info.fftFreqInfo.nofLines = counts[1];
                info.fftFreqInfo.nofTotals = counts[2];
                info.fftFreqInfo.setDeltaFreq(c.spectrumInfo);
                info.fftFreqInfo.setTotalFilter(c.spectrumInfo.filter);
                add(cr.fftSequences, info,
                    std::make_shared<UnitFileParser_FFTSeqConvFunc>(offset, flagOffset));
                cr.resultsMask.set(fftLoggerBit);
                results->resultsMask.set(fftLoggerBit);
            }
            offset += 2 * (counts[1] + counts[2]);
        }
        ++index;
    }
}

// ---- Record 43 ------------------------------------------------------------------------------------

void UnitFileParserG38_ver222::readEventRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 8);
    PayloadReader r(p, eventRecordId);
    const std::int64_t samplesAt = static_cast<std::int64_t>(in.tellg());
    EventInfo& e = deviceInfo->eventInfo;
    const std::uint16_t mask = r.u16();
    static constexpr std::int32_t rates[] = {2400, 1500, 1200, 750, 600, 375, 300, 187, 150};
    const std::uint16_t code = r.u16();
    const std::int32_t rate = code >= 1 && code <= 9 ? rates[code - 1] : 3000;
    const std::uint32_t sampleBytes = r.u32();
    const std::uint32_t eventBytes = r.u32();

    // The samples must lie inside the file and hold the event; nothing is registered otherwise.
    in.seekg(0, std::ios_base::end);
    const std::int64_t fileEnd = static_cast<std::int64_t>(in.tellg());
    in.seekg(samplesAt);
    if (!in || samplesAt + std::int64_t{sampleBytes} > fileEnd || eventBytes > sampleBytes)
        throw InvalidFileFormatException(4, -1, -1, -1);

    file->headerInfo.fileType.type = FileInfo::FileType::InstrumentAudio;
    settings->fileType = file->headerInfo.fileType;
    e.channelsMask = mask;
    e.samplingRate = Frequency10::fromRaw(rate * 10);
    e.bitsPerSample = 24;
    e.trigInfo.recordingMode = TriggerInfo::RecordingMode::Continuous;
    deviceInfo->featuresMask |= DeviceInfo::eventInfoBit;

    EventsManager& events = results->eventsManager;
    EventData event(events.getCount() + 1, DateTimeSpan(0));
    const int frame = e.getFrameSize();
    if (frame > 0)
        event.addFrame(samplesAt, eventBytes / static_cast<std::uint32_t>(frame));
    const EventData& added = events.addEvent(event, e);

    // In a file of events alone the logger axis covers their sound; a logger block keeps its axis and
    // its data access to itself.
    SingleFile::TimeAxis& logger = file->timeAxes[0];
    if (logger.axis && !loggerReader_) {
        const std::int64_t count = added.getDuration(e).span;
        if (count > 0) {
            const auto& periods = logger.axis->getPeriods();
            const DateTimeSpan startAt = periods.empty() ? DateTimeSpan(1) : periods.back().getEndWithBreak();
            logger.axis->addPeriod(SeqPeriod(startAt, DateTimeSpan(1), logger.axis->getRecsCount(), count,
                                             samplesAt, DateTimeSpan()));
        }
        if (logger.access && !state.fileName.empty())
            logger.access->open(state.fileName, 1);
    }
    // Each channel of the mask gets one wave sequence over all the file's events so far.
    for (ChannelResults& cr : results->channelResults)
        cr.eventsWaveSequences.clear();
    createEventWaveSequences(e, events, *results, *settings, logger.axis ? *logger.axis : SeqCommon(),
                             state.fileName);
    in.seekg(samplesAt + std::int64_t{sampleBytes});
}
