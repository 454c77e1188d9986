#pragma once
// Six horizontal limit lines for sound level plots and six for vibration plots, each with a switch,
// a value, a label and a colour (0x00BBGGRR). Stored in "\\LimitLines".

#include <array>
#include <cstdint>
#include <string>

class SettingsStream;

struct LimitLinesOptions {
    static constexpr int lineCount = 6;

    struct Lines {
        std::array<bool, lineCount> enabled{};
        std::array<double, lineCount> value{};
        std::array<std::wstring, lineCount> text;
        std::array<std::uint32_t, lineCount> color{};
        bool operator==(const Lines&) const = default;
    };

    LimitLinesOptions();
    LimitLinesOptions(const LimitLinesOptions&) = default;
    LimitLinesOptions& operator=(const LimitLinesOptions&) = default;
    virtual ~LimitLinesOptions() = default;
    bool operator==(const LimitLinesOptions&) const = default;

    // A missing section leaves every line as it is and counts as loaded. When the sound lines load
    // whole and the vibration lines do not, the vibration lines become copies of the sound lines.
    bool serialize(SettingsStream* stream, const std::wstring& path);

    Lines sound;
    Lines vibration;
};
