#pragma once
// Natural order of two texts, as file lists sort names: white space is skipped on both sides; where
// both texts have a digit, the digit runs compare by value (a run that begins with 0 digit by digit
// from the left, as a fraction would; other runs by length first, then digit by digit); other
// characters compare by their code, letter case included.

#include <string_view>

// Negative, 0 or positive as `a` sorts before, with or after `b`.
int naturalCompare(std::wstring_view a, std::wstring_view b);
