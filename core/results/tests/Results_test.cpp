#include "core/results/Results.hpp"
#include "core/results/SeqInfoLookup.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/types/ChannelInfo.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

SeqInfo descriptor(std::int32_t subType, std::int32_t simple = 1, std::int32_t complex = 0,
                   std::uint32_t flags = 0, std::int32_t chan = -1) {
    SeqInfo info;
    info.seqType = 2;
    info.resultType = ComplexResultType(simple, complex, 0);
    info.resSubType = subType;
    info.resFlags = flags;
    info.chan = chan;
    return info;
}

template <class T>
T record(const SeqInfo& info) {
    T r;
    r.seqInfo = info;
    return r;
}

// The descriptor type of a sequence with the fields of `info`.
template <class I>
I asInfo(const SeqInfo& info) {
    I out;
    static_cast<SeqInfo&>(out) = info;
    return out;
}

template <class R, class I>
void addSequence(std::list<Sequence<R, I>>& list, const SeqInfo& info) {
    list.emplace_back(new SequenceDataAccess(0), SeqCommon(), asInfo<I>(info), nullptr);
}

template <class R, class I>
void addCalc(std::list<CalcSequence<R, I>>& list, const SeqInfo& info) {
    list.emplace_back(std::make_shared<SeqCommon>(), asInfo<I>(info), nullptr,
                      std::make_shared<SequenceDataAccess>(0), FuncParams());
}

void addLogger(std::list<Sequence<Db100, SeqInfo>>& list, const SeqInfo& info) {
    addSequence(list, info);
}

// A setup with channels numbered 1 to `count`.
struct TestSetup {
    explicit TestSetup(int count) {
        for (int n = 1; n <= count; ++n)
            settings.measureInfo.channelsInfo.push_back(ChannelInfo(n));
    }
    const ChannelInfo* channel(int index) const { return settings.getChannel(index); }
    SettingsInfo settings;
};

TEST(ResultsLifecycle, DefaultAndSettingsConstruction) {
    const Results empty;
    EXPECT_TRUE(empty.resultsMask.none());
    EXPECT_TRUE(empty.latestCalcSeqInfos.empty() && empty.viewCalcSeqInfos.empty());
    EXPECT_TRUE(empty.loggerSequences.empty() && empty.calcOctaveResultsList.empty());
    EXPECT_EQ(*empty.getInfo(), SeqInfo());

    const TestSetup setup(2);
    const Results bound(&setup.settings);
    const SeqInfo& info = *bound.getInfo();
    EXPECT_EQ(info.seqType, 2);
    EXPECT_EQ(info.resultType, ComplexResultType(49, 0, 0));
    EXPECT_EQ(info.chan, -1);
    EXPECT_EQ(info.prof, -1);
    EXPECT_TRUE(info.simpleResult);
    EXPECT_EQ(info.settingsInfo, &setup.settings);
    EXPECT_EQ(info.channelInfo, nullptr);
}

// A container with an element in lists of several kinds, each with its own sub-type.
Results filled() {
    Results r;
    r.latestCalcSeqInfos.insert(descriptor(1));
    r.resultsMask.set(Results::rpmBit);
    r.rpmResults.seqInfo = descriptor(2);
    r.calcOctaveResultsList.push_back(record<CalcResult<OctaveResults>>(descriptor(3)));
    addLogger(r.loggerSequences, descriptor(4));
    addCalc(r.calcLoggerSequences, descriptor(5));
    r.elcGridOctave1_6ResultsList().push_back(record<ELCOctaveResults>(descriptor(6)));
    return r;
}

TEST(ResultsLifecycle, CopiesShareNoElement) {
    Results source = filled();
    Results copy(source);
    EXPECT_EQ(copy.latestCalcSeqInfos, source.latestCalcSeqInfos);
    EXPECT_EQ(copy.resultsMask, source.resultsMask);
    ASSERT_EQ(copy.loggerSequences.size(), 1u);
    EXPECT_EQ(*copy.loggerSequences.front().getInfo(), descriptor(4));
    EXPECT_NE(&copy.loggerSequences.front(), &source.loggerSequences.front());

    copy.loggerSequences.clear();
    copy.calcOctaveResultsList.front().seqInfo.resSubType = 99;
    copy.elcGridOctave1_6ResultsList().clear();
    EXPECT_EQ(source.loggerSequences.size(), 1u);
    EXPECT_EQ(source.calcOctaveResultsList.front().seqInfo.resSubType, 3);
    EXPECT_EQ(source.elcGridOctave1_6ResultsList().size(), 1u);
}

