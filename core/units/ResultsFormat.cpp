#include "core/units/ResultsFormat.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <locale>

#include "core/units/LabelMarkup.hpp"
#include "core/units/UnitTexts.hpp"

namespace {

// More decimals than a double holds digits only pad with zeros; the cap keeps a damaged precision
// setting from asking for megabytes of them.
constexpr int maxDecimals = 30;
// Scientific notation with automatic precision: mantissas are in [1, 10), which the automatic ladder
// writes with 3 decimals.
constexpr int autoMantissaDecimals = 3;

// 10^-i as the literals the thresholds are written with (pow may miss them by an ulp).
constexpr std::array<double, 13> negativePowers{1.0,  1e-1, 1e-2, 1e-3,  1e-4,  1e-5, 1e-6,
                                                1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12};

std::shared_ptr<const FormattingOptions> standAloneOptions() {
    auto options = std::make_shared<FormattingOptions>();
    options->precision = -1;
    return options;
}

// Inserts the locale's digit grouping into the integer digits [begin, end) of `text`.
void groupDigits(std::wstring& text, std::size_t begin, std::size_t end, const std::string& grouping,
                 wchar_t separator) {
    if (grouping.empty()) {
        return;
    }
    std::size_t pos = end;
    std::size_t rule = 0;
    for (;;) {
        const char size = grouping[std::min(rule, grouping.size() - 1)];
        if (size <= 0 || size == CHAR_MAX || pos - begin <= static_cast<std::size_t>(size)) {
            return;
        }
        pos -= static_cast<std::size_t>(size);
        text.insert(pos, 1, separator);
        ++rule;
    }
}

// The classic-form number text ("-1234.56", "1.23e+05") in the decimal point and grouping of `loc`.
std::wstring localise(const char* first, const char* last, const std::locale& loc) {
    std::wstring text(first, last);
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(loc);
    const std::size_t begin = (!text.empty() && text[0] == L'-') ? 1 : 0;
    std::size_t end = text.find_first_not_of(L"0123456789", begin);
    if (end == std::wstring::npos) {
        end = text.size();
    }
    if (end < text.size() && text[end] == L'.') {
        text[end] = punct.decimal_point();
    }
    groupDigits(text, begin, end, punct.grouping(), punct.thousands_sep());
    return text;
}

}  // namespace

ResultsFormat::ResultsFormat(FormattingOptionsSource source, bool appendUnit_)
    : appendUnit(appendUnit_), optionsSource(std::move(source)) {
    if (optionsSource) {
        options = optionsSource();
    }
    if (!options) {
        options = std::make_shared<const FormattingOptions>();
    }
}

ResultsFormat::ResultsFormat(const FormattingOptions& options_, bool appendUnit_)
    : appendUnit(appendUnit_), options(std::make_shared<const FormattingOptions>(options_)) {}

ResultsFormat::ResultsFormat(bool appendUnit_) : appendUnit(appendUnit_), options(standAloneOptions()) {}

int ResultsFormat::autoDecimals(double v) const {
    // The ladder is taken on the magnitude, so a negative value gets the decimals of its positive twin.
    const double a = std::fabs(v);
    for (int i = 0; i < 10; ++i) {
        if (a >= 100.0 * negativePowers[static_cast<std::size_t>(i)]) {
            return i + 1;
        }
    }
    return 11;
}

int ResultsFormat::leadingDecimals(double v) const {
    const double a = std::fabs(v);
    if (!(a >= 1e-12)) {
        return 0;
    }
    for (std::size_t i = 0; i < negativePowers.size(); ++i) {
        if (a >= negativePowers[i]) {
            return static_cast<int>(i);
        }
    }
    return 12;
}

void ResultsFormat::refreshSettings() {
    if (optionsSource) {
        if (auto snapshot = optionsSource()) {
            options = std::move(snapshot);
        }
    }
}

double ResultsFormat::convertValue(double v) {
    return v;
}

bool ResultsFormat::allowsPrefix() const {
    return true;
}

bool ResultsFormat::isLevelMode() const {
    return true;
}

bool ResultsFormat::wantsPlainUnitText() const {
    return false;
}

std::wstring ResultsFormat::unitLabelText() const {
    return unitLabel;
}

