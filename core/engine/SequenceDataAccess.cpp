#include "core/engine/SequenceDataAccess.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/base/PathText.hpp"

SequenceDataAccess::SequenceDataAccess(unsigned recordSize) : recordSize(recordSize) {}

SequenceDataAccess::~SequenceDataAccess() {
    SequenceDataAccess::close();
}

bool SequenceDataAccess::open(const std::wstring& path, unsigned newRecordSize) {
    close();
    recordSize = newRecordSize;
    fileName = path;
    try {
        file = vm::platform::PositionalFile(PathFromText(path), vm::platform::PositionalFile::Mode::Read);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void SequenceDataAccess::close() {
    recordSize = 0;
    if (file.isOpen()) {
        try {
            file.close();
        } catch (const std::system_error&) {
            // A read-only descriptor has nothing to lose on close.
        }
        file = vm::platform::PositionalFile();
    }
    fileName.clear();
    position = 0;
    dropReadAhead();
}

bool SequenceDataAccess::isOpen() const {
    return file.isOpen();
}

const std::wstring& SequenceDataAccess::getFileName() const {
    return fileName;
}

bool SequenceDataAccess::read(void* buffer, unsigned count, bool allowShort) {
    lastReadSize = 0;
    if (!file.isOpen()) {
        return false;
    }
    const std::uint64_t bytes = std::uint64_t{count} * recordSize;
    std::uint64_t got = 0;
    try {
        auto inWindow = [&] {
            return position >= windowStart && position + static_cast<std::int64_t>(bytes) <=
                                                  windowStart + static_cast<std::int64_t>(window.size());
        };
        if (bytes > 0 && bytes < readAheadSize && !inWindow()) {
            window.resize(readAheadSize);
            const std::size_t n =
                file.readAt(static_cast<std::uint64_t>(position), window.data(), window.size());
            window.resize(n);
            windowStart = position;
        }
        if (bytes > 0 && bytes < readAheadSize) {
            // The window ends where the file ended when it was filled: what it lacks is not there yet.
            const std::int64_t available = windowStart + static_cast<std::int64_t>(window.size()) - position;
            got = std::min<std::uint64_t>(bytes,
                                          static_cast<std::uint64_t>(std::max<std::int64_t>(available, 0)));
            std::memcpy(buffer, window.data() + (position - windowStart), got);
        } else if (bytes > 0) {
            got = file.readAt(static_cast<std::uint64_t>(position), buffer, bytes);
        }
    } catch (const std::system_error&) {
        return false;
    }
    position += static_cast<std::int64_t>(got);
    lastReadSize = got;
    return allowShort ? got > 0 : got == bytes;
}

std::uint32_t SequenceDataAccess::readRecords(void* buffer, unsigned count, bool allowShort) {
    const unsigned size = getRecordSize();
    lastReadSize = std::uint64_t{count} * size;
    if (!read(buffer, count, allowShort)) {
        return 0;
    }
    if (size == 0) {
        return count;
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, lastReadSize / size));
}

bool SequenceDataAccess::seek(const std::int64_t& pos) {
    if (!file.isOpen() || pos < 0) {
        return false;
    }
    position = pos;
    return true;
}

std::int64_t SequenceDataAccess::tell() {
    return file.isOpen() ? position : -1;
}

bool SequenceDataAccess::truncate() {
    if (!file.isOpen()) {
        return true;
    }
    const std::wstring name = fileName;
    const std::int64_t pos = tell();
    const unsigned size = recordSize;
    bool cut = false;
    if (pos >= 0) {
        std::error_code ec;
        std::filesystem::resize_file(PathFromText(name), static_cast<std::uintmax_t>(pos), ec);
        cut = !ec;
    }
    const bool reopened = open(name, size);
    return cut && reopened;
}

unsigned SequenceDataAccess::getRecordSize() const {
    return recordSize;
}

SequenceDataAccess* SequenceDataAccess::clone() {
    auto* copy = new SequenceDataAccess(0);
    copy->open(fileName, recordSize);
    return copy;
}

void SequenceDataAccess::dropReadAhead() {
    window.clear();
    windowStart = 0;
}
