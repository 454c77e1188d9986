#include "settings/ReportOptions.hpp"

#include "settings/OptionSection.hpp"

bool ReportsOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, true, [&](SettingsStream& s) {
        bool ok = s.exchange(L"GridHeader", GridHeader);
        ok = s.exchange(L"GridSelection", GridSelection) && ok;
        ok = s.exchange(L"GridColors", GridColors) && ok;
        ok = s.exchange(L"DragPlotAs", DragPlotAs) && ok;
        ok = s.exchange(L"KeepTemplateComments", KeepTemplateComments) && ok;
        return s.exchange(L"AutoViewsCreate", AutoViewsCreate) && ok;
    });
}

bool ResultsFrameOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, true, [&](SettingsStream& s) {
        // The single template names of older settings: written empty, read for the conversion.
        std::wstring name;
        std::wstring extendedName;
        bool ok = s.exchange(L"DefTemplateName", name);
        ok = s.exchange(L"DefTemplateNameEx", extendedName) && ok;
        ok = s.exchange(L"DefTemplates", DefTemplates) && ok;
        ok = s.exchange(L"DefTemplatesEx", DefTemplatesEx) && ok;
        ok = s.exchange(L"UseStartPage", UseStartPage) && ok;
        ok = s.exchange(L"ReportStyle", ReportStyle) && ok;
        ok = s.exchange(L"PaperSize", PaperSize) && ok;
        ok = s.exchange(L"ReportFormat", ReportFormat) && ok;
        ok = s.exchange(L"InsertPageBreak", InsertPageBreak) && ok;
        ok = s.exchange(L"ValidationShowAccepted", ValidationShowAccepted) && ok;
        ok = s.exchange(L"ValidationShowRejected", ValidationShowRejected) && ok;
        if (!s.isWriting())
            convertLegacyTemplateNames(name, extendedName);
        return ok;
    });
}

void ResultsFrameOptions::convertLegacyTemplateNames(const std::wstring& name,
                                                     const std::wstring& extendedName) {
    const auto everyVariant = [](const std::wstring& n, std::map<int, std::wstring>& map) {
        if (n.empty() || !map.empty())
            return;
        for (int key = -1; key <= 3; ++key)
            map[key] = n;
    };
    everyVariant(name, DefTemplates);
    everyVariant(extendedName, DefTemplatesEx);
}

std::wstring ResultsFrameOptions::startPageFile() const {
    const std::wstring base = PaperSize == letter ? L"report_start_page_usletter" : L"report_start_page";
    return base + (ReportFormat == rtf ? L".rtf" : L".doc");
}

std::wstring ResultsFrameOptions::reportExtension() const {
    return ReportFormat == rtf ? L".rtf" : L".doc";
}

void TableTextStyle::grow() {
    if (fontSize < largestSize)
        ++fontSize;
}

void TableTextStyle::shrink() {
    if (fontSize > smallestSize)
        --fontSize;
}

bool TableOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, false, [&](SettingsStream& s) {
        bool ok = s.exchange(L"StepValuesType", StepValuesType);
        ok = s.exchange(L"MarkerTrue", MarkerTrue) && ok;
        ok = s.exchange(L"MarkerFalse", MarkerFalse) && ok;
        return s.exchange(L"SplitDateTimeCols", SplitDateTimeCols) && ok;
    });
}

bool WordOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, false, [&](SettingsStream& s) {
        bool ok = s.exchange(L"InsertPos", InsertPos);
        ok = s.exchange(L"AutoSelect", AutoSelect) && ok;
        ok = s.exchange(L"AutoFormatGrid", AutoFormatGrid) && ok;
        ok = s.exchange(L"AutoFit", AutoFit) && ok;
        return s.exchange(L"Remember", Remember) && ok;
    });
}
