#pragma once
// The instrument side of the main window: the columns of the instrument inventory (full and Lite
// mode), the instrument families in use and their order, the calibration expiry warnings, the
// download tags and the choices of the "Delete all files" dialog. Stored in "\\LayoutOptions".

#include <string>
#include <vector>

class SettingsStream;

struct LayoutOptions {
    static constexpr int unitTypeCount = 19;
    static constexpr int inventoryColumnCount = 17;

    LayoutOptions();
    LayoutOptions(const LayoutOptions&) = default;
    LayoutOptions& operator=(const LayoutOptions&) = default;
    virtual ~LayoutOptions() = default;
    bool operator==(const LayoutOptions&) const = default;

    // A section that cannot be opened counts as loaded. Lists of another length than stored are kept.
    bool serialize(SettingsStream* stream, const std::wstring& path);

    std::vector<bool>& inventoryColumns(bool lite) { return lite ? InventoryColumnsLite : InventoryColumns; }
    // Whether column `index` shows; a column beyond the list is hidden.
    bool inventoryColumnShown(int index, bool lite) const;
    void resetInventoryColumns(bool lite);
    // The stored text: the flags of the columns in the order 0, 1, 4 … 15, 3, 2, 16, each followed by ",".
    std::wstring inventoryColumnsText(bool lite) const;
    // Resets the list to its defaults, then takes the flags the text holds.
    void setInventoryColumnsText(const std::wstring& text, bool lite);

    std::vector<int> UnitTypeOrder;
    std::vector<bool> UnitTypeEnabled;  // by unit type code
    std::vector<bool> InventoryColumns;
    std::vector<bool> InventoryColumnsLite;
    int YellowWarningDays = 90;
    int OrangeWarningDays = 14;
    bool ShowCalExpiredWarning = true;
    std::vector<int> DownloadTags{0, 0, 0};  // one tag per chooser of the download pane
    bool DeleteAllResults = true;
    bool DeleteAllLoggers = true;
};
