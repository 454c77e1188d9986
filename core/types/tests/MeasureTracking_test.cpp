#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "core/types/MeasureTracking.hpp"

namespace {

bool fdIsOpen(int fd) {
    return fd >= 0 && ::fcntl(fd, F_GETFD) != -1;
}

class MeasureTrackingTest : public ::testing::Test {
protected:
    void SetUp() override { dir_.write("track.bin", "HEADERphoto-bytesAUDIO"); }

    MeasureTracking entry() const {
        MeasureTracking t(PathToText(path_));
        t.photoOffset = 6;
        t.photoSize = 11;
        t.audioCommentOffset = 17;
        t.audioCommentSize = 5;
        return t;
    }

    vm::testsupport::ScratchFolder dir_{"vm-tracking-"};
    const std::filesystem::path path_ = dir_ / "track.bin";
};

TEST_F(MeasureTrackingTest, EntryOfATrackingFileStartsClosedWithNoWeather) {
    const MeasureTracking t(L"/data/track.bin");
    EXPECT_EQ(t.fieldsMask, MeasureTracking::unitBits);
    EXPECT_EQ(t.trackingFile, L"/data/track.bin");
    EXPECT_EQ(t.mobileTimezone, 0);
    for (std::int32_t w : {t.weatherPressure, t.weatherHumidity, t.weatherTemperature, t.weatherCloudCover,
                           t.weatherWindSpeed, t.weatherWindDirection, t.weatherCode})
        EXPECT_EQ(w, -1);
    EXPECT_FALSE(t.fileHandle.isOpen());
    EXPECT_EQ(MeasureTracking().fieldsMask, 0u);
}

TEST_F(MeasureTrackingTest, ReadsAttachmentsFromTheTrackingFile) {
    MeasureTracking t = entry();
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(t.readPhoto(out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "photo-bytes");
    ASSERT_TRUE(t.readAudioComment(out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "AUDIO");
    EXPECT_TRUE(t.fileHandle.isOpen());
}

TEST_F(MeasureTrackingTest, RefusesStretchesOutsideTheFile) {
    MeasureTracking t = entry();
    std::vector<std::uint8_t> out{1, 2, 3};
    struct Case {
        std::int64_t offset, size;
    };
    for (const Case& c : {Case{-1, 2}, Case{0, -1}, Case{20, 3}, Case{23, 1}, Case{1, INT64_MAX}}) {
        EXPECT_FALSE(t.readAttachment(c.offset, c.size, out)) << c.offset << ' ' << c.size;
        EXPECT_TRUE(out.empty());
    }
    EXPECT_TRUE(t.readAttachment(22, 0, out));  // an empty attachment at the very end

    MeasureTracking missing((dir_ / "none.bin").wstring());
    missing.photoSize = 1;
    EXPECT_FALSE(missing.readPhoto(out));
    EXPECT_FALSE(missing.fileHandle.isOpen());
}

TEST_F(MeasureTrackingTest, CopiesNeverShareTheOpenHandle) {
    int sourceFd = -1;
    int copyFd = -1;
    {
        MeasureTracking source = entry();
        source.comment = L"near the road";
        source.unitInfo.unitNumber = 4711;
        std::vector<std::uint8_t> out;
        ASSERT_TRUE(source.readPhoto(out));
        sourceFd = source.fileHandle.get();

        MeasureTracking copy(source);
        EXPECT_FALSE(copy.fileHandle.isOpen());
        EXPECT_EQ(copy.comment, L"near the road");
        EXPECT_EQ(copy.unitInfo.unitNumber, 4711);
        EXPECT_EQ(copy.photoSize, 11);
        ASSERT_TRUE(copy.readPhoto(out));
        copyFd = copy.fileHandle.get();
        EXPECT_NE(copyFd, sourceFd);

        // Assigning over an open handle closes it; the target does not take the source's.
        MeasureTracking target = entry();
        ASSERT_TRUE(target.readAudioComment(out));
        const int targetFd = target.fileHandle.get();
        target = source;
        EXPECT_FALSE(target.fileHandle.isOpen());
        EXPECT_FALSE(fdIsOpen(targetFd));
        EXPECT_TRUE(fdIsOpen(sourceFd));
    }
    // Both handles were closed by their own records.
    EXPECT_FALSE(fdIsOpen(sourceFd));
    EXPECT_FALSE(fdIsOpen(copyFd));
}

}  // namespace
