#pragma once
// The summary-result sequences of a logger file of the main lineage (H51, M24 and the families that
// derive from them): at each summary cycle the instrument stores raw copies of result records (7 main
// results, 23 statistics, 11 histograms, octave spectra 14, 16, 38-41, 48, 50) in its logger data.
// createSummaryResultSequences<P> turns each stored kind into sequences with one record per cycle that
// held it, read from the instrument file at the copy's position (SummaryCopyAccess) and decoded on
// demand by converters over P's value readers. What differs between the families is data, a
// SummaryLayout: where the profiles' meter blocks lie, which values each gets, the dose masks and the
// spectra's result types.
//
// Main-results copy (record 7): word 0 profile mask, then per profile i a nested header at
// 2 + stride i and its meter block at B(i) = 4 + stride i (stride 36 in H51 up to 106, 40 in the M24
// and in H51 from 107, the block size the copies noted from H51 112); the measurement time is profile 1's
// leading time (byte 4), the overload time profile 2's (byte 4 + stride) and the idle time of the M24
// profile 3's (byte 4 + 2 stride).
//
// Reverberation-time copies (records 27 and 28, from the H53) become RT60 sequences from the last
// cycle that holds any: the instrument repeats them in every later cycle.
//
// Histogram copies (record 11) hold one profile each, the one their header's length byte selects;
// each profile's copies make a kind of their own (storedKindKey).
//
// Value sequences come from two creators, createSrLoggerSequence (levels) and
// createSrDoubleDoseSequence (real values). They place a sequence on its profile, its channel or the
// file, and cut from its time axis the cycles in which the record readers noted its value undefined
// (undefinedResultTimes, by the instrument's summary-record counter) or, for a value derived from
// others, one of those (the extra kinds): a gap, not a number computed from no value.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

#include "core/engine/SequenceDataAccess.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqPeriod.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/LoggerSequences.hpp"
#include "parsers/MissingRecordList.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/UnitFileParser_SRDoubleDoseSeqConvFunc.hpp"
#include "parsers/models/SummaryCopyAccess.hpp"
#include "parsers/models/UnitFileParser_SRHistogramSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_SRKurtosisSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_SRLoggerSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_SRMainResultsSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_SRRT60SeqConvFunc.hpp"

namespace h51sr {

// One stored record kind: its largest copy, the file position of its copy in each cycle that held
// one, the summary-record counter of each of those cycles, what the record readers noted of its
// layout, and the time axis of those cycles over records stored back to back.
struct StoredKind {
    std::int32_t bytes = 0;
    std::shared_ptr<const std::vector<std::int64_t>> positions;
    std::vector<std::int64_t> counters;
    std::map<std::int32_t, std::int32_t> attributes;  // the first value noted under a key
    SeqCommon axis;

    // A reader of the copies in the instrument file at `path`.
    std::unique_ptr<SequenceDataAccess> access(const std::wstring& path) const {
        return std::make_unique<SummaryCopyAccess>(path, static_cast<unsigned>(bytes), positions);
    }
};

constexpr std::int32_t histogramId = 11;

// The profile index a histogram copy's length word selects: the trailing zero bits of the word
// plus 1 (a 16-bit sum), -1 when that sum is 0.
inline std::int32_t histogramProfile(std::uint16_t words) {
    const auto selector = static_cast<std::uint16_t>(words + 1u);
    return selector == 0 ? -1 : std::countr_zero(selector);
}

// The kind of a stored record: its key, and for histogram copies also the profile (above bit 16).
inline std::int32_t storedKindKey(const SRRecordRef& r) {
    if (r.key != histogramId)
        return r.key;
    return histogramId | ((histogramProfile(r.words) + 1) << 16);
}

// One record per cycle and kind; runs of cycles of one length without gaps share a period, a gap
// between cycles is the break of the period before it.
//
// Records whose key `lastCycleOnly` lists are kept only in the last cycle that holds any of them (the
// instrument stores its reverberation times again with every later cycle).
inline const std::set<std::int32_t> noIds;
inline const std::set<std::int32_t> reverberationIds{27, 28};
inline std::map<std::int32_t, StoredKind> collectStoredKinds(
    const std::vector<SRCycle>& cycles, const std::set<std::int32_t>& lastCycleOnly = noIds) {
    std::size_t keeper = cycles.size();
    for (std::size_t i = 0; i < cycles.size() && !lastCycleOnly.empty(); ++i)
        for (const SRRecordRef& r : cycles[i].records)
            if (lastCycleOnly.count(r.key) != 0)
                keeper = i;
    struct Entry {
        std::int64_t start, step;
    };
    std::map<std::int32_t, std::vector<Entry>> entries;
    std::map<std::int32_t, std::vector<std::int64_t>> positions;
    std::map<std::int32_t, StoredKind> kinds;
    for (std::size_t ci = 0; ci < cycles.size(); ++ci) {
        const SRCycle& c = cycles[ci];
        std::vector<std::int32_t> seen;
        for (const SRRecordRef& r : c.records) {
            const std::int32_t key = storedKindKey(r);
            if (std::find(seen.begin(), seen.end(), key) != seen.end() ||
                (ci != keeper && lastCycleOnly.count(r.key) != 0))
                continue;
            seen.push_back(key);
            entries[key].push_back({c.startTime, std::max<std::int64_t>(c.duration.span, 1)});
            StoredKind& k = kinds[key];
            k.bytes = std::max(k.bytes, r.bytes);
            positions[key].push_back(r.filePos);
            k.counters.push_back(c.recNo);
            for (const auto& [attribute, value] : r.attributes)
                k.attributes.try_emplace(attribute, value);
        }
    }
    for (auto& [key, list] : entries) {
        StoredKind& k = kinds[key];
        k.positions = std::make_shared<const std::vector<std::int64_t>>(std::move(positions[key]));
        std::vector<SeqPeriod> periods;
        std::int64_t end = 1;  // where the next period may start
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::int64_t start = std::max(list[i].start, end);
            const std::int64_t step = list[i].step;
            if (periods.empty() && start > 1)
                periods.emplace_back(DateTimeSpan(1), DateTimeSpan(start - 1), 0, 0, 0,
                                     DateTimeSpan(start - 1));
            else if (!periods.empty() && start > end)
                periods.back().breakTime = DateTimeSpan(start - end);
            const auto rec = static_cast<std::int64_t>(i);
            SeqPeriod* last = periods.empty() ? nullptr : &periods.back();
            if (last && last->recsCount > 0 && last->step.span == step && last->breakTime.span == 0)
                ++last->recsCount;
            else
                periods.emplace_back(DateTimeSpan(start), DateTimeSpan(step), rec, 1, rec * k.bytes,
                                     DateTimeSpan(0));
            end = start + step;
        }
        for (const SeqPeriod& p : periods)
            k.axis.addPeriod(p);
    }
    return kinds;
}