std::wstring ResultsFormat::formatWithUnit(double v, const FormattingOptions& s, const std::wstring& unit,
                                           bool ensureDigit) const {
    std::wstring text = formatNumber(v, s, ensureDigit);
    if (appendUnit && !unit.empty()) {
        text += L' ';
        text += wantsPlainUnitText() && LabelMarkup::hasMarkup(unit) ? LabelMarkup::plainText(unit) : unit;
    }
    return text;
}

std::wstring ResultsFormat::formatNumber(double v, const FormattingOptions& s, bool ensureDigit) const {
    if (!std::isfinite(v)) {
        return std::isinf(v) && v < 0 ? L"-INF" : L"INF";
    }
    int p = 0;
    std::chars_format notation = std::chars_format::fixed;
    double offset = 0.0;
    if (s.fmt == FormattingOptions::fixedNotation) {
        // Any negative precision counts as automatic: a rounding offset of 10^(-p-3) for p < -1 would
        // shift the value itself.
        if (s.precision < 0) {
            p = autoDecimals(v);
        } else if (ensureDigit) {
            p = std::max(leadingDecimals(v), s.precision);
        } else {
            p = s.precision;
        }
        p = std::min(p, maxDecimals);
        offset = std::pow(10.0, -p - 3);
    } else if (s.fmt == FormattingOptions::scientificNotation) {
        notation = std::chars_format::scientific;
        p = s.precision < 0 ? autoMantissaDecimals : std::min(s.precision, maxDecimals);
        // The offset rounds the mantissa, so it follows the value's order of magnitude; a fixed 10^(-p-3)
        // would outweigh small values altogether (and turn 0 into 1e-05).
        if (v != 0.0) {
            offset = std::pow(10.0, std::floor(std::log10(std::fabs(v))) - p - 3);
        }
    } else {
        return std::wstring();
    }
    // Halves round away from zero where the binary value lies just below them (2.675 -> 2.68).
    const double x = v < 0 ? v - offset : v + offset;
    std::array<char, 400> buffer{};  // 309 integer digits of the largest double, sign, point, decimals
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, notation, p);
    if (result.ec != std::errc()) {
        return std::wstring();
    }
    return localise(buffer.data(), result.ptr, s.locale);
}

std::wstring ResultsFormat::formatTyped(double v, int decimals_, const std::wstring& unit) {
    refreshSettings();
    const FormattingOptions s(*options, FormattingOptions::fixedNotation, decimals_, false);
    return formatWithUnit(v, s, unit, false);
}

std::wstring ResultsFormat::formatPa2h(Hundredths v) {
    return formatTyped(v.value, 2, UnitTexts::pa2h());
}

std::wstring ResultsFormat::formatPerMille(std::int32_t v) {
    return formatTyped(v, 0, UnitTexts::perMille());
}

std::wstring ResultsFormat::formatPercent(std::int32_t v) {
    return formatTyped(v, 0, UnitTexts::percent());
}

std::wstring ResultsFormat::formatFrequency(Hundredths v) {
    return formatTyped(v.value, 2, UnitTexts::hertz());
}

std::wstring ResultsFormat::formatFrequency(Tenths v) {
    return formatTyped(v.value, 1, UnitTexts::hertz());
}

std::wstring ResultsFormat::formatFrequency(double v) {
    refreshSettings();
    return formatWithUnit(v, *options, UnitTexts::hertz(), false);
}

std::wstring ResultsFormat::formatCount(const CounterRecord& record) {
    return formatInteger(record.getCounter());
}

std::wstring ResultsFormat::formatInteger(std::int64_t v) {
    // Integers beyond 2^53 lose their last digits in a double; they are written exactly instead.
    refreshSettings();
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    std::wstring text = localise(buffer.data(), result.ptr, options->locale);
    return text;
}

std::wstring ResultsFormat::formatInteger(std::int32_t v) {
    return formatTyped(v, 0, UnitTexts::none());
}

std::wstring ResultsFormat::formatPercent(double v) {
    refreshSettings();
    const FormattingOptions s(*options, FormattingOptions::fixedNotation, options->precision, false);
    return formatWithUnit(v, s, UnitTexts::percent(), false);
}

std::wstring ResultsFormat::formatPercent(Hundredths v) {
    return formatTyped(v.value, 2, UnitTexts::percent());
}

std::wstring ResultsFormat::formatPercent(Tenths v) {
    return formatTyped(v.value, 1, UnitTexts::percent());
}

std::wstring ResultsFormat::formatPlain(Tenths v) {
    return formatTyped(v.value, 1, UnitTexts::none());
}

