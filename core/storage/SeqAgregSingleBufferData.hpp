#pragma once
// The scratch file of one aggregation level: one fixed-size record per aggregated block, appended while
// the level is built and read back by the level's readers at the same time.
//
// Record layout (little-endian, no header, records back to back, record i at byte i * recordSize):
//   byte 0      header: the block's state code in bits 0-1, 0x80 when its flag is set
//   bytes 1-4   the block's coverage (valid share of its records), IEEE single
//   bytes 5-8   the block's missing-record count, 32 bits
//   bytes 9-    the block's values, IEEE singles: one for a scalar level, one per band for spectra
//
// The file lives in the process's private temporary folder (prefix "agreg") and goes with the object,
// whatever failed before. Appends take the object's mutex from the first byte until the last index and
// key are published, so a reader never counts a record that is not whole in the file; readers take
// the same mutex only around each block read, never while their consumer runs.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "platform/PositionalFile.hpp"

class SeqAgregSingleBufferData {
public:
    static constexpr std::int32_t headerSize = 9;
    static constexpr std::uint8_t flagBit = 0x80;
    static constexpr std::uint8_t stateMask = 0x03;
    // Records per block read of readRecords.
    static constexpr std::int64_t readBlockRecords = 100;

    // Creates the empty file. Throws std::system_error when the private folder or the file cannot be made.
    SeqAgregSingleBufferData();
    SeqAgregSingleBufferData(const SeqAgregSingleBufferData&) = delete;
    SeqAgregSingleBufferData& operator=(const SeqAgregSingleBufferData&) = delete;
    // Closes and removes the file; failures of either are ignored.
    virtual ~SeqAgregSingleBufferData();

    // Appends a record of one value. The header is the state code itself (the caller passes 0, 2 or 3)
    // with the flag bit. False, with the last index and key unchanged, when the write fails or writing
    // has been closed.
    bool writeValue(float value, const DateTimeSpan& key, bool flag, std::uint8_t state, float coverage,
                    std::uint32_t count);
    // Appends a record of n values (state code masked to bits 0-1). An empty vector writes nothing and
    // answers false.
    bool writeValues(const std::vector<float>& values, const DateTimeSpan& key, bool flag, std::uint8_t state,
                     float coverage, std::uint32_t count);
    // Ends writing; the file and everything written stay for the readers.
    void closeFile();

    // Delivers records first .. first + count - 1 in index order to
    //   consumer(index, values, valueCount, flag, state, coverage*, count*, isLast) -> bool
    // (count* points to an unsigned 32-bit count),
    // reading readBlockRecords records at a time; the pointers are valid during the call only. Only
    // records that are whole in the file are delivered. False when the file cannot be opened or first is
    // negative; true otherwise, also when the consumer stopped the walk or count is 0.
    template <class Consumer>
    bool readRecords(const std::int64_t& first, const std::int64_t& count, Consumer& consumer) const;

    const std::filesystem::path& path() const { return path_; }
    // 0 until the first record; 13 for value records, 9 + 4n for records of n values.
    std::int32_t recordSize() const { return recSize_.load(std::memory_order_acquire); }
    // -1 while empty.
    std::int64_t lastIndex() const { return lastIndex_.load(std::memory_order_acquire); }
    // The key of the last record written; 0 while empty.
    DateTimeSpan lastKey() const { return DateTimeSpan(lastKey_.load(std::memory_order_acquire)); }

private:
    bool append(const float* values, std::size_t n, std::uint8_t header, const DateTimeSpan& key,
                float coverage, std::uint32_t count);
    bool openReader(vm::platform::PositionalFile& file) const;
    std::size_t readAt(const vm::platform::PositionalFile& file, std::uint64_t offset, void* buffer,
                       std::size_t size) const;

    std::filesystem::path path_;
    vm::platform::PositionalFile out_;
    std::atomic<std::int32_t> recSize_{0};
    std::atomic<std::int64_t> lastIndex_{-1};
    std::atomic<std::int64_t> lastKey_{0};
    mutable std::mutex mutex_;
    std::vector<char> record_;  // one record being assembled, under mutex_
    bool writable_ = true;      // under mutex_
};

template <class Consumer>
bool SeqAgregSingleBufferData::readRecords(const std::int64_t& first, const std::int64_t& count,
                                           Consumer& consumer) const {
    vm::platform::PositionalFile in;
    if (first < 0 || !openReader(in))
        return false;
    const std::int32_t size = recordSize();
    const std::int64_t valueCount = size >= headerSize ? (size - headerSize) / 4 : 0;
    if (size <= 0 || count <= 0)
        return true;
    std::vector<char> buffer(static_cast<std::size_t>(readBlockRecords * size));
    std::vector<float> values(static_cast<std::size_t>(valueCount));
    std::int64_t index = first;
    std::int64_t remaining = count;
    bool go = true;
    while (remaining > 0 && go) {
        const std::int64_t n = remaining < readBlockRecords ? remaining : readBlockRecords;
        const std::size_t got =
            readAt(in, static_cast<std::uint64_t>(index) * static_cast<std::uint64_t>(size), buffer.data(),
                   static_cast<std::size_t>(n * size));
        const auto whole = static_cast<std::int64_t>(got / static_cast<std::size_t>(size));
        for (std::int64_t i = 0; i < whole && go; ++i) {
            const char* r = buffer.data() + i * size;
            const auto header = static_cast<std::uint8_t>(r[0]);
            float coverage = 0.0f;
            std::uint32_t missing = 0;
            std::memcpy(&coverage, r + 1, 4);
            std::memcpy(&missing, r + 5, 4);
            // Copied out: the values start at an odd offset, where a float may not be read in place.
            if (valueCount > 0)
                std::memcpy(values.data(), r + headerSize, static_cast<std::size_t>(valueCount) * 4);
            const bool isLast = index >= lastIndex();
            go = consumer(index, values.data(), static_cast<int>(valueCount), (header & flagBit) != 0,
                          static_cast<int>(header & stateMask), &coverage, &missing, isLast);
            --remaining;
            ++index;
        }
        if (whole < n)
            break;  // the file ends: nothing further was written
    }
    return true;
}