template <class I>
I summaryInfo(std::int32_t seqType, const ComplexResultType& type, const SettingsInfo* settings,
              const ChannelInfo* channel, const ProfileInfo* profile) {
    I info{SeqInfo(seqType, type, settings, channel, profile, false)};
    info.resFlags |= SeqInfo::summaryResultsFlag;
    return info;
}

template <class T>
T* elementAt(std::list<T>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &*std::next(list.begin(), index);
}

// The optional arguments of the value-sequence creators: up to two further result kinds whose
// undefined values the sequence shares (a value derived from another is undefined where that one
// is), and the filter and detector its descriptor names.
struct SummaryExtras {
    std::optional<std::int32_t> first;
    std::optional<std::int32_t> second;
    std::optional<SeqInfo::FilterDetector> filterDetector;
};

// The records of `kind` whose cycles the value readers noted the descriptor's kind, or one of the
// extra kinds, undefined in (for the descriptor's channel and profile; an extra kind also when noted
// for the whole channel, as the kurtosis is); none when no cycle is noted.
template <class Times>
std::optional<MissingRecordList> undefinedRecords(const Times& times, const StoredKind& kind,
                                                  const SeqInfo& info, const SummaryExtras& extras) {
    std::set<std::int64_t> cycles;
    auto take = [&](std::int32_t type, std::int32_t profile) {
        if (const auto it = times.find({info.chan, profile, type}); it != times.end())
            cycles.insert(it->second.begin(), it->second.end());
    };
    take(static_cast<std::int32_t>(info.resultType.getSimpleType()), info.prof);
    for (const auto& extra : {extras.first, extras.second}) {
        if (!extra)
            continue;
        take(*extra, info.prof);
        if (info.prof >= 0)
            take(*extra, -1);
    }
    if (cycles.empty())
        return std::nullopt;
    MissingRecordList records;
    for (std::size_t i = 0; i < kind.counters.size(); ++i)
        if (cycles.count(kind.counters[i]) != 0)
            records.add(static_cast<std::int64_t>(i));
    return records;
}

// The time axis of a value sequence over `kind`: the kind's axis without the records whose value is
// undefined; none when no record is left.
template <class P>
std::optional<SeqCommon> valueAxis(const P& parser, const StoredKind& kind, const SeqInfo& info,
                                   const SummaryExtras& extras) {
    if (kind.bytes < 1 || kind.axis.getRecsCount() < 1)
        return std::nullopt;
    SeqCommon axis = kind.axis;
    if (const auto undefined = undefinedRecords(parser.undefinedResultTimes, kind, info, extras)) {
        cutRecordRuns(axis, *undefined, static_cast<std::uint32_t>(kind.bytes));
        if (axis.getRecsCount() < 1)
            return std::nullopt;
    }
    return axis;
}

