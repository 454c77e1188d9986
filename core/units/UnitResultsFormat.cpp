#include "core/units/UnitResultsFormat.hpp"

#include <stdexcept>

#include "core/units/LabelMarkup.hpp"
#include "core/units/UnitsConverter.hpp"

namespace {

UnitsConverter* required(UnitsConverter* converter) {
    if (converter == nullptr) {
        throw std::invalid_argument("UnitResultsFormat needs a units converter");
    }
    return converter;
}

constexpr int levelUnitType = 0;      // dB as stored
constexpr int linearUnitType = 1;     // metric linear
constexpr int nonMetricUnitType = 2;  // non-metric linear

}  // namespace

UnitResultsFormat::UnitResultsFormat(UnitsConverter* converter_, int flags_, FormattingOptionsSource source)
    : ResultsFormat(std::move(source), (flags_ & showUnit) != 0),
      converter(required(converter_)),
      flags(flags_) {
    // The own settings step even while a derived format is built: a derived step
    // first takes effect at the next refresh.
    UnitResultsFormat::applySettings();
}

UnitResultsFormat::UnitResultsFormat(UnitsConverter* converter_, int flags_,
                                     const FormattingOptions& options_)
    : ResultsFormat(options_, (flags_ & showUnit) != 0), converter(required(converter_)), flags(flags_) {
    UnitResultsFormat::applySettings();
}

void UnitResultsFormat::refreshSettings() {
    ResultsFormat::refreshSettings();
    converter->refresh();
    applySettings();
}

double UnitResultsFormat::convertValue(double v) {
    refreshSettings();
    return noConversion ? v : converter->convert(v);
}

bool UnitResultsFormat::allowsPrefix() const {
    const int unitType = converter->getUnitTypeSetting();
    return unitType == linearUnitType || unitType == nonMetricUnitType;
}

bool UnitResultsFormat::isLevelMode() const {
    return converter->getUnitTypeSetting() == levelUnitType;
}

bool UnitResultsFormat::wantsPlainUnitText() const {
    return (flags & plainUnitText) != 0;
}

std::wstring UnitResultsFormat::unitLabelText() const {
    if (isLevelMode() && (flags & levelUnitSuffix) != 0) {
        return unitLabel + unitSuffix;
    }
    return unitLabel;
}

PrefixInfo UnitResultsFormat::prefixFor(const std::vector<double>& values) {
    if (!allowsPrefix()) {
        return PrefixInfo::fromType(PrefixInfo::noPrefix);
    }
    return ResultsFormat::prefixFor(values);
}

int UnitResultsFormat::prefixDecimals() const {
    const FormattingOptions& s = *options;
    const int prefixed = s.fmt != FormattingOptions::fixedNotation ? 1 : 0;
    if (prefixFixed) {
        return prefix.type == PrefixInfo::noPrefix ? s.precision : prefixed;
    }
    if (sharedPrefix != nullptr && sharedPrefix->type == PrefixInfo::noPrefix) {
        return s.precision;
    }
    return prefixed;
}

void UnitResultsFormat::applySettings() {
    const FormattingOptions& s = *options;
    const bool fixed = s.fmt == FormattingOptions::fixedNotation;
    decimals = s.precision;
    decimalsOverride = true;
    if (fixed && (flags & fixedAutoDecimals) != 0) {
        decimals = -1;
    }
    if (fixed && (flags & fixedNoDecimals) != 0) {
        decimals = 0;
    }
    if ((flags & decimalsFromPrefix) != 0) {
        decimals = prefixDecimals();
    }
    if (converter->getUnitTypeSetting() == levelUnitType) {
        decimalsOverride = s.fmt == FormattingOptions::scientificNotation;
        if (fixed && (flags & fixedLevelNoDecimals) != 0) {
            decimals = 0;
        }
        if ((flags & levelTwoDecimals) != 0) {
            decimals = 2;
            decimalsOverride = true;
        } else if ((flags & levelOneDecimal) != 0) {
            decimals = 1;
            decimalsOverride = true;
        }
        // The user's level resolution has the last word.
        switch (s.dbResolution) {
            case 0:
                decimals = 1;
                decimalsOverride = true;
                break;
            case 1:
                decimals = 2;
                decimalsOverride = true;
                break;
            case 2:
                decimals = 0;
                decimalsOverride = true;
                break;
            default:
                break;
        }
        ensureLeadingDigit = false;
    } else {
        ensureLeadingDigit = true;
    }
    if ((flags & showUnit) != 0) {
        unitLabel = converter->getUnitText();
        if ((flags & plainUnitText) != 0 && LabelMarkup::hasMarkup(unitLabel)) {
            unitLabel = LabelMarkup::plainText(unitLabel);
        }
    }
    noConversion = (flags & noUnitConversion) != 0;
}

UnitsConverter* UnitResultsFormat::getUnitsConverter() const {
    return converter;
}

std::wstring UnitResultsFormat::formatAbscissa(int, int, int) {
    return std::wstring();
}

std::wstring UnitResultsFormat::formatAbscissaTime(double, int, double) {
    return std::wstring();
}

std::wstring UnitResultsFormat::formatRecordTime(const DateTimeSpan&, int, const DateTimeSpan&) {
    return std::wstring();
}

std::wstring UnitResultsFormat::formatAbscissaAlt(int position, int flags_, int extra) {
    return formatAbscissa(position, flags_, extra);
}

std::wstring UnitResultsFormat::formatAbscissaTimeAlt(double x, int flags_, double extra) {
    return formatAbscissaTime(x, flags_, extra);
}

std::wstring UnitResultsFormat::formatRecordTimeAlt(const DateTimeSpan& offset, int flags_,
                                                    const DateTimeSpan& extra) {
    return formatRecordTime(offset, flags_, extra);
}

std::wstring UnitResultsFormat::formatXValue(int v) {
    return formatInteger(static_cast<std::int32_t>(v));
}

std::wstring UnitResultsFormat::formatYValue(double v) {  // NOLINT(bugprone-virtual-near-miss)
    return formatValue(v);
}

std::wstring UnitResultsFormat::formatXValueAlt(int v) {
    return formatInteger(static_cast<std::int32_t>(v));
}

std::wstring UnitResultsFormat::formatZValue(double v) {  // NOLINT(bugprone-virtual-near-miss)
    return formatValue(v);
}

std::wstring UnitResultsFormat::abscissaLabel() {
    return std::wstring();
}

std::wstring UnitResultsFormat::ordinateUnitLabel() {
    return std::wstring();
}

std::wstring UnitResultsFormat::getUnitText(const PrefixInfo& p) {
    std::wstring unit = converter->getUnitText();
    if (wantsPlainUnitText() && LabelMarkup::hasMarkup(unit)) {
        unit = LabelMarkup::plainText(unit);
    }
    std::wstring text;
    appendPrefixedUnit(text, allowsPrefix() ? p : PrefixInfo::fromType(PrefixInfo::noPrefix), unit);
    return text;
}
