#include "core/results/ResultsAdderVisitTable.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/results/ResultsAdder.hpp"
#include "core/results/ResultsRemover.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

using Level = ResultsAdder::Level;

// Every probe's object carries this sub-type, so that a fixed member that took it can be told.
constexpr std::int32_t probeSubType = 77;

// The channel and profile records a probe's descriptor is bound to.
const ChannelInfo boundChannel(2);
const ProfileInfo boundProfile;

// Where a probe puts its object: channel 1 (so that channel 0 must be made and stay untouched), profile 0.
SeqInfo placed(Level level, bool calculated, std::int32_t simpleType, std::int32_t complexType = 0) {
    SeqInfo info;
    if (level != Level::container)
        info.channelInfo = &boundChannel;
    if (level == Level::profile)
        info.profileInfo = &boundProfile;
    info.resultType = ComplexResultType(simpleType, complexType, 0);
    info.seqType = level == Level::profile ? 0 : level == Level::channel ? 1 : 2;
    if (calculated)
        info.seqType += 3;
    info.chan = level == Level::container ? -1 : 1;
    info.prof = level == Level::profile ? 0 : -1;
    info.resSubType = probeSubType;
    return info;
}

template <class I>
I derived(const SeqInfo& base) {
    I info;
    static_cast<SeqInfo&>(info) = base;
    return info;
}

// Axes and accesses the stored copies of measured sequences keep pointing at.
SeqCommon probeAxis;
SequenceDataAccess probeAccess(0);

template <class R, class I>
bool visitMeasured(ResultsAdder& adder, const SeqInfo& info) {
    Sequence<R, I> seq(&probeAxis, &probeAccess, derived<I>(info), nullptr);
    return adder.visit(seq);
}

template <class R, class I>
bool visitCalculated(ResultsAdder& adder, const SeqInfo& info) {
    CalcSequence<R, I> seq(std::make_shared<SeqCommon>(), derived<I>(info), nullptr,
                           std::make_shared<SequenceDataAccess>(0), FuncParams());
    return adder.visit(seq);
}

// Single results and records carry the single-result flag.
template <class T>
bool visitRecord(ResultsAdder& adder, const SeqInfo& info) {
    T record;
    *record.getInfo() = info;
    record.getInfo()->simpleResult = true;
    return adder.visit(record);
}

template <class T>
bool visitCalcResult(ResultsAdder& adder, const SeqInfo& info) {
    CalcResult<T> result;
    *result.getInfo() = info;
    result.getInfo()->simpleResult = true;
    return adder.visit(result);
}

template <class S, class... Extra>
bool visitWave(ResultsAdder& adder, const SeqInfo& info, Extra... extra) {
    S seq(std::make_shared<SeqCommon>(), std::make_shared<SequenceDataAccess>(0), derived<WaveSeqInfo>(info),
          nullptr, extra...);
    return adder.visit(seq);
}

using Probe = std::function<bool(ResultsAdder&, Level)>;

template <class R, class I>
Probe measured(std::int32_t simple, std::int32_t complex = 0) {
    return
        [=](ResultsAdder& a, Level l) { return visitMeasured<R, I>(a, placed(l, false, simple, complex)); };
}
template <class R, class I>
Probe calculated(std::int32_t simple, std::int32_t complex = 0) {
    return
        [=](ResultsAdder& a, Level l) { return visitCalculated<R, I>(a, placed(l, true, simple, complex)); };
}
template <class T>
Probe record(std::int32_t simple, std::int32_t complex = 0) {
    return [=](ResultsAdder& a, Level l) { return visitRecord<T>(a, placed(l, false, simple, complex)); };
}
template <class T>
Probe calcResult(std::int32_t simple, std::int32_t complex = 0) {
    return [=](ResultsAdder& a, Level l) { return visitCalcResult<T>(a, placed(l, true, simple, complex)); };
}
template <class S, class... Extra>
Probe wave(Extra... extra) {
    return [=](ResultsAdder& a, Level l) { return visitWave<S>(a, placed(l, false, 68), extra...); };
}

