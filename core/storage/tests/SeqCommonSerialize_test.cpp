#include "core/storage/SeqCommonSerialize.hpp"

#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>

#include <functional>
#include <string>
#include <vector>

#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/storage/tests/SeqCommonTestAxes.hpp"

namespace {

using boost::serialization::make_nvp;
using vm::archive::test::BinaryKind;
using vm::archive::test::Bytes;
using vm::archive::test::WideTextFileKind;

// A leading pause [1, 100], then 2 records of 50 ms at file position 8 with flags 6, a scaling factor 3.
SeqCommon sample() {
    SeqCommon axis = storedAxis({period(1, 1, 0, 0, 100), period(101, 50, 0, 2, 0, 8, 6)});
    axis.setScalingFactor(3);
    return axis;
}

// The stored bytes of sample(), field by field. Spans are objects: their class information comes once,
// before the first span.
std::string sampleBytes() {
    Bytes b;
    b.header().classInfo(1);       // SeqCommon, version 1
    b.i64(2);                      // recsCount
    b.classInfo(0).i64(200);       // duration
    b.classInfo(0).u32(2).u32(2);  // periods: vector, 2 elements, item version = SeqPeriod version
    b.classInfo(2).i64(1).i64(1).i64(0).i64(0).i64(0).i64(100).i32(0).i32(0).u8(0);
    b.i64(101).i64(50).i64(0).i64(2).i64(8).i64(0).i32(0).i32(0).u8(6);
    b.i64(50).i64(50);            // minStep, maxStep
    b.classInfo(1).u8(1).i64(3);  // scalingFactor
    return b.str();
}

TEST(SeqCommonSerializeTest, BinaryFormIsPinned) {
    const SeqCommon axis = sample();
    EXPECT_EQ(BinaryKind::save(make_nvp("seqCommon", axis)), sampleBytes());
    SeqCommon loaded;
    BinaryKind::load(sampleBytes(), make_nvp("seqCommon", loaded));
    EXPECT_EQ(loaded, axis);
}

TEST(SeqCommonSerializeTest, RoundTripsThroughEachArchiveKind) {
    SeqCommon axis;
    ASSERT_TRUE(axis.appendPeriod(period(5001, 1000, 0, 3, 0, 0), 16));
    ASSERT_TRUE(axis.appendPeriod(period(9001, 500, 3, 4, 0, 48), 16));
    ASSERT_TRUE(axis.setDuration(ms(20000), false));
    for (const SeqCommon& a : {axis, SeqCommon(), sample()}) {
        SeqCommon viaBinary, viaText;
        BinaryKind::load(BinaryKind::save(make_nvp("a", a)), make_nvp("a", viaBinary));
        WideTextFileKind::load(WideTextFileKind::save(make_nvp("a", a)), make_nvp("a", viaText));
        EXPECT_EQ(viaBinary, a);
        EXPECT_EQ(viaText, a);
    }
}

TEST(SeqCommonSerializeTest, OlderClassVersionsLackTheLaterMembers) {
    // SeqCommon version 0 (no scaling factor) holding one SeqPeriod of version 0 (no multi-file fields,
    // no flags).
    Bytes b;
    b.header().classInfo(0).i64(3).classInfo(0).i64(3000);
    b.classInfo(0).u32(1).u32(0).classInfo(0).i64(1).i64(1000).i64(0).i64(3).i64(0).i64(0);
    b.i64(1000).i64(1000);
    SeqCommon loaded;
    BinaryKind::load(b.str(), make_nvp("a", loaded));
    EXPECT_EQ(loaded.getRecsCount(), 3);
    EXPECT_EQ(loaded.getRecordEndTime(2).span, 3000);
    EXPECT_FALSE(loaded.getScalingFactor().has_value());
}

// Axes written before the leading pause was counted in duration stay readable.
TEST(SeqCommonSerializeTest, DurationWithoutTheLeadingPauseIsAccepted) {
    SeqCommon loaded;
    EXPECT_EQ(loaded.assignChecked(2, ms(100), {period(1, 1, 0, 0, 100), period(101, 50, 0, 2)}, ms(50),
                                   ms(50), std::nullopt),
              std::nullopt);
    EXPECT_EQ(loaded.getDuration().span, 100);
}

TEST(SeqCommonSerializeTest, BrokenAxesAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(std::int64_t&, std::int64_t&, std::vector<SeqPeriod>&, std::int64_t&)> spoil;
        const char* message;
    };
    // Applied to sample(): recsCount, duration, periods and minStep.
    const Case cases[] = {
        {"records counted twice", [](auto& n, auto&, auto&, auto&) { n = 4; }, "record count"},
        {"duration too long", [](auto&, auto& d, auto&, auto&) { d = 201; }, "duration"},
        {"gap between periods", [](auto&, auto&, auto& p, auto&) { p[1].startTime = ms(102); },
         "where the one"},
        {"not at time 1", [](auto&, auto&, auto& p, auto&) { p[0].startTime = ms(0); }, "time 1"},
        {"first record misnumbered", [](auto&, auto&, auto& p, auto&) { p[1].firstRec = 1; }, "first record"},
        {"negative break", [](auto&, auto&, auto& p, auto&) { p[0].breakTime = ms(-5); }, "negative"},
        {"open count", [](auto&, auto&, auto& p, auto&) { p[1].recsCount = -1; }, "negative record count"},
        {"records without length", [](auto&, auto&, auto& p, auto&) { p[1].step = ms(0); }, "without length"},
        {"step extremes", [](auto&, auto&, auto&, auto& m) { m = 40; }, "step"},
        {"overflow",
         [](auto& n, auto&, auto& p, auto&) {
             p[1].recsCount = std::int64_t{1} << 62;
             n = p[1].recsCount;
         },
         "out of range"},
    };
    const SeqCommon good = sample();
    for (const Case& c : cases) {
        std::int64_t n = good.getRecsCount(), d = good.getDuration().span, m = good.getMinStep().span;
        std::vector<SeqPeriod> periods = good.getPeriods();
        c.spoil(n, d, periods, m);
        SeqCommon target = good;
        const auto error = target.assignChecked(n, ms(d), periods, ms(m), good.getMaxStep(), 3);
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_NE(error->find(c.message), std::string::npos) << c.what << ": " << *error;
        EXPECT_EQ(target, good) << c.what;
    }
    SeqCommon target = good;
    EXPECT_TRUE(target.assignChecked(2, ms(200), good.getPeriods(), ms(50), ms(50), 0).has_value());

    // Through an archive: the load throws and the target keeps what it held.
    std::string bytes = sampleBytes();
    bytes[bytes.size() - 30] = 51;  // minStep 51 (minStep, maxStep, optional info, flag, value follow)
    SeqCommon loaded = good;
    EXPECT_THROW(BinaryKind::load(bytes, make_nvp("a", loaded)), StoredTimeAxisError);
    EXPECT_EQ(loaded, good);
    // A period count beyond the bytes left is refused before anything is allocated.
    std::string huge = sampleBytes();
    const std::size_t countAt =
        Bytes().header().classInfo(1).i64(2).classInfo(0).i64(200).classInfo(0).str().size();
    huge[countAt + 3] = 0x10;
    EXPECT_THROW(BinaryKind::load(huge, make_nvp("a", loaded)), boost::archive::archive_exception);
    EXPECT_EQ(loaded, good);
}

}  // namespace
