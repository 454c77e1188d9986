#include "core/results/SeqInfoLookup.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>

#include "core/results/SeqInfoVibDose.hpp"
#include "core/types/SettingsInfo.hpp"

// Counts every allocation of the test program, so a look-up can be shown to allocate nothing.
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// Out of line: once inlined into a caller, free() on what operator new returned reads as a mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

SeqInfo descriptor(std::int32_t seqType, std::int32_t simple, std::int32_t complex = 0,
                   std::int32_t subType = 0, bool simpleResult = false, std::int32_t chan = -1,
                   std::int32_t prof = -1) {
    SeqInfo info;
    info.seqType = seqType;
    info.resultType = ComplexResultType(simple, complex, ComplexResultType::extraOrdinary);
    info.resSubType = subType;
    info.simpleResult = simpleResult;
    info.chan = chan;
    info.prof = prof;
    return info;
}
SeqInfo single(std::int32_t seqType, std::int32_t simple, std::int32_t complex = 0,
               std::int32_t subType = 0) {
    return descriptor(seqType, simple, complex, subType, true);
}

template <class T>
T& addRecord(std::list<T>& list, const SeqInfo& info) {
    list.emplace_back();
    list.back().seqInfo = info;
    return list.back();
}
Sequence<Db100, SeqInfo>& addLogger(std::list<Sequence<Db100, SeqInfo>>& list, const SeqInfo& info) {
    return list.emplace_back(new SequenceDataAccess(0), SeqCommon(), info, nullptr);
}
template <class R>
CalcSequence<R, SeqInfo>& addCalc(std::list<CalcSequence<R, SeqInfo>>& list, const SeqInfo& info) {
    return list.emplace_back(std::make_shared<SeqCommon>(), info, nullptr,
                             std::make_shared<SequenceDataAccess>(0), FuncParams());
}

// What a visit found: the element's address and how often the functor ran.
struct Found {
    const void* element = nullptr;
    int calls = 0;
};
struct AnyElement {
    template <class T>
    void operator()(T& element, Found& out) {
        out.element = &element;
        ++out.calls;
    }
};

struct LookupFixture : ::testing::Test {
    LookupFixture() : results(&settings) {
        // Equal descriptors in one list, and in two lists searched one after the other.
        firstLogger = &addLogger(results.loggerSequences, descriptor(2, 39, 0, 1));
        addLogger(results.loggerSequences, descriptor(2, 39, 0, 1));
        addCalc(results.calcLoggerSequences, descriptor(2, 39, 0, 1));
        calcLogger = &addCalc(results.calcLoggerSequences, descriptor(5, 50, 0, 2));
        calcTime = &addCalc(results.calcTimeSequences, descriptor(6, 50, 0, 3));
        // A file-level list holding a channel descriptor: never reached without that channel.
        addLogger(results.loggerSequences, descriptor(1, 39, 0, 4, false, 0));

        results.resultsMask.set(Results::rpmBit);
        results.rpmResults.seqInfo = single(2, 48);
        results.seatResults.seqInfo = single(2, 134);  // its mask bit stays clear
        avgRT60 = &addRecord(results.avgRT60ChanResults, single(2, 65));
        calcOctave = &addRecord(results.calcOctaveResultsList, single(5, 1, 6));
        calcOctaveReal = &addRecord(results.calcOctaveRealResultsList, single(5, 1, 6, 1));
        elcOctave = &addRecord(results.elcOctave1_1ResultsList, single(2, 69, 4));
        elcGrid = &addRecord(results.elcGridOctave1_1ResultsList(), single(2, 69, 4));
        meteo = &addRecord(results.meteoResults, single(2, 50));
    }

    const void* find(const SeqInfo& info) {
        AnyElement functor;
        Found found;
        applyBySeqInfo(results, info, functor, found);
        EXPECT_LE(found.calls, 1);
        return found.element;
    }

