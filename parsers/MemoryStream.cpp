#include "parsers/MemoryStream.hpp"

MemoryStreamBuf::MemoryStreamBuf(std::span<const std::uint8_t> bytes) {
    // The get area is never written through; streambuf only offers a mutable pointer type.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    setg(begin, begin, begin + bytes.size());
}

MemoryStreamBuf::pos_type MemoryStreamBuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                                   std::ios_base::openmode which) {
    if (!(which & std::ios_base::in))
        return pos_type(off_type(-1));
    const off_type size = egptr() - eback();
    off_type base = 0;
    if (dir == std::ios_base::cur)
        base = gptr() - eback();
    else if (dir == std::ios_base::end)
        base = size;
    const off_type target = base + off;
    // Positions outside the bytes are refused rather than clamped, as a file stream refuses them.
    if (target < 0 || target > size)
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

MemoryStreamBuf::pos_type MemoryStreamBuf::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

std::streamsize MemoryStreamBuf::showmanyc() {
    const std::streamsize left = egptr() - gptr();
    return left > 0 ? left : -1;
}

MemoryStream::MemoryStream(std::span<const std::uint8_t> bytes) : std::istream(nullptr), buf_(bytes) {
    rdbuf(&buf_);
}
