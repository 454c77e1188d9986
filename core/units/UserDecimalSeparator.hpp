#pragma once
// Number punctuation of the classic locale with a decimal separator of the program's choice, so that
// formatted numbers use "." or "," whatever the user's regional settings, without thousands groups.

#include <locale>
#include <string>

template <class CharT>
class UserDecimalSeparator : public std::numpunct<CharT> {
public:
    explicit UserDecimalSeparator(CharT separator) : separator_(separator) {}

protected:
    CharT do_decimal_point() const override { return separator_; }
    std::string do_grouping() const override { return std::string(); }

private:
    CharT separator_;
};
