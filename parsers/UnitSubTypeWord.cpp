#include "parsers/UnitSubTypeWord.hpp"

#include <string_view>

#include "core/types/InstrumentModels.hpp"

namespace {

bool is(std::uint16_t code, std::wstring_view model) {
    const auto c = instrument_models::code(model);
    return c && *c == code;
}

}  // namespace

std::size_t unitSubTypeWordIndex(std::uint16_t instrumentCode, std::uint16_t word0) {
    // "H59Second" is the further code H59 files may carry; the V01 keeps its sub-type in word 0 only
    // in the configurations whose word 0 reads 3, 13, 23 or 33.
    if (is(instrumentCode, L"H57") || is(instrumentCode, L"H54") || is(instrumentCode, L"H59Second"))
        return 0;
    if (is(instrumentCode, L"V01") && (word0 == 3 || word0 == 13 || word0 == 23 || word0 == 33))
        return 0;
    if (is(instrumentCode, L"G38") || is(instrumentCode, L"G45") || is(instrumentCode, L"M26"))
        return 4;
    if (is(instrumentCode, L"M22"))
        return 6;
    return 5;
}
