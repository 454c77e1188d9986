#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/PathText.hpp"
#include "core/types/MeasureTrackingFile.hpp"

namespace {

class TrackingFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("vm-trmt-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::wstring write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return PathToText(dir_ / name);
    }
    std::filesystem::path dir_;
};

// Two records as the mobile application writes them: an attachment skipped by its size, a comment
// whose blanks and line break become single blanks, a time zone with a plus sign, an empty
// temperature, a position with a fraction of a second.
const std::string sample =
    "<?xml version=\"1.0\"?>\n<Records>\n"
    "<MeasurementTrackingRecord unitType=\"251\" unitNumber=\"5151\" "
    "unitTimestamp=\"2023/05/17 14:03:09\"\n"
    "  trelMobileTimezone=\"+120\" commentary=\"near  the\n road\" weatherTemperature=\"\" "
    "weatherPressure=\"\" unitLatitude=\"52d 13m 47.1256s N\" resultFile=\"R1.TRN\" "
    "photoSize=\"16\" photoData=\"QUJDREVGR0hJSktM\" project=\"P\" >\n"
    "<MeasurementTrackingRecord unitType=\"251\" unitNumber=\"5151\" loggerFile=\"L1.TRL\"\n"
    "  unitTimestamp=\"2023/05/17 14:20:00\" >\n"
    "</Records>\n";

}  // namespace

TEST_F(TrackingFiles, ReadsRecordsAttributeByAttribute) {
    MeasureTrackingList list;
    const std::wstring path = write("a.trmt", sample);
    ASSERT_TRUE(ReadTrackingFile(path, list));
    ASSERT_EQ(list.size(), 2u);
    const MeasureTracking& r = list[0];
    using M = MeasureTracking;
    EXPECT_EQ(r.unitInfo.unitType, 251);
    EXPECT_EQ(r.unitInfo.unitNumber, 5151);
    EXPECT_EQ(r.unitTimestamp.GetHour(), 14);
    EXPECT_EQ(r.unitTimestamp.GetSecond(), 9);
    EXPECT_EQ(r.mobileTimezone, 120);
    EXPECT_EQ(r.comment, L"near the road");
    EXPECT_EQ(r.weatherTemperature, -1);
    EXPECT_EQ(r.weatherPressure, -1);
    EXPECT_EQ(r.unitLatitude, (GPSPosition{52, 13, 47, 126, 'N'}));
    EXPECT_EQ(r.project, L"P");
    EXPECT_EQ(r.trackingFile, path);
    EXPECT_EQ(r.fieldsMask, M::unitBits | M::unitTimestampBit | M::mobileTimezoneBit | M::commentBit |
                                M::weatherPressureBit | M::unitLatitudeBit | M::resultFileBit |
                                M::projectBit);
    // The attachment stays in the file, found by its place.
    std::vector<std::uint8_t> photo;
    MeasureTracking copy = r;
    ASSERT_TRUE(copy.readPhoto(photo));
    EXPECT_EQ(std::string(photo.begin(), photo.end()), "QUJDREVGR0hJSktM");
    EXPECT_EQ(list[1].loggerFile, L"L1.TRL");
}

// A folder's tracking files, in name order and whatever the case of their extension, each record
// once; other files are not read.
TEST_F(TrackingFiles, ReadsAFolderKeepingEachRecordOnce) {
    write("b.TRMT", sample);
    write("a.trmt", sample);
    write("c.txt", sample);
    MeasureTrackingList list;
    EXPECT_TRUE(ReadTrackingFolder(PathToText(dir_), list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].trackingFile, PathToText(dir_ / "a.trmt"));
    EXPECT_TRUE(ReadTrackingFolder(PathToText(dir_ / "missing"), list));
    EXPECT_EQ(list.size(), 2u);
}

// A record belongs to a file of its unit whose measured span it lies within 5 minutes of, and that
// it names by the file's kind.
TEST_F(TrackingFiles, MembershipByUnitTimeAndName) {
    MeasureTracking r(L"x.trmt");
    r.unitInfo.unitType = 251;
    r.unitInfo.unitNumber = 7;
    r.resultFile = L"R1.TRN";
    r.loggerFileOnStart = L"L1.TRL";
    UnitInfo unit;
    unit.unitType = 251;
    unit.unitNumber = 7;
    vm::platform::SYSTEMTIME st;
    st.wYear = 2023;
    st.wMonth = 5;
    st.wDay = 17;
    st.wHour = 14;
    const DateTime start(st);
    const DateTimeSpan hour(3600000);
    auto at = [&](std::int64_t ms) {
        r.unitTimestamp = start + DateTimeSpan(ms);
        return IsTrackingRecordOfFile(unit, start, hour, L"R1.TRN", false, r);
    };
    EXPECT_TRUE(at(-300000));
    EXPECT_FALSE(at(-300001));
    EXPECT_TRUE(at(3600000 + 300000));
    EXPECT_FALSE(at(3600000 + 300001));
    r.unitTimestamp = start;
    EXPECT_TRUE(IsTrackingRecordOfFile(unit, start, hour, L"L1.TRL", true, r));
    EXPECT_FALSE(IsTrackingRecordOfFile(unit, start, hour, L"R1.TRN", true, r));
    EXPECT_TRUE(IsTrackingRecordOfFile(unit, DateTime(false), hour, L"", false, MeasureTracking(r)));
    unit.unitNumber = 8;
    EXPECT_FALSE(IsTrackingRecordOfFile(unit, DateTime(false), hour, L"", false, r));
}
