#include "core/results/ResultsVisit.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

SeqInfo descriptor(std::int32_t subType) {
    SeqInfo info;
    info.resSubType = subType;
    return info;
}

template <class T>
T record(std::int32_t subType) {
    T r;
    r.seqInfo = descriptor(subType);
    return r;
}

template <class I>
I asInfo(std::int32_t subType) {
    I out;
    static_cast<SeqInfo&>(out) = descriptor(subType);
    return out;
}

template <class R, class I>
void addSequence(std::list<Sequence<R, I>>& list, std::int32_t subType) {
    list.emplace_back(new SequenceDataAccess(0), SeqCommon(), asInfo<I>(subType), nullptr);
}

template <class R, class I>
void addCalc(std::list<CalcSequence<R, I>>& list, std::int32_t subType) {
    list.emplace_back(std::make_shared<SeqCommon>(), asInfo<I>(subType), nullptr,
                      std::make_shared<SequenceDataAccess>(0), FuncParams());
}

// Records the sub-type of each element handed over, and counts the sequences apart; answers false at
// `stopAt`.
struct Trace {
    std::vector<std::int32_t> seen;
    int sequences = 0;
    std::int32_t stopAt = -100;
    template <class T>
    bool operator()(T& element) {
        if constexpr (requires { typename T::ConvFuncPtr; })
            ++sequences;
        const std::int32_t sub = element.getInfo()->resSubType;
        seen.push_back(sub);
        return sub != stopAt;
    }
};

// Each member holds one element whose sub-type is its place in the visit order.
ProfileResults everyMember() {
    ProfileResults p(1, 1);
    for (auto bit : {ProfileResults::slmBit, ProfileResults::vlmBit, ProfileResults::doseMeterBit})
        p.resultsMask.set(bit);
    p.slmResults.seqInfo = descriptor(1);
    p.vlmResults.seqInfo = descriptor(2);
    p.doseMeterResults.seqInfo = descriptor(3);
    p.statResults.push_back(record<StatResults>(4));
    p.histogramResults.push_back(record<HistogramResults>(5));
    p.calcHistogramResultsList.push_back(record<CalcResult<HistogramResults>>(6));
    addSequence(p.loggerSequences, 7);
    addSequence(p.doubleSequences, 8);
    addSequence(p.statSequences, 9);
    addSequence(p.histogramSequences, 10);
    addSequence(p.extraSequences5, 11);  // meter main results
    addSequence(p.extraSequences6, 12);  // vibration meter main results
    addSequence(p.extraSequences7, 13);  // dosimeter main results
    addCalc(p.calcLoggerSequences, 14);
    addCalc(p.calcDoubleSequences, 15);
    addCalc(p.calcStatSequences, 16);
    addCalc(p.calcHistogramSequences, 17);
    return p;
}

std::vector<std::int32_t> range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> v;
    for (std::int32_t i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

TEST(ResultsVisit, ListWalkStopsAtFirstFalse) {
    std::list<StatResults> list;
    Trace empty;
    EXPECT_TRUE(visitList(list, empty));
    EXPECT_TRUE(empty.seen.empty());
    for (std::int32_t i = 1; i <= 3; ++i)
        list.push_back(record<StatResults>(i));
    Trace trace;
    trace.stopAt = 2;
    EXPECT_FALSE(visitList(list, trace));
    EXPECT_EQ(trace.seen, range(1, 2));
}

TEST(ResultsVisit, ProfileGroupsInOrder) {
    ProfileResults p = everyMember();
    Trace results;
    forEachOwnResult(p, results);
    EXPECT_EQ(results.seen, range(1, 6));
    EXPECT_EQ(results.sequences, 0);

    Trace sequences;
    forEachOwnSequence(p, sequences);
    EXPECT_EQ(sequences.seen, range(7, 17));
    EXPECT_EQ(sequences.sequences, 11);

    Trace all;
    forEachOwn(p, all);
    EXPECT_EQ(all.seen, range(1, 17));
}

TEST(ResultsVisit, ProfileGatingAndStop) {
    ProfileResults p = everyMember();
    p.resultsMask.reset(ProfileResults::vlmBit);
    Trace gated;
    forEachOwnResult(p, gated);
    EXPECT_EQ(gated.seen, (std::vector<std::int32_t>{1, 3, 4, 5, 6}));

    // A false in the results group leaves the sequences group whole.
    Trace stopped;
    stopped.stopAt = 1;
    forEachOwn(p, stopped);
    std::vector<std::int32_t> expected{1};
    for (std::int32_t i = 7; i <= 17; ++i)
        expected.push_back(i);
    EXPECT_EQ(stopped.seen, expected);
}

}  // namespace
