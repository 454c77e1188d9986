#pragma once
// The std::istream that instrument files are parsed from: a read-only, seekable stream over a
// PositionalFile with one large read buffer. The parse routine and every record reader take a
// std::istream, so a payload copy in memory (MemoryStream) and the file itself read alike.
//
// A read failure of the file (an I/O error) surfaces as the stream's badbit; the end of the file as
// eofbit and failbit, as for any std::istream.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <streambuf>
#include <vector>

#include "platform/PositionalFile.hpp"

class InstrumentFileBuf : public std::streambuf {
public:
    static constexpr std::size_t defaultBufferSize = std::size_t{1} << 20;

    // Reads through `file`, which must outlive the buffer; several buffers may share one file.
    explicit InstrumentFileBuf(const vm::platform::PositionalFile& file,
                               std::size_t bufferSize = defaultBufferSize);

    InstrumentFileBuf(const InstrumentFileBuf&) = delete;
    InstrumentFileBuf& operator=(const InstrumentFileBuf&) = delete;

protected:
    int_type underflow() override;
    std::streamsize xsgetn(char* s, std::streamsize count) override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
    std::streamsize showmanyc() override;

private:
    // File offset of the next byte handed out.
    std::uint64_t position() const { return bufferStart_ + static_cast<std::uint64_t>(gptr() - eback()); }
    void moveTo(std::uint64_t offset);

    const vm::platform::PositionalFile& file_;
    std::vector<char> buffer_;
    std::uint64_t bufferStart_ = 0;  // file offset of buffer_[0]
};

class InstrumentFileStream : public std::istream {
public:
    // Opens the file for reading; throws std::system_error naming the path when it cannot.
    explicit InstrumentFileStream(const std::filesystem::path& path,
                                  std::size_t bufferSize = InstrumentFileBuf::defaultBufferSize);
    // Reads an already opened file, which must outlive the stream.
    explicit InstrumentFileStream(const vm::platform::PositionalFile& file,
                                  std::size_t bufferSize = InstrumentFileBuf::defaultBufferSize);

    // The file's size in bytes.
    std::uint64_t fileSize() const { return file_->size(); }

private:
    std::unique_ptr<vm::platform::PositionalFile> owned_;
    const vm::platform::PositionalFile* file_;
    InstrumentFileBuf buf_;
};
