#include "core/engine/OctaveHistogramBlockFunc.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Counts = std::vector<std::int64_t>;

OctaveHistogramResults bands(std::vector<Counts> counts, int layout = 1) {
    OctaveHistogramResults r;
    r.octFreqInfo.nofOctaves = layout;
    r.octHistInfo.nofHistograms = static_cast<std::int32_t>(counts.size());
    for (Counts& c : counts) {
        HistogramResults h;
        h.histogram = std::move(c);
        r.octHistogram.push_back(std::move(h));
    }
    return r;
}

std::vector<Counts> counts(const OctaveHistogramResults& r) {
    std::vector<Counts> out;
    for (const HistogramResults& h : r.octHistogram)
        out.push_back(h.histogram);
    return out;
}

template <class S>
OctaveHistogramResults reduce(const std::vector<OctaveHistogramResults>& block) {
    OctaveHistogramBlockFunc<S> f(2, 3, 0.0);
    std::int64_t tick = 0;
    for (const OctaveHistogramResults& r : block)
        f(r, DateTimeSpan(tick += 1000), 0);
    return f.result();
}

TEST(OctaveHistogramBlockFuncTest, ClassesReducedBandByBand) {
    struct Case {
        const char* name;
        std::vector<OctaveHistogramResults> block;
        std::vector<Counts> sum;
        std::vector<Counts> running;
    };
    const std::vector<Case> cases = {
        {"two records",
         {bands({{1, 2, 3}, {4, 5, 6}}), bands({{10, 20, 30}, {0, 0, 1}}, 2)},
         {{11, 22, 33}, {4, 5, 7}},
         {{10, 20, 30}, {0, 0, 1}}},
        // Fewer bands or classes than configured are not read past their ends; what they lack keeps
        // the earlier counts.
        {"short record",
         {bands({{1, 2, 3}, {4, 5, 6}}), bands({{10}})},
         {{11, 2, 3}, {4, 5, 6}},
         {{10, 2, 3}, {4, 5, 6}}},
        {"no bands",
         {bands({{1, 2, 3}, {4, 5, 6}}), bands({})},
         {{1, 2, 3}, {4, 5, 6}},
         {{1, 2, 3}, {4, 5, 6}}},
        // Extra bands and classes are not read.
        {"long record",
         {bands({{1, 2, 3, 9}, {4, 5, 6}, {7, 7, 7}})},
         {{1, 2, 3}, {4, 5, 6}},
         {{1, 2, 3}, {4, 5, 6}}},
        // Empty input: the configured layout with zero counts.
        {"nothing", {}, {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OctaveHistogramResults sum = reduce<SimpleBlockFuncSum>(c.block);
        const OctaveHistogramResults running = reduce<SimpleBlockFuncRunningLeq>(c.block);
        EXPECT_EQ(counts(sum), c.sum);
        EXPECT_EQ(counts(running), c.running);
        // The band layout and class description are the first record's.
        const int layout = c.block.empty() ? 0 : c.block.front().octFreqInfo.nofOctaves;
        const int histograms = c.block.empty() ? 0 : c.block.front().octHistInfo.nofHistograms;
        EXPECT_EQ(sum.octFreqInfo.nofOctaves, layout);
        EXPECT_EQ(running.octFreqInfo.nofOctaves, layout);
        EXPECT_EQ(sum.octHistInfo.nofHistograms, histograms);
    }
}

TEST(OctaveHistogramBlockFuncTest, ElementsAreBandMajorAndLayoutIsChecked) {
    OctaveHistogramBlockFunc<SimpleBlockFuncSum> f(2, 3, 0.0);
    EXPECT_EQ(f.elementCount(), 6u);
    f(bands({{1, 2, 3}, {4, 5, 6}}), DateTimeSpan(1000), 0);
    const float block[] = {1.0f, 1.0f, 1.0f, 10.0f, 10.0f, 10.0f};
    f.addBlockValues(block, 6, DateTimeSpan(2000), 0, fill_kind::record, 3, 0, 0);
    std::vector<float> out;
    EXPECT_EQ(f.bandResults(out), 6u);
    EXPECT_EQ(out, (std::vector<float>{2.0f, 3.0f, 4.0f, 14.0f, 15.0f, 16.0f}));
    EXPECT_EQ(counts(f.result()), (std::vector<Counts>{{2, 3, 4}, {14, 15, 16}}));

    // A layout from a damaged descriptor gets no elements rather than an overflowing size.
    struct Layout {
        int bands;
        int classes;
    };
    for (const Layout l : {Layout{0, 3}, Layout{3, -1}, Layout{65536, 65536}}) {
        OctaveHistogramBlockFunc<SimpleBlockFuncSum> bad(l.bands, l.classes, 0.0);
        EXPECT_EQ(bad.elementCount(), 0u) << l.bands << " x " << l.classes;
        bad(bands({{1, 2, 3}}), DateTimeSpan(1000), 0);
        EXPECT_TRUE(bad.result().octHistogram.empty());
    }
}

}  // namespace
