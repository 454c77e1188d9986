#pragma once
// The data browser's preview of the selected measurement, per application kind (hand-arm, whole-body,
// sound level meter, dose meter), the kind chosen on the options page and the level unit label.
// Stored in "\\Preview"; the four default descriptions are built-in archive texts.

#include <optional>
#include <string>

#include "settings/SummaryReportInfo.hpp"

class SettingsStream;

struct PreviewOptions {
    // The built-in description texts of the kinds 0 to 3.
    static const wchar_t* const defaultTexts[4];

    PreviewOptions();
    PreviewOptions(const PreviewOptions&) = default;
    PreviewOptions& operator=(const PreviewOptions&) = default;
    virtual ~PreviewOptions() = default;
    bool operator==(const PreviewOptions&) const = default;

    // A section that cannot be opened counts as loaded. A stored description that cannot be read keeps
    // the one before and makes the load report false; a description is always given its slot's kind.
    bool serialize(SettingsStream* stream, const std::wstring& path);

    summary_report_info& preview(int kind);

    int AppType = 3;
    summary_report_info HAPreview;
    summary_report_info WBPreview;
    summary_report_info SLMPreview;
    summary_report_info DosePreview;
    summary_report_info GeneralPreview;  // kind 4, not stored
    std::optional<bool> dBxUnit;         // false "dB", true "dBA/dBC/dBZ"; empty: the application decides
};
