#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/types/DoseMeterInfo.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/ProfileInfo.hpp"

namespace {

using D = DoseMeterResults;

// A value by its bit in a comparable form: levels, exposures and the peak percentage as their stored
// integers, doses in percent; absent when the getter answers false.
std::optional<double> valueOf(const D& r, std::uint32_t bit) {
    Db100 level;
    Percx dose;
    Pa2h100 exposure;
    Perc10 percent;
    int count = 0;
    if (r.getLevel(bit, level)) {
        return level.db100;
    }
    if (r.getDose(bit, dose)) {
        return dose.perc;
    }
    if (r.getExposure(bit, exposure)) {
        return exposure.pa2h100;
    }
    if (r.getPercent(bit, percent)) {
        return percent.perc10;
    }
    if (r.getCount(bit, count)) {
        return count;
    }
    return std::nullopt;
}

TEST(DoseMeterResultsTest, GettersByKind) {
    D r;
    Db100 level;
    Percx dose;
    EXPECT_FALSE(r.getLevel(D::leqBit, level));
    std::vector<double> values{1.0};
    r.getValues(values, true);
    EXPECT_TRUE(values.empty());

    r.doseMeterResultsMask = D::leqBit | D::doseBit | D::dose8hBit | D::eBit | D::pctpBit | D::pctcBit |
                             D::ultBit | D::kurtosisBit;
    r.leq = Db100(85.0);
    r.dose = Percx(12500.0);
    r.dose_8h = Percx(50.0);
    r.e = Pa2h100(1.25);
    r.pctp = Perc10(2.5);
    r.pctc = 7;
    r.ult = DateTimeSpan(61000);
    r.kurtosis = 8.0;

    EXPECT_TRUE(r.getDose(D::doseBit, dose));
    EXPECT_DOUBLE_EQ(dose.perc, 12500.0);
    EXPECT_TRUE(r.getDose(D::doseBit, dose, true));
    EXPECT_DOUBLE_EQ(dose.perc, 9999.0);
    EXPECT_TRUE(r.getDose(D::dose8hBit, dose, true));
    EXPECT_DOUBLE_EQ(dose.perc, 50.0);
    EXPECT_FALSE(r.getDose(D::prdoseBit, dose));
    EXPECT_FALSE(r.getDose(D::leqBit, dose));
    EXPECT_FALSE(r.getLevel(D::doseBit, level));
    EXPECT_FALSE(r.getLevel(D::leqBit | D::doseBit, level));

    int count = 0;
    EXPECT_TRUE(r.getCount(D::pctcBit, count));
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(r.getCount(D::pctpBit, count));
    DateTimeSpan span;
    EXPECT_TRUE(r.getSpan(D::ultBit, span));
    EXPECT_FALSE(r.getSpan(D::idleBit, span));
    double d = 0;
    EXPECT_TRUE(r.getDouble(D::kurtosisBit, d));
    EXPECT_DOUBLE_EQ(d, 8.0);

    r.getValues(values, false);
    EXPECT_EQ(values, (std::vector<double>{85.0}));
    r.getValues(values, true);
    EXPECT_EQ(values, (std::vector<double>{85.0, 12500.0, 50.0, 1.25, 2.5, 7, 8.0, 61}));
}

TEST(DoseMeterResultsTest, ValuesInDisplayOrder) {
    D r;
    r.doseMeterResultsMask = D::definedBits;
    Db100* levels[] = {&r.peak,          &r.max,  &r.min,   &r.spl,  &r.leq,  &r.ltm3, &r.ltm5,
                       &r.lav,           &r.tlav, &r.sel,   &r.sel8, &r.psel, &r.lepd, &r.lex8h,
                       &r.lex8hKurtosis, &r.twa,  &r.prtwa, &r.lca,  &r.ex,   &r.sd};
    for (int i = 0; i < 20; ++i) {
        *levels[i] = Db100(i + 1.0);
    }
    r.dose = Percx(101);
    r.dose_8h = Percx(102);
    r.prdose = Percx(103);
    r.e = Pa2h100(1.04);
    r.e_8h = Pa2h100(1.05);
    r.pctp = Perc10(10.6);
    r.pctc = 107;
    r.kurtosis = 108;
    r.ult = DateTimeSpan(109000);
    r.idle = DateTimeSpan(110500);

    std::vector<double> values;
    r.getValues(values, false);
    EXPECT_EQ(values,
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    r.getValues(values, true);
    EXPECT_EQ(values,
              (std::vector<double>{1,   2,   3,   4,    5,    6,    7,   8,   9,  10, 11,  12,  13, 14, 15,
                                   101, 102, 103, 1.04, 1.05, 10.6, 107, 108, 16, 17, 109, 110, 18, 19, 20}));
}

TEST(DoseMeterResultsTest, ResultKindsFollowThePeakFilter) {
    for (std::uint32_t bit = 1; bit <= D::kurtosisBit; bit <<= 1) {
        const ComplexResultType kind = D::getResultType(bit, nullptr);
        EXPECT_NE(kind.simple_type, 0) << bit;
        EXPECT_EQ(D::getResultBit(kind.simple_type), bit);
    }
    ProfileInfo plain(1, 1);
    ProfileInfo cWeighted(1, 2);
    cWeighted.filter.filter = 3;
    ProfileInfo withPeakFilter(1, 3);
    withPeakFilter.peakFilter = FilterType(0, false, 0);

    EXPECT_EQ(D::getResultType(D::pctpBit, &plain).simple_type, 28);
    EXPECT_EQ(D::getResultType(D::pctcBit, &plain).simple_type, 29);
    EXPECT_EQ(D::getResultType(D::pctpBit, &cWeighted).simple_type, 144);
    EXPECT_EQ(D::getResultType(D::pctcBit, &withPeakFilter).simple_type, 145);
    EXPECT_EQ(D::getResultType(D::leqBit, &withPeakFilter).simple_type, 6);
    EXPECT_EQ(D::getResultBit(144), D::pctpBit);
    EXPECT_EQ(D::getResultBit(145), D::pctcBit);
    EXPECT_EQ(D::getResultBit(11), 0U);
    EXPECT_EQ(D::getResultType(0x40000000, nullptr), ComplexResultType());

    EXPECT_TRUE(D::isLevelBit(D::prtwaBit));
    EXPECT_FALSE(D::isLevelBit(D::doseBit));
    EXPECT_TRUE(D::isDoseBit(D::prdoseBit));
    EXPECT_TRUE(D::isExposureBit(D::e8hBit));
    EXPECT_TRUE(D::isSpanBit(D::idleBit));
}

// Inputs of one derived-value calculation. Profile 1 takes the first parameter set.
struct DoseInput {
    double leq = 90.0;
    double tlav = 125.56;  // Leq + 10·log10(3600 s)
    double lav = 90.0;
    std::int64_t measureMs = 3600000;
    std::int64_t exposureMs = 28800000;
    double criterion = 85.0;
    double threshold = 80.0;
    int exchangeRate = 3;
    std::uint32_t undefined = 0;
    std::function<void(D&, DoseMeterInfo&, ProfileInfo&)> tweak;
};

D calculate(const DoseInput& in, std::uint32_t requested = D::definedBits) {
    DoseMeterInfo info;
    info.doseExposureTime = DateTimeSpan(in.exposureMs);
    info.doseCriterionLevel = Db100(in.criterion);
    info.doseThresholdLevel = Db100(in.threshold);
    info.doseExchangeRate = in.exchangeRate;
    ProfileInfo profile(1, 1);
    D r;
    r.doseMeterResultsMask = D::leqBit | D::tlavBit | D::lavBit | D::pctcBit;
    r.undefinedMask = in.undefined;
    r.leq = Db100(in.leq);
    r.tlav = Db100(in.tlav);
    r.lav = Db100(in.lav);
    r.pctc = 720;
    r.measureTime = DateTimeSpan(in.measureMs);
    if (in.tweak) {
        in.tweak(r, info, profile);
    }
    r.calcDerivedResults(info, profile, requested);
    return r;
}

using Expected = std::vector<std::pair<std::uint32_t, std::optional<double>>>;

void expectValues(const D& r, const Expected& expected) {
    for (const auto& [bit, value] : expected) {
        const std::optional<double> got = valueOf(r, bit);
        ASSERT_EQ(got.has_value(), value.has_value()) << "bit " << std::hex << bit;
        if (value) {
            EXPECT_NEAR(*got, *value, std::fabs(*value) * 1e-9) << "bit " << std::hex << bit;
        }
        if (got) {
            EXPECT_TRUE(std::isfinite(*got)) << "bit " << std::hex << bit;
        }
    }
}

constexpr std::nullopt_t none = std::nullopt;

TEST(DoseMeterResultsTest, DerivedValuesComputedByHand) {
    struct Case {
        const char* name;
        DoseInput input;
        Expected expected;
    };
    // Exchange rate 3, criterion 85 dB, one hour at Leq 90 dB: the dose exponent is (L - Lc)/10.
    const Expected oneHour = {{D::selBit, 12556},
                              {D::sel8Bit, 13460},
                              {D::pselBit, 8096},
                              {D::lepdBit, 9000},
                              {D::lex8hBit, 9000},
                              {D::doseBit, 39.50094742442469},
                              {D::dose8hBit, 316.0075793953975},
                              {D::prdoseBit, 316.0075793953975},
                              {D::eBit, 40},
                              {D::e8hBit, 320},
                              {D::pctpBit, 20},
                              {D::pctcBit, 720},
                              {D::twaBit, 8097},
                              {D::prtwaBit, 9000},
                              {D::lex8hKurtosisBit, none}};
    DoseInput rate5;
    rate5.leq = 95.0;
    rate5.tlav = 127.55;
    rate5.lav = 93.0;
    rate5.measureMs = 1800000;
    rate5.exposureMs = 14400000;
    rate5.criterion = 90.0;
    rate5.exchangeRate = 5;
    rate5.tweak = [](D& r, DoseMeterInfo& info, ProfileInfo&) {
        info.lex8hMode = DoseMeterInfo::LEX8hMode::MeasureTime;
        r.doseMeterResultsMask |= D::kurtosisBit;
        r.kurtosis = 12.0;
    };
    // Exchange rate 5: the exponent is (L - Lc)·0.060206 and q = 5/log10(2); LEPd over the
    // measurement time; the kurtosis correction adds 6.5·log10(12/6).
    const Expected halfHourRate5 = {{D::lepdBit, 8296},
                                    {D::lex8hBit, 8296},
                                    {D::lex8hKurtosisBit, 8492},
                                    {D::doseBit, 0.6329112454989734},
                                    {D::dose8hBit, 10.126579927983574},
                                    {D::prdoseBit, 5.063289963991787},
                                    {D::e8hBit, 1012},
                                    {D::twaBit, 5348},
                                    {D::prtwaBit, 8800}};

    const Case cases[] = {
        {"one hour at 3 dB", {}, oneHour},
        {"half an hour at 5 dB", rate5, halfHourRate5},
        {"under one second: nothing scaled by the measurement time",
         {.measureMs = 999},
         {{D::selBit, none},
          {D::dose8hBit, none},
          {D::prdoseBit, none},
          {D::doseBit, 39.50094742442469},
          {D::lepdBit, 9000},
          {D::pctpBit, 72072}}},
        {"no measurement time: no peak percentage",
         {.measureMs = 0},
         {{D::pctpBit, none}, {D::dose8hBit, none}, {D::selBit, none}, {D::sel8Bit, 13460}}},
        {"no exposure time: no LEPd, LEX,8h or projected TWA",
         {.exposureMs = 0},
         {{D::lepdBit, none},
          {D::lex8hBit, none},
          {D::prtwaBit, none},
          {D::prdoseBit, 0.0},
          {D::twaBit, 8097}}},
        {"exchange rate 0 gives no dose",
         {.exchangeRate = 0},
         {{D::doseBit, none},
          {D::dose8hBit, none},
          {D::twaBit, none},
          {D::prtwaBit, none},
          {D::lepdBit, 9000}}},
        {"undefined Leq derives no level from it",
         {.undefined = D::leqBit},
         {{D::selBit, none},
          {D::sel8Bit, none},
          {D::lepdBit, none},
          {D::e8hBit, none},
          {D::doseBit, 39.50094742442469},
          {D::twaBit, 8097}}},
        {"undefined delivered SEL gives no PSEL or E",
         {.undefined = D::selBit,
          .tweak =
              [](D& r, DoseMeterInfo&, ProfileInfo&) {
                  r.doseMeterResultsMask |= D::selBit;
                  r.sel = Db100(100.0);
              }},
         {{D::selBit, 10000}, {D::pselBit, none}, {D::eBit, none}, {D::e8hBit, 320}}},
        {"undefined TLAV gives no dose or TWA",
         {.undefined = D::tlavBit},
         {{D::doseBit, none}, {D::twaBit, none}, {D::prtwaBit, 9000}}},
        {"undefined LAV gives no TWA",
         {.undefined = D::lavBit},
         {{D::twaBit, none}, {D::prtwaBit, none}, {D::doseBit, 39.50094742442469}}},
        {"a huge TLAV gives no infinite dose",
         {.tlav = 20000000.0},
         {{D::doseBit, none}, {D::dose8hBit, none}, {D::prdoseBit, none}, {D::sel8Bit, 13460}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectValues(calculate(c.input), c.expected);
    }
}

TEST(DoseMeterResultsTest, DeliveredValuesAndRequests) {
    DoseInput in;
    in.tweak = [](D& r, DoseMeterInfo&, ProfileInfo&) {
        r.doseMeterResultsMask |= D::selBit | D::sel8Bit | D::doseBit;
        r.sel = Db100(100.0);
        r.sel8 = Db100(1.0);
        r.dose = Percx(1.0);
    };
    // SEL from the instrument is kept; SEL8 and the dose are recomputed.
    expectValues(
        calculate(in),
        {{D::selBit, 10000}, {D::pselBit, 5540}, {D::sel8Bit, 13460}, {D::doseBit, 39.50094742442469}});
    // Nothing that is not requested is added.
    expectValues(
        calculate({}, D::sel8Bit),
        {{D::sel8Bit, 13460}, {D::selBit, none}, {D::doseBit, none}, {D::twaBit, none}, {D::pctpBit, none}});
}

TEST(DoseMeterResultsTest, KurtosisCorrectionThresholds) {
    struct Case {
        double leq;
        double kurtosis;
        bool kurtosisUndefined;
        std::optional<double> expected;
    };
    // LEX,8h is Leq over 8 h: equal to Leq.
    const Case cases[] = {
        {70.0, 12.0, false, 7000},                              // exactly 70 dB: no correction
        {70.01, 12.0, false, 7197},                             // above 70 dB: + 6.5·log10(2)
        {85.0, 6.0, false, 8500},                               // kurtosis exactly 6: no correction
        {85.0, 3.0, false, 8500},   {85.0, 60.0, false, 9150},  // + 6.5
        {85.0, 60.0, true, none},                               // undefined kurtosis
    };
    for (const Case& c : cases) {
        DoseInput in;
        in.leq = c.leq;
        in.tweak = [&c](D& r, DoseMeterInfo&, ProfileInfo&) {
            r.doseMeterResultsMask |= D::kurtosisBit;
            r.kurtosis = c.kurtosis;
            if (c.kurtosisUndefined) {
                r.undefinedMask |= D::kurtosisBit;
            }
        };
        SCOPED_TRACE(c.leq);
        SCOPED_TRACE(c.kurtosis);
        expectValues(calculate(in), {{D::lex8hKurtosisBit, c.expected}});
    }
}

TEST(DoseMeterResultsTest, PeakCountsNeedAThreshold) {
    struct Case {
        const char* name;
        double threshold;
        std::uint32_t features;
        bool peakFilter;
        bool kept;
    };
    const Case cases[] = {
        {"threshold level set", 80.0, 0, false, true},
        {"no threshold, no feature", 0.0, 0, false, false},
        {"feature 0x1", 0.0, 0x1, false, true},
        {"feature 0x40", 0.0, 0x40, false, true},
        {"feature 0x10 belongs to peak filters", 0.0, 0x10, false, false},
        {"peak filter with 0x80", 0.0, 0x80, true, true},
        {"peak filter with 0x1 only", 0.0, 0x1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoseInput in;
        in.threshold = c.threshold;
        in.tweak = [&c](D&, DoseMeterInfo& info, ProfileInfo& profile) {
            info.featuresMask = c.features;
            if (c.peakFilter) {
                profile.peakFilter = FilterType(0, false, 3);
            }
        };
        const D r = calculate(in);
        expectValues(r, {{D::pctcBit, c.kept ? std::optional<double>(720) : none},
                         {D::pctpBit, c.kept ? std::optional<double>(20) : none}});
    }
}

}  // namespace