// A sequence of one level per summary cycle on the profile (profile index >= 0), on the channel
// (profile -1) or on the file (channel -1). False, and no sequence, for an index past the setup, a
// kind without records or a converter that would read past the stored copy. A level of 213 or 214 (the
// rolling Leq LR1, LR2) carries its rolling time in seconds as its descriptor's phon.
template <class P>
bool createSrLoggerSequence(P& parser, const StoredKind& kind, std::int32_t channel, std::int32_t profile,
                            const ComplexResultType& type,
                            std::shared_ptr<SeqRawDataConvertFunc<Db100, SeqInfo>> conv,
                            const SummaryExtras& extras = {}) {
    SettingsInfo& settings = *parser.settings;
    MeasureInfo& m = settings.measureInfo;
    if (channel >= static_cast<std::int32_t>(m.channelsInfo.size()))
        return false;
    ChannelInfo* ch = m.channelsInfo.itemAt(channel);
    ChannelResults* cr = elementAt(parser.results->channelResults, channel);
    if (ch && (!cr || profile >= static_cast<std::int32_t>(ch->profilesInfo.size())))
        return false;
    ProfileInfo* pi = ch ? ch->profilesInfo.itemAt(profile) : nullptr;
    ProfileResults* pr = pi ? elementAt(cr->profileResults, profile) : nullptr;
    if (pi && !pr)
        return false;
    auto info = summaryInfo<SeqInfo>(pi ? 0 : ch ? 1 : 2, type, &settings, ch, pi);
    const std::optional<DateTimeSpan>& rolling = type.isSimpleType(213)   ? m.rollingTime1
                                                 : type.isSimpleType(214) ? m.rollingTime2
                                                                          : std::optional<DateTimeSpan>();
    if (rolling) {
        const std::int64_t wholeSeconds = rolling->span / 1000;
        info.phon = static_cast<double>(wholeSeconds);
    }
    info.filterDetector = extras.filterDetector;
    if (!conv || !conv->fitsRecord(info, kind.bytes))
        return false;  // a value past the stored copy is not read
    const auto axis = valueAxis(parser, kind, info, extras);
    if (!axis)
        return false;
    auto& list = pr ? pr->loggerSequences : cr ? cr->loggerSequences : parser.results->loggerSequences;
    addLoggerSequence(list, kind.access(parser.state.fileName), *axis, info, std::move(conv));
    return true;
}

// The same for values kept as real numbers, on a profile or (profile -1) its channel.
template <class P>
bool createSrDoubleDoseSequence(P& parser, const StoredKind& kind, std::int32_t channel, std::int32_t profile,
                                const ComplexResultType& type,
                                std::shared_ptr<SeqRawDataConvertFunc<double, SeqInfo>> conv,
                                const SummaryExtras& extras = {}) {
    SettingsInfo& settings = *parser.settings;
    ChannelInfo* ch = settings.measureInfo.channelsInfo.itemAt(channel);
    ChannelResults* cr = elementAt(parser.results->channelResults, channel);
    if (!ch || !cr || profile >= static_cast<std::int32_t>(ch->profilesInfo.size()))
        return false;
    ProfileInfo* pi = ch->profilesInfo.itemAt(profile);
    ProfileResults* pr = pi ? elementAt(cr->profileResults, profile) : nullptr;
    auto info = summaryInfo<SeqInfo>(pr ? 0 : 1, type, &settings, ch, pi);
    if (!pr)
        info.resFlags |= SeqInfo::viewFlag04;
    if (!conv || !conv->fitsRecord(info, kind.bytes))
        return false;
    const auto axis = valueAxis(parser, kind, info, {extras.first, extras.second, std::nullopt});
    if (!axis)
        return false;
    addLoggerSequence(pr ? pr->doubleSequences : cr->doubleSequences, kind.access(parser.state.fileName),
                      *axis, info, std::move(conv));
    return true;
}

}  // namespace h51sr

// One value sequence of a profile's meter block: the kind, where it lies (in the block, or in the
// record with `inRecord`) and whether it is a 32-bit value (seconds or a count, x 100).
struct SummaryValue {
    std::int32_t offset;
    std::int32_t kind;
    bool wide = false;
    bool inRecord = false;
};

// What a profile's value sequences depend on.
struct SummaryProfile {
    bool dose = false;     // the profile's block is a dose block
    bool first = false;    // profile 1
    bool rolling = false;  // the rolling-Leq function (-5) on profile 1 of a sound level meter
};

