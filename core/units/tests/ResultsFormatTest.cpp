#include "core/units/ResultsFormat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <locale>

namespace {

FormattingOptions settings(int fmt, int precision, int separator = FormattingOptions::pointSeparator) {
    FormattingOptions s;
    s.fmt = fmt;
    s.precision = precision;
    s.setDecimalSeparator(separator);
    return s;
}

constexpr double inf = std::numeric_limits<double>::infinity();

struct NumberCase {
    double v;
    int fmt;
    int precision;
    bool ensureDigit;
    int separator;
    const wchar_t* expected;
};

TEST(ResultsFormat, NumberText) {
    constexpr int point = FormattingOptions::pointSeparator;
    constexpr int comma = FormattingOptions::commaSeparator;
    const NumberCase cases[] = {
        // Halves round away from zero also where the binary value lies just below them.
        {0.125, 0, 2, false, point, L"0.13"},
        {2.675, 0, 2, false, point, L"2.68"},
        {-1.005, 0, 2, false, point, L"-1.01"},
        {-0.001, 0, 2, false, point, L"-0.00"},
        {0.0, 0, 2, false, point, L"0.00"},
        // Automatic decimals by order of magnitude, on the magnitude for negative values.
        {150.0, 0, -1, false, point, L"150.0"},
        {12.5, 0, -1, false, point, L"12.50"},
        {0.5, 0, -1, false, point, L"0.5000"},
        {5e-8, 0, -1, false, point, L"0.00000005000"},
        {-150.0, 0, -1, false, point, L"-150.0"},
        {12.5, 0, -7, false, point, L"12.50"},  // a damaged precision counts as automatic
        // The first significant digit of a small value shows; larger values keep the precision.
        {0.0004, 0, 2, true, point, L"0.0004"},
        {-0.0004, 0, 2, true, point, L"-0.0004"},
        {12.3456, 0, 2, true, point, L"12.35"},
        {0.0004, 0, 2, false, point, L"0.00"},
        // Scientific notation rounds the mantissa, whatever the order of magnitude.
        {12345.678, 1, 2, false, point, L"1.23e+04"},
        {1.5e-7, 1, 2, false, point, L"1.50e-07"},
        {-2.675e-9, 1, 2, false, point, L"-2.68e-09"},
        {1234.5, 1, -1, false, point, L"1.235e+03"},
        {0.0, 1, 2, false, point, L"0.00e+00"},
        // The user's decimal point.
        {1234.5, 0, 2, false, comma, L"1234,50"},
        {1234.5, 1, 3, false, comma, L"1,235e+03"},
        // Not finite.
        {inf, 0, 2, false, point, L"INF"},
        {-inf, 0, 2, false, point, L"-INF"},
        {std::nan(""), 1, 2, false, point, L"INF"},
        // An unknown notation writes nothing.
        {1.5, 7, 2, false, point, L""},
    };
    const ResultsFormat format(false);
    for (const NumberCase& c : cases) {
        EXPECT_EQ(format.formatNumber(c.v, settings(c.fmt, c.precision, c.separator), c.ensureDigit),
                  c.expected)
            << c.v << " fmt " << c.fmt << " precision " << c.precision;
    }
}

TEST(ResultsFormat, HugePrecisionIsCapped) {
    const ResultsFormat format(false);
    const std::wstring text = format.formatNumber(1.0, settings(0, 100000000), false);
    EXPECT_EQ(text, L"1." + std::wstring(30, L'0'));
}

// A locale that groups thousands, as a user's system locale may.
class Grouping : public std::numpunct<wchar_t> {
protected:
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(ResultsFormat, DigitGroupingOfTheLocale) {
    FormattingOptions s = settings(0, 2);
    s.locale = std::locale(std::locale::classic(), new Grouping);
    const ResultsFormat format(false);
    EXPECT_EQ(format.formatNumber(-1234567.891, s, false), L"-1.234.567,89");
    EXPECT_EQ(format.formatNumber(123.0, s, false), L"123,00");
}

TEST(ResultsFormat, UnitTextFollowsOnlyWhenShown) {
    const ResultsFormat withUnit(settings(0, 2), true);
    const ResultsFormat withoutUnit(settings(0, 2), false);
    const FormattingOptions s = settings(0, 2);
    EXPECT_EQ(withUnit.formatWithUnit(inf, s, L"Hz", false), L"INF Hz");
    EXPECT_EQ(withUnit.formatWithUnit(1.0, s, L"", false), L"1.00");
    EXPECT_EQ(withoutUnit.formatWithUnit(1.0, s, L"Hz", false), L"1.00");
}

class CountOf : public CounterRecord {
public:
    explicit CountOf(std::int32_t n) : n_(n) {}
    std::int32_t getCounter() const override { return n_; }

private:
    std::int32_t n_;
};

struct TypedCase {
    const char* name;
    std::function<std::wstring(ResultsFormat&)> call;
    const wchar_t* withUnit;
    const wchar_t* withoutUnit;
};

// Typed values keep their own decimals and fixed notation whatever the user chose, but take the
// user's decimal point; the user's settings here are scientific with 3 decimals and a comma.
TEST(ResultsFormat, TypedValues) {
    const CountOf count(17);
    const TypedCase cases[] = {
        {"Pa2h", [](ResultsFormat& f) { return f.formatPa2h(Hundredths::fromRaw(12345)); }, L"123,45 Pa^{2}h",
         L"123,45"},
        {"per mille", [](ResultsFormat& f) { return f.formatPerMille(12); }, L"12 \u2030", L"12"},
        {"percent int", [](ResultsFormat& f) { return f.formatPercent(std::int32_t{42}); }, L"42 %", L"42"},
        {"frequency 1/100", [](ResultsFormat& f) { return f.formatFrequency(Hundredths::fromRaw(100050)); },
         L"1000,50 Hz", L"1000,50"},
        {"frequency 1/10", [](ResultsFormat& f) { return f.formatFrequency(Tenths::fromRaw(10005)); },
         L"1000,5 Hz", L"1000,5"},
        {"frequency double", [](ResultsFormat& f) { return f.formatFrequency(1000.5); }, L"1,001e+03 Hz",
         L"1,001e+03"},
        {"count", [&count](ResultsFormat& f) { return f.formatCount(count); }, L"17", L"17"},
        {"integer 64", [](ResultsFormat& f) { return f.formatInteger(std::int64_t{9007199254740993}); },
         L"9007199254740993", L"9007199254740993"},
        {"integer 32", [](ResultsFormat& f) { return f.formatInteger(std::int32_t{-42}); }, L"-42", L"-42"},
        {"percent double", [](ResultsFormat& f) { return f.formatPercent(12.3456); }, L"12,346 %", L"12,346"},
        {"percent 1/100", [](ResultsFormat& f) { return f.formatPercent(Hundredths(Int100::fromRaw(1234))); },
         L"12,34 %", L"12,34"},
        {"percent 1/10", [](ResultsFormat& f) { return f.formatPercent(Tenths(Db10::fromRaw(123))); },
         L"12,3 %", L"12,3"},
        {"plain 1/10", [](ResultsFormat& f) { return f.formatPlain(Tenths::fromRaw(123)); }, L"12,3",
         L"12,3"},
        {"plain 1/100", [](ResultsFormat& f) { return f.formatPlain(Hundredths(Db100::fromRaw(-5))); },
         L"-0,05", L"-0,05"},
        {"plain 1/1000", [](ResultsFormat& f) { return f.formatPlain(Thousandths::fromRaw(1)); }, L"0,001",
         L"0,001"},
        {"second entry", [](ResultsFormat& f) { return f.formatPercentAlt(Tenths::fromRaw(-7)); }, L"-0,7 %",
         L"-0,7"},
    };
    const FormattingOptions user = settings(1, 3, FormattingOptions::commaSeparator);
    ResultsFormat withUnit(user, true);
    ResultsFormat withoutUnit(user, false);
    for (const TypedCase& c : cases) {
        EXPECT_EQ(c.call(withUnit), c.withUnit) << c.name;
        EXPECT_EQ(c.call(withoutUnit), c.withoutUnit) << c.name;
    }
}

TEST(ResultsFormat, StandAloneFormatUsesAutomaticDecimals) {
    ResultsFormat format(false);
    EXPECT_EQ(format.formatValue(12.5), L"12.50");
    EXPECT_EQ(format.formatValue(0.5), L"0.5000");
    EXPECT_EQ(format.formatPercent(0.25), L"0.2500");
}

TEST(ResultsFormat, LiveSettingsAreReadAtEveryRefresh) {
    auto current = std::make_shared<const FormattingOptions>(settings(0, 1));
    ResultsFormat format([&current] { return current; }, false);
    EXPECT_EQ(format.formatValue(2.25), L"2.3");
    const auto earlier = current;
    current = std::make_shared<const FormattingOptions>(settings(0, 3, FormattingOptions::commaSeparator));
    EXPECT_EQ(format.formatValue(2.25), L"2,250");
    EXPECT_EQ(earlier->precision, 1);  // a snapshot handed out is never written
    // A source without settings keeps the last snapshot.
    current = nullptr;
    EXPECT_EQ(format.formatValue(2.25), L"2,250");
}

TEST(ResultsFormat, AutomaticPrefixByOrderOfMagnitude) {
    const std::pair<double, const wchar_t*> cases[] = {
        {0.0, L""},      {1.0, L""},      {999.0, L""},     {1000.0, L"k"},
        {0.0042, L"m"},  {-0.0042, L"m"}, {4.2e-6, L"#mu"}, {4.2e-9, L"n"},
        {4.2e-12, L"p"}, {4.2e-15, L"p"}, {4.2e6, L"M"},    {4.2e9, L"G"},
        {4.2e12, L"T"},  {4.2e20, L"T"},  {inf, L""},       {std::nan(""), L""},
    };
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(ResultsFormat::autoPrefix(x).str, expected) << x;
    }
}

TEST(ResultsFormat, PrefixForSetOfValues) {
    ResultsFormat format(false);
    const std::pair<std::vector<double>, const wchar_t*> cases[] = {
        {{}, L""},
        // Zeros count in the number of values: (log 0.002 + log 0.004) / 3 = -1.70 -> m.
        {{0.002, 0.004, 0.0}, L"m"},
        {{5000.0, 8000.0}, L""},  // never a multiplying prefix
        {{2e-5, -3e-5}, L"#mu"},
        {{2e-8}, L"n"},
        {{2e-11}, L"p"},
        {{0.002, std::nan("")}, L""},
        {{0.002, inf}, L""},
    };
    for (const auto& [values, expected] : cases) {
        EXPECT_EQ(format.prefixFor(values).str, expected) << values.size();
    }
    EXPECT_EQ(format.prefixFor(0.0042).str, L"m");
}

TEST(ResultsFormat, SharedAndImposedPrefixes) {
    ResultsFormat format(settings(0, 2), true);
    // Without a shared or imposed prefix, displayValue keeps the prefix in force (none at first).
    EXPECT_DOUBLE_EQ(format.displayValue(0.0042), 0.0042);

    const PrefixInfo& milli = PrefixInfo::fromType(5);
    format.setSharedPrefix(&milli);
    EXPECT_DOUBLE_EQ(format.displayValue(0.0042), 4.2);
    EXPECT_EQ(format.getPrefix(), milli);

    format.setPrefix(true, PrefixInfo::fromType(3));
    EXPECT_DOUBLE_EQ(format.displayValue(4200.0), 4.2);
    EXPECT_EQ(format.getPrefix().str, L"k");
    EXPECT_TRUE(format.isPrefixFixed());

    format.setSharedPrefix(nullptr);
    EXPECT_FALSE(format.isPrefixFixed());
}

}  // namespace
