#include "core/base/Base64.hpp"

#include <array>

namespace {

constexpr std::int8_t kSkip = -2;
constexpr std::int8_t kBad = -1;

// Value of each byte: its 6 bits, kSkip for blanks and line ends, kBad for everything else.
constexpr std::array<std::int8_t, 256> makeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table)
        v = kBad;
    for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i)
        table[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::int8_t>(i);
    for (const unsigned char c : {' ', '\t', '\r', '\n'})
        table[c] = kSkip;
    return table;
}

constexpr std::array<std::int8_t, 256> kTable = makeTable();

}  // namespace

bool Base64Decoder::feed(std::string_view chunk, std::string& out) {
    if (failed_)
        return false;
    for (const char ch : chunk) {
        if (ch == '=') {
            // Padding fills a group of two or three characters, and nothing else.
            if (count_ < 2 || count_ + padding_ >= 4)
                return fail();
            ++padding_;
            continue;
        }
        const std::int8_t value = kTable[static_cast<unsigned char>(ch)];
        if (value == kSkip)
            continue;
        if (value == kBad || padding_ > 0)
            return fail();
        bits_ = (bits_ << 6) | static_cast<std::uint32_t>(value);
        if (++count_ == 4) {
            out += static_cast<char>((bits_ >> 16) & 0xFF);
            out += static_cast<char>((bits_ >> 8) & 0xFF);
            out += static_cast<char>(bits_ & 0xFF);
            bits_ = 0;
            count_ = 0;
        }
    }
    return true;
}

bool Base64Decoder::finish(std::string& out) {
    if (failed_)
        return false;
    if (count_ == 0)
        return true;
    if (count_ == 1 || (padding_ > 0 && count_ + padding_ != 4))
        return fail();
    // Two characters carry one byte and four spare bits, three carry two bytes and two spare bits.
    const int spare = count_ == 2 ? 4 : 2;
    if ((bits_ & ((1u << spare) - 1)) != 0)
        return fail();
    const std::uint32_t value = bits_ >> spare;
    if (count_ == 3)
        out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
    bits_ = 0;
    count_ = 0;
    padding_ = 0;
    return true;
}

std::optional<std::string> base64Decode(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size() / 4 * 3 + 2);
    Base64Decoder decoder;
    if (!decoder.feed(encoded, out) || !decoder.finish(out))
        return std::nullopt;
    return out;
}