std::wstring ResultsFormat::formatPlain(Hundredths v) {
    return formatTyped(v.value, 2, UnitTexts::none());
}

std::wstring ResultsFormat::formatPlain(Thousandths v) {
    return formatTyped(v.value, 3, UnitTexts::none());
}

std::wstring ResultsFormat::formatInUnitWith(double v, int defaultDecimals) {
    refreshSettings();
    FormattingOptions s(*options);
    s.precision = decimalsOverride ? decimals : defaultDecimals;
    if (isLevelMode()) {
        s.fmt = FormattingOptions::fixedNotation;  // levels are never written in scientific notation
    }
    return formatConverted(v, s, unitLabelText(), decimalsOverride);
}

std::wstring ResultsFormat::formatInUnit(std::int32_t v) {
    return formatInUnitWith(v, 0);
}

std::wstring ResultsFormat::formatInUnit(Tenths v) {
    return formatInUnitWith(v.value, 1);
}

std::wstring ResultsFormat::formatInUnit(Hundredths v) {
    return formatInUnitWith(v.value, 2);
}

std::wstring ResultsFormat::formatInUnit(double v) {
    return formatInUnitWith(v, 2);
}

std::wstring ResultsFormat::formatValue(double v) {
    refreshSettings();
    FormattingOptions s(*options);
    if (decimalsOverride) {
        s.precision = decimals;
    }
    return formatConverted(v, s, unitLabel, ensureLeadingDigit);
}

std::wstring ResultsFormat::formatConverted(double v, const FormattingOptions& s, const std::wstring& unit,
                                            bool ensureDigit) {
    return formatWithUnit(convertValue(v), s, unit, ensureDigit);
}

double ResultsFormat::displayValue(double v) {
    const double x = convertValue(v);
    applyPrefixRule(x, false);
    return x * prefix.scl;
}

std::wstring ResultsFormat::formatFrequencyAlt(Hundredths v) {
    return formatFrequency(v);
}

std::wstring ResultsFormat::formatFrequencyAlt(Tenths v) {
    return formatFrequency(v);
}

std::wstring ResultsFormat::formatFrequencyAlt(double v) {
    return formatFrequency(v);
}

std::wstring ResultsFormat::formatCountAlt(const CounterRecord& record) {
    return formatCount(record);
}

std::wstring ResultsFormat::formatPa2hAlt(Hundredths v) {
    return formatPa2h(v);
}

std::wstring ResultsFormat::formatPerMilleAlt(std::int32_t v) {
    return formatPerMille(v);
}

std::wstring ResultsFormat::formatPercentAlt(std::int32_t v) {
    return formatPercent(v);
}

std::wstring ResultsFormat::formatPercentAlt(double v) {
    return formatPercent(v);
}

std::wstring ResultsFormat::formatPercentAlt(Hundredths v) {
    return formatPercent(v);
}

std::wstring ResultsFormat::formatPercentAlt(Tenths v) {
    return formatPercent(v);
}

std::wstring ResultsFormat::formatIntegerAlt(std::int64_t v) {
    return formatInteger(v);
}

std::wstring ResultsFormat::formatIntegerAlt(std::int32_t v) {
    return formatInteger(v);
}

std::wstring ResultsFormat::formatPlainAlt(Tenths v) {
    return formatPlain(v);
}

std::wstring ResultsFormat::formatPlainAlt(Hundredths v) {
    return formatPlain(v);
}

std::wstring ResultsFormat::formatPlainAlt(Thousandths v) {
    return formatPlain(v);
}

std::wstring ResultsFormat::formatInUnitPrefixedWith(double v, int defaultDecimals) {
    refreshSettings();
    FormattingOptions s(*options);
    s.precision = decimalsOverride ? decimals : defaultDecimals;
    if (isLevelMode()) {
        s.fmt = FormattingOptions::fixedNotation;
    }
    return formatPrefixed(v, s, unitLabelText(), decimalsOverride);
}

std::wstring ResultsFormat::formatInUnitPrefixed(std::int32_t v) {
    return formatInUnitPrefixedWith(v, 0);
}

std::wstring ResultsFormat::formatInUnitPrefixed(Tenths v) {
    return formatInUnitPrefixedWith(v.value, 1);
}

std::wstring ResultsFormat::formatInUnitPrefixed(Hundredths v) {
    return formatInUnitPrefixedWith(v.value, 2);
}