// One visit per operation, with an object of a kind that the operation stores on the level asked: the
// first of alternative lists, the 1/1-octave one of per-band lists.
const std::map<int, Probe> probes = {
    {0, calculated<HistogramResults, HistogramSeqInfo>(61)},
    {1, calculated<StatResults, StatSeqInfo>(60)},
    {2, calculated<double, SeqInfo>(90)},
    {3, calculated<Db100, SeqInfo>(39)},
    {4, measured<DoseMeterResults, MainResSeqInfo>(76)},
    {5, measured<VLMResults, MainResSeqInfo>(75)},
    {6, measured<SLMResults, MainResSeqInfo>(74)},
    {7, measured<HistogramResults, HistogramSeqInfo>(61)},
    {8, measured<StatResults, StatSeqInfo>(60)},
    {9, measured<double, SeqInfo>(90)},
    {10, measured<Db100, SeqInfo>(39)},
    {11, calcResult<HistogramResults>(61)},
    {12, record<HistogramResults>(61)},
    {13, record<StatResults>(6)},
    {14, record<VibDoseResults>(148)},
    {15, record<DoseMeterResults>(76)},
    {16, record<VLMResults>(75)},
    {17, record<SLMResults>(74)},
    {18, calculated<TonalityNordicResults, TonalityNordicSeqInfo>(219)},
    {19, calculated<TonalityResultsEx, TonalitySeqInfo>(16385, 4)},
    {20, calculated<RT60Results, RT60SeqInfo>(63)},
    {21, calculated<OctaveHistogramResults, OctaveStatSeqInfo>(1, 9)},
    {22, calculated<OctaveStatResults, OctaveStatSeqInfo>(1, 11)},
    {23, wave<OscilloscopeWaveSequence>()},
    {24, wave<WavesWaveSequence>(WaveFileParams())},
    {25, wave<EventsWaveSequence>()},
    {26, measured<WaveEnvelopeResult, WaveSeqInfo>(68)},
    {27, measured<RT60Results, RT60SeqInfo>(63)},
    {28, measured<TonalityNordicResults, TonalityNordicSeqInfo>(219)},
    {29,
     [](ResultsAdder& a, Level l) {
         ImpulseSequence seq(std::make_shared<SeqCommon>(), derived<ImpulseSeqInfo>(placed(l, true, 62)),
                             std::make_shared<ImpulseSequence::ImpulseList>(), FuncParams());
         return a.visit(seq);
     }},
    {30, calculated<FFTResults, FFTSeqInfo>(1, 15)},
    {31, calculated<OctaveResults, OctaveSeqInfo>(1, 4)},
    {32, measured<FFTResults, FFTSeqInfo>(1, 15)},
    {33, measured<OctaveHistogramResults, OctaveStatSeqInfo>(1, 9)},
    {34, measured<OctaveStatResults, OctaveStatSeqInfo>(1, 11)},
    {35, measured<OctaveResults, OctaveSeqInfo>(1, 4)},
    {36, calcResult<RT60Results>(63)},
    {37, calcResult<PeaksResults<OctaveResults>>(1, 23)},
    {38, calcResult<PeaksResults<FFTResults>>(1, 18)},
    {39, calcResult<OctaveHistogramResults>(1, 9)},
    {40, calcResult<FFTResults>(1, 15)},
    {41, calcResult<OctaveResults>(1, 4)},
    {42,
     [](ResultsAdder& a, Level l) {
         return visitRecord<FFTResults>(a, placed(l, false, 1, l == Level::container ? 25 : 15));
     }},
    {43, record<OctaveResults>(1, 4)},
    {44, measured<MIREResults, SeqInfo>(83)},
    {45, record<MIREResults>(83)},
    {46,
     [](ResultsAdder& a, Level l) {
         return visitRecord<RT60Results>(a, placed(l, false, l == Level::container ? 66 : 64));
     }},
    {47, record<TonalityResults>(1, 26)},
    {48, record<LoudnessResults>(72)},
    {49, record<OctaveHistogramResults>(1, 9)},
    {50,
     [](ResultsAdder& a, Level) {
         ProfileResults profile(1, 1);
         return a.visit(profile);
     }},
    {51,
     [](ResultsAdder& a, Level l) {
         MergedSequence seq(derived<MergedSeqInfo>(placed(l, false, 98)));
         return a.visit(seq);
     }},
    {52, measured<FFTResults, SoundIntensitySeqInfo>(1, 25)},
    {53,
     [](ResultsAdder& a, Level l) {
         MarkerSequence seq(std::make_shared<SeqCommon>(), derived<MarkerSeqInfo>(placed(l, false, 61)));
         return a.visit(seq);
     }},
    {54, calculated<SeatResults, SeatSeqInfo>(134)},
    {55, calculated<SoundClassResults, SoundClassSeqInfo>(282)},
    {56, calculated<GPSResults, GPSSeqInfo>(215)},
    {57, calculated<ForceResults, ForceExSeqInfo>(182)},
    {58, calculated<Int100, ForceSeqInfo>(157)},
    {59, calculated<RPMResults, SeqInfo>(143)},
    {60, calculated<RPMSingleResult, SeqInfo>(48)},
    {61, calculated<MeteoResults, MeteoSeqInfo>(50)},
    {62,
     [](ResultsAdder& a, Level l) {
         SeqInfo info = placed(l, true, 1);
         info.seqType = 6;  // the calculated time sequences' own level
         return visitCalculated<DateTimeSpan, SeqInfo>(a, info);
     }},
    {63, measured<SeatResults, SeatSeqInfo>(134)},
    {64, measured<GPSResults, GPSSeqInfo>(215)},
    {65, measured<SystemCheckParams, SystemCheckSeqInfo>(194)},
    {66, measured<VibDoseResults, VibDoseSeqInfo>(148)},
    {67, measured<ForceResults, ForceExSeqInfo>(182)},
    {68, measured<Int100, ForceSeqInfo>(157)},
    {69, measured<MeasureTracking, MeasureTrackingSeqInfo>(99)},
    {70, measured<MeteoResults, MeteoSeqInfo>(50)},
    {71, measured<RPMResults, SeqInfo>(143)},
    {72, measured<RPMSingleResult, SeqInfo>(48)},
    {73, calcResult<ELCOctaveResults>(69, 4)},
    {74, record<ELCOctaveResults>(69, 4)},
    {75, calcResult<FFTRealResults>(1, 27)},
    {76, calcResult<OctaveRealResults>(1, 4)},
    {77, record<CrossSpectrumResults>(1, 22)},
    {78, record<MeasureTracking>(99)},
    {79, record<MeteoResults>(50)},
    {80, record<ForceResults>(182)},
    {81, record<stipa_ex::STIPAProjectResults>(242)},
    {82, record<STIPAResults>(241)},
    {83, record<SeatResults>(134)},
    {84, record<RPMResults>(48)},
    {85, record<VectorResults>(39)},
    {86,
     [](ResultsAdder& a, Level) {
         ChannelResults channel(1);
         return a.visit(channel);
     }},
    {87,
     [](ResultsAdder& a, Level) {
         Results container;
         return a.visit(container);
     }},
};

