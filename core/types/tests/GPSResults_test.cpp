#include <gtest/gtest.h>

#include "core/types/GPSResults.hpp"

namespace {

TEST(GPSResultsTest, ValidFixNeedsADefinedQualityOfOneTwoOrMinusTwo) {
    struct Case {
        std::uint32_t mask;
        std::uint32_t undefined;
        std::int32_t quality;
        bool valid;
    };
    const std::uint32_t q = GPSResults::signalQualityBit;
    const Case cases[] = {
        {q, 0, 1, true},   {q, 0, 2, true},
        {q, 0, -2, true},  {q, 0, 0, false},
        {q, 0, -1, false}, {0, 0, 1, false},
        {q, q, 1, false},  {q | GPSResults::latitudeBit, GPSResults::latitudeBit, 2, true},
    };
    for (const Case& c : cases) {
        GPSResults r;
        r.gpsResultsMask = c.mask;
        r.undefinedMask = c.undefined;
        r.signalQuality = c.quality;
        EXPECT_EQ(r.isValidFix(), c.valid) << c.mask << ' ' << c.undefined << ' ' << c.quality;
    }
}

TEST(GPSResultsTest, QualitiesAboveOneAreStoredAsTwo) {
    GPSResults r;
    for (const auto& [in, stored] : {std::pair{-2, -2}, {-1, -1}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {9, 2}}) {
        r.setSignalQuality(in);
        EXPECT_EQ(r.signalQuality, stored) << in;
    }
}

TEST(GPSResultsTest, CopyTakesDescriptorAndEveryValue) {
    SeqInfo info;
    info.chan = 0;
    GPSResults source(info);
    source.gpsResultsMask = 0x3F;
    source.undefinedMask = GPSResults::altitudeBit;
    source.signalQuality = 2;
    source.dateTime = DateTime(std::int64_t{1650000000});
    source.latitude = {50, 3, 12, 500, 'N'};
    source.longitude = {19, 56, 40, 250, 'E'};
    source.altitude = 219.5;
    source.speed = Int100(1.75);
    source.heading = Int10(181.5);
    source.hdop = Int10(0.9);

    GPSResults copy;
    copy = source;
    EXPECT_EQ(copy.seqInfo, source.seqInfo);
    EXPECT_EQ(copy.gpsResultsMask, 0x3Fu);
    EXPECT_EQ(copy.undefinedMask, GPSResults::altitudeBit);
    EXPECT_EQ(copy.dateTime, source.dateTime);
    EXPECT_EQ(copy.latitude, source.latitude);
    EXPECT_EQ(copy.longitude, source.longitude);
    EXPECT_EQ(copy.altitude, 219.5);
    EXPECT_EQ(copy.speed, source.speed);
    EXPECT_EQ(copy.heading, source.heading);
    EXPECT_EQ(copy.hdop, source.hdop);
}

}  // namespace
