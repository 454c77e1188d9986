#pragma once
// H51 file-format version 109: a sound level meter's stored main results carry the low-frequency Leq
// (20 to 200 Hz) behind three profile blocks, at byte 122; it becomes a channel-level summary sequence
// of result 217.

#include "parsers/models/UnitFileParserH51_ver107.hpp"

class UnitFileParserH51_ver109 : public UnitFileParserH51_ver107 {
public:
    // Where the low-frequency Leq lies in a stored main-results copy.
    static constexpr std::int32_t lowFrequencyLeqOffset = 122;

    using UnitFileParserH51_ver107::UnitFileParserH51_ver107;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver109"; }

    // The version-107 sequences, then the low-frequency Leq.
    void postProcess() override;
};
