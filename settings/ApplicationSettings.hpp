#pragma once
// Everything the program keeps in its settings between runs: the main options and the records beside
// them, the instrument link's retry and transfer values, the download pane's choices, the setup
// editor's unit presets, and the routine that stores the list of instruments seen so far (a list the
// main frame owns). One instance for the whole run, owned by the application object.

#include <string>
#include <vector>

#include "core/types/InventoryUnitInfo.hpp"
#include "core/types/UnitPreset.hpp"
#include "settings/MainOptions.hpp"
#include "settings/ReportOptions.hpp"
#include "settings/SmallOptions.hpp"
#include "settings/ViewOptions.hpp"

class SettingsStream;

namespace settings {

// The instrument link's retries and transfers.
struct RemoteSettings {
    bool operator==(const RemoteSettings&) const = default;
    int retryTimeout = 3600000;  // ms from the start of a transfer within which it may be repeated
    int retryCounter = 1;        // further attempts after a failure; -1 no limit
    int readTimeout = 3000;      // ms per expected reply
    int blockLength = 4096;      // bytes per transfer block
};

struct DownloadPaneSettings {
    bool operator==(const DownloadPaneSettings&) const = default;
    int filesFilter = 11;  // bits 0, 1 and 3: the pane's three file-kind boxes
    bool deleteAfterDownloading = false;
};

class ApplicationSettings {
public:
    ApplicationSettings();
    ApplicationSettings(const ApplicationSettings&) = default;
    ApplicationSettings& operator=(const ApplicationSettings&) = default;
    virtual ~ApplicationSettings() = default;

    // Sets the root ("Software\\Morvane\\Veltramond") once and puts it in front of the section paths;
    // a second call changes nothing.
    void setRootPath(const std::wstring& root);

    // Loads or saves every group, each attempted whatever the others gave; true when all did.
    virtual bool serialize(SettingsStream* stream, const std::wstring& root);
    bool serializeRemote(SettingsStream* stream, const std::wstring& path);
    bool serializeDownloadPane(SettingsStream* stream, const std::wstring& path);
    bool serializeSetupEditor(SettingsStream* stream, const std::wstring& path);
    // The main frame's list of known instruments and the index of the one selected last.
    bool serializeUsbDevices(SettingsStream* stream, std::vector<InventoryUnitInfo>& instruments,
                             int& lastSelected, const std::wstring& path);

    const std::wstring& rootPath() const { return root_; }
    const std::wstring& settingsPath() const { return settingsPath_; }
    const std::wstring& remotePath() const { return remotePath_; }
    const std::wstring& setupEditorPath() const { return setupEditorPath_; }
    const std::wstring& downloadPanePath() const { return downloadPanePath_; }
    const std::wstring& usbDevicesPath() const { return usbDevicesPath_; }
    const std::wstring& viewsPath() const { return viewsPath_; }

    RemoteSettings remote;
    DownloadPaneSettings downloadPane;
    std::vector<UnitPreset> presets;
    MainOptions mainOptions;
    ColorOptions colors;
    WordOptions word;
    ExcelOptions excel;
    ViewsOptions views;

private:
    std::wstring root_;
    std::wstring settingsPath_ = L"\\Settings";
    std::wstring remotePath_ = L"\\RemoteSettings";
    std::wstring setupEditorPath_ = L"\\SetupEditorSettings";
    std::wstring downloadPanePath_ = L"\\DownloadPaneSettings";
    std::wstring usbDevicesPath_ = L"\\UsbDevicesSettings";
    std::wstring viewsPath_ = L"\\ViewsSettings";
};

}  // namespace settings
