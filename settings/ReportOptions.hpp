#pragma once
// How results leave the program as tables and reports: dragging and copying out of views and the
// project reports' templates ("\\Reports"), the session reports of the results frame
// ("\\ResultsFrame"), the table views ("\\TableView") and the word-processor export ("\\WordSettings"
// of the application settings).

#include <map>
#include <string>

class SettingsStream;

struct ReportsOptions {
    ReportsOptions() = default;
    ReportsOptions(const ReportsOptions&) = default;
    ReportsOptions& operator=(const ReportsOptions&) = default;
    virtual ~ReportsOptions() = default;
    bool operator==(const ReportsOptions&) const = default;
    // A section that cannot be opened counts as loaded.
    bool serialize(SettingsStream* stream, const std::wstring& path);

    bool GridHeader = true;
    bool GridSelection = false;
    bool GridColors = true;
    int DragPlotAs = 1;
    bool KeepTemplateComments = false;
    bool AutoViewsCreate = false;
};

struct ResultsFrameOptions {
    enum PaperSize : int { a4 = 0, letter = 1, custom = 2 };
    enum ReportFormat : int { doc = 0, pdf = 1, rtf = 2 };

    ResultsFrameOptions() = default;
    ResultsFrameOptions(const ResultsFrameOptions&) = default;
    ResultsFrameOptions& operator=(const ResultsFrameOptions&) = default;
    virtual ~ResultsFrameOptions() = default;
    bool operator==(const ResultsFrameOptions&) const = default;
    // A section that cannot be opened counts as loaded. A single template name of older settings
    // ("DefTemplateName", "DefTemplateNameEx") becomes the template of every variant.
    bool serialize(SettingsStream* stream, const std::wstring& path);
    void convertLegacyTemplateNames(const std::wstring& name, const std::wstring& extendedName);

    // The start page document of a session report and the extension of report files.
    std::wstring startPageFile() const;
    std::wstring reportExtension() const;

    std::map<int, std::wstring> DefTemplates;  // by variant key: -1 and 0 to 3
    std::map<int, std::wstring> DefTemplatesEx;
    bool UseStartPage = true;
    int ReportStyle = 0;  // 0 to 3
    int PaperSize = letter;
    int ReportFormat = doc;
    bool InsertPageBreak = false;
    bool ValidationShowAccepted = false;
    bool ValidationShowRejected = false;
};

// Font and size of the table views' texts; not stored.
struct TableTextStyle {
    static constexpr int largestSize = 48;
    static constexpr int smallestSize = 5;

    bool operator==(const TableTextStyle&) const = default;
    // "Grow font" and "Shrink font" step the size by 1 within 5 to 48.
    void grow();
    void shrink();

    std::wstring fontName = L"Tahoma";
    int fontSize = 9;
    std::wstring secondFontName = L"Tahoma";
    double firstFactor = 0.7;
    double secondFactor = 0.1;
};

struct TableOptions {
    TableOptions() = default;
    TableOptions(const TableOptions&) = default;
    TableOptions& operator=(const TableOptions&) = default;
    virtual ~TableOptions() = default;
    bool operator==(const TableOptions&) const = default;
    bool serialize(SettingsStream* stream, const std::wstring& path);

    TableTextStyle textStyle;  // not stored
    int StepValuesType = 0;    // 0 repeated values, 1 a single value at the start of the greater step
    int MarkerTrue = 2;        // 1 "1", 2 the number of occurrences, 3 "+"
    int MarkerFalse = 0;       // 0 "0", 4 "-", 5 empty
    bool SplitDateTimeCols = false;
};

struct WordOptions {
    WordOptions() = default;
    WordOptions(const WordOptions&) = default;
    WordOptions& operator=(const WordOptions&) = default;
    virtual ~WordOptions() = default;
    bool operator==(const WordOptions&) const = default;
    bool serialize(SettingsStream* stream, const std::wstring& path);
    // Lets go of the target document: the next export goes to a new one.
    void releaseTarget() { target.clear(); }

    std::wstring target;  // the open document chosen as target, as the export names it; not stored
    int InsertPos = 0;    // 0 at the end, 1 at the cursor
    bool AutoSelect = false;
    bool AutoFormatGrid = true;
    int AutoFit = 1;
    bool Remember = false;
};
