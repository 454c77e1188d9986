// Sequences that a logger body's collections make after its last record: meteo (the meteo markers'
// axis and the meteo, rain and hail batches), system checks, GPS fixes and kurtosis values. Their
// records stay in the instrument file; each period of their axes holds the file position of its
// first record.
#include <algorithm>
#include <memory>

#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/results/Results.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/LoggerSequences.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/SystemCheckFilePos.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/UnitFileParser_GPSSeqConvFunc.hpp"
#include "parsers/UnitFileParser_KurtosisSeqConvFunc.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFunc.hpp"
#include "parsers/UnitFileParser_SystemCheckSeqConvFunc.hpp"

namespace {

// Descriptor levels as the look-up by descriptor reads them.
constexpr std::int32_t channelSeqLevel = 1;
constexpr std::int32_t unitSeqLevel = 2;

constexpr std::int32_t meteoKind = 50;
constexpr std::int32_t systemCheckKind = 194;
constexpr std::int32_t gpsKind = 215;
constexpr std::int32_t kurtosisKind = 283;

constexpr std::size_t meteoBit = 402;
constexpr std::size_t gpsBit = 411;

constexpr std::uint32_t systemCheckMask = 255;
constexpr std::uint32_t kurtosisRecordBytes = 2;

// The file's shared meteo axis and its access.
constexpr std::size_t meteoAxisIndex = 1;

SeqInfo unitSeqInfo(const SettingsInfo* settings, std::int32_t kind) {
    return SeqInfo(unitSeqLevel, ComplexResultType(kind, 0), settings, nullptr, nullptr, false);
}

// Appends a sequence that owns its axis and a new data access on `path`, reading one record at a time.
template <class R, class I, class C>
Sequence<R, I>& addFileSequence(std::list<Sequence<R, I>>& list, const SeqCommon& axis, const I& info,
                                std::shared_ptr<C> conv, const std::wstring& path,
                                std::uint32_t recordBytes) {
    Sequence<R, I>& seq =
        addLoggerSequence(list, std::make_unique<SequenceDataAccess>(), axis, info, std::move(conv));
    seq.getDataAccess()->open(path, recordBytes);
    seq.setReadBlockCount(1);
    return seq;
}

// One record per reference: its start and length as start time and step, its position as start offset;
// a record that continues the last period in time and in the file lengthens it.
void addRefRecords(SeqCommon& axis, const std::vector<BlockRef>& refs, std::uint32_t recordBytes) {
    for (const BlockRef& r : refs)
        axis.appendPeriod(SeqPeriod(DateTimeSpan(r.startTime), DateTimeSpan(r.length), axis.getRecsCount(), 1,
                                    r.filePos, DateTimeSpan()),
                          recordBytes);
}

}  // namespace

void LoggerBodyReader::createLoggerMeteoSequence() {
    UnitFileParser& p = parser_;
    SingleFile::TimeAxis& shared = p.file->timeAxes[meteoAxisIndex];
    if (!shared.axis || !shared.access || shared.axis->getRecsCount() < 1 || p.state.meteoRecordBytes < 1 ||
        !p.results->meteoSequences.empty())
        return;
    MeteoSeqInfo info(unitSeqInfo(p.settings, meteoKind));
    info.meteoResMask = p.state.meteoMask;
    info.vecResCount = 0;
    shared.access->open(p.state.fileName, p.state.meteoRecordBytes);
    p.results->meteoSequences.emplace_back(shared.axis.get(), shared.access.get(), info,
                                           std::make_shared<UnitFileParser_MeteoSeqConvFunc>(0));
    p.results->resultsMask.set(meteoBit);
}

void LoggerBodyReader::addMeteoRecords(const std::vector<BlockRef>& list, std::uint32_t mask,
                                       std::uint32_t recordBytes, const MeteoConvFuncPtr& conv) {
    UnitFileParser& p = parser_;
    if (list.empty() || recordBytes < 1)
        return;
    auto& seqs = p.results->meteoSequences;
    auto found = std::find_if(seqs.begin(), seqs.end(), [&](const auto& s) { return hasMeteoBits(mask, s); });
    Sequence<MeteoResults, MeteoSeqInfo>* seq = found != seqs.end() ? &*found : nullptr;
    if (!seq) {
        MeteoSeqInfo info(unitSeqInfo(p.settings, meteoKind));
        info.meteoResMask = mask;
        std::int32_t top = 0;
        bool comparable = false;
        for (const auto& s : seqs) {
            const SeqInfo& other = *s.getInfo();
            if (other.resultType != info.resultType)
                continue;
            top = std::max(top, other.resSubType);
            comparable = comparable || other.isSameSequence(info);
        }
        info.resSubType = comparable ? top + 1 : -1;
        seq = &addFileSequence(seqs, SeqCommon(), info, conv, p.state.fileName, recordBytes);
    }
    addRefRecords(*seq->getSeqCommon(), list, recordBytes);
    p.results->resultsMask.set(meteoBit);
}

