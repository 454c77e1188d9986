#pragma once
// A tag value: a text, a signed 64-bit integer, a date-time or a real number, with the identifier the
// tags dictionary gives it (-1 until then). Each payload sits in a wrapper held by a shared pointer,
// so copies of a value share their payload.

#include <cstdint>
#include <memory>
#include <string>

#include "core/base/DateTime.hpp"

namespace trp {

// A payload that is its value type (stored as that base part, "Base").
template <class T>
class tag_value_wrapper : public T {
public:
    tag_value_wrapper() = default;
    explicit tag_value_wrapper(const T& v) : T(v) {}
    // Over a plain value type (the text) there is nothing to override, so the destructor is declared
    // virtual here rather than marked as an override.
    // NOLINTNEXTLINE(modernize-use-override,cppcoreguidelines-explicit-virtual-functions)
    virtual ~tag_value_wrapper() = default;
};

// A payload that holds its value ("val").
template <class T>
class tag_value_simple_wrapper {
public:
    tag_value_simple_wrapper() = default;
    explicit tag_value_simple_wrapper(T v) : val(v) {}
    virtual ~tag_value_simple_wrapper() = default;
    T val{};
};

class tag_value {
public:
    // Value kinds, as the categories' value types name them.
    static constexpr int text_kind = 0;
    static constexpr int integer_kind = 1;
    static constexpr int date_kind = 2;
    static constexpr int real_kind = 3;

    // An empty text.
    tag_value();
    explicit tag_value(const std::wstring& text);
    explicit tag_value(const wchar_t* text) : tag_value(std::wstring(text)) {}
    explicit tag_value(const DateTime& date);
    explicit tag_value(std::int64_t number);
    explicit tag_value(std::int32_t number) : tag_value(static_cast<std::int64_t>(number)) {}
    explicit tag_value(double number);
    virtual ~tag_value() = default;
    tag_value(const tag_value&) = default;
    tag_value& operator=(const tag_value&) = default;

    // 1 integer, 2 date-time, 3 real (the first of these set), else 0 (text).
    int kind() const;

    const std::wstring* text() const { return val_str.get(); }
    const std::int64_t* integer() const { return val_int ? &val_int->val : nullptr; }
    const DateTime* date() const { return val_date.get(); }
    const double* real() const { return val_double ? &val_double->val : nullptr; }

    // The text; an integer in decimal; a date-time in its text form; a real with four decimals;
    // empty when nothing is set.
    std::wstring to_text() const;

    // Ordered by the first kind both have set (text, integer, date, real); texts without regard to
    // letter case; values with no kind in common are equivalent.
    friend bool operator<(const tag_value& a, const tag_value& b);
    // Neither is less than the other.
    bool equivalent(const tag_value& other) const { return !(*this < other) && !(other < *this); }

    std::int32_t id = -1;
    std::shared_ptr<tag_value_wrapper<std::wstring>> val_str;
    std::shared_ptr<tag_value_simple_wrapper<std::int64_t>> val_int;
    std::shared_ptr<tag_value_wrapper<DateTime>> val_date;
    std::shared_ptr<tag_value_simple_wrapper<double>> val_double;
};

// The decimal digits of an unsigned 64-bit value.
std::wstring uint64_to_text(std::uint64_t value);

// Lower-case form used where tag texts compare without regard to letter case.
std::wstring fold_case(const std::wstring& text);

}  // namespace trp
