#pragma once
// A decimal prefix (tera to pico) with the factor that scales a value for display under it.

#include <array>
#include <string>

class PrefixInfo {
public:
    // The prefix table's index of "no prefix".
    static constexpr int noPrefix = 4;
    static constexpr int tableSize = 9;

    PrefixInfo();  // the same as table entry 4
    PrefixInfo(int type, double scl, double limit, std::wstring str);
    PrefixInfo(const PrefixInfo&) = default;
    PrefixInfo& operator=(const PrefixInfo&) = default;
    virtual ~PrefixInfo() = default;

    bool operator==(const PrefixInfo&) const = default;

    // The nine prefixes, "T" (index 0) to "p" (index 8), built once and only read afterwards.
    static const std::array<PrefixInfo, tableSize>& table();
    // Entry `type` of the table; throws std::out_of_range for an index outside 0-8 (a stored prefix
    // read from a damaged view state must not index past the table).
    static const PrefixInfo& fromType(int type);

    // A value v shown with this prefix is v * scl followed by str in front of the unit text.
    double scale(double v) const { return v * scl; }

    int type;          // index in the prefix table
    double scl;        // factor applied to a value shown with this prefix
    double limit;      // 1000 / scl: the magnitude at which the prefixed value reaches 1000
    std::wstring str;  // prefix text, in label markup ("#mu" for micro)
};
