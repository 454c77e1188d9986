#pragma once

// Small stateless text helpers used all over the program: narrow/wide conversions at the edges, case
// changes, natural ordering of file names, wildcard matching, hexadecimal forms, byte sizes and bits.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct Db100;

// Narrow texts in the 8-bit ANSI code page (the process default, Windows-1252 unless configured) and
// in UTF-8. An empty input or a conversion the code page refuses gives an empty text; characters the
// code page lacks become '?'. Embedded NULs are converted like any other character.
std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// The text without white space and NUL characters at either end (fixed-width text fields of the
// instrument files are padded with either).
std::wstring TrimBlanksAndNuls(std::wstring_view text);
// A fixed-width narrow field in the ANSI code page, widened and trimmed so.
std::wstring AnsiFieldToWide(std::string_view field);

// Case mapping of the classic locale: only the ASCII letters change, whatever the user's locale.
std::wstring ToLower(std::wstring_view text);
std::wstring ToUpper(std::wstring_view text);

// Orders file names the way a user expects: white space is skipped, digit runs compare by value
// ("file9" before "file10"), a run starting with '0' compares digit by digit as a fraction, other
// characters by code without case folding. Returns -1, 0 or 1.
int CompareNatural(std::wstring_view a, std::wstring_view b);

// Whole-text match: '*' matches any run (also none), '?' exactly one character, anything else only
// itself (case matters).
bool MatchWildcard(std::wstring_view text, std::wstring_view pattern);

// Two upper-case hex digits of the low 8 bits of every character. After the pair with index k a line
// feed follows when lineLength > 0 and k is a positive multiple of it, else a blank when `spaces`.
std::wstring TextToHex(std::wstring_view text, int lineLength, bool spaces);

// Decodes pairs of hex digits (either case, white space skipped) into one character each; an odd digit
// left at the end is dropped. "X" and six hex digits give one character of that code point (the form
// WriteHexText uses for characters above U+00FF); other characters are ignored.
std::wstring HexToText(std::wstring_view hex);

// Stores a text inside a configuration key as "_", hex pairs, "_" so that it survives any stream.
// Characters up to U+00FF are written as one pair each (the form older keys hold); a character above
// is written as "X" and six hex digits so that ReadHexText gives it back whole.
bool WriteHexText(std::wostream& out, std::wstring_view text);

// Reads the form WriteHexText writes (leading white space skipped as the stream is set to). Returns
// false, leaving `text` unchanged, when no "_" opens the form or the stream ends before the closing one.
bool ReadHexText(std::wistream& in, std::wstring& text);

// "512 B", "1.50 KiB", "3.25 MiB", "2.00 GiB"; always "." as the decimal separator.
std::wstring FormatByteSize(std::int64_t size);

// 10 * log10(x): 0 gives minus infinity, negative values NaN.
double PowerRatioToDb(double x);

int CountSetBits(std::uint32_t v);

// Index of the lowest bit that is 1, -1 for 0.
int LowestSetBit(std::uint32_t v);

// Fills `out` with the levels in dB and returns their number.
std::size_t LevelsToDoubles(const std::vector<Db100>& levels, std::vector<double>& out);