    SettingsInfo settings;
    Results results;
    const void* firstLogger = nullptr;
    const void* calcLogger = nullptr;
    const void* calcTime = nullptr;
    const void* avgRT60 = nullptr;
    const void* calcOctave = nullptr;
    const void* calcOctaveReal = nullptr;
    const void* elcOctave = nullptr;
    const void* elcGrid = nullptr;
    const void* meteo = nullptr;
};

TEST_F(LookupFixture, FindsTheFirstEqualElementOfTheLevelAndFamily) {
    const struct {
        const char* what;
        SeqInfo info;
        const void* expected;
    } cases[] = {
        {"first of two equal, before the calculated list", descriptor(2, 39, 0, 1), firstLogger},
        {"calculated logger list tried for any kind", descriptor(5, 50, 0, 2), calcLogger},
        {"calculated time sequence", descriptor(6, 50, 0, 3), calcTime},
        {"sub-type decides equality", descriptor(2, 39, 0, 9), nullptr},
        {"single-result flag is part of equality", descriptor(2, 48, 0, 0, false), nullptr},
        {"the container itself", *results.getInfo(), &results},
        {"a single member under its mask bit", single(2, 48), &results.rpmResults},
        {"a single member whose mask bit is clear", single(2, 134), nullptr},
        {"averaged reverberation list", single(2, 65), avgRT60},
        {"calculated octave, then real octave list", single(5, 1, 6), calcOctave},
        {"real octave list", single(5, 1, 6, 1), calcOctaveReal},
        {"ELC octave list before its grid", single(2, 69, 4), elcOctave},
        {"meteo results", single(2, 50), meteo},
        {"a channel descriptor without that channel", descriptor(1, 39, 0, 4, false, 0), nullptr},
        {"a level no list serves", descriptor(7, 39, 0, 1), nullptr},
        {"a negative level", descriptor(-1, 39, 0, 1), nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find(c.info), c.expected) << c.what;

    // The grid element is reached once the ELC octave list no longer holds the descriptor.
    results.elcOctave1_1ResultsList.clear();
    EXPECT_EQ(find(single(2, 69, 4)), elcGrid);
}

TEST_F(LookupFixture, OutOfRangeChannelsAndProfilesAreMisses) {
    for (std::int32_t seqType : {0, 1, 3, 4}) {
        for (std::int32_t chan : {-1, 0, 1, 1000, -1000}) {
            for (std::int32_t prof : {-1, 0, 5}) {
                for (bool simpleResult : {false, true}) {
                    const SeqInfo info = descriptor(seqType, 39, 0, 4, simpleResult, chan, prof);
                    EXPECT_NO_THROW(EXPECT_EQ(find(info), nullptr)) << seqType << "/" << chan << "/" << prof;
                }
            }
        }
    }
}

TEST_F(LookupFixture, FamilyEntriesSearchOnlyTheirOwnLists) {
    AnyElement functor;
    Found found;
    EXPECT_FALSE(applyToSequence(results, single(2, 48), functor, found));
    EXPECT_TRUE(applyToResult(results, single(2, 48), functor, found));
    EXPECT_EQ(found.element, &results.rpmResults);

    found = {};
    EXPECT_FALSE(applyToResult(results, descriptor(2, 39, 0, 1), functor, found));
    EXPECT_TRUE(applyToSequence(results, descriptor(2, 39, 0, 1), functor, found));
    EXPECT_EQ(found.element, firstLogger);
    EXPECT_EQ(found.calls, 1);
}

// A functor that serves the plain octave class only, as a view's would.
struct OctaveOnly {
    void operator()(OctaveResults& octave, Found& out) {
        out.element = &octave;
        ++out.calls;
    }
};

TEST_F(LookupFixture, CalculatedElementsReachThePlainOperationAndOthersTheNoOp) {
    OctaveOnly functor;
    Found found;
    EXPECT_TRUE(applyBySeqInfo(results, single(5, 1, 6), functor, found));
    EXPECT_EQ(found.element, calcOctave);

    // A hit the functor has no operation for leaves its output alone.
    found = {};
    EXPECT_TRUE(applyBySeqInfo(results, single(2, 50), functor, found));
    EXPECT_EQ(found.calls, 0);
}

TEST_F(LookupFixture, WhatTheVisitorThrowsPassesThrough) {
    struct Throwing : SeqInfoVisitor {
        using SeqInfoVisitor::visit;
        void visit(MeteoResults&) override { throw std::runtime_error("visitor"); }
    } visitor;
    EXPECT_THROW(applyToResult(results, single(2, 50), visitor), std::runtime_error);
    EXPECT_NO_THROW(applyToResult(results, single(2, 65), visitor));
}

TEST_F(LookupFixture, LookUpsAllocateNothing) {
    AnyElement functor;
    Found found;
    const SeqInfo infos[] = {
        descriptor(2, 39, 0, 1), descriptor(6, 50, 0, 3),
        descriptor(2, 64, 0, 7), single(2, 69, 4),
        single(5, 1, 6, 1),      single(2, 50),
        descriptor(1, 39),       descriptor(0, 74, 0, 0, false, 0, 0),
        descriptor(7, 1),        *results.getInfo(),
    };
    const long before = allocations.load();
    for (const SeqInfo& info : infos) {
        applyBySeqInfo(results, info, functor, found);
        applyToSequence(results, info, functor, found);
        applyToResult(results, info, functor, found);
    }
    EXPECT_EQ(allocations.load() - before, 0);

    // The counter does see allocations.
    const auto control = std::make_unique<int>(1);
    EXPECT_GT(allocations.load() - before, 0);
}

TEST(SeqInfoLookupProfile, MetersAreComparedUnderTheirMaskBits) {
    ProfileResults profile(1, 1);
    profile.slmResults.seqInfo = single(0, 74, 0, 0);
    const void* stat = &addRecord(profile.statResults, single(0, 74, 0, 0));
    const void* logger = &addLogger(profile.loggerSequences, descriptor(0, 74, 0, 0));

    struct Recorder : SeqInfoVisitor {
        using SeqInfoVisitor::visit;
        void visit(SLMResults& r) override { element = &r; }
        void visit(StatResults& r) override { element = &r; }
        void visit(Sequence<Db100, SeqInfo>& s) override { element = &s; }
        const void* element = nullptr;
    } recorder;

    // With bit 0 clear the statistics list holds the first equal element.
    EXPECT_TRUE(applyToResult(profile, single(0, 74), recorder));
    EXPECT_EQ(recorder.element, stat);
    profile.resultsMask.set(ProfileResults::slmBit);
    EXPECT_TRUE(applyToResult(profile, single(0, 74), recorder));
    EXPECT_EQ(recorder.element, &profile.slmResults);

    EXPECT_TRUE(applyToSequence(profile, descriptor(0, 74), recorder));
    EXPECT_EQ(recorder.element, logger);
    // A profile entry takes only profile levels.
    EXPECT_FALSE(applyToSequence(profile, descriptor(1, 74), recorder));
}

// Vibration-dose results are computed for the file level on demand.
struct VibDoseFixture : ::testing::Test {
    struct DoseRecorder {
        void operator()(VibDoseResults& dose, Found& out) {
            out.element = &dose;
            ++out.calls;
            flags = dose.getInfo()->resFlags;
            kind = dose.getInfo()->resultType.simple_type;
        }
        std::uint32_t flags = 0;
        std::int32_t kind = 0;
    };

    bool visit(Results& r, std::int32_t kind) {
        Found found;
        recorder = {};
        applyToResult(r, single(2, kind), recorder, found);
        return found.calls == 1;
    }

    SettingsInfo settings;
    DoseRecorder recorder;
};

TEST_F(VibDoseFixture, KindMustMatchTheExposureTypeOfItsTriple) {
    settings.measureInfo.vibDoseInfo.vibDoseType = VibDoseInfo::handArm;
    settings.measureInfo.vibDoseInfo4_6.vibDoseType = VibDoseInfo::handArm;
    Results results(&settings);

    // The first triple is shown even though nothing could be calculated.
    EXPECT_TRUE(visit(results, 148));
    EXPECT_EQ(recorder.flags & 0x30u, 0x10u);
    EXPECT_EQ(recorder.kind, 148);
    EXPECT_FALSE(visit(results, 150));

    settings.measureInfo.vibDoseInfo.vibDoseType = VibDoseInfo::wholeBody;
    EXPECT_FALSE(visit(results, 148));
    EXPECT_TRUE(visit(results, 150));

    // The second triple needs its feature bit, and a calculation that succeeds.
    EXPECT_FALSE(visit(results, 149));
    settings.measureInfo.featuresMask |= 0x20;
    EXPECT_FALSE(visit(results, 149));

    // No settings: nothing to compute from.
    Results unbound;
    EXPECT_FALSE(visit(unbound, 148));
}

}  // namespace

