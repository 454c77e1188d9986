#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/types/ProfileInfo.hpp"
#include "core/types/VLMResults.hpp"
#include "core/types/VibDoseInfo.hpp"
#include "core/types/VibDoseResults.hpp"

namespace {

using V = VLMResults;

TEST(VLMResultsTest, GettersTakeOneBitOfTheirOwnKind) {
    V r;
    Db100 level;
    std::vector<double> values{1.0};
    r.getValues(values, true);
    EXPECT_TRUE(values.empty());

    r.vlmResultsMask = V::peakBit | V::p_pBit | V::crfBit | V::idleBit | V::vecP2Bit;
    r.undefinedMask = V::p_pBit;
    r.peak = Db100(140.0);
    r.p_p = Db100(146.0);
    r.vecP2 = Db100(120.0);
    r.crf = 4.2;
    r.idle = DateTimeSpan(12999);

    EXPECT_FALSE(r.getLevel(V::peakBit | V::p_pBit, level));
    EXPECT_TRUE(r.getLevel(V::p_pBit, level));  // undefined, but present
    EXPECT_EQ(level.db100, 14600);
    EXPECT_TRUE(r.isUndefined(V::p_pBit));
    EXPECT_FALSE(r.getLevel(V::crfBit, level));
    EXPECT_FALSE(r.getLevel(V::rmsBit, level));
    double d = 0;
    EXPECT_TRUE(r.getDouble(V::crfBit, d));
    EXPECT_DOUBLE_EQ(d, 4.2);
    EXPECT_FALSE(r.getDouble(V::peakBit, d));
    DateTimeSpan span;
    EXPECT_TRUE(r.getSpan(V::idleBit, span));
    EXPECT_FALSE(r.getSpan(V::crfBit, span));

    r.getValues(values, false);
    EXPECT_EQ(values, (std::vector<double>{140.0, 146.0, 120.0}));
    r.getValues(values, true);
    EXPECT_EQ(values, (std::vector<double>{140.0, 146.0, 120.0, 4.2, 12.0}));
}

TEST(VLMResultsTest, ValueOrderAndResultKinds) {
    V r;
    r.vlmResultsMask = V::definedBits & ~(V::crfBit | V::idleBit);
    Db100* levels[] = {&r.peak, &r.p_p, &r.max, &r.rms, &r.vdv, &r.vec, &r.vecP2, &r.msdv, &r.mtvv};
    for (int i = 0; i < 9; ++i) {
        *levels[i] = Db100(i + 1.0);
    }
    std::vector<double> values;
    r.getValues(values, true);
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    for (std::uint32_t bit = 1; bit <= V::vecP2Bit; bit <<= 1) {
        const ComplexResultType kind = V::getResultType(bit);
        EXPECT_NE(kind.simple_type, 0) << bit;
        EXPECT_EQ(V::getResultBit(kind.simple_type), bit);
    }
    EXPECT_EQ(V::getResultType(V::mtvvBit).simple_type, 122);
    EXPECT_EQ(V::getResultType(V::vecP2Bit).simple_type, 243);
    EXPECT_EQ(V::getResultType(0x800), ComplexResultType());
    EXPECT_EQ(V::getResultBit(6), 0U);
}

TEST(VLMResultsTest, DerivedMsdvAndCrestFactor) {
    struct Case {
        const char* name;
        std::int32_t filter;
        std::int64_t measureMs;
        double peak;
        double rms;
        std::uint32_t undefined;
        std::optional<int> msdv;  // hundredths of a dB
        std::optional<double> crf;
        bool crfUndefined = false;
    };
    // Wf weighting: MSDV = RMS + 10·log10(T); crest factor = 10^((peak - rms)/20).
    const Case cases[] = {
        {"Wf over one minute", 24, 60999, 120.0, 100.0, 0, 11778, 10.0},
        {"another weighting gives no MSDV", 17, 60000, 126.0, 100.0, 0, std::nullopt, 19.952623149688797},
        {"undefined RMS: an undetermined crest factor only", 24, 60000, 120.0, 100.0, V::rmsBit, std::nullopt,
         10.0, true},
        {"undefined peak", 17, 60000, 120.0, 100.0, V::peakBit, std::nullopt, 10.0, true},
        {"under one second gives no MSDV", 24, 999, 120.0, 100.0, 0, std::nullopt, 10.0},
        {"an RMS that underflows gives no crest factor", 17, 60000, 120.0, -20000.0, 0, std::nullopt,
         std::nullopt},
        {"a peak that overflows gives no crest factor", 17, 60000, 20000000.0, 100.0, 0, std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileInfo profile(1, 1);
        profile.filter = FilterType(0, true, c.filter);
        V r;
        r.vlmResultsMask = V::peakBit | V::rmsBit;
        r.undefinedMask = c.undefined;
        r.peak = Db100(c.peak);
        r.rms = Db100(c.rms);
        r.measureTime = DateTimeSpan(c.measureMs);
        r.calcDerivedResults(profile);

        Db100 level;
        EXPECT_EQ(r.getLevel(V::msdvBit, level) ? std::optional<int>(level.db100) : std::nullopt, c.msdv);
        double crf = 0;
        const bool hasCrf = r.getDouble(V::crfBit, crf);
        ASSERT_EQ(hasCrf, c.crf.has_value());
        if (hasCrf) {
            EXPECT_NEAR(crf, *c.crf, 1e-9);
            EXPECT_EQ(r.isUndefined(V::crfBit), c.crfUndefined);
        }
    }
}

TEST(VLMResultsTest, MoveMaxToMtvv) {
    ProfileInfo mtvvProfile(1, 1);
    mtvvProfile.filter = FilterType(0, true, 17);  // Wd, whole-body
    mtvvProfile.detector = 4;
    ProfileInfo handArm = mtvvProfile;
    handArm.filter.filter = 13;
    ProfileInfo fastDetector = mtvvProfile;
    fastDetector.detector = 1;

    V r;
    r.vlmResultsMask = V::maxBit | V::rmsBit;
    r.undefinedMask = V::maxBit;
    r.max = Db100(110.0);
    V unchanged = r;
    EXPECT_FALSE(r.moveMaxToMtvv(handArm));
    EXPECT_FALSE(r.moveMaxToMtvv(fastDetector));
    EXPECT_EQ(r.vlmResultsMask, unchanged.vlmResultsMask);

    ASSERT_TRUE(r.moveMaxToMtvv(mtvvProfile));
    EXPECT_EQ(r.vlmResultsMask, V::mtvvBit | V::rmsBit);
    EXPECT_EQ(r.undefinedMask, V::mtvvBit);
    EXPECT_EQ(r.mtvv.db100, 11000);

    V noMax;
    noMax.vlmResultsMask = V::rmsBit;
    EXPECT_FALSE(noMax.moveMaxToMtvv(mtvvProfile));
    EXPECT_EQ(noMax.vlmResultsMask, V::rmsBit);
}

using R = VibDoseResults;

TEST(VibDoseResultsTest, GettersByFlag) {
    R r;
    r.vibDoseResultsMask = 0x4 | 0x80 | 0x10000000 | R::highWord(0x1) | R::highWord(0x20);
    r.ahv = Db100(130.0);
    r.eavTotalTime = DateTimeSpan(7200000);
    r.currentPoints = 42;
    r.vdvr = Db100(125.0);
    r.vaeAren = DateTimeSpan(60000);

    Db100 level;
    DateTimeSpan span;
    int points = 0;
    EXPECT_TRUE(r.getResult(0x4, -1, level));
    EXPECT_EQ(level.db100, 13000);
    level = Db100();
    EXPECT_TRUE(r.getResult(0x4, 0, level));
    EXPECT_EQ(level.db100, 13000);
    EXPECT_FALSE(r.getResult(0x80, 0, level));  // a duration asked as a level
    EXPECT_TRUE(r.getSpan(0x80, 0, span));
    EXPECT_EQ(span.GetTotalMilliseconds(), 7200000);
    EXPECT_FALSE(r.getResult(0x4 | 0x80, 0, level));  // two values
    EXPECT_FALSE(r.getResult(0x1, 0, level));         // absent
    EXPECT_TRUE(r.getPoints(0x10000000, -1, points));
    EXPECT_EQ(points, 42);
    EXPECT_TRUE(r.getResult(0, 0x1, level));
    EXPECT_EQ(level.db100, 12500);
    EXPECT_TRUE(r.getSpan(0, 0x20, span));
    EXPECT_FALSE(r.getResult(0x1, 0x1, level));  // a flag of both words names no value

    // Stored records carry the mask as two words.
    EXPECT_EQ(r.vibDoseMaskLow(), 0x4u | 0x80u | 0x10000000u);
    EXPECT_EQ(r.vibDoseMaskHigh(), 0x1u | 0x20u);
    R loaded;
    loaded.setVibDoseMask(r.vibDoseMaskLow(), r.vibDoseMaskHigh());
    EXPECT_EQ(loaded.vibDoseResultsMask, r.vibDoseResultsMask);
    loaded.setVibDoseMask(0, 0x80000000u);
    EXPECT_EQ(loaded.vibDoseResultsMask, 0x8000000000000000u);

    r.clear();
    EXPECT_FALSE(r.getResult(0x4, 0, level));
    EXPECT_EQ(r.ahv.db100, 13000);
}

TEST(VibDoseResultsTest, StorageKindsAndResultKinds) {
    int levels = 0;
    int points = 0;
    int spans = 0;
    for (int word = 0; word < 2; ++word) {
        for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
            const std::uint32_t low = word == 0 ? bit : 0;
            const std::int32_t high = word == 1 ? static_cast<std::int32_t>(bit) : 0;
            const int kinds = R::isLevelBit(low, high) + R::isPointsBit(low, high) + R::isSpanBit(low, high);
            EXPECT_LE(kinds, 1);
            levels += R::isLevelBit(low, high);
            points += R::isPointsBit(low, high);
            spans += R::isSpanBit(low, high);
            const std::uint64_t flag = R::makeFlag(low, high);
            const ComplexResultType kind = R::MakeComplexResultType(flag);
            EXPECT_EQ(kind.simple_type != 0, kinds == 1) << word << ":" << bit;
            if (kinds == 1) {
                EXPECT_EQ(R::getResultBit(kind), flag);
            }
        }
    }
    EXPECT_EQ(levels, 19);
    EXPECT_EQ(points, 2);
    EXPECT_EQ(spans, 22);

    EXPECT_TRUE(R::isLevelBit(0x1, -1));
    EXPECT_FALSE(R::isSpanBit(0x1, -1));
    EXPECT_TRUE(R::isPointsBit(0x10000000, -1));
    EXPECT_EQ(R::MakeComplexResultType(0x8000000).simple_type, 39);
    EXPECT_EQ(R::MakeComplexResultType(R::highWord(0x1000)).simple_type, 209);
    EXPECT_EQ(R::getResultBit(ComplexResultType(38, 6, 1)), 0x4U);  // complex and extra codes ignored
    EXPECT_EQ(R::getResultBit(ComplexResultType(6)), 0U);
}

TEST(VibDoseResultsTest, SetValuesByResultKind) {
    R r;
    EXPECT_TRUE(r.setLevel(Db100(128.0), ComplexResultType(159)));  // A(8)
    EXPECT_EQ(r.vibDoseResultsMask, 0x2000U);
    EXPECT_FALSE(r.setLevel(Db100(1.0), ComplexResultType(159)));  // never overwritten
    EXPECT_EQ(r.a8.db100, 12800);
    EXPECT_FALSE(r.setLevel(Db100(1.0), ComplexResultType(34)));  // EAV total time is a duration
    EXPECT_EQ(r.vibDoseResultsMask, 0x2000U);
    EXPECT_FALSE(r.setSpan(DateTimeSpan(5), ComplexResultType(38)));  // ahv is a level
    EXPECT_FALSE(r.setLevel(Db100(1.0), ComplexResultType(195)));     // points are neither
    EXPECT_FALSE(r.setLevel(Db100(1.0), ComplexResultType(6)));       // not a vibration-dose kind
    EXPECT_TRUE(r.setSpan(DateTimeSpan(90000), ComplexResultType(208)));
    EXPECT_EQ(r.vibDoseResultsMask, 0x2000U | R::highWord(0x800));
    EXPECT_EQ(r.vleVdvr.GetTotalMilliseconds(), 90000);
}

TEST(VibDoseResultsTest, VisitsPresentValuesInOrder) {
    R r;
    r.vibDoseResultsMask = 0x8000000 | R::highWord(0x2) | 0x80000 | 0x20 | 0x20000000 | 0x10 | 0x1;
    r.maxRms = Db100(1.0);
    r.dailyDose = Db100(2.0);
    r.dailyPoints = 3;
    r.currentExposure = Db100(4.0);
    r.vaeRms = DateTimeSpan(5000);
    r.aren = Db100(6.0);
    r.vector = Db100(7.0);

    std::vector<double> seen;
    std::vector<std::uint64_t> flags;
    const R& constRecord = r;
    constRecord.forEachValue([&](R::ConstValueRef value, std::uint32_t low, std::uint32_t high) {
        flags.push_back(low | R::highWord(high));
        std::visit(
            [&](auto* v) {
                using T = std::remove_cvref_t<decltype(*v)>;
                if constexpr (std::is_same_v<T, Db100>) {
                    seen.push_back(v->toDouble());
                } else if constexpr (std::is_same_v<T, DateTimeSpan>) {
                    seen.push_back(static_cast<double>(v->GetTotalSeconds()));
                } else {
                    seen.push_back(*v);
                }
            },
            value);
    });
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(flags, (std::vector<std::uint64_t>{0x1, 0x10, 0x20000000, 0x20, 0x80000, R::highWord(0x2),
                                                 0x8000000}));

    // Visiting one value by flag, and writing through the visitor.
    int calls = 0;
    EXPECT_TRUE(r.visitValue(
        [&](R::ValueRef value, std::uint32_t, std::uint32_t) {
            ++calls;
            *std::get<Db100*>(value) = Db100(66.0);
        },
        0, 0x2));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.aren.db100, 6600);
    // A flag of a present and an absent bit is visited but matches no single value.
    EXPECT_TRUE(r.visitValue([&](R::ValueRef, std::uint32_t, std::uint32_t) { ++calls; }, 0x1 | 0x2, -1));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(r.visitValue([&](R::ValueRef, std::uint32_t, std::uint32_t) { ++calls; }, 0x2, -1));
}

