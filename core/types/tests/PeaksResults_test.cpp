#include <gtest/gtest.h>

#include "core/types/PeaksResults.hpp"
#include "core/types/ReferenceLevels.hpp"

namespace {

PeaksResults<OctaveResults> spectrum() {
    PeaksResults<OctaveResults> p;
    p.setOctaves({Db100::fromRaw(100), Db100::fromRaw(200), Db100::fromRaw(300), Db100::fromRaw(400),
                  Db100::fromRaw(500), Db100::fromRaw(600), Db100::fromRaw(700), Db100::fromRaw(800),
                  Db100::fromRaw(900), Db100::fromRaw(1000), Db100::fromRaw(1100), Db100::fromRaw(1200),
                  Db100::fromRaw(1300)});
    p.peaks = {3, 7, 12};
    return p;
}

TEST(PeaksResults, OnlyPeaksCarryValues) {
    const PeaksResults<OctaveResults> p = spectrum();
    EXPECT_EQ(p.findPeakIndex(7), 1);
    EXPECT_EQ(p.findPeakIndex(8), -1);
    EXPECT_EQ(p.findPeakIndex(0), -1);

    struct Case {
        int band;
        int status;
        std::int32_t value;
    };
    for (const Case c : {Case{7, 0, 800}, Case{6, 2, 0}, Case{13, 3, 0}, Case{-1, 3, 0}}) {
        int status = -1;
        EXPECT_EQ(p.getValueWithStatus(c.band, status), Db100::fromRaw(c.value)) << c.band;
        EXPECT_EQ(status, c.status) << c.band;
        Db100 v;
        EXPECT_EQ(p.getPeakValue(c.band, v), c.status == 0) << c.band;
    }
}

TEST(PeaksResults, ConversionToItsOwnQuantityCopiesEverything) {
    PeaksResults<OctaveResults> p = spectrum();
    p.spectInfo.filter = FilterType(1, true, 8);  // a displacement weighting
    const ReferenceLevels refs;
    PeaksResults<OctaveResults> same;
    p.convertQuantity(same, refs, 2);
    EXPECT_EQ(same.getOctaves(), p.getOctaves());
    EXPECT_EQ(same.peaks, p.peaks);

    PeaksResults<OctaveResults> converted;
    p.convertQuantity(converted, refs, 0);
    EXPECT_EQ(converted.peaks, p.peaks) << "band indices survive a conversion";
}

}  // namespace
