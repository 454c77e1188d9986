#pragma once
// Texts by their string-table number, and the "%1".."%9" placeholders the texts carry.
//
// The English texts are built into the program; a language table installed at start replaces them
// as a whole (a number missing from it is not looked up in English). A number without a text gives
// the visible stand-in "#<number>" and one diagnostic line, so a missing text is noticed rather than
// shown as a blank. Everything here may be called from any thread and never throws on bad input.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using ResourceTable = std::unordered_map<unsigned, std::wstring>;

std::wstring LoadResString(unsigned id);
// The text of `id`, or nothing (and no diagnostic) when the table has none.
std::optional<std::wstring> FindResString(unsigned id);

// Installs the texts of a user-interface language; null goes back to the built-in English.
void setResourceTable(std::shared_ptr<const ResourceTable> table);

// Reads a language table in the string-table text form (see StringTableText.hpp). Throws
// std::runtime_error naming the first bad line or a number given twice; nothing is installed.
std::shared_ptr<const ResourceTable> parseResourceTable(std::string_view utf8);

// A placeholder is "%" and the one character after it: "%1".."%9" insert that argument (the count goes
// on past '9' in character order, so ":" is the tenth), any other character (or a number without an
// argument) vanishes together with the "%". Inserted arguments are
// not scanned again. There is no escape for a literal "%".
std::wstring FormatPlaceholders(std::wstring_view format, const std::vector<std::wstring>& args);
std::wstring FormatArgs(std::wstring_view format, std::wstring_view a1);
std::wstring FormatArgs(std::wstring_view format, std::wstring_view a1, std::wstring_view a2);
std::wstring FormatArgs(unsigned id, std::wstring_view a1);
std::wstring FormatArgs(unsigned id, std::wstring_view a1, std::wstring_view a2);
std::wstring FormatArgs(unsigned id, std::wstring_view a1, std::wstring_view a2, std::wstring_view a3);
std::wstring FormatArgs(unsigned id, std::wstring_view a1, std::wstring_view a2, std::wstring_view a3,
                        std::wstring_view a4);
std::wstring FormatArgs(unsigned id, std::wstring_view a1, std::wstring_view a2, std::wstring_view a3,
                        std::wstring_view a4, std::wstring_view a5);
std::wstring FormatArgs(unsigned id, const std::vector<std::wstring>& args);

// Replaces `list` by the parts of text `id` split at `separator`. Two separators in a row give an
// empty part, a leading separator an empty first part; a trailing separator adds no empty last part.
void LoadResStringList(unsigned id, std::vector<std::wstring>& list, wchar_t separator);

// Text `id` with every separator turned into NUL, plus one closing NUL (a list of NUL-ended texts).
std::wstring LoadResFilterString(unsigned id, wchar_t separator);

// The operating system's message for its error number (errno here), without surrounding white space.
std::wstring GetSystemErrorText(std::uint32_t code);