struct SummaryLayout {
    std::int32_t stride = 36;          // bytes from one profile's nested header to the next
    std::int32_t blockBytes = 34;      // bytes of one meter block
    std::int32_t overloadOffset = 40;  // profile 2's leading time, in the record
    std::int32_t idleOffset = -1;      // profile 3's leading time as the idle time; -1: none
    int scaleFlag = 0;                 // 0: levels stored in tenths of a dB; 1: hundredths
    bool alwaysDose = false;           // every block is a dose block (no meter test)
    // The profile's value sequences, in order.
    std::vector<SummaryValue> (*values)(const SummaryProfile&) = nullptr;
    std::uint32_t doseMask = 0x3FF;
    std::uint32_t doseFirstMask = 0x100000;  // added for profile 1
    // The derived dose kinds 174 (PrTWA) and 144 (PTP) besides those of the H51.
    bool extendedDoseKinds = false;
    // The result type of a stored spectrum record, none for an id that gives no sequence.
    std::optional<ComplexResultType> (*octaveType)(std::int32_t id) = nullptr;
    // The SLM results mask of every profile, and what the rolling-Leq function adds on profile 1.
    std::uint32_t slmMask = 0x1FF;
    std::uint32_t slmRollingMask = 0x600;
    // From H51 112 on the record readers note the size of a profile's block (attribute 8: words with
    // the header word; 22 when no copy noted one), and stride, block and overload follow it.
    bool blockSizeFromFile = false;
    // The stored reverberation times (records 27 and 28) become RT60 sequences, only those of the
    // last cycle that holds any.
    bool reverberation = false;

    // The layout of main-results copies whose readers noted `attributes`.
    SummaryLayout forMainResults(const std::map<std::int32_t, std::int32_t>& attributes) const {
        SummaryLayout l = *this;
        if (blockSizeFromFile) {
            const auto it = attributes.find(profileBlockAttribute);
            const std::int32_t words = it != attributes.end() && it->second > 1 ? it->second : 22;
            l.stride = 2 * words;
            l.blockBytes = 2 * (words - 1);
            l.overloadOffset = 4 + l.stride;
        }
        return l;
    }
    static constexpr std::int32_t profileBlockAttribute = 8;
};

