#include <gtest/gtest.h>

#include <cstdint>

#include "core/types/RT60Results.hpp"

namespace {

using R = RT60OctaveResult;

R band(std::int32_t mask, std::int64_t edt, std::int64_t rt20, std::int64_t rt30, std::int64_t rtUser) {
    R b;
    b.resultsMask = mask;
    b.edt = DateTimeSpan(edt);
    b.rt20 = DateTimeSpan(rt20);
    b.rt30 = DateTimeSpan(rt30);
    b.rtUser = DateTimeSpan(rtUser);
    return b;
}

TEST(RT60OctaveResultTest, NewBandHasNothingAndGettersTakeOneBitOfTheirKind) {
    R b;
    DateTimeSpan t;
    EXPECT_EQ(b.resultsMask, 0);
    EXPECT_FALSE(b.getValue(R::EDT, t));
    EXPECT_FALSE(b.bRTResultUserDef);

    b.resultsMask = R::EDT | R::RT20 | R::NofRT30 | R::CorrRatioRTUser | R::CorrCoefRT20 |
                    R::NonlinearParamEDT | R::CurvaParam;
    b.edt = DateTimeSpan(800);
    b.rt20 = DateTimeSpan(900);
    b.nofRT30 = 5;
    b.corrRatioRTUser = 77;
    b.corrCoefRT20 = Int1000(-0.998);
    b.nonlinearParamEDT = Perm::fromRaw(12);
    b.curvaParam = Perc::fromRaw(4);

    EXPECT_TRUE(b.getValue(R::RT20, t));
    EXPECT_EQ(t.GetTotalMilliseconds(), 900);
    EXPECT_FALSE(b.getValue(R::EDT | R::RT20, t));  // one bit at a time
    EXPECT_FALSE(b.getValue(R::NofRT30, t));        // present, but not a decay time
    int i = 0;
    EXPECT_TRUE(b.getIntValue(R::NofRT30, i));
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(b.getIntValue(R::CorrRatioRTUser, i));
    EXPECT_EQ(i, 77);
    EXPECT_FALSE(b.getIntValue(R::NofEDT, i));
    Int1000 c;
    EXPECT_TRUE(b.getCorrCoef(R::CorrCoefRT20, c));
    EXPECT_EQ(c.int1000, -998);
    EXPECT_FALSE(b.getCorrCoef(R::CorrCoefRT30, c));
    Perm p;
    EXPECT_TRUE(b.getNonlinearParam(R::NonlinearParamEDT, p));
    EXPECT_EQ(p.perm, 12);
    Perc pc;
    EXPECT_TRUE(b.getCurvaParam(R::CurvaParam, pc));
    EXPECT_EQ(pc.perc, 4);
    EXPECT_FALSE(b.getCurvaParam(R::CurvaParam | R::EDT, pc));

    R copy(b);
    EXPECT_EQ(copy, b);
}

TEST(RT60OctaveResultTest, SelectResultTakesTheFirstAdmittedDeterminedTime) {
    const std::int32_t all = R::EDT | R::RT20 | R::RT30 | R::RTUser;
    struct Case {
        const char* name;
        std::int32_t mask, allowed;
        std::int64_t rtUser;
        bool selected;
        std::int64_t result;
    };
    const Case cases[] = {
        {"user range undetermined", all, all, -1, true, 1500},
        {"user range preferred", all, all, 2000, true, 2000},
        {"user range zero counts", all, all, 0, true, 0},
        {"T30 not admitted", all, all & ~R::RT30, -1, true, 1400},
        {"T30 absent", all & ~R::RT30, all, -5, true, 1400},
        {"only EDT admitted", all, R::EDT, 2000, true, 1300},
        {"nothing admitted", all, 0, 2000, false, 42},
        {"nothing present", R::NofEDT, all, 2000, false, 42},
    };
    for (const Case& c : cases) {
        R b = band(c.mask, 1300, 1400, 1500, c.rtUser);
        b.rtResult = DateTimeSpan(42);
        b.selectResult(c.allowed);
        DateTimeSpan t;
        EXPECT_EQ(b.getValue(R::RTResult, t), c.selected) << c.name;
        EXPECT_EQ(b.rtResult.GetTotalMilliseconds(), c.result) << c.name;
    }

    R undetermined = band(all, -1, -2, -1, -1);
    undetermined.selectResult(all);
    EXPECT_EQ(undetermined.resultsMask & R::RTResult, 0);

    R user = band(all, 1300, 1400, 1500, 1600);
    user.bRTResultUserDef = true;
    user.selectResult(all);
    EXPECT_NE(user.resultsMask & R::RTResult, 0);
    EXPECT_EQ(user.rtResult.GetTotalMilliseconds(), 0);  // never set, still the user's
}

class RT60ResultsTest : public ::testing::Test {
protected:
    // Octave bands 125, 250, 500 and 1000 Hz.
    RT60Results fourBands() const {
        RT60Results r;
        r.oct1_3 = 0;
        r.octFreqInfo.setLowestFreq(125.0);
        r.octFreqInfo.nofOctaves = 4;
        for (int i = 0; i < 4; ++i) {
            R b = band(R::EDT, 1000 + i, 0, 0, 0);
            b.calculated = i == 2;
            r.rt60.push_back(b);
        }
        r.rt60[3].resultsMask |= R::RT30;
        return r;
    }
};

TEST_F(RT60ResultsTest, NewRecordAndMaskOfAllBands) {
    RT60Results r;
    EXPECT_EQ(r.oct1_3, 1);
    EXPECT_TRUE(r.rt60.empty());
    EXPECT_EQ(r.getResultsMask(), 0);
    EXPECT_FALSE(r.anyCalculated());
    EXPECT_FALSE(r.hasSameInfo(r));

    const RT60Results four = fourBands();
    EXPECT_EQ(four.getResultsMask(), R::EDT | R::RT30);
    EXPECT_TRUE(four.anyCalculated());
    RT60Results copy;
    copy = four;
    EXPECT_EQ(copy.rt60, four.rt60);
    EXPECT_EQ(copy.getOctFreqInfo(), four.octFreqInfo);
    EXPECT_EQ(copy.oct1_3, 0);
}

TEST_F(RT60ResultsTest, StoredThirdsFlagIsTrueOnlyForOne) {
    RT60Results r;
    for (std::int32_t value : {0, 1, 2, -1}) {
        r.oct1_3 = value;
        const bool stored = r.oct1_3Stored();
        EXPECT_EQ(stored, value == 1) << value;
        r.setOct1_3Stored(stored);
        EXPECT_EQ(r.oct1_3, value == 1 ? 1 : 0) << value;
    }
}

TEST_F(RT60ResultsTest, BandRangeMovesTheBandsToTheFront) {
    const RT60Results r = fourBands();
    RT60Results out;
    EXPECT_EQ(r.getBandRange(out, FrequencyTotal(250.0), FrequencyTotal(500.0)), 1);
    ASSERT_EQ(out.rt60.size(), 2u);
    EXPECT_EQ(out.rt60[0].edt.GetTotalMilliseconds(), 1001);
    EXPECT_EQ(out.rt60[1].edt.GetTotalMilliseconds(), 1002);
    EXPECT_EQ(out.octFreqInfo.nofOctaves, 2);
    EXPECT_DOUBLE_EQ(out.octFreqInfo.getLowestFreq(), 250.0);

    EXPECT_EQ(r.getBandRange(out, FrequencyTotal(125.0), FrequencyTotal(250.0)), 0);
    ASSERT_EQ(out.rt60.size(), 2u);
    EXPECT_EQ(out.rt60[0].edt.GetTotalMilliseconds(), 1000);
    EXPECT_EQ(out.rt60[1].edt.GetTotalMilliseconds(), 1001);
}

TEST_F(RT60ResultsTest, BandRangeRefusesInvertedOrOverlongRanges) {
    const RT60Results r = fourBands();
    RT60Results out;
    EXPECT_EQ(r.getBandRange(out, FrequencyTotal(500.0), FrequencyTotal(250.0)), -1);
    EXPECT_EQ(out.rt60, r.rt60);
    EXPECT_EQ(out.octFreqInfo, r.octFreqInfo);

    RT60Results shortList = r;
    shortList.rt60.resize(2);  // fewer results than the layout has bands
    EXPECT_EQ(shortList.getBandRange(out, FrequencyTotal(250.0), FrequencyTotal(1000.0)), -1);
    EXPECT_EQ(out.rt60.size(), 2u);
    EXPECT_EQ(shortList.getBandRange(out, FrequencyTotal(125.0), FrequencyTotal(250.0)), 0);

    RT60Results empty = r;
    empty.rt60.clear();
    EXPECT_EQ(empty.getBandRange(out, FrequencyTotal(125.0), FrequencyTotal(250.0)), -1);
}

}  // namespace
