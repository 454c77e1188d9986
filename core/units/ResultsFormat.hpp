#pragma once
// Turns result values (levels in hundredths, counts, percentages, plain doubles) into the display text
// that value lists, axis labels, tables and exports show: the user's notation, decimals and decimal
// point, a unit text after the number and, where allowed, a decimal unit prefix.
//
// A format never reads a settings record that another thread may be writing: it works on a snapshot
// of the number-format settings taken at every `refreshSettings`. A format object itself changes its
// own members while formatting and is used by one thread at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/units/FormattingOptions.hpp"
#include "core/units/PrefixInfo.hpp"

// Supplies the number-format settings in force now. It is called on the formatting thread at every
// refresh and must hand out a record that nobody changes afterwards (a fresh copy or an immutable
// snapshot); null keeps the settings of the previous refresh.
using FormattingOptionsSource = std::function<std::shared_ptr<const FormattingOptions>()>;

// The value kinds of the typed operations convert implicitly from the stored types, so callers pass
// the record's member as it is; records of the same scale under other names go through fromRaw.

// A stored value in hundredths.
struct Hundredths {
    double value = 0.0;
    Hundredths(Db100 v) : value(v.toDouble()) {}
    Hundredths(Int100 v) : value(v.toDouble()) {}
    static Hundredths fromRaw(std::int32_t raw) { return Hundredths(Int100::fromRaw(raw)); }
};

// A stored value in tenths.
struct Tenths {
    double value = 0.0;
    Tenths(Db10 v) : value(v.toDouble()) {}
    Tenths(Int10 v) : value(v.toDouble()) {}
    static Tenths fromRaw(std::int32_t raw) { return Tenths(Int10::fromRaw(raw)); }
};

// A stored value in thousandths.
struct Thousandths {
    double value = 0.0;
    Thousandths(Int1000 v) : value(v.toDouble()) {}
    static Thousandths fromRaw(std::int32_t raw) { return Thousandths(Int1000::fromRaw(raw)); }
};

// A record that carries a count (a record counter of a measurement); `formatCount` writes its count.
class CounterRecord {
public:
    virtual ~CounterRecord() = default;
    virtual std::int32_t getCounter() const = 0;
};

class ResultsFormat {
public:
    // Live settings: a snapshot is taken from `source` now and at every refresh.
    ResultsFormat(FormattingOptionsSource source, bool appendUnit);
    // Fixed settings: a copy of `options` is used for the life of the format.
    ResultsFormat(const FormattingOptions& options, bool appendUnit);
    // Stand-alone: default settings with automatic decimals.
    explicit ResultsFormat(bool appendUnit);

    ResultsFormat(const ResultsFormat&) = default;
    ResultsFormat& operator=(const ResultsFormat&) = default;

    // Decimals for a value shown with automatic precision: fewer for large values, more for small ones.
    virtual int autoDecimals(double v) const;
    // Decimals that make the first significant digit of a small value show.
    virtual int leadingDecimals(double v) const;
    // Takes a fresh snapshot of the settings (and, in derived formats, of the unit settings).
    virtual void refreshSettings();
    // The value in the display unit; the base writes values as given.
    virtual double convertValue(double v);
    virtual bool allowsPrefix() const;
    virtual bool isLevelMode() const;
    virtual bool wantsPlainUnitText() const;
    // The unit text of values written in the display unit.
    virtual std::wstring unitLabelText() const;
    virtual ~ResultsFormat() = default;

    // Number text followed, when the format shows units, by a space and the unit text.
    virtual std::wstring formatWithUnit(double v, const FormattingOptions& s, const std::wstring& unit,
                                        bool ensureDigit) const;
    // The number alone, in the notation, decimals and decimal point of `s`.
    virtual std::wstring formatNumber(double v, const FormattingOptions& s, bool ensureDigit) const;

    // Typed values, written as given (no unit conversion) with fixed notation and their own decimals.
    virtual std::wstring formatPa2h(Hundredths v);
    virtual std::wstring formatPerMille(std::int32_t v);
    virtual std::wstring formatPercent(std::int32_t v);
    virtual std::wstring formatFrequency(Hundredths v);
    virtual std::wstring formatFrequency(Tenths v);
    virtual std::wstring formatFrequency(double v);  // in the user's notation and precision
    virtual std::wstring formatCount(const CounterRecord& record);
    virtual std::wstring formatInteger(std::int64_t v);
    virtual std::wstring formatInteger(std::int32_t v);
    virtual std::wstring formatPercent(double v);  // with the user's precision
    virtual std::wstring formatPercent(Hundredths v);
    virtual std::wstring formatPercent(Tenths v);
    virtual std::wstring formatPlain(Tenths v);
    virtual std::wstring formatPlain(Hundredths v);
    virtual std::wstring formatPlain(Thousandths v);

