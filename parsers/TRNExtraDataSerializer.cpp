#include "parsers/TRNExtraDataSerializer.hpp"

#include <sstream>
#include <vector>

#include "parsers/TRNExtraDataInfo.hpp"

namespace {

void put16(std::ostream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ostream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.write(b, 4);
}

bool get(std::istream& in, void* to, std::size_t n) {
    in.read(static_cast<char*>(to), static_cast<std::streamsize>(n));
    return in.gcount() == static_cast<std::streamsize>(n);
}

std::uint16_t le16(const std::uint8_t* b) {
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

// Record length of a merged-logger record of n flags.
constexpr std::size_t mergedLoggerLength(std::size_t n) {
    return n + 9;
}

}  // namespace

bool TRNExtraDataSerializer::write(std::ostream& out, const TRNExtraDataInfo& info) const {
    if (info.presentMask & TRNExtraDataInfo::mergedLoggerPresent) {
        const auto& m = info.mergedLoggerInfo;
        const std::size_t length = mergedLoggerLength(m.profileValues.size());
        // A record longer than its 16-bit length field allows cannot be written truthfully.
        if (length > 0xFFFF) {
            out.setstate(std::ios_base::failbit);
            return false;
        }
        put16(out, mergedLoggerRecord);
        put16(out, static_cast<std::uint16_t>(length));
        put32(out, static_cast<std::uint32_t>(m.profileValues.size()));
        for (std::uint8_t v : m.profileValues)
            out.put(v != 0 ? '\1' : '\0');
        out.put(static_cast<char>(m.trailingValue));
    }
    return static_cast<bool>(out);
}

bool TRNExtraDataSerializer::measure(const TRNExtraDataInfo& info, std::size_t& bytes) const {
    std::ostringstream out;
    const bool ok = write(out, info);
    bytes = ok ? out.str().size() : 0;
    return ok;
}

bool TRNExtraDataSerializer::read(std::istream& in, std::size_t payloadLength, TRNExtraDataInfo& info) const {
    TRNExtraDataInfo result = info;
    std::size_t p = 0;
    std::vector<std::uint8_t> body;
    while (p < payloadLength) {
        std::uint8_t head[4];
        if (p + 4 > payloadLength || !get(in, head, 4))
            return false;
        const std::uint16_t type = le16(head);
        const std::uint16_t length = le16(head + 2);
        // A length below the head's own would never move on.
        if (length < 4 || p + length > payloadLength)
            return false;
        body.resize(length - 4u);
        if (!get(in, body.data(), body.size()))
            return false;
        if (type == mergedLoggerRecord) {
            if (body.size() < 5)
                return false;
            const std::uint32_t n = static_cast<std::uint32_t>(body[0] | (body[1] << 8) | (body[2] << 16)) |
                                    (static_cast<std::uint32_t>(body[3]) << 24);
            // The flags and the further byte must lie inside the record.
            if (n > body.size() - 5)
                return false;
            auto& m = result.mergedLoggerInfo;
            m.profileValues.assign(n, 0);
            for (std::uint32_t i = 0; i < n; ++i)
                m.profileValues[i] = body[4 + i] != 0 ? 1 : 0;
            m.trailingValue = body[4 + n];
            result.presentMask |= TRNExtraDataInfo::mergedLoggerPresent;
        }
        p += length;
    }
    info = result;
    return true;
}
