#include "parsers/NestedRecord.hpp"

#include "core/base/ParserException.hpp"
#include "parsers/PayloadReader.hpp"

NestedRecord readNestedRecordHeader(PayloadReader& r) {
    if (r.remaining() < 2)
        throw InvalidFileFormatException(0, -1, -1, -1);
    const std::uint16_t w = r.u16();
    NestedRecord n;
    n.id = w & 0xFF;
    std::uint16_t total = w >> 8;
    std::uint16_t headerWords = 1;
    if (total == 0) {
        if (r.remaining() < 2)
            throw InvalidFileFormatException(0, -1, -1, -1);
        total = r.u16();
        headerWords = 2;
    }
    if (total < headerWords)
        throw InvalidFileFormatException(0, -1, -1, -1);
    n.words = static_cast<std::uint16_t>(total - headerWords);
    n.start = r.position();
    if (std::size_t{2} * n.words > r.remaining())
        throw InvalidFileFormatException(0, -1, -1, -1);
    return n;
}
