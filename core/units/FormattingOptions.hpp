#pragma once
// The user's number-format settings, read by the value formats. The decimal point of written numbers
// comes from `locale`, a locale object of the record's own built from `decimalSeparator`; the process
// locale is never changed.

#include <locale>
#include <string>

class SettingsStream;

class FormattingOptions {
public:
    // `fmt` values.
    static constexpr int fixedNotation = 0;
    static constexpr int scientificNotation = 1;
    // `decimalSeparator` values.
    static constexpr int systemSeparator = 0;       // the user's system locale
    static constexpr int pointSeparator = 1;        // "."
    static constexpr int commaSeparator = 2;        // ","
    static constexpr int applicationSeparator = 3;  // as the main formatting options

    FormattingOptions();
    FormattingOptions(int fmt, int precision, bool centerToPoint);
    // From a source record with another notation and precision: keeps the source's decimal separator
    // and locale, the other members take their defaults.
    FormattingOptions(const FormattingOptions& source, int fmt, int precision, bool centerToPoint);
    FormattingOptions(const FormattingOptions&) = default;
    FormattingOptions& operator=(const FormattingOptions&) = default;

    // Compares the stored members; the locale follows from them.
    bool operator==(const FormattingOptions& other) const;

    // Sets the separator and rebuilds the locale from it.
    void setDecimalSeparator(int separator);
    // Rebuilds the locale from `decimalSeparator` (after the members were read from storage).
    void updateLocale();
    // The field separator of text exports: ";", ":", ".", ",", tab, and a space for any other code.
    wchar_t getCsvSeparator() const;

    // Loads or saves the record in the settings section `path` ("Format", "Precision", "CenterToPoint",
    // "DecimalSeparator", "DBResolution", "CSVSeparator", "HistResolution").
    bool serialize(SettingsStream* stream, const std::wstring& path, bool defaultUser = false);
    // The decimal point that `locale` writes.
    wchar_t decimalPoint() const;

    // The locale for a separator choice: 0 the user's locale (LC_NUMERIC, else LANG; the classic one
    // when that names no installed locale), 1 ".", 3 as the main formatting options (their 3 counts
    // as 0), any other code ",".
    static std::locale makeLocale(int decimalSeparator);

    int fmt = fixedNotation;
    int precision = 3;  // decimals; -1 automatic
    bool centerToPoint = false;
    int decimalSeparator = pointSeparator;
    int dbResolution = 0;  // levels with 0: 1 decimal, 1: 2 decimals, 2: no decimals
    int csvSeparator = 0;
    int histResolution = 2;  // stored from class version 1 on
    std::locale locale;      // not stored
};