// The rows whose list or bit depends on the object: what the probe's object gives, by level.
struct Expected {
    std::string list;
    int bit;
};
const std::map<std::pair<int, Level>, Expected> variable = {
    {{36, Level::channel}, {"calcRT60ResultsList", 522}},
    {{36, Level::container}, {"calcRT60Results", 522}},
    // Peak kinds are of no band width: stored without a bit.
    {{37, Level::channel}, {"calcOctavePeaksResultsList", VisitTarget::noBit}},
    {{40, Level::channel}, {"calcFFTResultsList", 516}},
    {{40, Level::container}, {"calcFFTResultsList", 516}},
    {{46, Level::channel}, {"avgRT60Results", 142}},
    {{46, Level::container}, {"avgRT60AvgChanResults", 257}},
    {{76, Level::container}, {"calcOctaveRealResultsList", 512}},
    {{80, Level::container}, {"force1_3Results", 268}},
    {{85, Level::container}, {"vectorResults", 258}},
};

// The first of alternatives ("a|b") or of per-band lists ("a..b").
std::string firstList(std::string_view name) {
    const std::size_t cut = std::min(name.find('|'), name.find(".."));
    return std::string(name.substr(0, cut));
}

// How many elements a named list holds; a fixed member counts 1 when it holds the probe's object.
template <class T>
std::size_t countOf(const std::list<T>& list) {
    return list.size();
}
template <class T>
std::size_t countOf(const T& member) {
    return member.getInfo()->resSubType == probeSubType ? 1 : 0;
}

