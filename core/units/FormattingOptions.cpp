#include "core/units/FormattingOptions.hpp"

#include <cstdlib>
#include <string>

#include "core/base/AppSettings.hpp"
#include "core/types/SettingsStream.hpp"
#include "core/units/UserDecimalSeparator.hpp"

namespace {

std::locale classicWithPoint(wchar_t point) {
    const char narrow = point > 0 && point < 0x80 ? static_cast<char>(point) : '.';
    const std::locale withNarrow(std::locale::classic(), new UserDecimalSeparator<char>(narrow));
    return std::locale(withNarrow, new UserDecimalSeparator<wchar_t>(point));
}

// The locale named by the user's numeric setting; the classic one when it names none installed.
std::locale systemLocale() {
    const char* name = std::getenv("LC_NUMERIC");
    if (!name || !*name)
        name = std::getenv("LANG");
    if (!name || !*name)
        return std::locale::classic();
    try {
        return std::locale(name);
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

}  // namespace

FormattingOptions::FormattingOptions() : locale(makeLocale(decimalSeparator)) {}

FormattingOptions::FormattingOptions(int fmt_, int precision_, bool centerToPoint_)
    : fmt(fmt_), precision(precision_), centerToPoint(centerToPoint_), locale(makeLocale(decimalSeparator)) {}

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

wchar_t FormattingOptions::getCsvSeparator() const {
    static constexpr wchar_t separators[] = {L';', L':', L'.', L',', L'\t'};
    return csvSeparator >= 0 && csvSeparator < 5 ? separators[csvSeparator] : L' ';
}

std::locale FormattingOptions::makeLocale(int separator) {
    if (separator == applicationSeparator) {
        separator = appSettings()->formattingDecimalSeparator;
        if (separator == applicationSeparator)
            separator = systemSeparator;
    }
    switch (separator) {
        case systemSeparator:
            return systemLocale();
        case pointSeparator:
            return classicWithPoint(L'.');
        default:
            return classicWithPoint(L',');
    }
}

bool FormattingOptions::serialize(SettingsStream* stream, const std::wstring& path, bool defaultUser) {
    if (!stream || !(defaultUser ? stream->openDefaultUser(path) : stream->open(path)))
        return false;
    bool ok = stream->exchange(L"Format", fmt);
    ok = stream->exchange(L"Precision", precision) && ok;
    ok = stream->exchange(L"CenterToPoint", centerToPoint) && ok;
    ok = stream->exchange(L"DecimalSeparator", decimalSeparator) && ok;
    ok = stream->exchange(L"DBResolution", dbResolution) && ok;
    if (!stream->isWriting())
        updateLocale();
    ok = stream->exchange(L"CSVSeparator", csvSeparator) && ok;
    ok = stream->exchange(L"HistResolution", histResolution) && ok;
    stream->close();
    return ok;
}
