#pragma once
// The setup-parameter dictionary of the instruments that keep their setup as text (the M26 family):
// for every setup item it gives the item code, the letter key and indices of the parameter in the
// setup text, the texts the setup editor shows and checks, and a fixed-value rule. Built once, from
// constants, before anything reads it; read-only afterwards.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct SetupParamDef {
    std::string m_sLetters;    // the key in the setup text ("W", "XA", "XXXk")
    std::uint32_t m_nCode;     // PackSetupCode of the item's code text
    std::string m_sRange;      // allowed values, for the setup editor
    std::string m_sCondition;  // conditional values or a text constraint, for the setup editor
    std::string m_sDefault;
    std::int32_t m_nAttributes;
    std::int32_t m_nIndex1;      // -1: none
    std::int32_t m_nIndex2;      // -1: none
    std::int32_t m_nFixedValue;  // -1: none
};

// An item code from its text: "AK" is 0x414B0000, "CE0" 0x43453000, "GC00" 0x47433030.
constexpr std::uint32_t PackSetupCode(std::string_view text) {
    std::uint32_t code = 0;
    for (char c : text)
        code =
            (code << 8) | static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    if (text.size() < 3)
        code <<= 8;
    if (text.size() < 4)
        code <<= 8;
    return code;
}

// The 310 entries in their order: the writer emits in it, the reader adds in it, the reply splitter
// takes the first entry whose letters begin a field.
std::span<const SetupParamDef> SetupParamTable();

// The value read for an entry after its fixed-value rule: a fixed value below 100 always wins; one
// above 100 wins over read values above 100.
std::int32_t applyFixedValue(const SetupParamDef& entry, std::int32_t value);