TEST(VibDoseInfoTest, DefaultsAccessorsAndNames) {
    VibDoseInfo info;
    EXPECT_TRUE(info.isHandArm());
    EXPECT_FALSE(info.isWholeBody());
    EXPECT_EQ(info.exposureTime.GetTotalHours(), 8);
    EXPECT_FALSE(info.hasXyzCoefs());
    info.xAxisChannel = 4;
    info.yAxisChannel = 5;
    info.zAxisChannel = 6;
    EXPECT_EQ(info.getAxisIndex(5), 1);
    EXPECT_EQ(info.getAxisIndex(1), -1);

    VibDoseInfo copy = info;
    EXPECT_EQ(copy, info);

    EXPECT_EQ(VibDoseInfo::getStandardName(102), L"Directive 2002/44/EC");
    EXPECT_EQ(VibDoseInfo::getStandardName(11), L"???");
    EXPECT_EQ(VibDoseInfo::getTypeName(2), L"Whole-Body");
    EXPECT_EQ(VibDoseInfo::getTypeName(0), L"???");
}

// Equality decides whether dose sequences combine: the per-axis values and crest-factor triples
// are not part of it, every other setting is.
TEST(VibDoseInfoTest, EqualityLeavesOutPerAxisValues) {
    struct Case {
        const char* name;
        void (*change)(VibDoseInfo&);
        bool equal;
    };
    const Case cases[] = {
        {"wbEAV_Y", [](VibDoseInfo& i) { i.wbEAV_Y = 0.9; }, true},
        {"haELV_Zs2", [](VibDoseInfo& i) { i.haELV_Zs2 = true; }, true},
        {"wbCrfELVvdv", [](VibDoseInfo& i) { i.wbCrfELVvdv[1] = 17.0; }, true},
        {"wbEAVs2", [](VibDoseInfo& i) { i.wbEAVs2 = true; }, false},
        {"ndn8", [](VibDoseInfo& i) { i.ndn8 = 0.7; }, false},
        {"elvLimit", [](VibDoseInfo& i) { i.elvLimit = VibDoseInfo::vdvRule; }, false},
        {"exposureTime", [](VibDoseInfo& i) { i.exposureTime = DateTimeSpan(3600000); }, false},
        {"zAxisChannel", [](VibDoseInfo& i) { i.zAxisChannel = 6; }, false},
        {"xyzCoefs", [](VibDoseInfo& i) { i.xyzCoefs[2] = 1.4; }, false},
        {"axesOrientation",
         [](VibDoseInfo& i) { i.axesOrientation = VibDoseInfo::AxesOrientation::SeatSurface; }, false},
        {"orientation", [](VibDoseInfo& i) { i.orientation = VibDoseInfo::Orientation::XyzToZxy; }, false},
    };
    for (const Case& c : cases) {
        VibDoseInfo changed;
        c.change(changed);
        EXPECT_EQ(changed == VibDoseInfo(), c.equal) << c.name;
    }
}

}  // namespace
