#pragma once

// Fixtures shared by the aggregation functor tests: a functor that records what it receives, a block
// function that records how it is fed, an aggregation level stand-in and an installed setup access.

#include <optional>
#include <vector>

#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/SeqResultFuncEx.hpp"
#include "core/types/DoseMeterInfo.hpp"
#include "core/types/OctaveSeqInfo.hpp"
#include "core/types/SettingsInfo.hpp"

namespace agreg_test {

template <class R>
struct Received {
    R record;
    DateTimeSpan tick;
    unsigned char status;
    int kind;
};

// Records steps and blocks; answers `answer`.
template <class R>
class Recorder : public SeqResultFuncEx<R> {
public:
    bool operator()(const R& record, const DateTimeSpan& tick, unsigned char status, int kind) override {
        blocks.push_back({record, tick, status, kind});
        events.push_back(-1);
        return answer;
    }
    void onStep(const DateTimeSpan& step) override {
        steps.push_back(step);
        events.push_back(step.GetTotalMilliseconds());
    }
    std::vector<Received<R>> blocks;
    std::vector<DateTimeSpan> steps;
    std::vector<std::int64_t> events;  // steps in ms, -1 for a block
    bool answer = true;
};

// A block function that only records the ticks and steps it is fed with.
template <class R>
class TickRecorder : public BlockFunc<R> {
public:
    using BlockFunc<R>::operator();
    bool operator()(const R& record, const DateTimeSpan& tick, unsigned char status) override {
        ticks.push_back(tick);
        return BlockFunc<R>::operator()(record, tick, status);
    }
    void onStep(const DateTimeSpan& step) override {
        told.push_back(step);
        BlockFunc<R>::onStep(step);
    }
    R result() const override { return R(); }
    std::vector<DateTimeSpan> ticks;
    std::vector<DateTimeSpan> told;
};

// What an aggregation level offers its writers.
template <class R, class I>
struct FakeLevel {
    FakeLevel(const I& info, std::int64_t f) : aggregator(info, false, true), factor(f) {}
    struct Write {
        DateTimeSpan length;
        float coverage;
        std::uint32_t count;
        int kind;
        R record;
    };
    void setTemplate(const R& record) {
        if (!templateRecord)
            templateRecord = record;
    }
    void write(const SeqAgregFunc<R, I>& a, const DateTimeSpan& length, float coverage, std::uint32_t count) {
        writes.push_back({length, coverage, count, agregFillKind(a), a.func().result()});
    }
    SeqAgregFunc<R, I> aggregator;
    std::int64_t factor;
    std::optional<R> templateRecord;
    std::vector<Write> writes;
};

inline OctaveSeqInfo octaveInfo(int simpleType, int extraType = 0, int bands = 2) {
    OctaveSeqInfo info;
    info.resultType = ComplexResultType(simpleType, 6, extraType);
    info.octFreqInfo.nofOctaves = bands;
    info.octFreqInfo.nofTotals = 0;
    return info;
}

inline OctaveResults spectrum(double level) {
    OctaveResults r;
    r.octaves = {Db100(level), Db100(level)};
    return r;
}

// A measurement's setup record with its dosimeter settings at hand.
class TestSetup {
public:
    TestSetup() = default;
    TestSetup(const TestSetup&) = delete;
    TestSetup& operator=(const TestSetup&) = delete;

    const SettingsInfo* settings() const { return &record; }

    SettingsInfo record;
    DoseMeterInfo& dose = record.measureInfo.doseMeterInfo;
};

}  // namespace agreg_test
