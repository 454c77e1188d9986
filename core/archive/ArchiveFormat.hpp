#pragma once
// Fixed facts of the stored archive form, shared by the four archive classes. The stored form is that
// of a 32-bit Windows build: 4-byte int and long, 16-bit wide characters, 32-bit counts and sizes.
// Light header: no Boost.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vm::archive {

inline constexpr std::string_view archiveSignature = "serialization::archive";
// Library format version written into every archive; readers accept every version up to it.
inline constexpr std::uint16_t archiveLibraryVersion = 20;
// Native sizes recorded in a binary header: int, long, float, double.
inline constexpr unsigned char storedIntSize = 4;
inline constexpr unsigned char storedLongSize = 4;
inline constexpr unsigned char storedFloatSize = 4;
inline constexpr unsigned char storedDoubleSize = 8;

// Caps on what a stored count may ask for, on top of the check against the bytes left.
inline constexpr std::uint64_t maxStoredCount = std::uint64_t{1} << 28;
// Class names (export keys) are short; the library's own limit is 127 characters.
inline constexpr std::uint32_t maxClassNameLength = 127;

// Number of UTF-16 code units `text` takes. Throws boost's archive exception (output stream error)
// for a character outside Unicode.
std::size_t utf16Length(std::wstring_view text);
// Appends the UTF-16 code units of one character.
void appendUtf16(std::u16string& out, char32_t cp);
// Joins code units into characters; a lone surrogate is kept as it stands so nothing is lost.
std::wstring fromUtf16(std::u16string_view units);

}  // namespace vm::archive