// A measurement of two channels with one and two profiles, each holding one logger sequence that
// names its own level.
struct ChannelsFixture : ::testing::Test {
    ChannelsFixture() {
        ChannelResults& first = results.channelResults.emplace_back(1);
        ChannelResults& second = results.channelResults.emplace_back(2);
        first.profileResults.emplace_back(1, 1);
        second.profileResults.emplace_back(2, 1);
        second.profileResults.emplace_back(2, 2);
        channel0 = &addLogger(first.loggerSequences, descriptor(1, 39, 0, 0, false, 0));
        channel1 = &addLogger(second.loggerSequences, descriptor(1, 39, 0, 0, false, 1));
        profile00 =
            &addLogger(first.profileResults.front().loggerSequences, descriptor(0, 39, 0, 0, false, 0, 0));
        profile11 =
            &addLogger(second.profileResults.back().loggerSequences, descriptor(0, 39, 0, 0, false, 1, 1));
        calcProfile11 =
            &addCalc(second.profileResults.back().calcLoggerSequences, descriptor(3, 39, 0, 0, false, 1, 1));
        file = &addLogger(results.loggerSequences, descriptor(2, 39, 0, 0, false, 1, 1));
    }
    const void* find(const SeqInfo& info) {
        AnyElement functor;
        Found found;
        applyBySeqInfo(results, info, functor, found);
        EXPECT_LE(found.calls, 1);
        return found.element;
    }
    ChannelResults& channel(std::size_t n) { return *std::next(results.channelResults.begin(), n); }

