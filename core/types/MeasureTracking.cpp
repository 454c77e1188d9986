#include "core/types/MeasureTracking.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/base/PathText.hpp"

bool MeasureTracking::FileHandle::open(const std::wstring& path) {
    close();
    if (path.empty())
        return false;
    const int fd = ::open(PathFromText(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    fd_ = fd;
    return true;
}

void MeasureTracking::FileHandle::close() noexcept {
    if (fd_ != closed) {
        ::close(fd_);
        fd_ = closed;
    }
}

MeasureTracking::MeasureTracking(const std::wstring& trackingFilePath)
    : trackingKind(fromTrackingFile), trackingFile(trackingFilePath) {}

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
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fileHandle.get(), out.data() + done, out.size() - done,
                                  static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            out.clear();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
