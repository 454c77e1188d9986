#pragma once
// The summary-result sequences of a logger file of the H51 lineage: at each summary cycle the
// instrument stores raw copies of result records (7 main results, 23 statistics, octave spectra 14,
// 16, 38-41, 48, 50) in its logger data. createSummaryResultSequences<P> turns each stored kind into
// sequences with one record per cycle that held it, read from the instrument file at the copy's
// position (SummaryCopyAccess) and decoded on demand by converters over P's value readers.
//
// Main-results copy (record 7): word 0 profile mask, then per profile i a nested header at 2 + 36 i
// and its 34-byte payload P(i) = 4 + 36 i; the measurement time is at byte 4 and the overload time
// (profile 2's time) at byte 40.
//
// Histogram copies (record 11) hold one profile each, the one their header's length byte selects;
// each profile's copies make a kind of their own (storedKindKey).

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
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

// The derived dose values a cycle's results hold (bits the completion derives from the setup, as
// the last stored copy shows them) each get a value sequence of their own: levels and exposures
// through the dose results, the dose percentages from the tlav word and the cycle's time.
template <class P, class Seq, class Access>
void addDerivedDoseSequences(P& parser, Seq& doseSeq, ProfileResults& pr, const ProfileInfo& pi,
                             std::int32_t p, std::int32_t bytes, const Access& access) {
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
    };
    static constexpr Derived derived[] = {{0x400, 21, false},      {0x800, 22, false},  {0x1000, 23, false},
                                          {0x8000000, 281, false}, {0x2000, 24, true},  {0x4000, 25, true},
                                          {0x800000, 175, true},   {0x8000, 26, false}, {0x10000, 27, false},
                                          {0x80000, 71, false}};
    for (const Derived& v : derived) {
        if ((mask & v.bit) == 0)
            continue;
        const auto info = summaryInfo<SeqInfo>(0, ComplexResultType(v.kind, 0), &settings, &ch, &pi);
        if (v.percentage) {
            auto conv = std::make_shared<UnitFileParser_SRDoubleDoseSeqConvFunc>(
                p + 24, 4, bytes >= 44 ? 40 : -1, v.bit, criterion, rate);
            addLoggerSequence(pr.doubleSequences, access(),
                              doseSeq.getSeqCommon() ? *doseSeq.getSeqCommon() : SeqCommon(), info, conv);
        } else {
            auto conv = std::make_shared<UnitFileParser_SRLoggerDoseSeqConvFunc<P>>(v.bit, p, 4, 40, bytes);
            addLoggerSequence(pr.loggerSequences, access(), *doseSeq.getSeqCommon(), info, conv);
        }
    }
}

}  // namespace h51sr