    Results results;
    const void* channel0 = nullptr;
    const void* channel1 = nullptr;
    const void* profile00 = nullptr;
    const void* profile11 = nullptr;
    const void* calcProfile11 = nullptr;
    const void* file = nullptr;
};

TEST_F(ChannelsFixture, RoutesBySeqTypeWithinChannelAndProfileBounds) {
    const struct {
        std::int32_t seqType, chan, prof;
        const void* ChannelsFixture::*expected;
    } cases[] = {
        {1, 0, -1, &ChannelsFixture::channel0},
        {1, 1, -1, &ChannelsFixture::channel1},
        {4, 1, -1, nullptr},  // a calculated descriptor: other lists
        {1, 2, -1, nullptr},
        {1, -1, -1, nullptr},
        {0, 0, 0, &ChannelsFixture::profile00},
        {0, 1, 1, &ChannelsFixture::profile11},
        {3, 1, 1, &ChannelsFixture::calcProfile11},
        {0, 0, 1, nullptr},  // channel 0 has a single profile
        {0, 1, 2, nullptr},
        {0, 1, -1, nullptr},
        {3, 2, 0, nullptr},
        {2, 1, 1, &ChannelsFixture::file},  // chan and prof are not read for the file
        {5, 1, 1, nullptr},
        {7, 1, 1, nullptr},
    };
    for (const auto& c : cases) {
        const void* expected = c.expected ? this->*c.expected : nullptr;
        EXPECT_EQ(find(descriptor(c.seqType, 39, 0, 0, false, c.chan, c.prof)), expected)
            << c.seqType << "/" << c.chan << "/" << c.prof;
    }
}