std::wstring ResultsFormat::formatInUnitPrefixed(double v) {
    return formatInUnitPrefixedWith(v, 2);
}

std::wstring ResultsFormat::formatValuePrefixed(double v) {
    refreshSettings();
    FormattingOptions s(*options);
    if (decimalsOverride) {
        s.precision = decimals;
    }
    return formatPrefixed(v, s, unitLabel, ensureLeadingDigit);
}

std::wstring ResultsFormat::formatPrefixed(double v, const FormattingOptions& s, const std::wstring& unit,
                                           bool ensureDigit) {
    const double x = convertValue(v);
    const bool allowed = applyPrefixRule(x, true);
    std::wstring text = formatNumber(x * prefix.scl, s, ensureDigit);
    if (appendUnit && !unit.empty()) {
        appendPrefixedUnit(text, allowed ? prefix : PrefixInfo::fromType(PrefixInfo::noPrefix), unit);
    }
    return text;
}

PrefixInfo ResultsFormat::prefixFor(double v) {
    return prefixFor(std::vector<double>{v});
}

PrefixInfo ResultsFormat::prefixFor(const std::vector<double>& values) {
    const PrefixInfo& none = PrefixInfo::fromType(PrefixInfo::noPrefix);
    if (values.empty()) {
        return none;
    }
    // The mean order of magnitude; zeros count in the number of values but add nothing.
    double sum = 0.0;
    for (double v : values) {
        const double x = convertValue(v);
        if (std::isnan(x)) {
            return none;
        }
        if (x != 0.0) {
            sum += std::log10(std::fabs(x));
        }
    }
    const double mean = sum / static_cast<double>(values.size());
    if (!std::isfinite(mean)) {
        return none;
    }
    const double m = std::floor(mean);
    if (m < -9) {
        return PrefixInfo::fromType(8);
    }
    if (m < -6) {
        return PrefixInfo::fromType(7);
    }
    if (m < -3) {
        return PrefixInfo::fromType(6);
    }
    if (m < 0) {
        return PrefixInfo::fromType(5);
    }
    return none;
}

const PrefixInfo& ResultsFormat::autoPrefix(double x) {
    // On the magnitude: a negative value takes the prefix of its positive twin.
    const double a = std::fabs(x);
    if (!std::isfinite(a) || a == 0.0) {
        return PrefixInfo::fromType(PrefixInfo::noPrefix);
    }
    const double e = std::floor(std::log10(a));
    // Rungs from pico (type 8) up to tera (type 0), three decades apart.
    constexpr std::array<double, 8> upperBounds{-9, -6, -3, 0, 3, 6, 9, 12};
    for (std::size_t i = 0; i < upperBounds.size(); ++i) {
        if (e < upperBounds[i]) {
            return PrefixInfo::fromType(static_cast<int>(8 - i));
        }
    }
    return PrefixInfo::fromType(0);
}

void ResultsFormat::setPrefix(bool fixed, const PrefixInfo& p) {
    prefixFixed = fixed;
    prefix = p;
    imposedPrefix = p;
}

void ResultsFormat::setSharedPrefix(const PrefixInfo* shared) {
    prefixFixed = false;
    sharedPrefix = shared;
}

bool ResultsFormat::applyPrefixRule(double x, bool chooseAutomatically) {
    const bool allowed = allowsPrefix();
    if (allowed && !prefixFixed) {
        if (sharedPrefix != nullptr) {
            prefix = *sharedPrefix;
        } else if (chooseAutomatically && appendUnit) {
            prefix = autoPrefix(x);
        }
    } else if (!allowed) {
        prefix = PrefixInfo::fromType(PrefixInfo::noPrefix);
    } else {
        prefix = imposedPrefix;
    }
    return allowed;
}

void ResultsFormat::appendPrefixedUnit(std::wstring& text, const PrefixInfo& p,
                                       const std::wstring& unit) const {
    static const std::wstring fraction = L"#frac{";
    if (!text.empty()) {
        text += L' ';
    }
    if (unit.starts_with(fraction)) {
        // The prefix belongs to the numerator: "#frac{m}{s^{2}}" with "m" reads "#frac{mm}{s^{2}}".
        text += fraction;
        text += p.str;
        text.append(unit, fraction.size());
        return;
    }
    text += wantsPlainUnitText() && LabelMarkup::hasMarkup(p.str) ? LabelMarkup::plainText(p.str) : p.str;
    text += unit;
}
