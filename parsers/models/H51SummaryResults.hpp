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
// and in H51 from 107); the measurement time is profile 1's leading time (byte 4), the overload time
// profile 2's (byte 4 + stride) and the idle time of the M24 profile 3's (byte 4 + 2 stride).
//
// Histogram copies (record 11) hold one profile each, the one their header's length byte selects;
// each profile's copies make a kind of their own (storedKindKey).

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/engine/SequenceDataAccess.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqPeriod.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/LoggerSequences.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser_SRDoubleDoseSeqConvFunc.hpp"
#include "parsers/models/SummaryCopyAccess.hpp"
#include "parsers/models/UnitFileParser_SRHistogramSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_SRLoggerSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_SRMainResultsSeqConvFunc.hpp"

namespace h51sr {

// One stored record kind: its largest copy, the file position of its copy in each cycle that held
// one, and the time axis of those cycles over records stored back to back.
struct StoredKind {
    std::int32_t bytes = 0;
    std::vector<std::int64_t> positions;
    SeqCommon axis;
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
inline std::map<std::int32_t, StoredKind> collectStoredKinds(const std::vector<SRCycle>& cycles) {
    struct Entry {
        std::int64_t start, step;
    };
    std::map<std::int32_t, std::vector<Entry>> entries;
    std::map<std::int32_t, StoredKind> kinds;
    for (const SRCycle& c : cycles) {
        std::vector<std::int32_t> seen;
        for (const SRRecordRef& r : c.records) {
            const std::int32_t key = storedKindKey(r);
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                continue;
            seen.push_back(key);
            entries[key].push_back({c.startTime, std::max<std::int64_t>(c.duration.span, 1)});
            StoredKind& k = kinds[key];
            k.bytes = std::max(k.bytes, r.bytes);
            k.positions.push_back(r.filePos);
        }
    }
    for (auto& [key, list] : entries) {
        StoredKind& k = kinds[key];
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
};

namespace h51sr {

// The derived dose values a cycle's results hold (bits the completion derives from the setup, as
// the last stored copy shows them) each get a value sequence of their own: levels and exposures
// through the dose results, the dose percentages from the tlav word and the cycle's time.
template <class P, class Seq, class Access>
void addDerivedDoseSequences(P& parser, const SummaryLayout& layout, Seq& doseSeq, ProfileResults& pr,
                             const ProfileInfo& pi, std::int32_t p, std::int32_t bytes,
                             const Access& access) {
    const std::int64_t n = doseSeq.getSeqCommon()->getRecsCount();
    DoseMeterResults last;
    DateTimeSpan t, step;
    unsigned char status = 0;
    if (n < 1 || !doseSeq.getRecord(n - 1, last, t, status, step))
        return;
    const std::uint32_t mask = last.doseMeterResultsMask;
    SettingsInfo& settings = *parser.settings;
    ChannelInfo& ch = settings.measureInfo.channelsInfo.front();
    const DoseMeterInfo& d = settings.measureInfo.doseMeterInfo;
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
    };
    static constexpr Derived derived[] = {
        {0x400, 21, false, false},      {0x800, 22, false, false},    {0x1000, 23, false, false},
        {0x8000000, 281, false, false}, {0x2000, 24, true, false},    {0x4000, 25, true, false},
        {0x800000, 175, true, false},   {0x8000, 26, false, false},   {0x10000, 27, false, false},
        {0x80000, 71, false, false},    {0x400000, 174, false, true}, {0x20000, 144, false, true}};
    const std::int32_t overload = layout.overloadOffset + 4 <= bytes ? layout.overloadOffset : -1;
    for (const Derived& v : derived) {
        if ((mask & v.bit) == 0 || (v.extended && !layout.extendedDoseKinds))
            continue;
        const auto info = summaryInfo<SeqInfo>(0, ComplexResultType(v.kind, 0), &settings, &ch, &pi);
        if (v.percentage) {
            auto conv = std::make_shared<UnitFileParser_SRDoubleDoseSeqConvFunc>(p + 24, 4, overload, v.bit,
                                                                                 criterion, rate);
            addLoggerSequence(pr.doubleSequences, access(),
                              doseSeq.getSeqCommon() ? *doseSeq.getSeqCommon() : SeqCommon(), info, conv);
        } else {
            auto conv = std::make_shared<UnitFileParser_SRLoggerDoseSeqConvFunc<P>>(
                v.bit, p, 4, layout.overloadOffset, bytes);
            addLoggerSequence(pr.loggerSequences, access(), *doseSeq.getSeqCommon(), info, conv);
        }
    }
}

// The sequences of the stored main-results records.
template <class P, class Access>
void addMainResultSequences(P& parser, const SummaryLayout& layout, const StoredKind& kind,
                            std::int32_t bytes, const Access& access) {
    SettingsInfo& settings = *parser.settings;
    MeasureInfo& m = settings.measureInfo;
    ChannelInfo& ch = m.channelsInfo.front();
    ChannelResults& cr = parser.results->channelResults.front();
    const bool dose = layout.alwaysDose || parser.isDoseFile();
    std::int32_t i = 0;
    auto prof = cr.profileResults.begin();
    for (ProfileInfo& pi : ch.profilesInfo) {
        if (prof == cr.profileResults.end())
            break;
        ProfileResults& pr = *prof++;
        const std::int32_t p = 4 + layout.stride * i;
        SummaryProfile sp;
        sp.dose = dose;
        sp.first = i == 0;
        sp.rolling = !dose && m.deviceFunction == -5 && sp.first;
        ++i;
        if (p + layout.blockBytes > bytes)
            break;  // the copy holds fewer profiles
        for (const SummaryValue& v : layout.values(sp)) {
            const std::int32_t at = v.inRecord ? v.offset : p + v.offset;
            if (at + (v.wide ? 4 : 2) > bytes)
                continue;  // a copy of fewer profiles does not hold the value
            const auto info = summaryInfo<SeqInfo>(0, ComplexResultType(v.kind, 0), &settings, &ch, &pi);
            if (v.wide)
                addLoggerSequence(
                    pr.loggerSequences, access(), kind.axis, info,
                    std::make_shared<UnitFileParser_SRLoggerSeqConvFuncEx>(at, layout.overloadOffset, bytes));
            else
                addLoggerSequence(pr.loggerSequences, access(), kind.axis, info,
                                  std::make_shared<UnitFileParser_SRLoggerSeqConvFunc>(
                                      at, layout.overloadOffset, layout.scaleFlag, bytes));
        }
        if (dose) {
            std::uint32_t mask = layout.doseMask | (sp.first ? layout.doseFirstMask : 0u);
            if (layout.idleOffset >= 0 && layout.idleOffset + 4 <= bytes)
                mask |= 0x1000000;
            auto info = summaryInfo<MainResSeqInfo>(2, ComplexResultType(76, 0), &settings, &ch, &pi);
            info.mainResValue1 = static_cast<std::int32_t>(mask);
            auto conv = std::make_shared<UnitFileParser_SRDoseSeqConvFunc<P>>(p, 4, layout.overloadOffset,
                                                                              layout.idleOffset, bytes);
            auto& doseSeq = addLoggerSequence(pr.extraSequences7, access(), kind.axis, info, conv);
            addDerivedDoseSequences<P>(parser, layout, doseSeq, pr, pi, p, bytes, access);
        } else {
            const std::uint32_t mask = 0x1FF | (sp.rolling ? 0x600u : 0u);
            auto info = summaryInfo<MainResSeqInfo>(2, ComplexResultType(74, 0), &settings, &ch, &pi);
            info.mainResValue1 = static_cast<std::int32_t>(mask);
            info.mainResValue2 = (parser.setupFlags >> 5) & 0x7;
            auto conv = std::make_shared<UnitFileParser_SRSLMSeqConvFunc<P>>(p, 4, layout.overloadOffset, -1,
                                                                             bytes, parser.setupFlags);
            auto& slmSeq = addLoggerSequence(pr.extraSequences5, access(), kind.axis, info, conv);
            // LEPd, when the completion derives it, gets a value sequence of its own.
            SLMResults last;
            DateTimeSpan t, step;
            unsigned char status = 0;
            const std::int64_t n = kind.axis.getRecsCount();
            if (slmSeq.getRecord(n - 1, last, t, status, step) && (last.slmResultsMask & 0x1000) != 0) {
                auto lepd = std::make_shared<UnitFileParser_SRLoggerSLMSeqConvFunc<P>>(
                    0x1000, p, 4, layout.overloadOffset, bytes);
                addLoggerSequence(pr.loggerSequences, access(), kind.axis,
                                  summaryInfo<SeqInfo>(0, ComplexResultType(23, 0), &settings, &ch, &pi),
                                  lepd);
            }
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

// Builds the summary-result sequences of the file `parser` read, laid out as `layout` says.
template <class P>
void createSummaryResultSequences(P& parser, const SummaryLayout& layout) {
    const LoggerBodyReader* reader = parser.summaryReader();
    if (!reader || reader->srCycles.empty())
        return;
    SettingsInfo& settings = *parser.settings;
    MeasureInfo& m = settings.measureInfo;
    if (m.channelsInfo.empty() || parser.results->channelResults.empty())
        return;
    ChannelInfo& ch = m.channelsInfo.front();
    ChannelResults& cr = parser.results->channelResults.front();
    const std::wstring& path = parser.state.fileName;

    for (auto& [id, kind] : h51sr::collectStoredKinds(reader->srCycles)) {
        const std::int32_t bytes = kind.bytes;
        if (bytes < 2 || kind.axis.getRecsCount() == 0)
            continue;
        const auto positions = std::make_shared<const std::vector<std::int64_t>>(std::move(kind.positions));
        const auto access = [&] {
            return std::unique_ptr<SequenceDataAccess>(
                std::make_unique<SummaryCopyAccess>(path, static_cast<unsigned>(bytes), positions));
        };
        if (id == 7) {
            h51sr::addMainResultSequences(parser, layout, kind, bytes, access);
        } else if ((id & 0xFFFF) == h51sr::histogramId) {
            const std::int32_t index = (id >> 16) - 1;
            if (index < 0 || static_cast<std::size_t>(index) >= cr.profileResults.size())
                continue;
            const ProfileInfo* pi = ch.getProfile(index);
            if (pi == nullptr)
                continue;
            auto info = h51sr::summaryInfo<HistogramSeqInfo>(2, ComplexResultType(6, 1), &settings, &ch, pi);
            const auto& table = parser.histogramTable;
            if (pi->parentChannelNo >= 1 && static_cast<std::size_t>(pi->parentChannelNo) <= table.size()) {
                const auto& row = table[static_cast<std::size_t>(pi->parentChannelNo - 1)];
                if (pi->profileNo >= 1 && static_cast<std::size_t>(pi->profileNo) <= row.size())
                    info.histInfo = row[static_cast<std::size_t>(pi->profileNo - 1)];
            }
            auto conv = std::make_shared<UnitFileParser_SRHistogramSeqConvFunc<P>>(0, bytes);
            addLoggerSequence(std::next(cr.profileResults.begin(), index)->histogramSequences, access(),
                              kind.axis, info, conv);
        } else if (id == 23) {
            auto prof = cr.profileResults.begin();
            for (ProfileInfo& pi : ch.profilesInfo) {
                if (prof == cr.profileResults.end())
                    break;
                auto info = h51sr::summaryInfo<StatSeqInfo>(2, ComplexResultType(6, 2), &settings, &ch, &pi);
                auto conv = std::make_shared<UnitFileParser_SRStatSeqConvFunc<P>>(0, bytes);
                addLoggerSequence((prof++)->statSequences, access(), kind.axis, info, conv);
            }
        } else if (const auto type = layout.octaveType(id)) {
            auto info = h51sr::summaryInfo<OctaveSeqInfo>(1, *type, &settings, &ch, nullptr);
            info.spectInfo = ch.spectrumInfo;
            info.octFreqInfo.base = parser.state.octBandBase;
            auto conv = std::make_shared<UnitFileParser_SROctaveSeqConvFunc<P>>(0, bytes);
            addLoggerSequence(type->getComplexType() == 4 ? cr.octave1_1Sequences : cr.octave1_3Sequences,
                              access(), kind.axis, info, conv);
        }
    }
}
