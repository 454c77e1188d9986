#include "core/engine/SeqAgregFunc.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/engine/tests/AgregTestSupport.hpp"
#include "core/types/FFTSeqInfo.hpp"
#include "core/types/MainResSeqInfo.hpp"
#include "core/types/ProfileInfo.hpp"

namespace {

using namespace agreg_test;

TEST(SeqAgregFuncTest, SpectrumReductionByResultKind) {
    struct Case {
        int simple;
        int complex;
        bool octave;
        SpectrumReduction expected;
    };
    using S = SpectrumReduction;
    const std::vector<Case> cases = {
        {6, 6, true, S::rms},   {4, 6, false, S::rms},  {16435, 6, true, S::rms}, {281, 6, true, S::rms},
        {288, 6, true, S::rms}, {2, 6, true, S::peak},  {1, 6, false, S::peak},   {280, 6, true, S::peak},
        {3, 6, true, S::min},   {233, 6, true, S::min}, {19, 6, true, S::lav},    {19, 6, false, S::none},
        {5, 6, true, S::none},  {8, 0, true, S::rms},   {8, 6, true, S::none},    {9, 0, false, S::rms},
        {10, 0, true, S::none}, {0, 0, true, S::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.simple) + "/" + std::to_string(c.complex));
        EXPECT_EQ(spectrumReduction(ComplexResultType(c.simple, c.complex, 0), c.octave), c.expected);
    }
}

// Feeds two spectra at 60 and 70 dB and answers band 0 of the result.
double reduceOctaves(SeqAgregFunc<OctaveResults, OctaveSeqInfo>& a) {
    a.func()(spectrum(60.0), DateTimeSpan(1000), 0);
    a.func()(spectrum(70.0), DateTimeSpan(2000), 0);
    return a.func().result().octaves[0].toDouble();
}

TEST(SeqAgregFuncTest, OctaveAggregatorsByKind) {
    struct Case {
        std::string name;
        int simple;
        int extra;
        bool enabled;
        double band0;
    };
    const std::vector<Case> cases = {
        {"Lmax: peak", 2, 0, true, 70.0},    {"Leq: energy mean", 6, 0, true, 67.40},
        {"Lmin: minimum", 3, 0, true, 60.0}, {"SPL: pass-through", 5, 0, false, 70.0},
        {"running Leq", 6, 2, true, 70.0},   {"running SPL stays a pass-through", 5, 2, false, 70.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeqAgregFunc<OctaveResults, OctaveSeqInfo> a(octaveInfo(c.simple, c.extra), false, true);
        EXPECT_EQ(a.enabled, c.enabled);
        EXPECT_FALSE(a.useLastValidTime);
        EXPECT_NEAR(reduceOctaves(a), c.band0, 0.005);
        std::vector<float> bands;
        EXPECT_EQ(a.func().bandResults(bands), 2u);
    }
}

TEST(SeqAgregFuncTest, OctaveAverageLevelTakesTheUnitsExchangeRate) {
    TestSetup setup;
    setup.dose.doseExchangeRate = 5;
    OctaveSeqInfo info = octaveInfo(19);
    info.settingsInfo = setup.settings();
    SeqAgregFunc<OctaveResults, OctaveSeqInfo> a(info, false, true);
    EXPECT_TRUE(a.enabled);
    a.func()(spectrum(70.0), DateTimeSpan(1000), 0);
    a.func()(spectrum(80.0), DateTimeSpan(2000), 0);
    EXPECT_EQ(a.func().result().octaves[0].db100, 7661);

    FFTSeqInfo fft;
    fft.resultType = ComplexResultType(19, 16, 0);
    fft.fftFreqInfo.nofLines = 4;
    fft.fftFreqInfo.nofTotals = 1;
    SeqAgregFunc<FFTResults, FFTSeqInfo> f(fft, false, true);
    EXPECT_FALSE(f.enabled);
    std::vector<float> lines;
    EXPECT_EQ(f.func().bandResults(lines), 5u);
}

TEST(SeqAgregFuncTest, MeterAndDosimeterReduceOnlyForTotalsWithTheirSetup) {
    TestSetup setup;
    ProfileInfo profile(1, 1);
    MainResSeqInfo info;
    info.settingsInfo = setup.settings();
    info.profileInfo = &profile;
    MainResSeqInfo noProfile = info;
    noProfile.profileInfo = nullptr;
    MainResSeqInfo noSetup = info;
    noSetup.settingsInfo = nullptr;

    struct Case {
        std::string name;
        const MainResSeqInfo* info;
        bool plain;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"reads and levels", &info, true, false},
        {"total", &info, false, true},
        {"total without profile", &noProfile, false, false},
        {"total without setup", &noSetup, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeqAgregFunc<SLMResults, MainResSeqInfo> slm(*c.info, false, c.plain);
        EXPECT_EQ(slm.enabled, c.enabled);
        EXPECT_EQ(dynamic_cast<SLMBlockFunc*>(slm.blockFunc.get()) != nullptr, c.enabled);
        SeqAgregFunc<DoseMeterResults, MainResSeqInfo> dose(*c.info, false, c.plain);
        EXPECT_EQ(dose.enabled, c.enabled);
        EXPECT_EQ(dynamic_cast<DoseBlockFunc*>(dose.blockFunc.get()) != nullptr, c.enabled);
    }
}

TEST(SeqAgregFuncTest, LevelSequencesReduceByKind) {
    struct Case {
        std::string name;
        int simple;
        int extra;
        bool enabled;
        std::int32_t expected;
        int complex = 0;
    };
    // Levels 60.00, undefined, 70.00: the undefined level is counted but not reduced.
    const std::vector<Case> cases = {
        {"Leq", 6, 0, true, 6740},         {"Lmax", 2, 0, true, 7000}, {"Lmin", 3, 0, true, 6000},
        {"running Leq", 6, 2, true, 7000}, {"SPL", 5, 0, false, 7000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeqInfo info;
        info.resultType = ComplexResultType(c.simple, c.complex, c.extra);
        SeqAgregFunc<Db100, SeqInfo> a(info, false, true);
        EXPECT_EQ(a.enabled, c.enabled);
        a.func()(Db100(60.0), DateTimeSpan(1000), 0);
        a.func()(Db100::fromRaw(Db100::undefinedLevel), DateTimeSpan(2000), 0);
        a.func()(Db100(70.0), DateTimeSpan(3000), 0);
        EXPECT_EQ(a.func().result().db100, c.expected);
        EXPECT_EQ(a.func().validCount(), 3);

        SeqAgregFunc<double, SeqInfo> d(info, false, true);
        EXPECT_EQ(d.enabled, c.enabled);
    }

    SeqInfo leq;
    leq.resultType = ComplexResultType(6, 0, 0);
    SeqAgregFunc<Db100, SeqInfo> a(leq, false, true);
    a.func()(Db100::fromRaw(Db100::undefinedLevel), DateTimeSpan(1000), 0);
    EXPECT_TRUE(a.func().isEmpty());
    EXPECT_EQ(agregFillKind(a), fill_kind::noData);
    EXPECT_TRUE(std::isnan(a.func().resultAsFloat()));
}

TEST(SeqAgregFuncTest, TypesWithoutReductionPassOn) {
    SeqAgregFunc<DateTimeSpan, SeqInfo> a(SeqInfo(), false, false);
    EXPECT_FALSE(a.enabled);
    a.func()(DateTimeSpan(5), DateTimeSpan(1000), 0);
    EXPECT_EQ(a.func().result(), DateTimeSpan());
    EXPECT_EQ(agregFillKind(a), fill_kind::unreduced);
}

}  // namespace
