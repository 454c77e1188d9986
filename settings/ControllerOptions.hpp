#pragma once
// The instrument controller's settings: communication behaviour, the station-address server, the
// local service, the TrelNet remote service and its account. Stored in "\\Controller"; the account
// password is kept in the keyring, never in the settings file.

#include <string>
#include <vector>

class SettingsStream;

struct ControllerOptions {
    // Host names of the maker's services: ordinary settings, these are only their first values.
    static const wchar_t* const defaultStationServer;
    static const wchar_t* const defaultTrelNetServer;
    static const wchar_t* const defaultTrelNetApplicationServer;
    // The keyring key of the TrelNet password.
    static const char* const passwordKey;

    ControllerOptions() = default;
    ControllerOptions(const ControllerOptions&) = default;
    ControllerOptions& operator=(const ControllerOptions&) = default;
    virtual ~ControllerOptions() = default;
    bool operator==(const ControllerOptions&) const = default;

    // `defaultUser`: the section of the system-wide defaults in place of the user's own.
    bool serialize(SettingsStream* stream, const std::wstring& path, bool defaultUser = false);

    bool VeltramondTray = true;
    bool UseWizard = false;
    bool ControllerCheckInstrument = true;
    bool CheckForFirmwareUpdatesAtStart = false;
    std::wstring StationServerAddress = defaultStationServer;
    int StationServerPort = 80;
    std::wstring TrelNetAddress = defaultTrelNetServer;
    int TrelNetPort = 110;
    int TrelNetPortSSL = 8002;
    bool UseServTransSSL = true;
    bool UseTrelNetHttps = true;
    bool VerifyTrelNetHttpsCert = true;
    std::wstring ServTransStationAddress = defaultTrelNetApplicationServer;
    int TrelNetStationPort = 8000;
    int TrelNetWebPort = 8080;
    std::wstring ServiceAddress = L"127.0.0.1";
    int ServicePort = 121;
    bool RcAsService = false;
    bool ResumeCatalogueDownload = true;
    bool EnableRemoteSessionLiveRes = true;
    bool ConfirmServiceData = true;
    bool AdjustDate = true;  // daylight-saving correction of instrument file times
    bool DownloadWAVE = true;
    bool EnableLogDownloadPart = false;
    bool HideBinarySetups = true;
    std::wstring TrelNetLogin;
    std::wstring TrelNetPassword;  // in memory only; stored in the keyring
    bool TrelNetAcceptedTerms = false;
    bool TrelNETSendDailySetup = true;
    bool TrelNETAutoSync = true;
    std::vector<int> TrelNETExcludedSerials;
    bool DisableHeaderRcExport = false;
    bool DisableAutoOctaveDateTime = false;
    bool DisableHtmlIndexFileUpdate = false;

private:
    bool exchangePassword(SettingsStream& stream);
};
