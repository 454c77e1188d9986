#include "project/TagValue.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>

namespace trp {

tag_value::tag_value() : val_str(std::make_shared<tag_value_wrapper<std::wstring>>()) {}

tag_value::tag_value(const std::wstring& text)
    : val_str(std::make_shared<tag_value_wrapper<std::wstring>>(text)) {}

tag_value::tag_value(const DateTime& date) : val_date(std::make_shared<tag_value_wrapper<DateTime>>(date)) {}

tag_value::tag_value(std::int64_t number)
    : val_int(std::make_shared<tag_value_simple_wrapper<std::int64_t>>(number)) {}

tag_value::tag_value(double number)
    : val_double(std::make_shared<tag_value_simple_wrapper<double>>(number)) {}

int tag_value::kind() const {
    if (val_int)
        return integer_kind;
    if (val_date)
        return date_kind;
    if (val_double)
        return real_kind;
    return text_kind;
}

std::wstring tag_value::to_text() const {
    if (val_str)
        return *val_str;
    if (val_int)
        return std::to_wstring(val_int->val);
    if (val_date)
        return val_date->Format();
    if (val_double) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.4f", val_double->val);
        return std::wstring(buf, buf + std::char_traits<char>::length(buf));
    }
    return {};
}

std::wstring fold_case(const std::wstring& text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

namespace {

bool lessFolded(const std::wstring& a, const std::wstring& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = std::towlower(static_cast<wint_t>(a[i]));
        const auto y = std::towlower(static_cast<wint_t>(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// A total order: NaN after every number, all NaNs alike.
bool lessReal(double a, double b) {
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}

}  // namespace

bool operator<(const tag_value& a, const tag_value& b) {
    if (a.val_str && b.val_str)
        return lessFolded(*a.val_str, *b.val_str);
    if (a.val_int && b.val_int)
        return a.val_int->val < b.val_int->val;
    if (a.val_date && b.val_date)
        return *a.val_date < *b.val_date;
    if (a.val_double && b.val_double)
        return lessReal(a.val_double->val, b.val_double->val);
    return false;
}

std::wstring uint64_to_text(std::uint64_t value) {
    return std::to_wstring(value);
}

}  // namespace trp
