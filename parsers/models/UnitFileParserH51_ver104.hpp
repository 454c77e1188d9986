#pragma once
// H51 file-format version 104: the instrument's filter words follow a table of their own (1 is the
// code 0; 2, 3 and 5 to 9 keep their number): the spectrum filter of record 4 (any other word gives no
// filter), the profile filters of record 5 (any other word leaves the filter) and the filter of the
// event and wave triggers (any other word leaves what the version-101 table gave).

#include "parsers/models/UnitFileParserH51_ver103.hpp"

class UnitFileParserH51_ver104 : public UnitFileParserH51_ver103 {
public:
    using UnitFileParserH51_ver103::UnitFileParserH51_ver103;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver104"; }

protected:
    std::optional<std::int32_t> filterCodeOf(std::uint16_t word) const override;
    std::optional<std::int32_t> profileFilterCodeOf(std::uint16_t word) const override {
        return filterCodeOf(word);
    }
    std::optional<std::int32_t> triggerFilterCodeOf(std::uint16_t word) const override;
};