#define VM_TEST_LIST_SIZE(obj)                                 \
    [&](std::string_view want) -> std::optional<std::size_t> { \
        std::optional<std::size_t> n;                          \
        VM_MEMBERS_OF(VM_TEST_LIST_ROW)                        \
        return n;                                              \
    }
#define VM_TEST_LIST_ROW(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_MEMBER_IF_REACHED(shape_, if (want == #name_) n = countOf(VM_MEMBER_ACCESS(object, shape_, name_));)

std::size_t sizeOn(Results& r, Level level, const std::string& name) {
    std::optional<std::size_t> n;
    if (level == Level::container) {
        Results& object = r;
#define VM_MEMBERS_OF VM_RESULTS_MEMBERS
        n = VM_TEST_LIST_SIZE(object)(name);
#undef VM_MEMBERS_OF
    } else if (level == Level::channel) {
        ChannelResults& object = ListAt(r.channelResults, 1);
#define VM_MEMBERS_OF VM_CHANNEL_MEMBERS
        n = VM_TEST_LIST_SIZE(object)(name);
#undef VM_MEMBERS_OF
    } else {
        ProfileResults& object = ListAt(ListAt(r.channelResults, 1).profileResults, 0);
#define VM_MEMBERS_OF VM_PROFILE_MEMBERS
        n = VM_TEST_LIST_SIZE(object)(name);
#undef VM_MEMBERS_OF
    }
    if (!n)
        ADD_FAILURE() << "no list " << name;
    return n.value_or(0);
}

// Every row, on every level it names: the visit stores exactly one element in the named list and sets the
// row's bit on that level and every level above, and nowhere else; the remover then takes it out and the
// masks are as before. Rows that name no level store nothing.
TEST(ResultsAdderVisitTable, EveryRowReachesItsListAndBitsOnEachLevelAndTheRemoverTakesItOut) {
    std::size_t checked = 0;
    for (const VisitTableRow& row : resultsAdderVisitTable()) {
        const auto probe = probes.find(row.op);
        ASSERT_NE(probe, probes.end()) << "no operation for row " << row.op;
        const std::pair<Level, const VisitTarget*> levels[] = {{Level::profile, &row.profile},
                                                               {Level::channel, &row.channel},
                                                               {Level::container, &row.container}};
        bool anyLevel = false;
        for (const auto& [level, target] : levels) {
            if (!target->used())
                continue;
            anyLevel = true;
            SCOPED_TRACE(std::string(row.objectType) + " level " + std::to_string(static_cast<int>(level)));
            SettingsInfo settings;
            Results results;
            ResultsAdder adder(results, nullptr, &settings, L"", ResultsAdder::documentMode);
            ASSERT_TRUE(probe->second(adder, level));

            std::string list = firstList(target->list);
            int bit = target->bit;
            if (const auto v = variable.find({row.op, level}); v != variable.end()) {
                list = v->second.list;
                bit = v->second.bit;
            }
            ASSERT_NE(bit, VisitTarget::variableBit) << "row " << row.op << " needs its expected bit";
            EXPECT_EQ(sizeOn(results, level, list), 1u) << list;
            EXPECT_EQ(adder.addedInfos.size(), 1u);

            if (bit == VisitTarget::noBit) {
                EXPECT_FALSE(results.resultsMask.any());
            } else {
                const auto b = static_cast<std::size_t>(bit);
                EXPECT_TRUE(results.resultsMask.test(b));
                EXPECT_EQ(results.resultsMask.count(), 1u);
            }
            if (level == Level::container) {
                EXPECT_TRUE(results.channelResults.empty());
            } else {
                ASSERT_EQ(results.channelResults.size(), 2u);
                EXPECT_FALSE(results.channelResults.front().resultsMask.any());
                const ChannelResults& channel = results.channelResults.back();
                EXPECT_EQ(channel.resultsMask, results.resultsMask);
                if (level == Level::profile) {
                    ASSERT_EQ(channel.profileResults.size(), 1u);
                    EXPECT_EQ(channel.profileResults.front().resultsMask, results.resultsMask);
                } else {
                    EXPECT_TRUE(channel.profileResults.empty());
                }
            }

            // The remover takes it out again (a fixed member stays, without its bit): every mask is as
            // before the add. A merged sequence goes without recording a kind.
            ResultsRemover remover(results);
            EXPECT_EQ(remover.remove(adder.lastAddedInfo), row.op != 51);
            const bool fixedMember = std::set<int>{15, 16, 17, 45, 80, 81, 82, 83, 84, 85}.count(row.op) != 0;
            EXPECT_EQ(sizeOn(results, level, list), fixedMember ? 1u : 0u) << list;
            EXPECT_FALSE(results.resultsMask.any());
            for (const ChannelResults& channel : results.channelResults) {
                EXPECT_FALSE(channel.resultsMask.any());
                for (const ProfileResults& profile : channel.profileResults)
                    EXPECT_FALSE(profile.resultsMask.any());
            }
            ++checked;
        }
        if (!anyLevel) {
            // The vibration dose is only merged; the containers' visits of an empty container add nothing.
            SettingsInfo settings;
            Results results;
            ResultsAdder adder(results, nullptr, &settings, L"", ResultsAdder::documentMode);
            EXPECT_EQ(probe->second(adder, Level::container), row.op != 14) << row.op;
            EXPECT_TRUE(adder.addedInfos.empty()) << row.op;
        }
    }
    EXPECT_EQ(checked, 97u);
}

