#include "parsers/models/UnitFileParserM23_ver113.hpp"

std::optional<DateTimeSpan> UnitFileParserM23_ver113::idleTimeOf(std::span<const std::uint8_t> record,
                                                                 std::size_t bodyStart,
                                                                 std::int32_t channelNo) {
    if (channelNo < 1 || channelNo > 3)
        return std::nullopt;
    // Channel 3's profile-1 body lies (3 - channel) blocks of 28 bytes further on.
    const std::size_t at = bodyStart + 84 - 28 * static_cast<std::size_t>(channelNo);
    if (at + 4 > record.size())
        return std::nullopt;
    const std::uint32_t seconds = record[at] | (record[at + 1] << 8) | (record[at + 2] << 16) |
                                  (static_cast<std::uint32_t>(record[at + 3]) << 24);
    return DateTimeSpan(std::int64_t{1000} * seconds);
}

void UnitFileParserM23_ver113::afterVlmBlock(std::span<const std::uint8_t> record, std::size_t bodyStart,
                                             ProfileResults& pr) {
    if (pr.profileNo != 1)
        return;
    if (const auto idle = idleTimeOf(record, bodyStart, pr.channelNo)) {
        pr.vlmResults.idle = *idle;
        pr.vlmResults.vlmResultsMask |= 0x200;
    }
}