namespace h51sr {

// The derived dose values a cycle's results hold (bits the completion derives from the setup, as
// the last stored copy shows them) each get a value sequence of their own: levels and exposures
// through the dose results, the dose percentages from the tlav word and the cycle's time. Each is
// undefined where the level it derives from is (Leq, or the LAV and TLAV words).
template <class P, class Seq>
void addDerivedDoseSequences(P& parser, const SummaryLayout& layout, const StoredKind& kind, Seq& doseSeq,
                             const ProfileInfo& pi, std::int32_t i, std::int32_t p) {
    const std::int64_t n = doseSeq.getSeqCommon()->getRecsCount();
    DoseMeterResults last;
    DateTimeSpan t, step;
    unsigned char status = 0;
    if (n < 1 || !doseSeq.getRecord(n - 1, last, t, status, step))
        return;
    const std::uint32_t mask = last.doseMeterResultsMask;
    const DoseMeterInfo& d = parser.settings->measureInfo.doseMeterInfo;
    const Db100 criterion = pi.profileNo == 2   ? d.doseCriterionLevel_2
                            : pi.profileNo == 3 ? d.doseCriterionLevel_3
                                                : d.doseCriterionLevel;
    const int rate = pi.profileNo == 2   ? d.doseExchangeRate_2
                     : pi.profileNo == 3 ? d.doseExchangeRate_3
                                         : d.doseExchangeRate;
    struct Derived {
        std::uint32_t bit;
        std::int32_t kind;
        bool percentage;
        bool extended;
        std::optional<std::int32_t> first, second;
    };
    static const Derived derived[] = {
        {0x400, 21, false, false, 6},         {0x800, 22, false, false, 6},
        {0x1000, 23, false, false, 6},        {0x8000000, 281, false, false, 6},
        {0x2000, 24, true, false, 20},        {0x4000, 25, true, false, 20},
        {0x800000, 175, true, false, 20},     {0x8000, 26, false, false, 6},
        {0x10000, 27, false, false, 6},       {0x80000, 71, false, false, 19, 20},
        {0x400000, 174, false, true, 19, {}}, {0x20000, 144, false, true, {}, {}}};
    const std::int32_t bytes = kind.bytes;
    const std::int32_t overload = layout.overloadOffset + 4 <= bytes ? layout.overloadOffset : -1;
    for (const Derived& v : derived) {
        if ((mask & v.bit) == 0 || (v.extended && !layout.extendedDoseKinds))
            continue;
        const ComplexResultType type(v.kind, 0);
        const SummaryExtras extras{v.first, v.second, std::nullopt};
        if (v.percentage)
            createSrDoubleDoseSequence(parser, kind, 0, i, type,
                                       std::make_shared<UnitFileParser_SRDoubleDoseSeqConvFunc>(
                                           p + 24, 4, overload, v.bit, criterion, rate),
                                       extras);
        else
            createSrLoggerSequence(parser, kind, 0, i, type,
                                   std::make_shared<UnitFileParser_SRLoggerDoseSeqConvFunc<P>>(
                                       v.bit, p, 4, layout.overloadOffset, bytes),
                                   extras);
    }
}

// Result-mask bits of the summary-results meter, statistics and histogram sequences.
constexpr std::size_t srStatBit = 392;
constexpr std::size_t srHistogramBit = 393;
constexpr std::size_t srSlmBit = 394;
constexpr std::size_t srDoseBit = 396;
// The flag of histogram descriptors read from summary results.
constexpr std::uint32_t srHistogramFlag = 0x2000;

// Sets a summary kind's bit in the masks of the profile, its channel and the file.
inline void setSummaryBit(Results& results, ChannelResults& cr, ProfileResults& pr, std::size_t bit) {
    pr.resultsMask.set(bit);
    cr.resultsMask.set(bit);
    results.resultsMask.set(bit);
}

// The values the first record carries join the descriptor's results mask, so that views offer them.
template <class R>
void mergeFirstRecordMask(Sequence<R, MainResSeqInfo>& seq, std::uint32_t R::*mask) {
    R first;
    DateTimeSpan t, step;
    unsigned char status = 0;
    if (seq.getSeqCommon()->getRecsCount() > 0 && seq.getRecord(0, first, t, status, step))
        seq.getInfo()->mainResValue1 |= static_cast<std::int32_t>(first.*mask);
}

// The sequences of the stored main-results records.
template <class P>
void addMainResultSequences(P& parser, const SummaryLayout& fileLayout, const StoredKind& kind) {
    const SummaryLayout layout = fileLayout.forMainResults(kind.attributes);
    SettingsInfo& settings = *parser.settings;
    MeasureInfo& m = settings.measureInfo;
    ChannelInfo& ch = m.channelsInfo.front();
    ChannelResults& cr = parser.results->channelResults.front();
    const std::wstring& path = parser.state.fileName;
    const std::int32_t bytes = kind.bytes;
    const bool dose = layout.alwaysDose || parser.isDoseFile();
    std::int32_t i = 0;
    auto prof = cr.profileResults.begin();
    for (ProfileInfo& pi : ch.profilesInfo) {
        if (prof == cr.profileResults.end())
            break;
        ProfileResults& pr = *prof++;
        const std::int32_t index = i++;
        const std::int32_t p = 4 + layout.stride * index;
        SummaryProfile sp;
        sp.dose = dose;
        sp.first = index == 0;
        sp.rolling = !dose && m.deviceFunction == -5 && sp.first;
        if (p + layout.blockBytes > bytes)
            break;  // the copy holds fewer profiles
        for (const SummaryValue& v : layout.values(sp)) {
            const std::int32_t at = v.inRecord ? v.offset : p + v.offset;
            std::shared_ptr<SeqRawDataConvertFunc<Db100, SeqInfo>> conv;
            if (v.wide)
                conv =
                    std::make_shared<UnitFileParser_SRLoggerSeqConvFuncEx>(at, layout.overloadOffset, bytes);
            else
                conv = std::make_shared<UnitFileParser_SRLoggerSeqConvFunc>(at, layout.overloadOffset,
                                                                            layout.scaleFlag, bytes);
            createSrLoggerSequence(parser, kind, 0, index, ComplexResultType(v.kind, 0), std::move(conv));
        }
        if (dose) {
            std::uint32_t mask = layout.doseMask | (sp.first ? layout.doseFirstMask : 0u);
            if (layout.idleOffset >= 0 && layout.idleOffset + 4 <= bytes)
                mask |= 0x1000000;
            auto info = summaryInfo<MainResSeqInfo>(0, ComplexResultType(76, 0), &settings, &ch, &pi);
            info.mainResValue1 = static_cast<std::int32_t>(mask);
            auto conv = std::make_shared<UnitFileParser_SRDoseSeqConvFunc<P>>(p, 4, layout.overloadOffset,
                                                                              layout.idleOffset, bytes);
            auto& doseSeq = addLoggerSequence(pr.extraSequences7, kind.access(path), kind.axis, info, conv);
            mergeFirstRecordMask(doseSeq, &DoseMeterResults::doseMeterResultsMask);
            setSummaryBit(*parser.results, cr, pr, srDoseBit);
            addDerivedDoseSequences<P>(parser, layout, kind, doseSeq, pi, index, p);
        } else {
            const std::uint32_t mask = layout.slmMask | (sp.rolling ? layout.slmRollingMask : 0u);
            auto info = summaryInfo<MainResSeqInfo>(0, ComplexResultType(74, 0), &settings, &ch, &pi);
            info.mainResValue1 = static_cast<std::int32_t>(mask);
            info.mainResValue2 = (parser.setupFlags >> 5) & 0x7;
            auto conv = std::make_shared<UnitFileParser_SRSLMSeqConvFunc<P>>(p, 4, layout.overloadOffset, -1,
                                                                             bytes, parser.setupFlags);
            auto& slmSeq = addLoggerSequence(pr.extraSequences5, kind.access(path), kind.axis, info, conv);
            mergeFirstRecordMask(slmSeq, &SLMResults::slmResultsMask);
            setSummaryBit(*parser.results, cr, pr, srSlmBit);
            // LEPd, when the completion derives it, gets a value sequence of its own, undefined where
            // the Leq is.
            SLMResults last;
            DateTimeSpan t, step;
            unsigned char status = 0;
            const std::int64_t n = kind.axis.getRecsCount();
            if (slmSeq.getRecord(n - 1, last, t, status, step) && (last.slmResultsMask & 0x1000) != 0)
                createSrLoggerSequence(parser, kind, 0, index, ComplexResultType(23, 0),
                                       std::make_shared<UnitFileParser_SRLoggerSLMSeqConvFunc<P>>(
                                           0x1000, p, 4, layout.overloadOffset, bytes),
                                       SummaryExtras{6, std::nullopt, std::nullopt});
        }
    }
}

// The H51 main-results values up to version 106: the SLM levels, or the dose levels with the
// upper-limit time of profile 1; the rolling Leq of profile 1 with function -5.
inline std::vector<SummaryValue> h51Values(const SummaryProfile& p) {
    std::vector<SummaryValue> v = {{4, 1}, {6, 7}, {8, 2}, {10, 3}, {12, 5}, {14, 6}};
    if (!p.dose)
        v.push_back({16, 11});
    v.insert(v.end(), {{18, 8}, {20, 9}});
    if (p.dose)
        v.insert(v.end(), {{22, 19}, {24, 20}});
    if (p.rolling)
        v.insert(v.end(), {{22, 130}, {24, 131}});
    if (p.dose && p.first)
        v.push_back({28, 91, true});
    return v;
}

// 1/1 octaves (6, 4, n) and 1/3 octaves (6, 6, n), n by the record that stored them.
inline std::optional<ComplexResultType> h51OctaveType(std::int32_t id) {
    switch (id) {
        case 14:
            return ComplexResultType(6, 4, 0);
        case 38:
            return ComplexResultType(6, 4, 3);
        case 39:
            return ComplexResultType(6, 4, 2);
        case 48:
            return ComplexResultType(6, 4, 1);
        case 16:
            return ComplexResultType(6, 6, 0);
        case 40:
            return ComplexResultType(6, 6, 3);
        case 41:
            return ComplexResultType(6, 6, 2);
        case 50:
            return ComplexResultType(6, 6, 1);
        default:
            return std::nullopt;
    }
}

}  // namespace h51sr

