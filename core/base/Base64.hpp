#pragma once
// Decoding of Base64 text in the standard alphabet (RFC 4648: letters, digits, '+', '/', '=' padding).
//
// Strict, since the text comes from files and replies: a character outside the alphabet, padding in
// the wrong place or data after it, a lone last character and leftover bits that are not zero are
// errors, never silently shortened output. Line breaks and blanks are skipped, so wrapped text decodes
// whole. A last group without its padding is taken as if it had it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Decodes text that arrives in chunks (a file read a block at a time): chunks may split groups anywhere.
class Base64Decoder {
public:
    // Appends the whole bytes decoded from the chunk to `out`. False at the first error; the decoder
    // then refuses everything after it.
    bool feed(std::string_view chunk, std::string& out);
    // The end of the text: appends the bytes of a last short group. False when the text ended badly.
    bool finish(std::string& out);
    bool failed() const noexcept { return failed_; }

private:
    bool fail() noexcept {
        failed_ = true;
        return false;
    }

    std::uint32_t bits_ = 0;
    int count_ = 0;    // characters of the current group
    int padding_ = 0;  // '=' seen
    bool failed_ = false;
};

// The bytes of a whole Base64 text; nothing when it is not valid Base64.
std::optional<std::string> base64Decode(std::string_view encoded);
