#pragma once
// The plain-text form of a label written in the plot engine's markup: "#frac{m}{s^{2}}" reads
// "m/s^2", "#mu" reads "u", "#degC" reads "°C", "Pa^{2}h" reads "Pa^2h". Text, table and spreadsheet
// outputs write this form; the plot engine draws the markup itself.

#include <string>
#include <string_view>

struct LabelMarkup {
    // True when the text may hold markup: a '#' or '_' anywhere, or "^{".
    static bool hasMarkup(std::wstring_view text);
    // The text without markup. Symbols without a plain form (most Greek letters) are left out.
    static std::wstring plainText(std::wstring_view text);
};
