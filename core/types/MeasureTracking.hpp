#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/types/GPSPosition.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/UnitInfo.hpp"
#include "platform/FileDescriptor.hpp"

// One entry of a measurement-tracking file: where and when a measurement was made, the weather
// there, and the photo, audio comment and video clip stored inside the tracking file.
class MeasureTracking : public ResultBaseEx<SeqInfo> {
public:
    // A read handle of the tracking file. A copy never shares it: the copy starts closed and opens
    // its own, so each handle is closed exactly once.
    class FileHandle {
    public:
        FileHandle() = default;
        FileHandle(const FileHandle&) noexcept {}
        FileHandle(FileHandle&& other) noexcept = default;
        FileHandle& operator=(const FileHandle& other) noexcept {
            if (this != &other)
                close();
            return *this;
        }
        FileHandle& operator=(FileHandle&& other) noexcept = default;

        int get() const { return fd_.get(); }
        bool isOpen() const { return fd_.isOpen(); }
        // Opens an existing file for reading; false (and closed) when it cannot be opened.
        bool open(const std::wstring& path);
        void close() noexcept { fd_.reset(); }

    private:
        vm::platform::FileDescriptor fd_;
    };

    // Bits of `fieldsMask`: which members hold a value read from a tracking file.
    static constexpr std::uint32_t unitBits = 0x3;  // set for every entry made for a tracking file
    static constexpr std::uint32_t unitTimestampBit = 0x4;
    static constexpr std::uint32_t mobileTimestampBit = 0x8;
    static constexpr std::uint32_t mobileTimezoneBit = 0x10;
    static constexpr std::uint32_t unitLatitudeBit = 0x20;
    static constexpr std::uint32_t unitLongtitudeBit = 0x40;
    static constexpr std::uint32_t mobileLatitudeBit = 0x80;
    static constexpr std::uint32_t mobileLongtitudeBit = 0x100;
    static constexpr std::uint32_t resultFileBit = 0x200;
    static constexpr std::uint32_t loggerFileBit = 0x400;
    static constexpr std::uint32_t commentBit = 0x800;
    static constexpr std::uint32_t photoFileBit = 0x1000;
    static constexpr std::uint32_t audioCommentFileBit = 0x2000;
    static constexpr std::uint32_t videoClipFileBit = 0x4000;
    static constexpr std::uint32_t weatherPressureBit = 0x8000;
    static constexpr std::uint32_t weatherHumidityBit = 0x10000;
    static constexpr std::uint32_t weatherTemperatureBit = 0x20000;
    static constexpr std::uint32_t weatherCloudCoverBit = 0x40000;
    static constexpr std::uint32_t weatherWindSpeedBit = 0x80000;
    static constexpr std::uint32_t weatherWindDirectionBit = 0x100000;
    static constexpr std::uint32_t weatherCodeBit = 0x200000;
    static constexpr std::uint32_t projectBit = 0x400000;
    static constexpr std::uint32_t mobileTimestampOnStartBit = 0x800000;
    static constexpr std::uint32_t resultFileOnStartBit = 0x1000000;
    static constexpr std::uint32_t loggerFileOnStartBit = 0x2000000;
    static constexpr std::uint32_t unitTimestampOnStartBit = 0x4000000;

    static constexpr std::int32_t noWeatherValue = -1;

    MeasureTracking() = default;
    explicit MeasureTracking(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    // An entry read from a tracking file; its attachments are read from that file.
    explicit MeasureTracking(const std::wstring& trackingFilePath);
    MeasureTracking(const MeasureTracking&) = default;
    MeasureTracking& operator=(const MeasureTracking&) = default;
    ~MeasureTracking() override = default;

    // The same measurement: every value member equal (the descriptor, the presence mask, the tracking
    // file, its handle and the attachments' places are not compared), so that an entry two tracking
    // files hold is kept once.
    bool operator==(const MeasureTracking& other) const;
    // Takes every member of `source` but the descriptor and the file handle.
    void assignData(const MeasureTracking& source);
    // Whether the entry names a result (logger) file; with `nameRequired` the name must not be empty.
    bool hasResultFile(bool nameRequired) const;
    bool hasLoggerFile(bool nameRequired) const;

    // Reads one attachment (offset and size inside the tracking file) into `out`. Opens the tracking
    // file on first use. False, with `out` emptied, when the file cannot be opened, the stretch does
    // not lie inside the file, or the read comes short.
    bool readAttachment(std::int64_t offset, std::int64_t size, std::vector<std::uint8_t>& out);
    bool readPhoto(std::vector<std::uint8_t>& out) { return readAttachment(photoOffset, photoSize, out); }
    bool readAudioComment(std::vector<std::uint8_t>& out) {
        return readAttachment(audioCommentOffset, audioCommentSize, out);
    }
    bool readVideoClip(std::vector<std::uint8_t>& out) {
        return readAttachment(videoClipOffset, videoClipSize, out);
    }

    std::uint32_t fieldsMask = 0;
    std::wstring trackingFile;
    UnitInfo unitInfo;
    DateTime mobileTimestamp;
    std::int32_t mobileTimezone = 0;
    DateTime unitTimestamp;
    GPSPosition unitLatitude;
    GPSPosition unitLongtitude;
    GPSPosition mobileLatitude;
    GPSPosition mobileLongtitude;
    std::wstring resultFile;
    std::wstring loggerFile;
    std::wstring comment;
    std::wstring photoFile;
    std::wstring audioCommentFile;
    std::wstring videoClipFile;
    std::wstring project;
    std::int32_t weatherPressure = noWeatherValue;
    std::int32_t weatherHumidity = noWeatherValue;
    std::int32_t weatherTemperature = noWeatherValue;
    std::int32_t weatherCloudCover = noWeatherValue;
    std::int32_t weatherWindSpeed = noWeatherValue;
    std::int32_t weatherWindDirection = noWeatherValue;
    std::int32_t weatherCode = noWeatherValue;
    DateTime mobileTimestampOnStart;
    std::wstring resultFileOnStart;
    std::wstring loggerFileOnStart;
    DateTime unitTimestampOnStart;
    FileHandle fileHandle;
    std::int64_t photoOffset = 0;
    std::int64_t photoSize = 0;
    std::int64_t audioCommentOffset = 0;
    std::int64_t audioCommentSize = 0;
    std::int64_t videoClipOffset = 0;
    std::int64_t videoClipSize = 0;
};
