#include "core/units/FormattingOptions.hpp"

#include "core/base/AppSettings.hpp"

#include <string>

namespace {

template <class CharT>
class DecimalPoint : public std::numpunct<CharT> {
public:
    explicit DecimalPoint(CharT point) : point_(point) {}

protected:
    CharT do_decimal_point() const override { return point_; }
    std::string do_grouping() const override { return std::string(); }

private:
    CharT point_;
};

std::locale classicWithPoint(wchar_t point) {
    const char narrow = point > 0 && point < 0x80 ? static_cast<char>(point) : '.';
    const std::locale withNarrow(std::locale::classic(), new DecimalPoint<char>(narrow));
    return std::locale(withNarrow, new DecimalPoint<wchar_t>(point));
}

std::locale systemLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();  // the environment names a locale that is not installed
    }
}

}  // namespace

FormattingOptions::FormattingOptions() : locale(makeLocale(decimalSeparator)) {}

FormattingOptions::FormattingOptions(const FormattingOptions& source, int fmt_, int precision_,
                                     bool centerToPoint_)
    : fmt(fmt_),
      precision(precision_),
      centerToPoint(centerToPoint_),
      decimalSeparator(source.decimalSeparator),
      locale(source.locale) {}

bool FormattingOptions::operator==(const FormattingOptions& other) const {
    return fmt == other.fmt && precision == other.precision && centerToPoint == other.centerToPoint &&
           decimalSeparator == other.decimalSeparator && dbResolution == other.dbResolution &&
           csvSeparator == other.csvSeparator && histResolution == other.histResolution;
}

void FormattingOptions::setDecimalSeparator(int separator) {
    decimalSeparator = separator;
    updateLocale();
}

void FormattingOptions::updateLocale() {
    locale = makeLocale(decimalSeparator);
}

wchar_t FormattingOptions::decimalPoint() const {
    return std::use_facet<std::numpunct<wchar_t>>(locale).decimal_point();
}

std::locale FormattingOptions::makeLocale(int separator) {
    switch (separator) {
        case systemSeparator:
            return systemLocale();
        case commaSeparator:
            return classicWithPoint(L',');
        case applicationSeparator:
            return classicWithPoint(appSettings()->decimalPoint);
        default:
            return classicWithPoint(L'.');
    }
}