TEST(ResultsLifecycle, AssignmentReplacesEverything) {
    // The parser's reset: a fresh container assigned over a filled one.
    const TestSetup setup(1);
    Results r = filled();
    const Results fresh(&setup.settings);
    r = fresh;
    EXPECT_EQ(*r.getInfo(), *fresh.getInfo());
    EXPECT_EQ(r.getInfo()->settingsInfo, &setup.settings);
    EXPECT_TRUE(r.resultsMask.none());
    EXPECT_TRUE(r.latestCalcSeqInfos.empty());
    EXPECT_TRUE(r.loggerSequences.empty() && r.calcLoggerSequences.empty());
    EXPECT_TRUE(r.calcOctaveResultsList.empty() && r.elcGridOctave1_6ResultsList().empty());

    // And a filled one assigned over another keeps its own elements apart.
    Results target;
    const Results source = filled();
    target = source;
    ASSERT_EQ(target.calcLoggerSequences.size(), 1u);
    EXPECT_NE(&target.calcLoggerSequences.front(), &source.calcLoggerSequences.front());
    EXPECT_EQ(*target.calcLoggerSequences.front().getInfo(), descriptor(5));
}

TEST(ResultsSettings, BindsOwnDescriptorAndEveryElement) {
    const TestSetup setup(2);
    Results r;
    r.getInfo()->chan = 1;
    r.meteoResults.push_back(record<MeteoResults>(descriptor(1, 1, 0, 0, 0)));
    addLogger(r.loggerSequences, descriptor(2, 1, 0, 0, 1));
    addCalc(r.calcTimeSequences, descriptor(3, 1, 0, 0, 0));
    r.calcRT60Results.push_back(record<CalcResult<RT60Results>>(descriptor(4, 1, 0, 0, 1)));
    r.seatResults.seqInfo = descriptor(5, 1, 0, 0, 0);  // its mask bit is clear

    r.attachSettings(&setup.settings);

    EXPECT_EQ(r.getInfo()->settingsInfo, &setup.settings);
    EXPECT_EQ(r.getInfo()->channelInfo, setup.channel(1));
    EXPECT_EQ(r.meteoResults.front().getInfo()->channelInfo, setup.channel(0));
    EXPECT_EQ(r.loggerSequences.front().getInfo()->channelInfo, setup.channel(1));
    EXPECT_EQ(r.calcTimeSequences.front().getInfo()->channelInfo, setup.channel(0));
    EXPECT_EQ(r.calcRT60Results.front().getInfo()->channelInfo, setup.channel(1));
    EXPECT_EQ(r.seatResults.getInfo()->settingsInfo, &setup.settings);
}

TEST(ResultsSettings, ChannelRecordsAndWhatTheyHoldAreBound) {
    const TestSetup setup(2);
    Results r;
    ChannelResults& channel = r.channelResults.emplace_back(2);
    channel.getInfo()->chan = 1;
    channel.fftResultsList.push_back(record<FFTResults>(descriptor(1, 1, 0, 0, 0)));
    ProfileResults& profile = channel.profileResults.emplace_back(2, 1);
    profile.getInfo()->chan = 1;
    profile.statResults.push_back(record<StatResults>(descriptor(2, 1, 0, 0, 1)));

    r.attachSettings(&setup.settings);

    EXPECT_EQ(channel.getInfo()->channelInfo, setup.channel(1));
    EXPECT_EQ(channel.fftResultsList.front().getInfo()->channelInfo, setup.channel(0));
    EXPECT_EQ(profile.getInfo()->channelInfo, setup.channel(1));
    EXPECT_EQ(profile.statResults.front().getInfo()->channelInfo, setup.channel(1));
}

