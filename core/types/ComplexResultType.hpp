#pragma once

// The kind of a result: which quantity, in which spectral or statistical form, and whether it is a
// total or a running value.

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

class ComplexResultType {
public:
    // The quantity: 1..289 for instrument results, 16385 (0x4001) and up for results the program
    // calculates; 0 is no kind.
    using SimpleType = std::int32_t;
    // The form: 0 plain broadband value, spectra, histograms, Ln statistics, tones ...
    using ComplexType = std::int32_t;
    // 0 ordinary value, 1 total ("tot"), 2 running value ("run").
    using ExtraType = std::int32_t;

    static constexpr ExtraType extraOrdinary = 0;
    static constexpr ExtraType extraTotal = 1;
    static constexpr ExtraType extraRunning = 2;

    SimpleType simple_type = 0;
    ComplexType complex_type = 0;
    ExtraType extra_type = 0;

    constexpr ComplexResultType() = default;
    constexpr ComplexResultType(const ComplexResultType&) = default;
    ComplexResultType& operator=(const ComplexResultType&) = default;
    virtual ~ComplexResultType();

    // `total` selects extra type 1. The three-argument form is taken for (simple, complex), so that a
    // complex type is never read as the total flag.
    explicit constexpr ComplexResultType(SimpleType simple, bool total = false)
        : simple_type(simple), extra_type(total ? extraTotal : extraOrdinary) {}
    constexpr ComplexResultType(SimpleType simple, ComplexType complex, bool total = false)
        : simple_type(simple), complex_type(complex), extra_type(total ? extraTotal : extraOrdinary) {}
    constexpr ComplexResultType(SimpleType simple, ComplexType complex, ExtraType extra)
        : simple_type(simple), complex_type(complex), extra_type(extra) {}

    constexpr SimpleType getSimpleType() const { return simple_type; }
    constexpr ComplexType getComplexType() const { return complex_type; }
    constexpr ExtraType getExtraType() const { return extra_type; }

    // A plain (broadband) value of the given quantity.
    constexpr bool isSimpleType(SimpleType code) const { return complex_type == 0 && simple_type == code; }

    // The multi-file kind (which file of a measurement joined from several each record came from).
    constexpr bool isMultifile() const { return simple_type == 98; }
    // Average levels (LAV) and time-weighted averages (TWA), whatever their form: their totals over
    // ranges are not taken from aggregation levels.
    constexpr bool isLavResult() const { return simple_type == 19 || simple_type == 174; }
    constexpr bool isTwaResult() const { return simple_type == 20 || simple_type == 71; }

    // 0 for 1/1-octave spectra, 1 for 1/3, 2 for 1/6, 3 for 1/12, 128 for FFT spectra, -1 otherwise.
    int getSubTypeGroup() const;

    friend constexpr bool operator==(const ComplexResultType& a, const ComplexResultType& b) {
        return a.simple_type == b.simple_type && a.complex_type == b.complex_type &&
               a.extra_type == b.extra_type;
    }
    // Extra type first, then complex, then simple type.
    friend constexpr std::strong_ordering operator<=>(const ComplexResultType& a,
                                                      const ComplexResultType& b) {
        if (auto c = a.extra_type <=> b.extra_type; c != 0)
            return c;
        if (auto c = a.complex_type <=> b.complex_type; c != 0)
            return c;
        return a.simple_type <=> b.simple_type;
    }

    // Key text: a marker byte (written 00, ignored when read), simple and complex type in four hex
    // digits each, extra type in two. A text that cannot be read gives the default kind (0, 0, 0).
    std::wstring toText() const;
    static ComplexResultType fromText(std::wstring_view text);

    // The quantity's display name, empty for a code without one.
    static std::wstring_view getSimpleTypeName(SimpleType code);
};

// Stream forms of the key text, for keys that hold a kind among other fields. The reader leaves the
// default kind and sets the stream's failbit when a field is missing or not hexadecimal.
void writeComplexResultTypeText(std::wostream& out, const ComplexResultType& kind);
bool readComplexResultTypeText(std::wistream& in, ComplexResultType& kind);

// One row of the quantity name table: the code, the string-table number of its name, the English name.
struct SimpleTypeName {
    ComplexResultType::SimpleType code;
    unsigned textId;
    const wchar_t* name;
};
// Every named quantity, sorted by code.
std::span<const SimpleTypeName> simpleTypeNames();

// Texts of a form: the band text in its long and short wording (or a whole name that stands for the
// kind's entire name), the modifier placed after the quantity, and the band group.
struct ComplexTypeText {
    ComplexResultType::ComplexType code;
    const wchar_t* bandLong;   // empty: none
    const wchar_t* bandShort;  // empty: none
    bool wholeName;            // bandLong is the kind's whole name
    const wchar_t* modifier;   // empty: none
    int group;
};
// Forms 0..38, indexed by code.
std::span<const ComplexTypeText> complexTypeTexts();
// The row of a form, null for an unknown code.
const ComplexTypeText* findComplexTypeText(ComplexResultType::ComplexType code);

// A result kind's plain name: band text, quantity name, modifier and " tot"/" run" (none for the
// kinds 16405-16408); "???" when nothing is known of it. `fullNames` selects the long band wording.
std::wstring resultKindName(const ComplexResultType& kind, bool fullNames = false);

namespace vm::keytext {

// Fixed-width upper-case hexadecimal fields of the key texts views keep in their configuration.
void writeHex(std::wostream& out, std::uint32_t value, int digits);
// Reads exactly `digits` hexadecimal digits of either case, skipping white space before each.
// Sets failbit and answers false when a digit is missing.
bool readHex(std::wistream& in, int digits, std::uint32_t& value);
// The same for a signed field of `digits` * 4 bits (two's complement).
bool readSignedHex(std::wistream& in, int digits, std::int32_t& value);

}  // namespace vm::keytext
