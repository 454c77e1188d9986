#include "core/results/ResultsVisit.hpp"

#include "core/results/Results.hpp"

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

// Two channels, the first with two profiles, the second with one; every level holds one result and
// one sequence. Sub-types: 100 * channel + 10 * profile + (1 result, 2 sequence); the records
// themselves carry 100 * channel + 10 * profile (profile 0 for the channel record).
Results twoChannels() {
    Results r;
    for (std::int32_t c = 1; c <= 2; ++c) {
        ChannelResults& channel = r.channelResults.emplace_back(c);
        channel.seqInfo = descriptor(100 * c);
        for (std::int32_t n = 1; n <= 3 - c; ++n) {
            ProfileResults& p = channel.profileResults.emplace_back(c, n);
            p.seqInfo = descriptor(100 * c + 10 * n);
            p.statResults.push_back(record<StatResults>(100 * c + 10 * n + 1));
            addSequence(p.loggerSequences, 100 * c + 10 * n + 2);
        }
        channel.fftResultsList.push_back(record<FFTResults>(100 * c + 1));
        addSequence(channel.doubleSequences, 100 * c + 2);
    }
    r.meteoResults.push_back(record<MeteoResults>(1));
    addSequence(r.loggerSequences, 2);
    return r;
}

TEST(ResultsVisit, DescendingFormsVisitChildrenFirst) {
    Results r = twoChannels();
    using V = std::vector<std::int32_t>;
    Trace all;
    r.forEach(all);
    EXPECT_EQ(all.seen, (V{111, 112, 121, 122, 110, 120, 101, 102,  // channel 1
                           211, 212, 210, 201, 202,                 // channel 2
                           100, 200, 1, 2}));                       // the container's own groups

    Trace results;
    r.forEachResult(results);
    EXPECT_EQ(results.seen, (V{111, 121, 110, 120, 101, 211, 210, 201, 100, 200, 1}));

    // The sequences form never hands a channel or profile record over.
    Trace sequences;
    r.forEachSequence(sequences);
    EXPECT_EQ(sequences.seen, (V{112, 122, 102, 212, 202, 2}));
    EXPECT_EQ(sequences.sequences, 6);

    // The own groups do not descend.
    Trace own;
    r.forEachOwn(own);
    EXPECT_EQ(own.seen, (V{100, 200, 1, 2}));
}

TEST(ResultsVisit, FalseInAChannelEndsOnlyThatGroup) {
    Results r = twoChannels();
    Trace trace;
    trace.stopAt = 110;  // the first profile of the first channel, as a record of the channel's group
    r.forEach(trace);
    EXPECT_EQ(trace.seen, (std::vector<std::int32_t>{111, 112, 121, 122, 110, 102, 211, 212, 210, 201, 202,
                                                     100, 200, 1, 2}));
}

TEST(ResultsVisit, EmptyContainerVisitsNothingInAnyForm) {
    Results r;
    Trace trace;
    r.forEach(trace);
    r.forEachResult(trace);
    r.forEachSequence(trace);
    EXPECT_TRUE(trace.seen.empty());
}

}  // namespace
