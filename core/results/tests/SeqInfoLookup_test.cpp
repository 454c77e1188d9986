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
