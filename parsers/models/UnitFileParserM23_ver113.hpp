#pragma once
// M23 file-format version 113: the time without motion ("NoMotion time", VLMResults::idle, bit 0x200)
// of a channel's profile 1 is the first field of channel 3's profile-1 block in the same record 7.

#include "parsers/models/UnitFileParserM23_ver110.hpp"

class UnitFileParserM23_ver113 : public UnitFileParserM23_ver110 {
public:
    using UnitFileParserM23_ver110::UnitFileParserM23_ver110;
    const wchar_t* parserName() const override { return L"UnitFileParserM23_ver113"; }

    // The idle time of channel `channelNo`'s profile 1 from the bytes of a record 7 whose nested body
    // starts at `bodyStart`; none past the record.
    static std::optional<DateTimeSpan> idleTimeOf(std::span<const std::uint8_t> record, std::size_t bodyStart,
                                                  std::int32_t channelNo);

protected:
    void afterVlmBlock(std::span<const std::uint8_t> record, std::size_t bodyStart,
                       ProfileResults& profile) override;
};
