#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/types/ForceResults.hpp"

namespace {

TEST(ForceResultsTest, NewAndCopiedRecords) {
    ForceResults r;
    EXPECT_EQ(r.mask, 0u);
    Int100 v;
    EXPECT_FALSE(r.getValue(ForceResults::maxBit, v));

    SeqInfo info;
    info.resultType = ComplexResultType(ForceResults::force4_6Type, 0, 0);
    ForceResults withInfo(info);
    EXPECT_TRUE(withInfo.isResultType(ComplexResultType(187, 0, 0)));
    withInfo.mask = ForceResults::flplusBit | ForceResults::minBit;
    withInfo.flplus = Perc100(12.34);
    withInfo.min = Int100(-1.5);
    ForceResults copy = withInfo;
    Perc100 p;
    ASSERT_TRUE(copy.getFlplus(p));
    EXPECT_EQ(p.perc100, 1234);
    ASSERT_TRUE(copy.getValue(ForceResults::minBit, v));
    EXPECT_EQ(v.int100, -150);
    EXPECT_TRUE(copy.isResultType(ComplexResultType(187, 0, 0)));
}

TEST(ForceResultsTest, InstrumentRecordFillsFourSignedValues) {
    // peak 0xFFFF (-1), min 0x8000 (-32768), max 0x7FFF, avg 0x0102
    const std::array<std::uint8_t, 9> bytes{0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x02, 0x01, 0xAA};
    ForceResults r;
    ASSERT_TRUE(r.readInstrumentRecord(bytes));
    EXPECT_EQ(r.mask, 0x1Bu);

    struct Case {
        std::uint32_t bit;
        std::int32_t raw;
    };
    for (const Case& c : {Case{ForceResults::peakBit, -1}, Case{ForceResults::minBit, -32768},
                          Case{ForceResults::maxBit, 32767}, Case{ForceResults::avgBit, 0x0102}}) {
        Int100 v;
        ASSERT_TRUE(r.getValue(c.bit, v)) << c.bit;
        EXPECT_EQ(v.int100, c.raw) << c.bit;
    }
    EXPECT_DOUBLE_EQ(r.peak.toDouble(), -0.01);
    Perc100 p;
    EXPECT_FALSE(r.getFlplus(p));
    Int100 v;
    EXPECT_FALSE(r.getValue(ForceResults::maxBit | ForceResults::avgBit, v));  // one bit at a time

    ForceResults shortRecord;
    EXPECT_FALSE(shortRecord.readInstrumentRecord(std::span(bytes).first(7)));
    EXPECT_EQ(shortRecord.mask, 0u);
}

}  // namespace
