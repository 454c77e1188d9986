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

    // `trackingKind` values.
    static constexpr std::int32_t defaultKind = 0;
    static constexpr std::int32_t fromTrackingFile = 3;

    static constexpr std::int32_t noWeatherValue = -1;

    MeasureTracking() = default;
    explicit MeasureTracking(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    // An entry read from a tracking file; its attachments are read from that file.
    explicit MeasureTracking(const std::wstring& trackingFilePath);
    MeasureTracking(const MeasureTracking&) = default;
    MeasureTracking& operator=(const MeasureTracking&) = default;
    ~MeasureTracking() override = default;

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

    std::int32_t trackingKind = defaultKind;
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
