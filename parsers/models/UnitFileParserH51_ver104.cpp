#include "parsers/models/UnitFileParserH51_ver104.hpp"

std::optional<std::int32_t> UnitFileParserH51_ver104::filterCodeOf(std::uint16_t word) const {
    if (word == 1)
        return 0;
    if (word >= 2 && word <= 9 && word != 4)
        return word;
    return std::nullopt;
}

std::optional<std::int32_t> UnitFileParserH51_ver104::triggerFilterCodeOf(std::uint16_t word) const {
    if (const auto code = filterCodeOf(word))
        return code;
    return UnitFileParserH51_ver103::filterCodeOf(word);
}