// The H51 layout up to version 106; `scaleFlag` 0: stored levels are tenths of a dB; 1: hundredths.
inline SummaryLayout h51SummaryLayout(int scaleFlag) {
    SummaryLayout l;
    l.scaleFlag = scaleFlag;
    l.values = h51sr::h51Values;
    l.octaveType = h51sr::h51OctaveType;
    return l;
}

namespace h51sr {

// A sequence of the stored reverberation times of kind 63 (record 27) or their averages, kind 64
// (record 28), on the channel, with the band layout the RT60 records of the file gave. The last copy
// is decoded once into the channel's RT60 results.
template <class P>
bool createSrRt60Sequence(P& parser, const StoredKind& kind, std::int32_t channel,
                          const ComplexResultType& type,
                          std::shared_ptr<SeqRawDataConvertFunc<RT60Results, RT60SeqInfo>> conv) {
    SettingsInfo& settings = *parser.settings;
    ChannelInfo* ch = settings.measureInfo.channelsInfo.itemAt(channel);
    ChannelResults* cr = elementAt(parser.results->channelResults, channel);
    if (!ch || !cr || kind.bytes < 1 || kind.axis.getRecsCount() < 1)
        return false;
    auto info = summaryInfo<RT60SeqInfo>(1, type, &settings, ch, nullptr);
    info.spectType = settings.measureInfo.rt60Info.spectrum == 2 ? 1 : 0;
    const auto& band = type.isSimpleType(63)   ? parser.rt60BandLayout
                       : type.isSimpleType(64) ? parser.avgRt60BandLayout
                                               : std::optional<UnitFileParser::Rt60BandLayout>();
    if (band) {
        info.octFreqInfo = band->octFreqInfo;
        info.rt60ResMask = static_cast<std::uint32_t>(band->resultsMask);
    }
    auto& seq = addLoggerSequence(cr->rt60Sequences, kind.access(parser.state.fileName), kind.axis, info,
                                  std::move(conv));
    ResultsMask& results = parser.results->resultsMask;
    cr->resultsMask.set(403);
    results.set(403);
    RT60Results last;
    DateTimeSpan t, step;
    unsigned char status = 0;
    if (!seq.getRecord(kind.axis.getRecsCount() - 1, last, t, status, step))
        return true;
    last.seqInfo.simpleResult = true;
    const bool averaged = !type.isSimpleType(63);
    (averaged ? cr->avgRT60Results : cr->rt60Results).push_back(last);
    for (ResultsMask* mask : {&cr->resultsMask, &results}) {
        mask->set(averaged ? 142 : 141);
        if (last.oct1_3 == 0 || last.oct1_3 == 1)
            mask->set(last.oct1_3 == 0 ? 128 : 129);
    }
    return true;
}

template <class P>
void addSummarySequences(P& parser, const SummaryLayout& layout, const LoggerBodyReader& reader) {
    SettingsInfo& settings = *parser.settings;
    ChannelInfo& ch = settings.measureInfo.channelsInfo.front();
    ChannelResults& cr = parser.results->channelResults.front();
    const std::wstring& path = parser.state.fileName;
    const auto kinds = collectStoredKinds(reader.srCycles, layout.reverberation ? reverberationIds : noIds);
    for (const auto& [id, kind] : kinds) {
        const std::int32_t bytes = kind.bytes;
        if (bytes < 2 || kind.axis.getRecsCount() == 0)
            continue;
        const auto access = [&kind = kind, &path] { return kind.access(path); };
        if (id == 7) {
            addMainResultSequences(parser, layout, kind);
        } else if ((id & 0xFFFF) == histogramId) {
            const std::int32_t index = (id >> 16) - 1;
            if (index < 0 || static_cast<std::size_t>(index) >= cr.profileResults.size())
                continue;
            const ProfileInfo* pi = ch.getProfile(index);
            if (pi == nullptr)
                continue;
            auto info = summaryInfo<HistogramSeqInfo>(0, ComplexResultType(6, 1), &settings, &ch, pi);
            info.resFlags |= srHistogramFlag;
            const auto& table = parser.histogramTable;
            if (pi->parentChannelNo >= 1 && static_cast<std::size_t>(pi->parentChannelNo) <= table.size()) {
                const auto& row = table[static_cast<std::size_t>(pi->parentChannelNo - 1)];
                if (pi->profileNo >= 1 && static_cast<std::size_t>(pi->profileNo) <= row.size())
                    info.histInfo = row[static_cast<std::size_t>(pi->profileNo - 1)];
            }
            auto conv = std::make_shared<UnitFileParser_SRHistogramSeqConvFunc<P>>(0, bytes);
            ProfileResults& pr = *std::next(cr.profileResults.begin(), index);
            addLoggerSequence(pr.histogramSequences, access(), kind.axis, info, conv);
            setSummaryBit(*parser.results, cr, pr, srHistogramBit);
        } else if (id == 23) {
            auto prof = cr.profileResults.begin();
            for (ProfileInfo& pi : ch.profilesInfo) {
                if (prof == cr.profileResults.end())
                    break;
                auto info = summaryInfo<StatSeqInfo>(0, ComplexResultType(6, 2), &settings, &ch, &pi);
                auto conv = std::make_shared<UnitFileParser_SRStatSeqConvFunc<P>>(0, bytes);
                ProfileResults& pr = *prof++;
                addLoggerSequence(pr.statSequences, access(), kind.axis, info, conv);
                setSummaryBit(*parser.results, cr, pr, srStatBit);
            }
        } else if (const auto type = layout.octaveType(id)) {
            auto info = summaryInfo<OctaveSeqInfo>(1, *type, &settings, &ch, nullptr);
            info.spectInfo = ch.spectrumInfo;
            info.octFreqInfo.base = parser.state.octBandBase;
            auto conv = std::make_shared<UnitFileParser_SROctaveSeqConvFunc<P>>(0, bytes);
            addLoggerSequence(type->getComplexType() == 4 ? cr.octave1_1Sequences : cr.octave1_3Sequences,
                              access(), kind.axis, info, conv);
        }
    }
    // The reverberation times come after every other summary sequence; their converters decode with
    // the parser base's RT60 value readers.
    if (!layout.reverberation)
        return;
    if (const auto it = kinds.find(27); it != kinds.end())
        createSrRt60Sequence(
            parser, it->second, 0, ComplexResultType(63, 0),
            std::make_shared<UnitFileParser_SRRT60SeqConvFunc<UnitFileParser>>(0, it->second.bytes));
    if (const auto it = kinds.find(28); it != kinds.end())
        createSrRt60Sequence(
            parser, it->second, 0, ComplexResultType(64, 0),
            std::make_shared<UnitFileParser_SRAvgRT60SeqConvFunc<UnitFileParser>>(0, it->second.bytes, 0));
}

}  // namespace h51sr

