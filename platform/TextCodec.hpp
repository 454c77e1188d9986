#pragma once

#include <string>
#include <string_view>

// Conversions between the program's text type (std::wstring, UTF-32 on Linux) and the byte forms it
// meets at its edges: UTF-8 (file names, settings, network), UTF-16LE (the stored forms written by the
// Windows program) and 8-bit code pages (older instrument and export texts).
//
// Nothing here throws on bad input: malformed sequences become U+FFFD when reading, and characters a
// target cannot hold become U+FFFD (Unicode forms) or '?' (code pages) when writing. Only an unknown
// code page name is an error. All functions may be called from any thread.
namespace vm::platform {

// UTF-8. Overlong forms, encoded surrogates, values above U+10FFFF and truncated sequences each
// become one U+FFFD per maximal invalid subpart, as Unicode recommends.
std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view bytes);

// UTF-16 little-endian bytes. Characters above U+FFFF are written as surrogate pairs. On reading, an
// unpaired surrogate becomes U+FFFD, and so does a dangling last byte of an odd-sized input (callers
// that care about the size check it before; the rest of the text is kept).
std::string toUtf16le(std::wstring_view text);
std::wstring fromUtf16le(std::string_view bytes);

// 8-bit (or multibyte) code pages through iconv. `codePage` is an iconv name ("WINDOWS-1252",
// "ISO-8859-2", "CP932") or a bare Windows code page number ("1250"); empty means the process default.
// Bytes the code page does not define become U+FFFD; characters it cannot hold become '?'.
// An unknown code page throws std::system_error (EINVAL).
std::wstring fromCodePage(std::string_view bytes, std::string_view codePage = {});
std::string toCodePage(std::wstring_view text, std::string_view codePage = {});

// The process default code page, "WINDOWS-1252" until changed. Throws std::system_error (EINVAL) for
// a name iconv does not know, leaving the default as it was.
void setDefaultCodePage(std::string_view codePage);
std::string defaultCodePage();

}  // namespace vm::platform
