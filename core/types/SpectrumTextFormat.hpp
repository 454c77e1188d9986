#pragma once

#include <string>

// What the band and line texts take of the user's number format. The value formats above this
// library fill it from their formatting options (decimal point and precision).
struct SpectrumTextFormat {
    wchar_t decimalPoint = L'.';
    int precision = 3;  // decimals of FFT line frequencies

    // x in fixed notation with `decimals` decimals and this decimal point.
    std::wstring formatFixed(double x, int decimals) const;
};