namespace h51sr {

constexpr std::int32_t kurtosisKind = 289;
constexpr std::int32_t lex8hKurtosisKind = 288;
constexpr std::int32_t welmecKind = 229;
constexpr std::int32_t summaryCounterId = 89;

// A file sequence of the WELMEC values a stored record holds.
template <class P>
bool createSrLoggerWelmecSequence(P& parser, const StoredKind& kind, const ComplexResultType& type,
                                  std::shared_ptr<SeqRawDataConvertFunc<Db100, SeqInfo>> conv) {
    return createSrLoggerSequence(parser, kind, -1, -1, type, std::move(conv));
}

// The WELMEC value (the 32-bit value at byte 4) of the stored counter copies (record 89) of 8 bytes
// or more, for the unit sub-types whose instruments write it (the caller tests them).
template <class P>
void addWelmecSequences(P& parser) {
    const LoggerBodyReader* reader = parser.summaryReader();
    if (!reader)
        return;
    const auto kinds = collectStoredKinds(reader->srCycles);
    const auto it = kinds.find(summaryCounterId);
    if (it == kinds.end() || it->second.bytes < 8)
        return;
    createSrLoggerWelmecSequence(parser, it->second, ComplexResultType(welmecKind, 0),
                                 std::make_shared<UnitFileParser_SRLoggerSeqConvFuncWelmec_H57_ver125>(4));
}

// Where the kurtosis of a main-results copy lies: profile blocks of n words (the noted block size, or
// `defaultWords`) behind the profile mask, the measurement time at byte 4, the overload time at 2n + 4,
// the idle time at 4n + 4 (when `idle`), the kurtosis word behind the device's profiles.
struct KurtosisLayout {
    std::int32_t defaultWords;
    bool idle;
};

// The kurtosis (kind 289) of the channel from the stored main-results copies, and on every summary
// dose sequence the kurtosis: the bit 0x20000000 in its mask, a converter D that decodes it, and where
// the dose results derive LEX,8h (0x8000000) its kurtosis-corrected value as kind 288. SLM sequences
// take S's converter and the bit 0x400000 when S is given.
template <class P, class D, class S = void>
void addKurtosisSequences(P& parser, const KurtosisLayout& layout) {
    const LoggerBodyReader* reader = parser.summaryReader();
    if (!reader || parser.results->channelResults.empty())
        return;
    const auto kinds = collectStoredKinds(reader->srCycles);
    const auto it = kinds.find(7);
    if (it == kinds.end())
        return;
    const StoredKind& kind = it->second;
    const auto noted = kind.attributes.find(SummaryLayout::profileBlockAttribute);
    const std::int32_t n = noted != kind.attributes.end() ? noted->second : layout.defaultWords;
    const std::int32_t overload = 2 * n + 4;
    const std::int32_t idle = layout.idle ? 4 * n + 4 : -1;
    const std::int32_t kurtosis = 2 + 2 * n * static_cast<std::int32_t>(parser.deviceInfo->numberOfProfiles);
    createSrDoubleDoseSequence(
        parser, kind, 0, -1, ComplexResultType(kurtosisKind, 0),
        std::make_shared<UnitFileParser_SRKurtosisSeqConvFunc_H51K_ver113>(kurtosis, overload, kind.bytes));
    for (ChannelResults& cr : parser.results->channelResults) {
        for (ProfileResults& pr : cr.profileResults) {
            for (auto& seq : pr.extraSequences7) {
                MainResSeqInfo& info = *seq.getInfo();
                if (!info.isSummaryResults())
                    continue;
                const std::int32_t profile = info.profileInfo ? info.profileInfo->profileNo - 1 : 0;
                const std::int32_t block = 4 + 2 * n * profile;
                info.mainResValue1 |= static_cast<std::int32_t>(DoseMeterResults::kurtosisBit);
                if ((info.mainResValue1 & static_cast<std::int32_t>(DoseMeterResults::lex8hBit)) != 0) {
                    info.mainResValue1 |= static_cast<std::int32_t>(DoseMeterResults::lex8hKurtosisBit);
                    const D dose(block, 4, overload, idle, kurtosis, kind.bytes,
                                 DoseMeterResults::lex8hBit | DoseMeterResults::lex8hKurtosisBit);
                    createSrLoggerSequence(parser, kind, cr.channelNo - 1, profile,
                                           ComplexResultType(lex8hKurtosisKind, 0),
                                           std::make_shared<UnitFileParser_SRLoggerDoseSeqConvFuncEx<D>>(
                                               dose, DoseMeterResults::lex8hKurtosisBit),
                                           SummaryExtras{kurtosisKind, std::nullopt, std::nullopt});
                }
                seq.setConvFunc(std::make_shared<D>(block, 4, overload, idle, kurtosis, kind.bytes));
            }
            if constexpr (!std::is_void_v<S>) {
                for (auto& seq : pr.extraSequences5) {
                    MainResSeqInfo& info = *seq.getInfo();
                    if (!info.isSummaryResults())
                        continue;
                    const std::int32_t profile = info.profileInfo ? info.profileInfo->profileNo - 1 : 0;
                    info.mainResValue1 |= static_cast<std::int32_t>(SLMResults::kurtosisBit);
                    seq.setConvFunc(std::make_shared<S>(4 + 2 * n * profile, 4, overload, -1, kurtosis,
                                                        kind.bytes, parser.setupFlags));
                }
            }
        }
    }
}

}  // namespace h51sr

// Builds the summary-result sequences of the file `parser` read, laid out as `layout` says, then runs
// the container's time-history marking over every sequence (also when the file stored no summary):
// what the summary step leaves unmarked is a time history.
template <class P>
void createSummaryResultSequences(P& parser, const SummaryLayout& layout) {
    const LoggerBodyReader* reader = parser.summaryReader();
    const MeasureInfo& m = parser.settings->measureInfo;
    if (reader && !m.channelsInfo.empty() && !parser.results->channelResults.empty())
        h51sr::addSummarySequences(parser, layout, *reader);
    parser.results->markSequences();
}
