// A meter record's stored form pinned by hand-written bytes: the head that every meter record shares
// (result base, own results mask, undefined mask, times, under-range flag, peak), then the vibration
// meter's own values, each a different number so that one read in the wrong place shows.

#include <gtest/gtest.h>

#include <string>

#include "core/archive/MeterResultsSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace vm::archive::test {
namespace {

using boost::serialization::make_nvp;

VLMResults sampleVibration() {
    VLMResults v;
    v.getInfo()->resultType = ComplexResultType(81, 0, 0);
    v.vlmResultsMask = 0x7FF;
    v.undefinedMask = 0x2;
    v.measureTime = DateTimeSpan(90000);
    v.overloadTime = DateTimeSpan(500);
    v.underrange = true;
    v.peak = Db100::fromRaw(101);
    v.p_p = Db100::fromRaw(102);
    v.max = Db100::fromRaw(103);
    v.vdv = Db100::fromRaw(104);
    v.rms = Db100::fromRaw(105);
    v.vec = Db100::fromRaw(106);
    v.msdv = Db100::fromRaw(107);
    v.mtvv = Db100::fromRaw(108);
    v.crf = 1.5;
    v.isVDV = true;
    v.idle = DateTimeSpan(600);
    v.vecP2 = Db100::fromRaw(109);
    return v;
}

std::string vibrationBytes() {
    Bytes b;
    b.header().classInfo(2);                             // VLMResults
    b.classInfo(0).classInfo(2);                         // its result base, then the base's SeqInfo
    b.i32(0).classInfo(0).i32(81).i32(0).i32(0);         // seqType, resultType
    b.i32(-1).u8(0).i32(0);                              // resSubType, simpleResult, resFlags
    b.classInfo(1).u8(0).i32(-1).i32(-1).i32(-1);        // phon, srcID, chan, prof
    b.classInfo(1).u8(0).classInfo(1).u8(0).units(u"");  // markerName, cumulated, userName
    b.classInfo(1).u8(0);                                // filterDetector
    b.u32(0x7FF).u32(0x2);                               // vlmResultsMask, undefinedMask
    b.classInfo(0).i64(90000).i64(500).u8(1);            // measureTime, overloadTime, underrange
    b.classInfo(0).i32(101);                             // peak
    b.i32(102).i32(103).i32(104).i32(105).i32(106).i32(107).i32(108);  // p_p to mtvv
    b.f64(1.5).u8(1);                                                  // crf, isVDV
    b.i64(600).i32(109);                                               // idle (from 1), vecP2 (from 2)
    return b.str();
}

TEST(MeterResultsGolden, VibrationRecordWrittenAndReadAsTheBytesSay) {
    const VLMResults want = sampleVibration();
    EXPECT_EQ(BinaryKind::save(make_nvp("vlm", want)), vibrationBytes());

    VLMResults loaded;
    BinaryKind::load(vibrationBytes(), make_nvp("vlm", loaded));
    EXPECT_EQ(loaded.getInfo()->resultType, want.getInfo()->resultType);
    EXPECT_EQ(loaded.vlmResultsMask, want.vlmResultsMask);
    EXPECT_EQ(loaded.undefinedMask, want.undefinedMask);
    EXPECT_EQ(loaded.measureTime, want.measureTime);
    EXPECT_EQ(loaded.overloadTime, want.overloadTime);
    EXPECT_TRUE(loaded.underrange);
    EXPECT_EQ(loaded.peak, want.peak);
    EXPECT_EQ(loaded.mtvv, want.mtvv);
    EXPECT_EQ(loaded.crf, 1.5);
    EXPECT_TRUE(loaded.isVDV);
    EXPECT_EQ(loaded.idle, want.idle);
    EXPECT_EQ(loaded.vecP2, want.vecP2);
}

}  // namespace
}  // namespace vm::archive::test