TEST(ResultsLifecycle, ChannelAndProfileIndexesOutsideTheListsFindNothing) {
    Results r;
    r.channelResults.emplace_back(1).profileResults.emplace_back(1, 1);
    r.channelResults.emplace_back(2);
    EXPECT_EQ(r.findChannel(1), &r.channelResults.back());
    EXPECT_EQ(r.findProfile(0, 0), &r.channelResults.front().profileResults.front());
    for (auto [chan, prof] : {std::pair{2, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 0}, {1000000, 0}}) {
        SCOPED_TRACE(testing::Message() << chan << "/" << prof);
        EXPECT_EQ(r.findProfile(chan, prof), nullptr);
    }
    EXPECT_EQ(r.findChannel(2), nullptr);
    EXPECT_EQ(r.findChannel(-1), nullptr);
}

TEST(ResultsSettings, KeptSourceStaysWhileElementsAreStillBound) {
    const TestSetup first(1);
    const TestSetup second(1);
    Results r(&first.settings);
    r.getInfo()->resFlags |= SeqInfo::keepSourceFlag;
    r.meteoResults.push_back(record<MeteoResults>(descriptor(1, 1, 0, 0, 0)));

    r.attachSettings(&second.settings);

    EXPECT_EQ(r.getInfo()->settingsInfo, &first.settings);
    EXPECT_EQ(r.meteoResults.front().getInfo()->settingsInfo, &second.settings);
    EXPECT_EQ(r.meteoResults.front().getInfo()->channelInfo, second.channel(0));
}

// Records the sub-type of every element it is handed and answers false at `stopAt`.
struct Trace {
    std::vector<std::int32_t> seen;
    std::int32_t stopAt = -100;
    template <class T>
    bool operator()(T& element) {
        const std::int32_t sub = element.getInfo()->resSubType;
        seen.push_back(sub);
        return sub != stopAt;
    }
};

// Every visited member of the container holds one element whose sub-type is its place in the visit
// order; calcRT60Results holds one that no visit may reach.
Results everyMember() {
    Results r;
    std::int32_t n = 0;
    r.avgRT60ChanResults.push_back(record<RT60Results>(descriptor(++n)));
    r.avgRT60AvgChanResults.push_back(record<RT60Results>(descriptor(++n)));
    for (auto bit : {Results::rpmBit, Results::seatBit, Results::force1_3Bit, Results::force4_6Bit})
        r.resultsMask.set(bit);
    r.rpmResults.seqInfo = descriptor(++n);
    r.seatResults.seqInfo = descriptor(++n);
    r.force1_3Results.seqInfo = descriptor(++n);
    r.force4_6Results.seqInfo = descriptor(++n);
    r.meteoResults.push_back(record<MeteoResults>(descriptor(++n)));
    r.measureTrackings.push_back(record<MeasureTracking>(descriptor(++n)));
    r.crossSpectrumResultsList.push_back(record<CrossSpectrumResults>(descriptor(++n)));
    r.calcOctaveResultsList.push_back(record<CalcResult<OctaveResults>>(descriptor(++n)));
    r.calcFFTResultsList.push_back(record<CalcResult<FFTResults>>(descriptor(++n)));
    r.calcOctaveRealResultsList.push_back(record<CalcResult<OctaveRealResults>>(descriptor(++n)));
    r.calcFFTRealResultsList.push_back(record<CalcResult<FFTRealResults>>(descriptor(++n)));
    r.soundIntensityResultsList.push_back(record<FFTResults>(descriptor(++n)));
    using Elc = CalcResult<ELCOctaveResults>;
    r.elcOctave1_1ResultsList.push_back(record<Elc>(descriptor(++n)));
    r.elcGridOctave1_1ResultsList().push_back(record<ELCOctaveResults>(descriptor(++n)));
    r.elcOctave1_3ResultsList.push_back(record<Elc>(descriptor(++n)));
    r.elcGridOctave1_3ResultsList().push_back(record<ELCOctaveResults>(descriptor(++n)));
    r.elcOctave1_6ResultsList.push_back(record<Elc>(descriptor(++n)));
    r.elcOctave1_12ResultsList.push_back(record<Elc>(descriptor(++n)));
    r.elcGridOctave1_6ResultsList().push_back(record<ELCOctaveResults>(descriptor(++n)));
    r.elcGridOctave1_12ResultsList().push_back(record<ELCOctaveResults>(descriptor(++n)));
    // The sequences group.
    addLogger(r.loggerSequences, descriptor(++n));
    addSequence(r.rpmSequences, descriptor(++n));
    addSequence(r.rpmExSequences, descriptor(++n));
    addSequence(r.meteoSequences, descriptor(++n));
    addSequence(r.measureTrackingSequences, descriptor(++n));
    addSequence(r.forceSequences, descriptor(++n));
    addSequence(r.forceExSequences, descriptor(++n));
    addSequence(r.vibDoseSequences, descriptor(++n));
    addSequence(r.systemCheckSequences, descriptor(++n));
    addSequence(r.gpsSequences, descriptor(++n));
    addSequence(r.seatSequences, descriptor(++n));
    addCalc(r.calcLoggerSequences, descriptor(++n));
    addCalc(r.calcTimeSequences, descriptor(++n));
    addCalc(r.calcMeteoSequences, descriptor(++n));
    addCalc(r.calcRT60Sequences, descriptor(++n));
    addCalc(r.calcRPMSequences, descriptor(++n));
    addCalc(r.calcRPMExSequences, descriptor(++n));
    addCalc(r.calcForceSequences, descriptor(++n));
    addCalc(r.calcForceExSequences, descriptor(++n));
    addCalc(r.calcGPSSequences, descriptor(++n));
    addCalc(r.calcSeatSequences, descriptor(++n));
    addSequence(r.rt60Sequences, descriptor(++n));
    addSequence(r.soundIntensitySequences, descriptor(++n));
    addCalc(r.calcSoundClassSequences, descriptor(++n));
    r.calcRT60Results.push_back(record<CalcResult<RT60Results>>(descriptor(1000)));
    return r;
}