TEST_F(ChannelsFixture, WholeChannelsAndProfilesAreFoundByTheirOwnDescriptors) {
    ChannelResults& second = channel(1);
    second.seqInfo = single(2, 78, 0, 1);
    second.profileResults.back().seqInfo = single(1, 79, 0, 2);
    EXPECT_EQ(find(single(2, 78, 0, 1)), &second);
    // A profile is looked for in the channel the descriptor's chan names, by descriptor not by prof.
    SeqInfo profile = single(1, 79, 0, 2);
    profile.chan = 1;
    EXPECT_EQ(find(profile), nullptr);
    second.profileResults.back().seqInfo.chan = 1;
    EXPECT_EQ(find(profile), &second.profileResults.back());
}

TEST_F(ChannelsFixture, SpectraAreSearchedInResolutionOrderAndLevelsKeepTheirOwnLists) {
    ChannelResults& first = channel(0);
    SeqInfo octave = single(4, 1, 4);  // a 1/1 kind
    octave.chan = 0;
    const void* in1_12 = &addRecord(first.calcOctave1_12ResultsList, octave);
    EXPECT_EQ(find(octave), in1_12);
    const void* in1_3 = &addRecord(first.calcOctave1_3ResultsList, octave);
    EXPECT_EQ(find(octave), in1_3);

    // A measured octave descriptor is not found among the calculated lists, nor the reverse.
    SeqInfo measured = octave;
    measured.seqType = 1;
    EXPECT_EQ(find(measured), nullptr);
    addRecord(first.octave1_1ResultsList, measured);
    first.calcOctave1_3ResultsList.clear();
    first.calcOctave1_12ResultsList.clear();
    EXPECT_EQ(find(octave), nullptr);
}

TEST_F(ChannelsFixture, TonalityFFTsReachTheVisitorAsTheirOwnRecords) {
    ChannelResults& first = channel(0);
    TonalityResults& tonality = addRecord(first.tonalityResults, single(1, 1, 26));
    tonality.shortBandFFT.seqInfo = single(1, 1, 16);
    tonality.fullBandFFT.seqInfo = single(1, 1, 17);
    tonality.seqInfo.chan = tonality.shortBandFFT.seqInfo.chan = tonality.fullBandFFT.seqInfo.chan = 0;

    struct FFTOnly {
        void operator()(FFTResults& fft, Found& out) {
            out.element = &fft;
            ++out.calls;
        }
    } functor;
    const struct {
        SeqInfo info;
        const void* expected;
    } cases[] = {
        {tonality.shortBandFFT.seqInfo, &tonality.shortBandFFT},
        {tonality.fullBandFFT.seqInfo, &tonality.fullBandFFT},
        {tonality.seqInfo, nullptr},  // the tonality record itself is no FFT
    };
    for (const auto& c : cases) {
        Found found;
        applyBySeqInfo(results, c.info, functor, found);
        EXPECT_EQ(found.element, c.expected);
    }
    EXPECT_EQ(find(tonality.seqInfo), &tonality);
}

TEST_F(ChannelsFixture, AChosenChannelIsSearchedWithoutReadingChan) {
    struct Recorder : SeqInfoVisitor {
        using SeqInfoVisitor::visit;
        void visit(Sequence<Db100, SeqInfo>& s) override { element = &s; }
        const void* element = nullptr;
    } recorder;
    // The descriptor names channel 0; asked on channel 0 itself it is found, on channel 1 it is not.
    const SeqInfo info = descriptor(1, 39, 0, 0, false, 0);
    EXPECT_TRUE(applyToSequence(channel(0), info, recorder));
    EXPECT_EQ(recorder.element, channel0);
    EXPECT_FALSE(applyToSequence(channel(1), info, recorder));
    EXPECT_FALSE(applyToResult(channel(0), info, recorder));
    EXPECT_FALSE(applyToSequence(channel(0), descriptor(0, 39, 0, 0, false, 0, 0), recorder));
}
