#include "core/types/MeasureTracking.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/base/PathText.hpp"
#include "platform/FileIo.hpp"

bool MeasureTracking::FileHandle::open(const std::wstring& path) {
    close();
    if (path.empty())
        return false;
    fd_ = vm::platform::FileDescriptor::open(PathFromText(path), O_RDONLY);
    return fd_.isOpen();
}

MeasureTracking::MeasureTracking(const std::wstring& trackingFilePath)
    : fieldsMask(unitBits), trackingFile(trackingFilePath) {}

bool MeasureTracking::operator==(const MeasureTracking& o) const {
    return unitInfo == o.unitInfo && mobileTimestamp == o.mobileTimestamp &&
           mobileTimezone == o.mobileTimezone && unitTimestamp == o.unitTimestamp &&
           unitLatitude == o.unitLatitude && unitLongtitude == o.unitLongtitude &&
           mobileLatitude == o.mobileLatitude && mobileLongtitude == o.mobileLongtitude &&
           resultFile == o.resultFile && loggerFile == o.loggerFile && comment == o.comment &&
           photoFile == o.photoFile && audioCommentFile == o.audioCommentFile &&
           videoClipFile == o.videoClipFile && weatherPressure == o.weatherPressure &&
           weatherHumidity == o.weatherHumidity && weatherTemperature == o.weatherTemperature &&
           weatherCloudCover == o.weatherCloudCover && weatherWindSpeed == o.weatherWindSpeed &&
           weatherWindDirection == o.weatherWindDirection && weatherCode == o.weatherCode &&
           project == o.project && mobileTimestampOnStart == o.mobileTimestampOnStart &&
           resultFileOnStart == o.resultFileOnStart && loggerFileOnStart == o.loggerFileOnStart &&
           unitTimestampOnStart == o.unitTimestampOnStart;
}

void MeasureTracking::assignData(const MeasureTracking& source) {
    if (this == &source)
        return;
    // The descriptor and the handle stay this entry's own: copy the whole, then put them back.
    SeqInfo ownInfo = *getInfo();
    FileHandle ownHandle = std::move(fileHandle);
    *this = source;
    *getInfo() = ownInfo;
    fileHandle = std::move(ownHandle);
}

bool MeasureTracking::hasResultFile(bool nameRequired) const {
    return (fieldsMask & resultFileBit) != 0 && !(nameRequired && resultFile.empty());
}

bool MeasureTracking::hasLoggerFile(bool nameRequired) const {
    return (fieldsMask & loggerFileBit) != 0 && !(nameRequired && loggerFile.empty());
}

bool MeasureTracking::readAttachment(std::int64_t offset, std::int64_t size, std::vector<std::uint8_t>& out) {
    out.clear();
    if (offset < 0 || size < 0)
        return false;
    if (!fileHandle.isOpen() && !fileHandle.open(trackingFile))
        return false;
    // The offsets come from the tracking file itself: check them against its length before
    // allocating anything.
    struct stat st {};
    if (::fstat(fileHandle.get(), &st) != 0 || offset > st.st_size || size > st.st_size - offset)
        return false;
    out.resize(static_cast<std::size_t>(size));
    const vm::platform::IoResult r =
        vm::platform::readAt(fileHandle.get(), static_cast<std::uint64_t>(offset), out.data(), out.size());
    if (!r.ok() || r.done != out.size()) {
        out.clear();
        return false;
    }
    return true;
}