constexpr std::int32_t resultsGroupSize = 22;
constexpr std::int32_t memberCount = 46;

std::vector<std::int32_t> range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> v;
    for (std::int32_t i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

TEST(ResultsVisit, EmptyContainerCallsNothing) {
    Results r;
    Trace trace;
    r.forEachOwn(trace);
    r.forEachOwnResult(trace);
    r.forEachOwnSequence(trace);
    EXPECT_TRUE(trace.seen.empty());
}

TEST(ResultsVisit, OwnGroupsInTheirFixedOrder) {
    Results r = everyMember();
    Trace all;
    r.forEachOwn(all);
    EXPECT_EQ(all.seen, range(1, memberCount));

    Trace results;
    r.forEachOwnResult(results);
    EXPECT_EQ(results.seen, range(1, resultsGroupSize));

    Trace sequences;
    r.forEachOwnSequence(sequences);
    EXPECT_EQ(sequences.seen, range(resultsGroupSize + 1, memberCount));
}

TEST(ResultsVisit, MaskBitsGateTheSingleRecords) {
    Results r = everyMember();
    r.resultsMask.reset(Results::rpmBit);
    r.resultsMask.reset(Results::force4_6Bit);
    Trace trace;
    r.forEachOwnResult(trace);
    std::vector<std::int32_t> expected = range(1, resultsGroupSize);
    std::erase(expected, 3);
    std::erase(expected, 6);
    EXPECT_EQ(trace.seen, expected);

    // A set bit hands the record over even when it holds nothing.
    Results bare;
    bare.resultsMask.set(Results::seatBit);
    Trace one;
    bare.forEachOwn(one);
    EXPECT_EQ(one.seen, std::vector<std::int32_t>{-1});
}

TEST(ResultsVisit, FalseEndsOnlyItsGroup) {
    Results r = everyMember();
    r.elcOctave1_1ResultsList.push_back(r.elcOctave1_1ResultsList.front());  // two elements
    r.elcOctave1_1ResultsList.back().seqInfo.resSubType = 500;
    Trace trace;
    trace.stopAt = 5;  // force1_3Results: force4_6Results and the rest of the results group are skipped
    r.forEachOwn(trace);
    std::vector<std::int32_t> expected = range(1, 5);
    for (std::int32_t i = resultsGroupSize + 1; i <= memberCount; ++i)
        expected.push_back(i);
    EXPECT_EQ(trace.seen, expected);

    // Inside a list the rest of that list is skipped too.
    Trace inList;
    inList.stopAt = 15;
    r.forEachOwnResult(inList);
    EXPECT_EQ(inList.seen, range(1, 15));
}

// Marker and merged sequences are walked after the sound-intensity sequences and before the calculated
// sound-class ones, so that every container-wide walk (aggregation reset, time shift, axes) reaches them.
TEST(ResultsVisit, MarkerAndMergedSequencesAreWalked) {
    Results r = everyMember();
    r.markerSequences.emplace_back(std::make_shared<SeqCommon>(), asInfo<MarkerSeqInfo>(descriptor(500)));
    r.mergedSequences.emplace_back(asInfo<MergedSeqInfo>(descriptor(501)));
    Trace trace;
    r.forEachOwnSequence(trace);
    std::vector<std::int32_t> expected = range(resultsGroupSize + 1, memberCount - 1);
    expected.insert(expected.end(), {500, 501, memberCount});
    EXPECT_EQ(trace.seen, expected);
}

// Mask rules: each case fills one container and names the bits of the rule table it must set.
struct MaskCase {
    const char* name;
    std::function<void(Results&)> fill;
    std::vector<std::size_t> bits;
};

const std::vector<std::size_t> tableBits = {128, 129, 136, 256, 257, 261, 264, 270, 273, 389, 390,
                                            391, 402, 403, 407, 409, 410, 411, 418, 512, 513, 514,
                                            515, 516, 640, 641, 648, 657, 660, 661, 662, 675};

std::vector<std::size_t> tableBitsSet(const ResultsMask& m) {
    std::vector<std::size_t> bits;
    for (std::size_t b : tableBits)
        if (m.test(b))
            bits.push_back(b);
    return bits;
}

TEST(ResultsMaskRules, EachRuleSetsItsBits) {
    auto rt60 = [](std::int32_t oct) {
        RT60Results r;
        r.oct1_3 = oct;
        return r;
    };
    auto calcOctave = [](std::int32_t simple, std::int32_t complex) {
        return record<CalcResult<OctaveResults>>(descriptor(1, simple, complex));
    };
    const std::vector<MaskCase> cases = {
        {"empty", [](Results&) {}, {}},
        {"third-octave calculated spectrum",
         [&](Results& r) { r.calcOctaveResultsList.push_back(calcOctave(1, 6)); },
         {513}},
        {"kind 70 announces no spectrum",
         [&](Results& r) { r.calcOctaveResultsList.push_back(calcOctave(70, 6)); },
         {}},
        {"kind 16414 neither",
         [&](Results& r) { r.calcOctaveResultsList.push_back(calcOctave(16414, 4)); },
         {}},
        {"octave groups by complex type",
         [&](Results& r) {
             for (int complex : {11, 31, 33})
                 r.calcOctaveResultsList.push_back(calcOctave(1, complex));
         },
         {512, 514, 515}},
        {"twelfth-octave loudness alone",
         [](Results& r) { r.elcOctave1_12ResultsList.push_back(CalcResult<ELCOctaveResults>()); },
         {515}},
        {"reverberation by octave fraction",
         [&](Results& r) {
             r.avgRT60ChanResults.push_back(rt60(0));
             r.avgRT60AvgChanResults.push_back(rt60(1));
         },
         {128, 129, 256, 257}},
        {"cross spectrum", [](Results& r) { r.crossSpectrumResultsList.emplace_back(); }, {136, 516}},
        {"sound intensity spectrum",
         [](Results& r) { r.soundIntensityResultsList.emplace_back(); },
         {136, 516}},
        {"calculated FFT", [](Results& r) { r.calcFFTRealResultsList.emplace_back(); }, {516}},
        {"meteo and tracking",
         [](Results& r) {
             r.meteoResults.emplace_back();
             r.measureTrackings.emplace_back();
         },
         {261, 264}},
        {"level history", [](Results& r) { addLogger(r.loggerSequences, descriptor(1)); }, {390}},
        {"calculated level history",
         [](Results& r) { addCalc(r.calcLoggerSequences, descriptor(1)); },
         {640}},
        {"calculated totals by extra type",
         [](Results& r) {
             SeqInfo info = descriptor(1);
             info.resultType.extra_type = 1;
             addCalc(r.calcLoggerSequences, info);
         },
         {640, 648}},
        {"calculated totals by the adder flag",
         [](Results& r) { addCalc(r.calcLoggerSequences, descriptor(1, 1, 0, SeqInfo::adderFlag)); },
         {640, 648}},
        {"calculated totals need both view flags",
         [](Results& r) {
             addCalc(r.calcLoggerSequences, descriptor(1, 1, 0, SeqInfo::viewFlag04));
             addCalc(r.calcLoggerSequences, descriptor(2, 1, 0, SeqInfo::summaryResultsFlag));
         },
         {640}},
        {"calculated view and summary",
         [](Results& r) {
             addCalc(r.calcLoggerSequences,
                     descriptor(1, 1, 0, SeqInfo::viewFlag04 | SeqInfo::summaryResultsFlag));
         },
         {640, 648}},
        {"calculated times", [](Results& r) { addCalc(r.calcTimeSequences, descriptor(1)); }, {641}},
        {"either speed list",
         [](Results& r) {
             addSequence(r.rpmExSequences, descriptor(1));
             addCalc(r.calcRPMSequences, descriptor(1));
         },
         {391, 660}},
        {"either force list",
         [](Results& r) {
             addSequence(r.forceSequences, descriptor(1));
             addCalc(r.calcForceExSequences, descriptor(1));
         },
         {407, 661}},
        {"one bit per sequence kind",
         [](Results& r) {
             addCalc(r.calcSoundClassSequences, descriptor(1));
             addSequence(r.soundIntensitySequences, descriptor(1));
             addSequence(r.meteoSequences, descriptor(1));
             addSequence(r.rt60Sequences, descriptor(1));
             addSequence(r.vibDoseSequences, descriptor(1));
             addSequence(r.systemCheckSequences, descriptor(1));
             addSequence(r.gpsSequences, descriptor(1));
             addSequence(r.seatSequences, descriptor(1));
             addCalc(r.calcMeteoSequences, descriptor(1));
             addCalc(r.calcGPSSequences, descriptor(1));
             addCalc(r.calcSeatSequences, descriptor(1));
         },
         {273, 389, 402, 403, 409, 410, 411, 418, 657, 662, 675}},
        {"calculated reverberation, markers and tracking have no rule",
         [](Results& r) {
             addCalc(r.calcRT60Sequences, descriptor(1));
             addSequence(r.measureTrackingSequences, descriptor(1));
             r.calcRT60Results.emplace_back();
         },
         {}},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        Results r;
        c.fill(r);
        EXPECT_EQ(tableBitsSet(r.getResultsMask(ResultsMask(), ResultsMask())), c.bits);
    }
}

TEST(ResultsMaskRules, ChannelMasksAreRecomputedAndMergedIn) {
    Results r;
    ChannelResults& channel = r.channelResults.emplace_back(1);
    channel.octave1_1ResultsList.emplace_back();  // its channel bit 128 is also a rule bit here
    addLogger(channel.profileResults.emplace_back(1, 1).loggerSequences, descriptor(1));
    const ResultsMask& m = r.getResultsMask(ResultsMask(), ResultsMask());
    EXPECT_TRUE(m.test(128));
    EXPECT_TRUE(m.test(384));  // from the profile, through the channel
    EXPECT_TRUE(channel.resultsMask.test(128));

    // Channel bits are only ever added: emptying the channel does not clear them here.
    channel.octave1_1ResultsList.clear();
    EXPECT_TRUE(r.getResultsMask(ResultsMask(), ResultsMask()).test(384));
}

TEST(ResultsMaskRules, BitsWithoutRuleKeepTheirValueAndRemoveAddApply) {
    Results r;
    r.resultsMask.set();  // as if every kind had been added and then removed again
    r.calcOctaveResultsList.push_back(record<CalcResult<OctaveResults>>(descriptor(1, 1, 6)));
    ResultsMask remove;
    remove.set(5);
    ResultsMask add;
    add.set(640);
    const ResultsMask& m = r.getResultsMask(remove, add);
    EXPECT_EQ(&m, &r.resultsMask);
    EXPECT_EQ(tableBitsSet(m), (std::vector<std::size_t>{513, 640}));
    EXPECT_FALSE(m.test(5));
    for (std::size_t kept : {0u, 258u, 259u, 385u, 767u})
        EXPECT_TRUE(m.test(kept)) << kept;
}

}  // namespace