// The lists and bits the first probes do not reach: the other members of alternatives, the other band
// widths and the results stored twice. Each is added, then removed (once per store) until every mask is as
// before the add.
TEST(ResultsAdderVisitTable, AlternativeListsAndBandsAreAddedAndRemovedAgain) {
    struct Case {
        int op;
        Level level;
        std::int32_t simple, complex;
        std::vector<std::pair<std::string, int>> stores;  // (list, bit) of every store the visit makes
    };
    const Case cases[] = {
        {85, Level::container, 84, 0, {{"vec1_3Results", 259}}},
        {85, Level::container, 85, 0, {{"vec4_6Results", 259}}},
        {85, Level::container, 243, 0, {{"vectorResults", 258}}},
        {80, Level::container, 183, 0, {{"force4_6Results", 269}}},
        {46, Level::channel, 63, 0, {{"rt60Results", 141}, {"avgRT60Results", 142}}},
        {46, Level::container, 65, 0, {{"avgRT60ChanResults", 256}, {"avgRT60AvgChanResults", 257}}},
        {43, Level::channel, 1, 6, {{"octave1_3ResultsList", 129}}},
        {43, Level::channel, 1, 28, {{"octave1_6ResultsList", 130}}},
        {43, Level::channel, 1, 33, {{"octave1_12ResultsList", 131}}},
        {41, Level::channel, 1, 34, {{"calcOctave1_12ResultsList", 515}}},
        {41, Level::container, 1, 7, {{"calcOctaveResultsList", 513}}},
        {31, Level::channel, 1, 6, {{"calcOctave1_3Sequences", 643}}},
        {35, Level::channel, 1, 29, {{"octave1_6Sequences", 387}}},
        {22, Level::channel, 1, 14, {{"calcOctave1_3LNSequences", 652}}},
        {21, Level::channel, 1, 30, {{"calcOctaveHistogramSequences", 655}}},
        {33, Level::channel, 1, 35, {{"octaveHistogramSequences", 401}}},
        {49, Level::channel, 1, 12, {{"octave1_3Histograms", 133}}},
        {39, Level::channel, 1, 35, {{"calcOctave1_12HistogramResultsList", 521}}},
        {42, Level::channel, 1, 21, {{"fftResultsList", 136}}},
        {73, Level::container, 69, 28, {{"elcOctave1_6ResultsList", 514}}},
        {74, Level::container, 69, 33, {{"elcGridOctave1_12ResultsList", VisitTarget::noBit}}},
        {76, Level::container, 1, 28, {{"calcOctaveRealResultsList", 514}}},
        {10, Level::container, 84, 0, {{"loggerSequences", 390}}},
        {72, Level::container, 257, 0, {{"rpmSequences", 391}}},
    };
    const std::map<int, std::function<bool(ResultsAdder&, const SeqInfo&)>> visits = {
        {85, visitRecord<VectorResults>},
        {80, visitRecord<ForceResults>},
        {46, visitRecord<RT60Results>},
        {43, visitRecord<OctaveResults>},
        {41, visitCalcResult<OctaveResults>},
        {31, visitCalculated<OctaveResults, OctaveSeqInfo>},
        {35, visitMeasured<OctaveResults, OctaveSeqInfo>},
        {22, visitCalculated<OctaveStatResults, OctaveStatSeqInfo>},
        {21, visitCalculated<OctaveHistogramResults, OctaveStatSeqInfo>},
        {33, visitMeasured<OctaveHistogramResults, OctaveStatSeqInfo>},
        {49, visitRecord<OctaveHistogramResults>},
        {39, visitCalcResult<OctaveHistogramResults>},
        {42, visitRecord<FFTResults>},
        {73, visitCalcResult<ELCOctaveResults>},
        {74, visitRecord<ELCOctaveResults>},
        {76, visitCalcResult<OctaveRealResults>},
        {10, visitMeasured<Db100, SeqInfo>},
        {72, visitMeasured<RPMSingleResult, SeqInfo>},
    };
    const std::set<std::string> fixedMembers = {"vec1_3Results", "vec4_6Results", "vectorResults",
                                                "force4_6Results"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stores.front().first);
        const bool calculated = std::set<int>{41, 31, 22, 21, 39, 73, 76}.count(c.op) != 0;
        const SeqInfo info = placed(c.level, calculated, c.simple, c.complex);
        SettingsInfo settings;
        Results results;
        ResultsAdder adder(results, nullptr, &settings, L"", ResultsAdder::documentMode);
        ASSERT_TRUE(visits.at(c.op)(adder, info));
        ResultsMask bits;
        for (const auto& [list, bit] : c.stores) {
            EXPECT_EQ(sizeOn(results, c.level, list), 1u) << list;
            if (bit != VisitTarget::noBit)
                bits.set(static_cast<std::size_t>(bit));
        }
        EXPECT_EQ(results.resultsMask, bits);
        ResultsRemover remover(results);
        for (std::size_t i = 0; i < c.stores.size(); ++i)
            EXPECT_TRUE(remover.remove(adder.lastAddedInfo));
        for (const auto& [list, bit] : c.stores)
            EXPECT_EQ(sizeOn(results, c.level, list), fixedMembers.count(list)) << list;
        EXPECT_FALSE(results.resultsMask.any());
        for (const ChannelResults& channel : results.channelResults)
            EXPECT_FALSE(channel.resultsMask.any());
    }
}

