#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "core/types/ChannelInfo.hpp"
#include "core/types/OctaveRealResults.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/ReferenceLevels.hpp"
#include "core/types/SpectrumInstrumentTests.hpp"
#include "core/types/UserFilterInfo.hpp"

namespace {

constexpr std::int32_t thirdOctaveKind = 6;  // 1/3-octave spectrum
constexpr Db100 undefined = Db100::fromRaw(Db100::undefinedLevel);

// 31 third-octave bands from 20 Hz, all at `level`, and three totals at 90, 91 and 92 dB.
OctaveResults thirds(double level, std::int32_t resultId = 6) {
    OctaveResults r(
        SeqInfo(0, ComplexResultType(resultId, thirdOctaveKind), nullptr, nullptr, nullptr, false));
    r.octFreqInfo.setLowestFreq(20);
    r.octFreqInfo.nofOctaves = 31;
    r.octFreqInfo.nofTotals = 3;
    r.octaves.assign(31, Db100(level));
    for (double t : {90.0, 91.0, 92.0})
        r.octaves.push_back(Db100(t));
    return r;
}

double energySum(std::initializer_list<double> levels) {
    double s = 0;
    for (double l : levels)
        s += std::pow(10.0, l / 10);
    return 10 * std::log10(s);
}

TEST(OctaveResultsTest, ConstructCopyAndAccess) {
    const OctaveResults d;
    EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(d.getCount(), 0);
    EXPECT_FALSE(d.getOverload());
    EXPECT_EQ(d.getMaxValue(), Db100());
    EXPECT_EQ(d.getMaxBandIndex(), -1);

    OctaveResults r = thirds(50);
    r.overload = true;
    r.toneMarks = BitMask(31);
    r.toneMarks->set(4);
    r.totalsMask = BitMask(3);
    OctaveResults c;
    c = r;
    EXPECT_TRUE(c.hasSameInfo(r));
    EXPECT_EQ(c.octaves, r.octaves);
    EXPECT_EQ(c.toneMarks, r.toneMarks);
    EXPECT_EQ(c.totalsMask, r.totalsMask);
    EXPECT_TRUE(c.getOverload());
    EXPECT_EQ(c.getMaxValue(), Db100(92.0));

    std::vector<double> values;
    c.getValues(values);
    ASSERT_EQ(values.size(), 34u);
    EXPECT_DOUBLE_EQ(values[33], 92.0);

    c.clear();
    EXPECT_TRUE(c.isEmpty());
    EXPECT_EQ(c.octFreqInfo.getCount(), 0);
    EXPECT_DOUBLE_EQ(c.octFreqInfo.getLowestFreq(), 20);

    OctaveResults m;
    m.octFreqInfo.nofOctaves = 4;
    m.octaves = {Db100(40.0), Db100(50.0), Db100(50.0), Db100(10.0), Db100(99.0)};
    EXPECT_EQ(m.getMaxBandIndex(), 1);
    m.octaves[0] = undefined;
    EXPECT_EQ(m.getMaxBandIndex(), 1);
}

TEST(OctaveResultsTest, ValueStatus) {
    OctaveResults r = thirds(50);
    r.octaves[3] = undefined;
    int status = -1;
    EXPECT_EQ(r.getValueWithStatus(0, status), Db100(50.0));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(r.getValueWithStatus(34, status), Db100());
    EXPECT_EQ(status, 3);
    EXPECT_EQ(r.getValueWithStatus(-1, status), Db100());
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(r.getValueWithStatus(3, status).isUndefined());
    EXPECT_EQ(status, 3);
    for (int i = 31; i < 34; ++i) {
        r.getValueWithStatus(i, status);
        EXPECT_EQ(status, 0) << "before any conversion every total is valid";
    }
}

TEST(OctaveResultsTest, QuantityConversion) {
    OctaveResults r = thirds(100);
    r.spectInfo.filter = FilterType(0, true, 0x4000);  // acceleration
    r.octFreqInfo.totalFilters = {FilterType(0, true, 0x4000), FilterType(0, true, 4),
                                  FilterType(0, false, 2)};
    r.octaves[1] = undefined;
    ReferenceLevels ref;
    ref.vel = Db100(1.5);

    OctaveResults v;
    r.convertQuantity(v, ref, 1);
    const double f = r.octFreqInfo.getBandFreq(0, 1, false);
    EXPECT_EQ(v.octaves[0], Db100(100 + 20 * std::log10(1 / (2 * std::numbers::pi * f)) + 60 - 1.5));
    EXPECT_TRUE(v.octaves[1].isUndefined());
    EXPECT_EQ(v.octaves[31], Db100(90.0));  // totals keep their levels
    int status = -1;
    const int expected[] = {3, 0, 3};
    for (int i = 0; i < 3; ++i) {
        v.getValueWithStatus(31 + i, status);
        EXPECT_EQ(status, expected[i]) << "total " << i;
    }

    // Back to acceleration gives the levels again (less the velocity reference), within rounding.
    OctaveResults a = v;
    a.spectInfo.filter = FilterType(0, true, 4);
    ref.acc = Db100();
    OctaveResults back;
    a.convertQuantity(back, ReferenceLevels{}, 0);
    EXPECT_NEAR(back.octaves[5].toDouble(), 100 - 1.5, 0.011);

    // Each of the six conversions moves a band by the expected multiple of 20·log10(1/(2πf)) + 60.
    struct Case {
        void (OctaveResults::*op)(OctaveResults&, const ReferenceLevels&) const;
        int m;
    };
    const Case cases[] = {
        {&OctaveResults::velocityToAcceleration, -1},    {&OctaveResults::displacementToAcceleration, -2},
        {&OctaveResults::accelerationToVelocity, 1},     {&OctaveResults::displacementToVelocity, -1},
        {&OctaveResults::accelerationToDisplacement, 2}, {&OctaveResults::velocityToDisplacement, 1}};
    const double f10 = r.octFreqInfo.getBandFreq(10, 1, false);
    for (const Case& c : cases) {
        OctaveResults out;
        (r.*c.op)(out, ReferenceLevels{});
        EXPECT_NEAR(out.octaves[10].toDouble(),
                    100 + c.m * (20 * std::log10(1 / (2 * std::numbers::pi * f10)) + 60), 0.006);
        EXPECT_FALSE(out.totalsMask.has_value());
    }

    // Bands without a frequency (start is no nominal frequency) get 0 dB.
    OctaveResults z = r;
    z.octFreqInfo.setLowestFreq(21);
    OctaveResults zv;
    z.accelerationToVelocity(zv, ref);
    EXPECT_EQ(zv.octaves[0], Db100());
    EXPECT_TRUE(zv.octaves[1].isUndefined());
}

TEST(OctaveResultsTest, Aggregation) {
    OctaveResults r = thirds(60);
    r.spectInfo.winFactor = Db100(1.76);
    r.octaves[30] = Db100(70.0);
    OctaveResults out;
    ASSERT_TRUE(r.aggregate(out, 3, false));
    ASSERT_EQ(out.octFreqInfo.nofOctaves, 11);
    ASSERT_EQ(out.octaves.size(), 14u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(out.octaves[i], Db100(energySum({60, 60, 60}) - 1.76)) << i;
    EXPECT_EQ(out.octaves[10], Db100(70.0));  // a single last band, unchanged
    EXPECT_EQ(out.octaves[11], Db100(90.0));
    EXPECT_EQ(out.octaves[13], Db100(92.0));

    // A partial group of two takes the correction; a group of undefined levels stays undefined.
    OctaveResults p = thirds(60);
    p.octFreqInfo.nofOctaves = 32;
    p.octaves.insert(p.octaves.begin() + 31, Db100(60.0));
    p.octaves[0] = p.octaves[1] = p.octaves[2] = undefined;
    p.spectInfo.winFactor = Db100(1.0);
    ASSERT_TRUE(p.aggregate(out, 3, false));
    EXPECT_TRUE(out.octaves[0].isUndefined());
    EXPECT_EQ(out.octaves[10], Db100(energySum({60, 60}) - 1.0));

    // Peak and minimum kinds keep the extreme level.
    OctaveResults peak = thirds(60, 2);
    peak.octaves[4] = Db100(80.0);
    ASSERT_TRUE(peak.aggregate(out, 3, false));
    EXPECT_EQ(out.octaves[1], Db100(80.0));
    OctaveResults low = thirds(60, 3);
    low.octaves[4] = Db100(20.0);
    ASSERT_TRUE(low.aggregate(out, 3, false));
    EXPECT_EQ(out.octaves[1], Db100(20.0));

    EXPECT_TRUE(r.aggregate(out, 1, false));
    EXPECT_EQ(out.octaves, r.octaves);
    EXPECT_EQ(out.octFreqInfo.freqAgregLevel, 1);
    EXPECT_TRUE(r.aggregate(out, 3, true));
    EXPECT_EQ(out.octaves, r.octaves);
    const OctaveResults none = thirds(60, 250 + 1000);
    EXPECT_FALSE(none.aggregate(out, 3, false));
    EXPECT_EQ(out.octaves, none.octaves);
}

TEST(OctaveResultsTest, CutToRange) {
    OctaveResults r = thirds(0);
    for (int i = 0; i < 31; ++i)
        r.octaves[i] = Db100(static_cast<double>(i));
    r.toneMarks = BitMask(31);
    r.toneMarks->set(8);
    OctaveResults out;
    EXPECT_EQ(r.cutToRange(out, FrequencyTotal(100.0), FrequencyTotal(1000.0)), 7);
    ASSERT_EQ(out.octaves.size(), 11u);
    EXPECT_EQ(out.octaves.front(), Db100(7.0));
    EXPECT_EQ(out.octaves.back(), Db100(17.0));
    EXPECT_EQ(out.octFreqInfo.nofTotals, 0);
    EXPECT_TRUE(out.toneMarks->test(1));
    EXPECT_FALSE(out.toneMarks->test(0));

    EXPECT_EQ(r.cutToRange(out, FrequencyTotal(1000.0), FrequencyTotal(100.0)), -1);
    EXPECT_EQ(out.octaves, r.octaves);
    OctaveResults shortValues = r;
    shortValues.octaves.resize(10);
    EXPECT_EQ(shortValues.cutToRange(out, FrequencyTotal(100.0), FrequencyTotal(1000.0)), -1);
    EXPECT_EQ(out.octFreqInfo, shortValues.octFreqInfo);
    EXPECT_EQ(out.octaves, shortValues.octaves);

    OctaveRealResults real;
    static_cast<OctaveResults&>(real) = r;
    real.octaves.clear();
    for (int i = 0; i < 34; ++i)
        real.realOctaves.push_back(i * 0.5);
    OctaveRealResults realOut;
    EXPECT_EQ(real.cutRealToRange(realOut, FrequencyTotal(100.0), FrequencyTotal(1000.0)), 7);
    ASSERT_EQ(realOut.realOctaves.size(), 11u);
    EXPECT_DOUBLE_EQ(realOut.realOctaves[0], 3.5);
    real.realOctaves.resize(12);
    EXPECT_EQ(real.cutRealToRange(realOut, FrequencyTotal(100.0), FrequencyTotal(1000.0)), -1);
    EXPECT_EQ(realOut.realOctaves.size(), 12u);
}

TEST(OctaveResultsTest, RealValues) {
    OctaveRealResults r;
    r.realOctaves = {1.5, 2.5};
    EXPECT_FALSE(r.isEmpty());
    EXPECT_EQ(r.getCount(), 2);
    std::vector<double> values;
    r.getValues(values);
    EXPECT_EQ(values, r.realOctaves);
    int status = -1;
    EXPECT_DOUBLE_EQ(r.getRealValue(1, status), 2.5);
    EXPECT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(r.getRealValue(2, status), 0.0);
    EXPECT_EQ(status, 3);
    OctaveRealResults out;
    EXPECT_TRUE(r.aggregateReal(out, 1));
    EXPECT_FALSE(r.aggregateReal(out, 2));
    EXPECT_EQ(out.realOctaves, r.realOctaves);
}

TEST(OctaveResultsTest, LowFrequencyAWeightedLevel) {
    OctaveResults r = thirds(0);
    const double levels[] = {40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60};
    for (int k = 0; k < 11; ++k)
        r.octaves[k] = Db100(levels[k]);
    r.spectInfo.filter = FilterType(0, false, 2);  // already A-weighted
    EXPECT_EQ(r.getLowFreqAWeighted(), Db100(energySum({40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60})));

    r.spectInfo.filter = FilterType(0, false, 0);  // Z: the A-weighting is applied
    EXPECT_EQ(r.getLowFreqAWeighted(),
              Db100(energySum({40 - 50.5, 42 - 44.7, 44 - 39.4, 46 - 34.6, 48 - 30.2, 50 - 26.2, 52 - 22.5,
                               54 - 19.1, 56 - 16.1, 58 - 13.4, 60 - 10.9})));
    r.spectInfo.filter = FilterType(0, false, 3);  // C: its weighting is taken off first
    EXPECT_NEAR(r.getLowFreqAWeighted().toDouble(),
                energySum({40 + 6.2 - 50.5, 42 + 4.4 - 44.7, 44 + 3 - 39.4, 46 + 2 - 34.6, 48 + 1.3 - 30.2,
                           50 + 0.8 - 26.2, 52 + 0.5 - 22.5, 54 + 0.3 - 19.1, 56 + 0.2 - 16.1,
                           58 + 0.1 - 13.4, 60 - 10.9}),
                0.006);

    OctaveResults above = r;
    above.octFreqInfo.setLowestFreq(25);
    EXPECT_EQ(above.getLowFreqAWeighted(), Db100());
    OctaveResults few = r;
    few.octaves.resize(10);
    EXPECT_EQ(few.getLowFreqAWeighted(), Db100());
    OctaveResults gap = r;
    gap.octaves[3] = undefined;
    EXPECT_TRUE(gap.getLowFreqAWeighted().isUndefined());
}

// A channel record with profiles of the given filters.
ChannelInfo channelWith(std::int32_t mode, std::initializer_list<FilterType> profileFilters) {
    ChannelInfo c(1);
    c.mode = mode;
    for (const FilterType& f : profileFilters)
        c.profilesInfo.emplace_back(1, static_cast<std::int32_t>(c.profilesInfo.size()) + 1).filter = f;
    return c;
}

using OctaveResultsChannelTest = ::testing::Test;

TEST_F(OctaveResultsChannelTest, UserFilter) {
    ChannelInfo channel(1);
    const FilterType userWeighting(0, false, 7);
    channel.totalValues = {TotalInfo{FilterType(0, false, 2), 0, Db10(), Db100(70.0)},
                           TotalInfo{userWeighting, 0, Db10(), Db100(75.5)}};
    OctaveResults r = thirds(60);
    r.octaves[2] = undefined;
    UserFilterInfo filter;
    filter.filterType = userWeighting;
    filter.filterCoefs.assign(30, Db10(-1.5));
    OctaveResults out = thirds(10);
    EXPECT_FALSE(r.applyUserFilter(out, filter, &channel));
    EXPECT_EQ(out.octaves, thirds(10).octaves);

    filter.filterCoefs.assign(31, Db10(-1.5));
    filter.filterCoefs[0] = Db10::fromRaw(25);
    ASSERT_TRUE(r.applyUserFilter(out, filter, &channel));
    ASSERT_EQ(out.octaves.size(), 32u);
    EXPECT_EQ(out.octaves[0], Db100(62.5));
    EXPECT_EQ(out.octaves[1], Db100(58.5));
    EXPECT_TRUE(out.octaves[2].isUndefined());
    EXPECT_EQ(out.octaves[31], Db100(75.5));
    EXPECT_EQ(out.octFreqInfo.nofTotals, 1);
    EXPECT_EQ(out.octFreqInfo.totalFilters, std::vector<FilterType>{userWeighting});

    channel.totalValues.pop_back();
    ASSERT_TRUE(r.applyUserFilter(out, filter, &channel));
    EXPECT_EQ(out.octaves.size(), 31u);
    EXPECT_EQ(out.octFreqInfo.getCount(), 31);
}

TEST_F(OctaveResultsChannelTest, LowFrequencyLevelCanBeDerived) {
    ChannelInfo channel = channelWith(1, {FilterType(), FilterType()});
    SeqInfo info(0, ComplexResultType(6, 6), nullptr, &channel, nullptr, false);
    SpectrumInfo s;
    EXPECT_TRUE(OctaveResults::canDeriveLowFreqLevel(info, s));
    for (std::int32_t code : {0, 1, 2, 3, 4, 5}) {
        s.filter.filter = code;
        EXPECT_TRUE(OctaveResults::canDeriveLowFreqLevel(info, s)) << code;
    }
    s.filter.filter = 6;
    EXPECT_FALSE(OctaveResults::canDeriveLowFreqLevel(info, s));
    s.filter.filter = 2;

    channel.profilesInfo.back().filter.filter = 6;
    EXPECT_FALSE(OctaveResults::canDeriveLowFreqLevel(info, s));
    channel.profilesInfo.back().filter.filter = 2;
    channel.mode = 0;
    EXPECT_FALSE(OctaveResults::canDeriveLowFreqLevel(info, s));
    channel.mode = 1;
    info.resultType = ComplexResultType(7, 6);
    EXPECT_FALSE(OctaveResults::canDeriveLowFreqLevel(info, s));
    info.resultType = ComplexResultType(6, 6);
    info.channelInfo = nullptr;
    EXPECT_FALSE(OctaveResults::canDeriveLowFreqLevel(info, s));
}

TEST_F(OctaveResultsChannelTest, DeviceTotalFilters) {
    ChannelInfo channel = channelWith(0, {FilterType(0, true, 11), FilterType(0, true, 13)});
    OctaveFreqInfo layout;
    setDeviceTotalFilters(layout, &channel, nullptr);
    EXPECT_EQ(layout.totalFilters,
              (std::vector<FilterType>{FilterType(0, true, 0x4000), FilterType(0, true, 13),
                                       FilterType(0, true, 13)}));
    EXPECT_EQ(getDeviceTotalFilters(0, {FilterType(0, true, 11), FilterType(0, true, 13)}, true, false),
              (std::vector<FilterType>{FilterType(0, true, 0x4000), FilterType(0, true, 11),
                                       FilterType(0, true, 13)}));
    EXPECT_EQ(getDeviceTotalFilters(0, {}, false, false),
              (std::vector<FilterType>{FilterType(0, true, 0x4000), FilterType(), FilterType()}));
    channel.mode = 1;
    setDeviceTotalFilters(layout, &channel, nullptr);
    EXPECT_EQ(layout.totalFilters, (std::vector<FilterType>{FilterType(0, false, 2), FilterType(0, false, 3),
                                                            FilterType(0, false, 1)}));
    EXPECT_EQ(getDeviceTotalFilters(1, {}, false, true)[2], FilterType(0, false, 0));
    EXPECT_EQ(getBandBase(nullptr), 2);
}

}  // namespace
