#include "core/base/Base64.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string encode(std::string_view bytes) {
    std::string out;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const auto v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += kBase64Alphabet[(v >> shift) & 63];
    }
    if (bytes.size() - i == 1) {
        const auto v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        out += std::string{kBase64Alphabet[v >> 18], kBase64Alphabet[(v >> 12) & 63], '=', '='};
    } else if (bytes.size() - i == 2) {
        const auto v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += std::string{kBase64Alphabet[v >> 18], kBase64Alphabet[(v >> 12) & 63],
                           kBase64Alphabet[(v >> 6) & 63], '='};
    }
    return out;
}

TEST(Base64, DecodesValidTextAndRefusesEverythingElse) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TWE", "Ma"},  // padding left out
        {"TQ", "M"},
        {"TWFu\r\nTWFu\nTQ==\n", "ManManM"},  // wrapped lines decode whole
        {"TQ =\t=", "M"},
        {"T", std::nullopt},  // a lone last character
        {"TWFuT", std::nullopt},
        {"TQ=", std::nullopt},  // padding cut short
        {"TQ===", std::nullopt},
        {"TWE==", std::nullopt},
        {"=", std::nullopt},
        {"T===", std::nullopt},
        {"TQ==TWFu", std::nullopt},  // data after the padding
        {"TW!u", std::nullopt},
        {"TWFu-_", std::nullopt},  // the URL alphabet is another alphabet
        {"TW\xC3\xA9u", std::nullopt},
        {std::string("TW\0u", 4), std::nullopt},
        {"TR==", std::nullopt},  // spare bits set: not what an encoder writes
        {"TWF=", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(base64Decode(text), expected) << text;
}

TEST(Base64, EveryByteRoundTripsAndChunksMayEndAnywhere) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    bytes += "\xFF\xFE";  // a last group of two bytes
    const std::string text = encode(bytes);
    EXPECT_EQ(base64Decode(text), bytes);

    for (std::size_t chunkSize = 1; chunkSize <= 7; ++chunkSize) {
        Base64Decoder decoder;
        std::string out;
        for (std::size_t at = 0; at < text.size(); at += chunkSize)
            ASSERT_TRUE(decoder.feed(std::string_view(text).substr(at, chunkSize), out));
        ASSERT_TRUE(decoder.finish(out));
        EXPECT_EQ(out, bytes) << chunkSize;
    }

    // After an error nothing more is taken.
    Base64Decoder decoder;
    std::string out;
    EXPECT_FALSE(decoder.feed("TW?u", out));
    EXPECT_FALSE(decoder.feed("TWFu", out));
    EXPECT_FALSE(decoder.finish(out));
    EXPECT_TRUE(decoder.failed());
}

}  // namespace