// The rows as data: declaration order, twin sequence operations, forwarding and bit ranges.
TEST(ResultsAdderVisitTable, RowsAreConsistent) {
    const auto& table = resultsAdderVisitTable();
    std::set<std::string_view> types;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const VisitTableRow& row = table[i];
        SCOPED_TRACE(row.objectType);
        EXPECT_EQ(row.op, static_cast<int>(i));
        EXPECT_TRUE(types.insert(row.objectType).second);
        if (row.pairedOp >= 0) {
            const VisitTableRow& twin = table[static_cast<std::size_t>(row.pairedOp)];
            EXPECT_EQ(twin.pairedOp, row.op);
            EXPECT_EQ(row.group, VisitGroup::sequence);
            // One of the two is the calculated operation, and it stores into calculated lists only.
            const bool calculated = row.objectType.starts_with("CalcSequence<");
            EXPECT_NE(calculated, twin.objectType.starts_with("CalcSequence<"));
            EXPECT_EQ(row.objectType.substr(calculated ? 4 : 0), twin.objectType.substr(calculated ? 0 : 4));
            for (const VisitTarget* t : {&row.profile, &row.channel, &row.container}) {
                if (t->used()) {
                    EXPECT_EQ(t->list.starts_with("calc"), calculated) << t->list;
                }
            }
        }
        if (row.forwardsTo >= 0) {
            const VisitTableRow& receiver = table[static_cast<std::size_t>(row.forwardsTo)];
            EXPECT_EQ(receiver.group, VisitGroup::calculatedResult);
            EXPECT_EQ("CalcResult<" + std::string(receiver.objectType) + ">", row.objectType);
        }
        for (const VisitTarget* t : {&row.profile, &row.channel, &row.container}) {
            EXPECT_GE(t->bit, VisitTarget::variableBit);
            EXPECT_LT(t->bit + (t->plusBandIndex ? 3 : 0), noKindBit);
        }
    }
}

}  // namespace
