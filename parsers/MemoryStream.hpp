#pragma once
// A read-only, seekable std::istream over bytes held in memory, without copying them. Readers that
// work on a copy of a record's payload (the file-header record, the records of a summary-results
// block) see the same stream interface as readers of the file itself.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <streambuf>

class MemoryStreamBuf : public std::streambuf {
public:
    MemoryStreamBuf() = default;
    explicit MemoryStreamBuf(std::span<const std::uint8_t> bytes);

    MemoryStreamBuf(const MemoryStreamBuf&) = delete;
    MemoryStreamBuf& operator=(const MemoryStreamBuf&) = delete;

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
    std::streamsize showmanyc() override;
};

// The bytes must outlive the stream.
class MemoryStream : public std::istream {
public:
    explicit MemoryStream(std::span<const std::uint8_t> bytes);

private:
    MemoryStreamBuf buf_;
};