namespace {

// The vector, speech-intelligibility and project records: visited under their bits in the walk's order,
// found by the look-up under the same bits (the project's by its kind alone), copied with the container.
struct SingleRecords : ::testing::Test {
    SingleRecords() {
        r.vectorResults.seqInfo = single(258);
        r.vec1_3Results.seqInfo = single(259);
        r.vec4_6Results.seqInfo = single(2590);
        r.stipaResults.seqInfo = single(267);
        r.stipaExResults.seqInfo = single(270);
        r.stipaExResults.seqInfo.resultType = ComplexResultType(242, 0, 0);
        r.stipaExResults[L"project"].info.standard = 3;
    }
    static SeqInfo single(std::int32_t subType) {
        SeqInfo info = descriptor(subType, 1, 0);
        info.simpleResult = true;
        return info;
    }
    struct Any {
        template <class T>
        void operator()(T& element, const void*& out) {
            out = &element;
        }
    };
    const void* find(const SeqInfo& info) {
        const void* found = nullptr;
        Any functor;
        applyBySeqInfo(r, info, functor, found);
        return found;
    }
    Results r;
};

TEST_F(SingleRecords, WalkedAndFoundUnderTheirBits) {
    Trace none;
    r.forEachOwnResult(none);
    EXPECT_TRUE(none.seen.empty());
    EXPECT_EQ(find(r.vectorResults.seqInfo), nullptr);
    EXPECT_EQ(find(r.stipaResults.seqInfo), nullptr);
    EXPECT_EQ(find(r.stipaExResults.seqInfo), &r.stipaExResults) << "the project's record needs no bit";

    for (std::size_t bit : {Results::vectorBit, Results::vecBit, Results::stipaBit})
        r.resultsMask.set(bit);
    r.getResultsMask(ResultsMask(), ResultsMask());
    EXPECT_TRUE(r.resultsMask.test(Results::stipaExBit)) << "set while the project tree holds a project";
    Trace all;
    r.forEachOwnResult(all);
    EXPECT_EQ(all.seen, (std::vector<std::int32_t>{258, 259, 2590, 267, 270}));
    EXPECT_EQ(find(r.vectorResults.seqInfo), &r.vectorResults);
    EXPECT_EQ(find(r.vec1_3Results.seqInfo), &r.vec1_3Results);
    EXPECT_EQ(find(r.vec4_6Results.seqInfo), &r.vec4_6Results);
    EXPECT_EQ(find(r.stipaResults.seqInfo), &r.stipaResults);

    r.stipaExResults.clear();
    r.getResultsMask(ResultsMask(), ResultsMask());
    EXPECT_FALSE(r.resultsMask.test(Results::stipaExBit));
}

TEST_F(SingleRecords, CopiedAndAssignedWithTheContainer) {
    r.vectorResults.vector = Db100::fromRaw(9000);
    r.stipaResults.measurements.emplace_back().error = 4;
    Results copy(r);
    Results assigned;
    assigned = r;
    for (const Results* c : {&copy, &assigned}) {
        EXPECT_EQ(c->vectorResults.vector, Db100::fromRaw(9000));
        ASSERT_EQ(c->stipaResults.measurements.size(), 1u);
        EXPECT_EQ(c->stipaExResults.at(L"project").info.standard, 3);
        EXPECT_EQ(c->vec4_6Results.seqInfo.resSubType, 2590);
    }
}

}  // namespace