void LoggerBodyReader::createSystemCheckSequence(const RangeList&, const RangeList&,
                                                 const std::vector<SystemCheckParams>& passParams,
                                                 const std::vector<SystemCheckParams>& failParams) {
    UnitFileParser& p = parser_;
    // Both lists in time order; a failed check goes first on equal times.
    std::vector<const SystemCheckParams*> merged;
    merged.reserve(passParams.size() + failParams.size());
    std::size_t i = 0, j = 0;
    while (i < passParams.size() && j < failParams.size())
        merged.push_back(passParams[i].dt < failParams[j].dt ? &passParams[i++] : &failParams[j++]);
    for (; i < passParams.size(); ++i)
        merged.push_back(&passParams[i]);
    for (; j < failParams.size(); ++j)
        merged.push_back(&failParams[j]);
    if (merged.empty())
        return;

    const DateTime& start = p.measureInfo->measureDateTime;
    const DateTimeSpan step = p.measureInfo->bufStep;
    SeqCommon axis;
    for (const SystemCheckParams* c : merged) {
        const std::int64_t before = (c->dt - start).span - step.span;
        if (axis.getPeriodsCount() == 0 && before > 0)
            axis.addPeriod(SeqPeriod(DateTimeSpan(1), step, 0, 0, 0, DateTimeSpan(before)));
        // Times before the measurement do not exist on the axis, and a check is never dropped for
        // starting inside the one before it: it follows that one.
        std::int64_t t = std::max<std::int64_t>(0, before) + 1;
        if (axis.getRecsCount() > 0)
            t = std::max(t, axis.getRecordEndTime(axis.getRecsCount() - 1).span + 1);
        axis.appendWithGap(
            SeqPeriod(DateTimeSpan(t), step, axis.getRecsCount(), 1, systemCheckFilePos(*c), DateTimeSpan()));
    }
    SystemCheckSeqInfo info(unitSeqInfo(p.settings, systemCheckKind));
    info.mask = systemCheckMask;
    auto& seqs = p.results->systemCheckSequences;
    if (seqs.empty())
        addFileSequence(seqs, axis, info, std::make_shared<UnitFileParser_SystemCheckSeqConvFunc>(),
                        p.state.fileName, UnitFileParser_SystemCheckSeqConvFunc::recordBytes);
    else
        *seqs.back().getSeqCommon() = axis;
}

void LoggerBodyReader::createGPSSequence(const SeqCommon& axis, std::uint32_t mask,
                                         std::uint16_t recordBytes) {
    UnitFileParser& p = parser_;
    if (recordBytes < 1)
        return;
    GPSSeqInfo info(unitSeqInfo(p.settings, gpsKind));
    info.mask = mask;
    auto& seqs = p.results->gpsSequences;
    if (seqs.empty())
        addFileSequence(
            seqs, axis, info,
            std::make_shared<UnitFileParser_GPSSeqConvFunc>(static_cast<std::uint16_t>(recordBytes / 2)),
            p.state.fileName, recordBytes);
    else
        *seqs.back().getSeqCommon() = axis;
    p.results->resultsMask.set(gpsBit);
}

void LoggerBodyReader::addKurtosisRecords(const std::vector<BlockRef>& list) {
    UnitFileParser& p = parser_;
    const ChannelInfo* channel = p.measureInfo->getChannel(0);
    if (list.empty() || p.results->channelResults.empty() || !channel)
        return;
    auto& seqs = p.results->channelResults.front().doubleSequences;
    auto found = std::find_if(seqs.begin(), seqs.end(), [](const auto& s) { return isKurtosisSequence(s); });
    Sequence<double, SeqInfo>* seq = found != seqs.end() ? &*found : nullptr;
    if (!seq) {
        const SeqInfo info(channelSeqLevel, ComplexResultType(kurtosisKind, 0), p.settings, channel, nullptr,
                           false);
        seq =
            &addFileSequence(seqs, SeqCommon(), info, std::make_shared<UnitFileParser_KurtosisSeqConvFunc>(0),
                             p.state.fileName, kurtosisRecordBytes);
    }
    addRefRecords(*seq->getSeqCommon(), list, kurtosisRecordBytes);
}
