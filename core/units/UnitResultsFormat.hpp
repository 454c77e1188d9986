#pragma once
// A value format in the user's display unit: each stored value (usually a level in dB) is converted by
// a units converter before it is written, the unit text comes from the converter, unit prefixes are
// allowed only for linear units, and the decimals follow the construction flags and the user's level
// resolution. The plot engine's hooks (abscissa texts, axis values and captions) start here; the time,
// band, speed and loudness formats fill them.

#include <string>

#include "core/units/ResultsFormat.hpp"

class UnitsConverter;
class DateTimeSpan;

class UnitResultsFormat : public ResultsFormat {
public:
    // Construction flags.
    static constexpr int showUnit = 0x001;              // write the converter's unit text after the number
    static constexpr int plainUnitText = 0x002;         // unit and prefix texts without label markup
    static constexpr int fixedNoDecimals = 0x004;       // fixed notation: 0 decimals
    static constexpr int fixedLevelNoDecimals = 0x008;  // fixed notation, level unit: 0 decimals
    static constexpr int fixedAutoDecimals = 0x010;     // fixed notation: automatic decimals
    static constexpr int noUnitConversion = 0x020;      // values are written as given
    static constexpr int levelTwoDecimals = 0x040;      // level unit: 2 decimals
    static constexpr int levelOneDecimal = 0x080;       // level unit: 1 decimal (when 0x040 is clear)
    static constexpr int decimalsFromPrefix = 0x100;    // decimals by `prefixDecimals`
    static constexpr int levelUnitSuffix = 0x200;       // the level unit text ends with `unitSuffix`

    // The converter is borrowed and must outlive the format; null is refused (std::invalid_argument).
    UnitResultsFormat(UnitsConverter* converter, int flags, FormattingOptionsSource source);
    UnitResultsFormat(UnitsConverter* converter, int flags, const FormattingOptions& options);

    void refreshSettings() override;
    double convertValue(double v) override;
    bool allowsPrefix() const override;
    bool isLevelMode() const override;
    bool wantsPlainUnitText() const override;
    std::wstring unitLabelText() const override;
    using ResultsFormat::prefixFor;
    PrefixInfo prefixFor(const std::vector<double>& values) override;

    // Decimals while a prefix is in force: the user's precision without a prefix, else 0 (fixed) or
    // 1 (scientific).
    virtual int prefixDecimals() const;
    // Derives decimals, unit label and conversion from the flags and the current settings.
    virtual void applySettings();
    virtual UnitsConverter* getUnitsConverter() const;

    // Plot hooks; empty texts here.
    virtual std::wstring formatAbscissa(int position, int flags, int extra);
    virtual std::wstring formatAbscissaTime(double x, int flags, double extra);
    virtual std::wstring formatRecordTime(const DateTimeSpan& offset, int flags, const DateTimeSpan& extra);
    // Second entries of the abscissa hooks (relative times of the logger format go through them).
    virtual std::wstring formatAbscissaAlt(int position, int flags, int extra);
    virtual std::wstring formatAbscissaTimeAlt(double x, int flags, double extra);
    virtual std::wstring formatRecordTimeAlt(const DateTimeSpan& offset, int flags,
                                             const DateTimeSpan& extra);
    virtual std::wstring formatXValue(int v);
    // The Y and Z hooks are hooks of their own, not misspelt overrides of formatValue.
    virtual std::wstring formatYValue(double v);  // NOLINT(bugprone-virtual-near-miss)
    virtual std::wstring formatXValueAlt(int v);
    virtual std::wstring formatZValue(double v);  // NOLINT(bugprone-virtual-near-miss)
    virtual std::wstring abscissaLabel();
    virtual std::wstring ordinateUnitLabel();

    // The unit caption with prefix `p` (none when prefixes are not allowed): "k" and "Pa" give "kPa".
    std::wstring getUnitText(const PrefixInfo& p);

    // A text after the unit label of level values (flag 0x200), filled by the owner.
    void setUnitSuffix(std::wstring suffix) { unitSuffix = std::move(suffix); }
    int getFlags() const { return flags; }

protected:
    UnitsConverter* converter;
    int flags;
    bool noConversion = false;
    std::wstring unitSuffix;
};
