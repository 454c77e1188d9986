#pragma once
// The text form of a string table: one entry per line, the decimal number, a tab and the text with C
// escapes (\n, \t, \r, \\, \"), in UTF-8. Empty lines and lines starting with '#' are comments.
// The build compiles the English tables into the program in this form, and a language file loaded at
// start uses the same form.

#include <string>
#include <string_view>
#include <vector>

struct StringTableEntry {
    unsigned id = 0;
    std::wstring text;
    int line = 0;  // where it stood, for messages about it
};

// Parses one table. A line that breaks the form is skipped and described in `errors` as
// "<line>: <problem>"; the other lines still come back. Duplicate numbers are not checked here: the
// caller decides across which files a number must be unique.
std::vector<StringTableEntry> parseStringTable(std::string_view utf8, std::vector<std::string>& errors);
