#include "parsers/InstrumentFileStream.hpp"

#include <algorithm>
#include <cstring>

InstrumentFileBuf::InstrumentFileBuf(const vm::platform::PositionalFile& file, std::size_t bufferSize)
    : file_(file), buffer_(std::max<std::size_t>(bufferSize, 16)) {
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

void InstrumentFileBuf::moveTo(std::uint64_t offset) {
    bufferStart_ = offset;
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

InstrumentFileBuf::int_type InstrumentFileBuf::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    moveTo(position());
    // An I/O error throws out of here; std::istream turns it into badbit.
    const std::size_t got = file_.readAt(bufferStart_, buffer_.data(), buffer_.size());
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return got == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

std::streamsize InstrumentFileBuf::xsgetn(char* s, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        std::streamsize inBuffer = egptr() - gptr();
        if (inBuffer > 0) {
            const std::streamsize n = std::min(inBuffer, count - done);
            std::memcpy(s + done, gptr(), static_cast<std::size_t>(n));
            gbump(static_cast<int>(n));
            done += n;
            continue;
        }
        const auto left = static_cast<std::size_t>(count - done);
        if (left >= buffer_.size()) {
            // A read larger than the buffer goes straight to the caller's memory.
            const std::uint64_t at = position();
            const std::size_t got = file_.readAt(at, s + done, left);
            moveTo(at + got);
            done += static_cast<std::streamsize>(got);
            break;
        }
        if (traits_type::eq_int_type(underflow(), traits_type::eof()))
            break;
    }
    return done;
}

InstrumentFileBuf::pos_type InstrumentFileBuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                                       std::ios_base::openmode which) {
    if (!(which & std::ios_base::in))
        return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios_base::cur)
        base = static_cast<off_type>(position());
    else if (dir == std::ios_base::end)
        base = static_cast<off_type>(file_.size());
    const off_type target = base + off;
    if (target < 0)
        return pos_type(off_type(-1));
    const auto t = static_cast<std::uint64_t>(target);
    // A target inside the bytes already buffered costs no read.
    if (t >= bufferStart_ && t <= bufferStart_ + static_cast<std::uint64_t>(egptr() - eback()))
        setg(eback(), eback() + (t - bufferStart_), egptr());
    else
        moveTo(t);
    return pos_type(target);
}

InstrumentFileBuf::pos_type InstrumentFileBuf::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

std::streamsize InstrumentFileBuf::showmanyc() {
    const std::uint64_t size = file_.size();
    const std::uint64_t at = position();
    return at < size ? static_cast<std::streamsize>(size - at) : -1;
}

InstrumentFileStream::InstrumentFileStream(const std::filesystem::path& path, std::size_t bufferSize)
    : std::istream(nullptr),
      owned_(std::make_unique<vm::platform::PositionalFile>(path)),
      file_(owned_.get()),
      buf_(*owned_, bufferSize) {
    rdbuf(&buf_);
}

InstrumentFileStream::InstrumentFileStream(const vm::platform::PositionalFile& file, std::size_t bufferSize)
    : std::istream(nullptr), file_(&file), buf_(file, bufferSize) {
    rdbuf(&buf_);
}
