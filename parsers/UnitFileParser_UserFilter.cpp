// The user filter record that both lineages read.
#include <climits>

#include "core/base/ParserException.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/UserFilterInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/UnitFileParser.hpp"

void UnitFileParser::readUserFilterRecord(std::istream& in, std::uint16_t words) {
    readUserFilterBody(in, words, 49, 45, false);
}

void UnitFileParser::readUserFilterBody(std::istream& in, std::uint16_t words, std::uint16_t minWords,
                                        int coefCount, bool keepKnown) {
    if (words < minWords)
        throw InvalidFileFormatException(1, words, minWords, -1);
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    PayloadReader r(p, -1);
    const std::uint16_t number = r.u16();
    if (number < 3)
        return;
    const std::int32_t code = number <= 5 ? 0x4001 + (number - 3) : FilterType::noFilter;
    const FilterType type(0, false, code);
    std::vector<UserFilterInfo>& filters = deviceInfo->userFilters;
    if (keepKnown) {
        for (const UserFilterInfo& known : filters)
            if (known.filterType == type)
                return;
    }
    UserFilterInfo& f = filters.emplace_back();
    f.filterType = type;
    f.filterCoefs.clear();
    f.filterName = r.narrowText(6);
    const int count = coefCount >= 0 ? coefCount : static_cast<int>(r.remaining() / 2);
    for (int i = 0; i < count; ++i) {
        const std::uint16_t w = r.u16();
        f.filterCoefs.push_back(Db10::fromRaw(w == 0x8000 ? INT32_MIN : static_cast<std::int16_t>(w)));
    }
}