// Builds the summary-result sequences of the file `parser` read. `scaleFlag` 0: stored levels are
// tenths of a dB; 1: hundredths.
template <class P>
void createSummaryResultSequences(P& parser, int scaleFlag) {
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
    const bool dose = parser.isDoseFile();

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
            std::int32_t i = 0;
            auto prof = cr.profileResults.begin();
            for (ProfileInfo& pi : ch.profilesInfo) {
                if (prof == cr.profileResults.end())
                    break;
                ProfileResults& pr = *prof++;
                const std::int32_t p = 4 + 36 * i;
                const bool first = i == 0;
                ++i;
                if (p + 34 > bytes)
                    break;  // the copy holds fewer profiles
                struct Value {
                    std::int32_t offset, kind;
                    bool when;
                };
                const bool lr = !dose && m.deviceFunction == -5 && first;
                const Value values[] = {{4, 1, true},  {6, 7, true},   {8, 2, true},    {10, 3, true},
                                        {12, 5, true}, {14, 6, true},  {16, 11, !dose}, {18, 8, true},
                                        {20, 9, true}, {22, 19, dose}, {24, 20, dose},  {22, 130, lr},
                                        {24, 131, lr}};
                for (const Value& v : values) {
                    if (!v.when)
                        continue;
                    auto conv = std::make_shared<UnitFileParser_SRLoggerSeqConvFunc>(p + v.offset, 40,
                                                                                     scaleFlag, bytes);
                    addLoggerSequence(
                        pr.loggerSequences, access(), kind.axis,
                        h51sr::summaryInfo<SeqInfo>(0, ComplexResultType(v.kind, 0), &settings, &ch, &pi),
                        conv);
                }
                if (dose && first) {
                    auto conv = std::make_shared<UnitFileParser_SRLoggerSeqConvFuncEx>(p + 28, 40, bytes);
                    addLoggerSequence(
                        pr.loggerSequences, access(), kind.axis,
                        h51sr::summaryInfo<SeqInfo>(0, ComplexResultType(91, 0), &settings, &ch, &pi), conv);
                }
                if (dose) {
                    const std::uint32_t mask = 0x3FF | (first ? 0x100000u : 0u);
                    auto info =
                        h51sr::summaryInfo<MainResSeqInfo>(2, ComplexResultType(76, 0), &settings, &ch, &pi);
                    info.mainResValue1 = static_cast<std::int32_t>(mask);
                    auto conv = std::make_shared<UnitFileParser_SRDoseSeqConvFunc<P>>(p, 4, 40, -1, bytes);
                    auto& doseSeq = addLoggerSequence(pr.extraSequences7, access(), kind.axis, info, conv);
                    h51sr::addDerivedDoseSequences<P>(parser, doseSeq, pr, pi, p, bytes, access);
                } else {
                    const std::uint32_t mask = 0x1FF | (lr ? 0x600u : 0u);
                    auto info =
                        h51sr::summaryInfo<MainResSeqInfo>(2, ComplexResultType(74, 0), &settings, &ch, &pi);
                    info.mainResValue1 = static_cast<std::int32_t>(mask);
                    info.mainResValue2 = (parser.setupFlags >> 5) & 0x7;
                    auto conv = std::make_shared<UnitFileParser_SRSLMSeqConvFunc<P>>(p, 4, 40, -1, bytes,
                                                                                     parser.setupFlags);
                    auto& slmSeq = addLoggerSequence(pr.extraSequences5, access(), kind.axis, info, conv);
                    // LEPd, when the completion derives it, gets a value sequence of its own.
                    SLMResults last;
                    DateTimeSpan t, step;
                    unsigned char status = 0;
                    const std::int64_t n = kind.axis.getRecsCount();
                    if (slmSeq.getRecord(n - 1, last, t, status, step) &&
                        (last.slmResultsMask & 0x1000) != 0) {
                        auto lepd = std::make_shared<UnitFileParser_SRLoggerSLMSeqConvFunc<P>>(0x1000, p, 4,
                                                                                               40, bytes);
                        addLoggerSequence(
                            pr.loggerSequences, access(), kind.axis,
                            h51sr::summaryInfo<SeqInfo>(0, ComplexResultType(23, 0), &settings, &ch, &pi),
                            lepd);
                    }
                }
            }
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
        } else {
            std::int32_t octave = 0, third = 0;
            switch (id) {
                case 14:
                    octave = 4;
                    third = 0;
                    break;
                case 38:
                    octave = 4;
                    third = 3;
                    break;
                case 39:
                    octave = 4;
                    third = 2;
                    break;
                case 48:
                    octave = 4;
                    third = 1;
                    break;
                case 16:
                    octave = 6;
                    third = 0;
                    break;
                case 40:
                    octave = 6;
                    third = 3;
                    break;
                case 41:
                    octave = 6;
                    third = 2;
                    break;
                case 50:
                    octave = 6;
                    third = 1;
                    break;
                default:
                    continue;
            }
            auto info = h51sr::summaryInfo<OctaveSeqInfo>(1, ComplexResultType(6, octave, third), &settings,
                                                          &ch, nullptr);
            info.spectInfo = ch.spectrumInfo;
            info.octFreqInfo.base = parser.state.octBandBase;
            auto conv = std::make_shared<UnitFileParser_SROctaveSeqConvFunc<P>>(0, bytes);
            addLoggerSequence(octave == 4 ? cr.octave1_1Sequences : cr.octave1_3Sequences, access(),
                              kind.axis, info, conv);
        }
    }
}
