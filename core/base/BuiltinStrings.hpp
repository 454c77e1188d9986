#pragma once
// The English texts compiled into the program from resources/strings/*.txt, sorted by number.

#include <cstddef>
#include <span>

struct BuiltinString {
    unsigned id;
    const wchar_t* text;
    std::size_t length;
};

std::span<const BuiltinString> builtinStrings();
