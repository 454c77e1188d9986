#include "core/storage/SeqAgregSingleBufferData.hpp"

#include <exception>
#include <system_error>

#include "platform/TempFolder.hpp"

SeqAgregSingleBufferData::SeqAgregSingleBufferData() : path_(vm::platform::uniqueTempPath("agreg", ".tmp")) {
    try {
        out_ = vm::platform::PositionalFile(path_, vm::platform::PositionalFile::Mode::ReadWrite);
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
        throw;
    }
}

SeqAgregSingleBufferData::~SeqAgregSingleBufferData() {
    try {
        out_ = vm::platform::PositionalFile();
    } catch (...) {
        // A failed close loses nothing here: the file is removed next.
    }
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

bool SeqAgregSingleBufferData::writeValue(float value, const DateTimeSpan& key, bool flag, std::uint8_t state,
                                          float coverage, std::uint32_t count) {
    const auto header = static_cast<std::uint8_t>(state | (flag ? flagBit : 0));
    return append(&value, 1, header, key, coverage, count);
}

bool SeqAgregSingleBufferData::writeValues(const std::vector<float>& values, const DateTimeSpan& key,
                                           bool flag, std::uint8_t state, float coverage,
                                           std::uint32_t count) {
    if (values.empty())
        return false;
    const auto header = static_cast<std::uint8_t>((state & stateMask) | (flag ? flagBit : 0));
    return append(values.data(), values.size(), header, key, coverage, count);
}

bool SeqAgregSingleBufferData::append(const float* values, std::size_t n, std::uint8_t header,
                                      const DateTimeSpan& key, float coverage, std::uint32_t count) {
    const std::size_t size = static_cast<std::size_t>(headerSize) + 4 * n;
    std::lock_guard guard(mutex_);
    if (!writable_)
        return false;
    // Records of one file share one length: a record of another length would move every later index.
    const std::int32_t current = recSize_.load(std::memory_order_relaxed);
    if (current != 0 && current != static_cast<std::int32_t>(size))
        return false;
    record_.resize(size);
    record_[0] = static_cast<char>(header);
    std::memcpy(record_.data() + 1, &coverage, 4);
    std::memcpy(record_.data() + 5, &count, 4);
    std::memcpy(record_.data() + headerSize, values, 4 * n);
    const std::int64_t index = lastIndex_.load(std::memory_order_relaxed) + 1;
    try {
        out_.writeAt(static_cast<std::uint64_t>(index) * size, record_.data(), size);
    } catch (const std::system_error&) {
        return false;
    }
    recSize_.store(static_cast<std::int32_t>(size), std::memory_order_release);
    lastKey_.store(key.span, std::memory_order_release);
    lastIndex_.store(index, std::memory_order_release);
    return true;
}

void SeqAgregSingleBufferData::closeFile() {
    std::lock_guard guard(mutex_);
    writable_ = false;
    try {
        out_.close();
    } catch (const std::system_error&) {
        // Everything published was written whole; the close only ends writing.
    }
}

bool SeqAgregSingleBufferData::openReader(vm::platform::PositionalFile& file) const {
    try {
        file = vm::platform::PositionalFile(path_, vm::platform::PositionalFile::Mode::Read);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

std::size_t SeqAgregSingleBufferData::readAt(const vm::platform::PositionalFile& file, std::uint64_t offset,
                                             void* buffer, std::size_t size) const {
    std::lock_guard guard(mutex_);
    try {
        return file.readAt(offset, buffer, size);
    } catch (const std::system_error&) {
        return 0;
    }
}
