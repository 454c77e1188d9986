#include "core/engine/BandBlockFunc.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/engine/FFTBlockFunc.hpp"
#include "core/engine/OctaveBlockFunc.hpp"

namespace {

constexpr std::int32_t undefinedLevel = Db100::undefinedLevel;

OctaveResults spectrum(const std::vector<std::int32_t>& levels, int nofOctaves = 2) {
    OctaveResults r;
    r.octFreqInfo.nofOctaves = nofOctaves;
    for (std::int32_t l : levels)
        r.octaves.push_back(Db100::fromRaw(l));
    return r;
}

std::vector<std::int32_t> raw(const std::vector<Db100>& levels) {
    std::vector<std::int32_t> out;
    out.reserve(levels.size());
    for (const Db100& l : levels)
        out.push_back(l.db100);
    return out;
}

TEST(BandBlockFuncTest, ReducesBandByBandWithTheFirstRecordAsTemplate) {
    OctaveBlockFunc<SimpleBlockFuncRms> f(3, 0.0);
    f(spectrum({6000, 5000, 4000}, 7), DateTimeSpan(1000), 0x0);
    f(spectrum({7000, 5000}, 9), DateTimeSpan(2000), 0x1);
    const OctaveResults r = f.result();
    // Band 2 had a value only in the first record; the result keeps the full band count.
    EXPECT_EQ(raw(r.octaves), (std::vector<std::int32_t>{6740, 5000, 4000}));
    EXPECT_EQ(r.octFreqInfo.nofOctaves, 7);
    EXPECT_TRUE(r.overload);
    EXPECT_EQ(f.validCount(), 2);

    f.reset();
    f(spectrum({7000, 5000, 100, 200}, 9), DateTimeSpan(3000), 0x0);  // extra values are ignored
    const OctaveResults next = f.result();
    EXPECT_EQ(next.octFreqInfo.nofOctaves, 9);
    EXPECT_FALSE(next.overload);
    EXPECT_EQ(next.octaves.size(), 3u);
}

TEST(BandBlockFuncTest, KindsPerBandTable) {
    const std::vector<OctaveResults> block = {spectrum({6000, 3000}), spectrum({7000, 2000}),
                                              spectrum({6500, undefinedLevel})};
    struct Case {
        const char* name;
        std::vector<std::int32_t> expected;
        BlockFunc<OctaveResults>* f;
    };
    OctaveBlockFunc<SimpleBlockFuncPeak> peak(2, 0.0);
    OctaveBlockFunc<SimpleBlockFuncMin> min(2, 0.0);
    OctaveBlockFunc<SimpleBlockFuncNone> none(2, 0.0);
    OctaveBlockFunc<SimpleBlockFuncRunningLeq> running(2, 0.0);
    OctaveBlockFunc<SimpleBlockFuncLav> lav(2, 5.0);
    // An undefined level is not a level: it neither lowers the minimum nor counts in a mean.
    const std::vector<Case> cases = {
        {"peak", {7000, 3000}, &peak},
        {"min", {6000, 2000}, &min},
        {"none", {6500, 2000}, &none},
        {"running", {6500, 2000}, &running},
        {"lav 5 dB",
         {Db100(5 * std::log2((std::pow(2.0, 12) + std::pow(2.0, 14) + std::pow(2.0, 13)) / 3)).db100,
          Db100(5 * std::log2((std::pow(2.0, 6) + std::pow(2.0, 4)) / 2)).db100},
         &lav},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t tick = 0;
        for (const auto& s : block)
            (*c.f)(s, DateTimeSpan(tick += 1000), 0);
        EXPECT_EQ(raw(c.f->result().octaves), c.expected);
    }
}

TEST(BandBlockFuncTest, OwnersTemplateWinsOverTheFirstRecord) {
    OctaveBlockFunc<SimpleBlockFuncRms> f(2, 0.0);
    f.setTemplate(spectrum({}, 31));
    f(spectrum({6000, 6000}, 7), DateTimeSpan(1000), 0);
    EXPECT_EQ(f.result().octFreqInfo.nofOctaves, 31);
}

TEST(BandBlockFuncTest, BandsWithoutValueAreUndefined) {
    FFTBlockFunc<SimpleBlockFuncRms> f(3, 0.0);
    std::vector<float> out;
    EXPECT_EQ(f.bandResults(out), 3u);
    EXPECT_TRUE(std::isnan(out[0]));
    EXPECT_TRUE(f.isEmpty());
    const FFTResults empty = f.result();
    EXPECT_EQ(empty.fft.size(), 3u);
    EXPECT_TRUE(empty.fft[0].isUndefined());

    FFTResults line;
    line.fft = {Db100(40.0)};
    f(line, DateTimeSpan(1000), 0);
    EXPECT_EQ(f.bandResults(out), 3u);
    EXPECT_FLOAT_EQ(out[0], 40.0f);
    EXPECT_TRUE(std::isnan(out[1]));
    EXPECT_TRUE(f.result().fft[2].isUndefined());
}

TEST(BandBlockFuncTest, PartialBlocksEnterPerBandAndOnceForTheSpectrum) {
    OctaveBlockFunc<SimpleBlockFuncRms> f(3, 0.0);
    const float stored[] = {70.0f, std::nanf(""), 50.0f};
    EXPECT_TRUE(f.addBlockValues(stored, 3, DateTimeSpan(10000), 0x1, fill_kind::record, 10, 0, 0));
    f(spectrum({8000, 6000, 5000}), DateTimeSpan(11000), 0);
    EXPECT_EQ(f.validCount(), 11);
    EXPECT_EQ(f.band(0).validCount(), 11);
    EXPECT_EQ(f.band(1).validCount(), 1);  // the stored block had no value for band 1
    EXPECT_EQ(f.band(1).emptyCount(), 10);
    const OctaveResults r = f.result();
    EXPECT_EQ(r.octaves[0].db100, Db100(10 * std::log10((10 * 1e7 + 1e8) / 11)).db100);
    EXPECT_EQ(r.octaves[1].db100, 6000);
    EXPECT_EQ(r.octaves[2].db100, 5000);
    EXPECT_TRUE(r.overload);
}

}  // namespace