    // Values converted to the display unit, with the format's own decimals and unit text.
    virtual std::wstring formatInUnit(std::int32_t v);
    virtual std::wstring formatInUnit(Tenths v);
    virtual std::wstring formatInUnit(Hundredths v);
    virtual std::wstring formatInUnit(double v);
    virtual std::wstring formatValue(double v);
    virtual std::wstring formatConverted(double v, const FormattingOptions& s, const std::wstring& unit,
                                         bool ensureDigit);
    // The converted value scaled by the prefix in force (after the prefix rule).
    virtual double displayValue(double v);

    // A second entry for each typed value, so that a derived format can change one use apart from the
    // other; each calls its partner above.
    virtual std::wstring formatFrequencyAlt(Hundredths v);
    virtual std::wstring formatFrequencyAlt(Tenths v);
    virtual std::wstring formatFrequencyAlt(double v);
    virtual std::wstring formatCountAlt(const CounterRecord& record);
    virtual std::wstring formatPa2hAlt(Hundredths v);
    virtual std::wstring formatPerMilleAlt(std::int32_t v);
    virtual std::wstring formatPercentAlt(std::int32_t v);
    virtual std::wstring formatPercentAlt(double v);
    virtual std::wstring formatPercentAlt(Hundredths v);
    virtual std::wstring formatPercentAlt(Tenths v);
    virtual std::wstring formatIntegerAlt(std::int64_t v);
    virtual std::wstring formatIntegerAlt(std::int32_t v);
    virtual std::wstring formatPlainAlt(Tenths v);
    virtual std::wstring formatPlainAlt(Hundredths v);
    virtual std::wstring formatPlainAlt(Thousandths v);

    // As formatInUnit / formatValue, with a unit prefix.
    virtual std::wstring formatInUnitPrefixed(std::int32_t v);
    virtual std::wstring formatInUnitPrefixed(Tenths v);
    virtual std::wstring formatInUnitPrefixed(Hundredths v);
    virtual std::wstring formatInUnitPrefixed(double v);
    virtual std::wstring formatValuePrefixed(double v);
    virtual std::wstring formatPrefixed(double v, const FormattingOptions& s, const std::wstring& unit,
                                        bool ensureDigit);
    // The prefix that suits a set of values (never a multiplying one: k, M, G, T).
    virtual PrefixInfo prefixFor(double v);
    virtual PrefixInfo prefixFor(const std::vector<double>& values);

    // Imposes `p` (fixed) or makes it the starting point of the automatic choice.
    void setPrefix(bool fixed, const PrefixInfo& p);
    // Follows a prefix shared with other formats (of one plot axis, say); null for the automatic choice.
    // The shared prefix must outlive its use by this format.
    void setSharedPrefix(const PrefixInfo* shared);

    // The prefix used by the last prefixed value; owners read it to caption axes with the same prefix.
    const PrefixInfo& getPrefix() const { return prefix; }
    bool isPrefixFixed() const { return prefixFixed; }
    bool showsUnit() const { return appendUnit; }
    const std::wstring& getUnitLabel() const { return unitLabel; }
    int getDecimals() const { return decimals; }
    bool hasDecimalsOverride() const { return decimalsOverride; }
    bool ensuresLeadingDigit() const { return ensureLeadingDigit; }
    // The settings of the last refresh.
    const FormattingOptions& getOptions() const { return *options; }

    // The prefix that suits one value by its order of magnitude, k to T included.
    static const PrefixInfo& autoPrefix(double x);

protected:
    // Writes `unit` after `text` with prefix `p` in front of it ("#frac{...": inside the numerator).
    void appendPrefixedUnit(std::wstring& text, const PrefixInfo& p, const std::wstring& unit) const;
    // Sets `prefix` for the value x in the display unit; `chooseAutomatically` lets a free prefix
    // follow x. Answers whether prefixes are allowed.
    bool applyPrefixRule(double x, bool chooseAutomatically);
    std::wstring formatTyped(double v, int decimals, const std::wstring& unit);
    std::wstring formatInUnitWith(double v, int defaultDecimals);
    std::wstring formatInUnitPrefixedWith(double v, int defaultDecimals);

    PrefixInfo prefix;
    bool prefixFixed = false;
    const PrefixInfo* sharedPrefix = nullptr;
    bool appendUnit = false;
    std::wstring unitLabel;
    int decimals = 0;
    bool decimalsOverride = false;
    bool ensureLeadingDigit = false;
    FormattingOptionsSource optionsSource;  // empty for fixed settings
    std::shared_ptr<const FormattingOptions> options;

private:
    // The prefix given to setPrefix(true, ...): restored when prefixes are allowed again after a
    // display unit that takes none (dB) had put the prefix back to none.
    PrefixInfo imposedPrefix;
};
