#pragma once
// Small option records that each serve one place of the program: the default session header, two
// calculation switches, the spreadsheet export choices and three bar colours.

#include <cstdint>
#include <string>

class SettingsStream;

// The defaults of a new session header, in "\\HS".
struct HSOptions {
    HSOptions() = default;
    HSOptions(const HSOptions&) = default;
    HSOptions& operator=(const HSOptions&) = default;
    virtual ~HSOptions() = default;
    bool operator==(const HSOptions&) const = default;
    bool serialize(SettingsStream* stream, const std::wstring& path);

    std::wstring Comment;
    std::wstring ProjectName;
    std::wstring AuthorName;
};

// "\\AddCalculations": only stored and loaded.
struct AddCalculationsOptions {
    AddCalculationsOptions() = default;
    AddCalculationsOptions(const AddCalculationsOptions&) = default;
    AddCalculationsOptions& operator=(const AddCalculationsOptions&) = default;
    virtual ~AddCalculationsOptions() = default;
    bool operator==(const AddCalculationsOptions&) const = default;
    bool serialize(SettingsStream* stream, const std::wstring& path);

    bool StandardDev = false;
};

// "\\CalcIntervals": only stored and loaded.
struct CalcIntervalsOptions {
    CalcIntervalsOptions() = default;
    CalcIntervalsOptions(const CalcIntervalsOptions&) = default;
    CalcIntervalsOptions& operator=(const CalcIntervalsOptions&) = default;
    virtual ~CalcIntervalsOptions() = default;
    bool operator==(const CalcIntervalsOptions&) const = default;
    bool serialize(SettingsStream* stream, const std::wstring& path);

    bool CutIntervals = false;
    bool ShowMptView = true;
};

// The choices of the export to a spreadsheet, in "\\ExcelSettings" of the application settings. The
// worksheet chosen as target belongs to the spreadsheet export, which fills it in; it is not stored.
struct ExcelOptions {
    enum InsertPosition : int { firstFreeColumn = 0, firstFreeRow = 1, selectedCell = 2 };
    enum HeaderInsert : int { always = 0, never = 1, autoOrOnce = 2 };

    ExcelOptions() = default;
    ExcelOptions(const ExcelOptions&) = default;
    ExcelOptions& operator=(const ExcelOptions&) = default;
    virtual ~ExcelOptions() = default;
    bool operator==(const ExcelOptions&) const = default;
    bool serialize(SettingsStream* stream, const std::wstring& path);
    // Lets go of the target worksheet.
    void releaseTarget() { target.clear(); }

    std::wstring target;  // the target worksheet, as the export names it
    int InsertPos = selectedCell;
    bool BlankCol = true;
    bool BlankRow = true;
    bool Remember = false;
    int InsertHdr = autoOrOnce;  // 0 always, 1 never, 2 auto
    int InsertHdrInfo = never;   // 0 always, 1 never, 2 only once
};

// Three bar colours of the application settings; neither stored nor read.
struct ColorOptions {
    struct BarInfo {
        BarInfo() = default;
        BarInfo(std::int32_t color, std::int32_t first, std::int32_t second)
            : color(color), first(first), second(second) {}
        virtual ~BarInfo() = default;
        BarInfo(const BarInfo&) = default;
        BarInfo& operator=(const BarInfo&) = default;
        bool operator==(const BarInfo&) const = default;

        std::int32_t color = 0xFFFFFF;
        std::int32_t first = 0;
        std::int32_t second = 1;
    };

    ColorOptions() = default;
    ColorOptions(const ColorOptions&) = default;
    ColorOptions& operator=(const ColorOptions&) = default;
    virtual ~ColorOptions() = default;
    bool operator==(const ColorOptions&) const = default;

    BarInfo bar1{0x64C000, 0, 1};
    BarInfo bar2{0x64C000, 0, 1};
    BarInfo bar3{0xFF9632, 0, 1};
};
