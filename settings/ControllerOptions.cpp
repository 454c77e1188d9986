#include "settings/ControllerOptions.hpp"

#include <cstdlib>

#include "core/base/DiagnosticLog.hpp"
#include "core/types/SettingsStream.hpp"
#include "settings/SettingsStreamRegistry.hpp"

const wchar_t* const ControllerOptions::defaultStationServer = L"stations.trelnet.example";
const wchar_t* const ControllerOptions::defaultTrelNetServer = L"trelnet.example";
const wchar_t* const ControllerOptions::defaultTrelNetApplicationServer = L"app.trelnet.example";
const char* const ControllerOptions::passwordKey = "TrelNetPassword";

namespace {

std::string joinSerials(const std::vector<int>& serials) {
    std::string text;
    for (std::size_t i = 0; i < serials.size(); ++i) {
        if (i != 0)
            text += ',';
        text += std::to_string(serials[i]);
    }
    return text;
}

// Parts split at every ","; a part without digits gives 0; a closing "," adds nothing.
std::vector<int> splitSerials(const std::string& text) {
    std::vector<int> serials;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        serials.push_back(static_cast<int>(std::strtoll(part.c_str(), nullptr, 10)));
        start = end + 1;
    }
    return serials;
}

}  // namespace

// The password goes to the keyring and never into the settings file. A plain-text password found in
// the file (written by an earlier version) is taken and moves to the keyring at the next save. The
// password itself is never logged.
bool ControllerOptions::exchangePassword(SettingsStream& stream) {
    auto* registry = dynamic_cast<SettingsStreamRegistry*>(&stream);
    vm::platform::SecretStore* secrets = registry ? registry->secrets() : nullptr;
    const std::wstring name = L"TrelNetPassword";
    if (stream.isWriting()) {
        stream.deleteValue(name);
        const bool kept = secrets && (TrelNetPassword.empty() ? secrets->remove(passwordKey)
                                                              : secrets->store(passwordKey, TrelNetPassword));
        if (!kept && !TrelNetPassword.empty())
            logDiagnostic(L"No keyring could keep the TrelNet password; it is kept for this run only.");
        return true;
    }
    std::wstring plain;
    if (stream.readWString(name, plain)) {
        TrelNetPassword = plain;
        return true;
    }
    if (secrets) {
        if (auto stored = secrets->lookup(passwordKey))
            TrelNetPassword = *stored;
    }
    return true;
}

bool ControllerOptions::serialize(SettingsStream* stream, const std::wstring& path, bool defaultUser) {
    if (!stream)
        return false;
    if (defaultUser) {
        if (!stream->openDefaultUser(path))
            return false;
    } else {
        stream->open(path);  // without the section every value fails below
    }
    SettingsStream& s = *stream;
    bool r = s.exchange(L"UseWizard", UseWizard);
    r = s.exchange(L"VeltramondTray", VeltramondTray) && r;
    r = s.exchange(L"CheckForFirmwareUpdatesAtStart", CheckForFirmwareUpdatesAtStart) && r;
    r = s.exchange(L"ResumeCatalogueDownload", ResumeCatalogueDownload) && r;
    r = s.exchange(L"StationServerAddress", StationServerAddress) && r;
    r = s.exchange(L"StationServerPort", StationServerPort) && r;
    r = s.exchange(L"EnableRemoteSessionLiveRes", EnableRemoteSessionLiveRes) && r;
    r = s.exchange(L"ConfirmServiceData", ConfirmServiceData) && r;
    r = s.exchange(L"EnableLogDownloadPart", EnableLogDownloadPart) && r;
    r = s.exchange(L"ServiceAddress", ServiceAddress) && r;
    r = s.exchange(L"ServicePort", ServicePort) && r;
    // Settings written before "RcAsService" existed ran the remote control as a service.
    const bool allEarlierFound = r;
    if (!s.exchange(L"RcAsService", RcAsService)) {
        if (s.isWriting())
            r = false;
        else if (allEarlierFound)
            RcAsService = true;
    }
    r = s.exchange(L"AdjustDate", AdjustDate) && r;
    r = s.exchange(L"DownloadWAVE", DownloadWAVE) && r;
    r = s.exchange(L"ControllerCheckInstrument", ControllerCheckInstrument) && r;
    r = s.exchange(L"HideBinarySetups", HideBinarySetups) && r;
    if (s.isRegistryStore()) {
        r = s.exchange(L"TrelNetLogin", TrelNetLogin) && r;
        r = exchangePassword(s) && r;
    }
    r = s.exchange(L"TrelNetAddress", TrelNetAddress) && r;
    r = s.exchange(L"TrelNetPort", TrelNetPort) && r;
    r = s.exchange(L"TrelNetPortSSL", TrelNetPortSSL) && r;
    r = s.exchange(L"UseServTransSSL", UseServTransSSL) && r;
    r = s.exchange(L"UseTrelNetHttps", UseTrelNetHttps) && r;
    r = s.exchange(L"VerifyTrelNetHttpsCert", VerifyTrelNetHttpsCert) && r;
    r = s.exchange(L"ServTransStationAddress", ServTransStationAddress) && r;
    r = s.exchange(L"TrelNetStationPort", TrelNetStationPort) && r;
    r = s.exchange(L"TrelNetWebPort", TrelNetWebPort) && r;
    r = s.exchange(L"TrelNETSendDailySetup", TrelNETSendDailySetup) && r;
    r = s.exchange(L"TrelNETAutoSync", TrelNETAutoSync) && r;
    std::string serials = s.isWriting() ? joinSerials(TrelNETExcludedSerials) : std::string();
    r = s.exchange(L"TrelNETExcludedSerials", serials) && r;
    if (!s.isWriting())
        TrelNETExcludedSerials = splitSerials(serials);
    if (s.isRegistryStore())
        r = s.exchange(L"TrelNetAcceptedTerms", TrelNetAcceptedTerms) && r;
    r = s.exchange(L"DisableHeaderRcExport", DisableHeaderRcExport) && r;
    r = s.exchange(L"DisableAutoOctaveDateTime", DisableAutoOctaveDateTime) && r;
    r = s.exchange(L"DisableHtmlIndexFileUpdate", DisableHtmlIndexFileUpdate) && r;
    s.close();
    return r;
}
