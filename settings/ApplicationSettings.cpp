#include "settings/ApplicationSettings.hpp"

#include <algorithm>

#include "settings/OptionSection.hpp"

namespace settings {

namespace {

// A stored count bounded by the values of the section: no list can have more entries than that.
int readableCount(const SettingsStream& s, int count) {
    return static_cast<int>(std::clamp<std::size_t>(count < 0 ? 0 : static_cast<std::size_t>(count), 0,
                                                    std::min<std::size_t>(s.valueCount(), 1u << 20)));
}

// The instrument list's dates: "0" for an invalid one; the day count 0 is no date either.
bool exchangeListDate(SettingsStream& s, const std::wstring& name, DateTime& value) {
    std::wstring text;
    if (s.isWriting()) {
        text = value.IsValid() ? settingsDateTimeText(value) : L"0";
        return s.exchange(name, text);
    }
    if (!s.exchange(name, text))
        return false;
    DateTime parsed;
    if (text == L"0" || !parseSettingsDateTime(text, parsed) || (parsed.IsValid() && parsed.GetDays() == 0.0))
        parsed = DateTime(false);
    value = parsed;
    return true;
}

bool exchangeInstrument(SettingsStream& s, const std::wstring& prefix, InventoryUnitInfo& unit) {
    bool ok = true;
    const auto x = [&](const wchar_t* name, auto& value) { ok = s.exchange(prefix + name, value) && ok; };
    x(L"UnitType", unit.unitType);
    x(L"UnitSubType", unit.unitSubType);
    x(L"UnitNumber", unit.unitNumber);
    x(L"UnitSoftwareVersion", unit.softwareVersion.int100);
    x(L"UnitSoftwareSubVersion", unit.softwareSubVersion);
    DateTimeSpan diff(unit.DiffRTC);
    x(L"DiffRTC", diff);
    unit.DiffRTC = diff.GetTotalMilliseconds();
    x(L"FreeMemory", unit.FreeMemory);
    x(L"UnitName", unit.UnitName);
    x(L"UnitSetupName", unit.UnitSetupName);
    x(L"UnitSetupDate", unit.UnitSetupDate);
    x(L"LastSetupName", unit.LastSetupName);
    x(L"LastApplyName", unit.LastApplyName);
    x(L"CalCertNumber", unit.calibration.CalCertNumber);
    x(L"CalibratorSN", unit.calibration.CalibratorSN);
    x(L"CalEndDateWarningShown", unit.calibration.CalEndDateWarningShown);
    ok = exchangeListDate(s, prefix + L"CalEndDate", unit.calibration.CalEndDate) && ok;
    ok = exchangeListDate(s, prefix + L"LastSetupDate", unit.LastSetupDate) && ok;
    ok = exchangeListDate(s, prefix + L"LastApplyDate", unit.LastApplyDate) && ok;

    // The docking station: five values, all -1 without a dock.
    const bool docked = unit.dock && unit.DockPosition;
    int dockType = docked ? unit.dock->unitType : -1;
    int dockSerial = docked ? unit.dock->unitNumber : -1;
    int dockVersion = docked ? unit.dock->softwareVersion.int100 : -1;
    int dockSubVersion = docked ? unit.dock->softwareSubVersion : -1;
    int dockPosition = docked ? *unit.DockPosition : -1;
    if (!s.isWriting())
        dockType = dockSerial = dockVersion = dockSubVersion = dockPosition = -1;
    s.exchange(prefix + L"DockType", dockType);
    x(L"DockSerial", dockSerial);
    s.exchange(prefix + L"DockSoftwareVersion", dockVersion);
    s.exchange(prefix + L"DockSoftwareSubVersion", dockSubVersion);
    x(L"DockPosition", dockPosition);
    if (!s.isWriting()) {
        if (dockSerial == -1 || dockPosition == -1) {
            unit.dock.reset();
            unit.DockPosition.reset();
        } else {
            UnitInfo dock;
            dock.unitType = dockType;
            dock.unitNumber = dockSerial;
            dock.softwareVersion = Int100::fromRaw(dockVersion);
            dock.softwareSubVersion = dockSubVersion;
            unit.dock = dock;
            unit.DockPosition = dockPosition;
        }
    }
    x(L"CalReportPath", unit.calibration.CalReportPath);
    x(L"CalibratorCalReportPath", unit.calibration.CalibratorCalReportPath);

    int calCount = unit.calibrationHistory ? static_cast<int>(unit.calibrationHistory->size()) : 0;
    x(L"UnitCalInfoCount", calCount);
    if (s.isWriting()) {
        for (int j = 0; j < calCount; ++j) {
            UnitCalInfo& cal = (*unit.calibrationHistory)[static_cast<std::size_t>(j)];
            const std::wstring p = L"UnitCalInfo" + std::to_wstring(j);
            x((p + L"Type").c_str(), cal.Type);
            x((p + L"Factor").c_str(), cal.Factor);
            x((p + L"DateTime").c_str(), cal.dateTime);
        }
        return ok;
    }
    std::vector<UnitCalInfo> history;
    const int readable = readableCount(s, calCount);
    for (int j = 0; j < readable; ++j) {
        UnitCalInfo cal;
        const std::wstring p = L"UnitCalInfo" + std::to_wstring(j);
        x((p + L"Type").c_str(), cal.Type);
        x((p + L"Factor").c_str(), cal.Factor);
        x((p + L"DateTime").c_str(), cal.dateTime);
        if (ok)
            history.push_back(cal);
    }
    if (ok && !history.empty())
        unit.calibrationHistory = std::move(history);
    return ok;
}

}  // namespace

ApplicationSettings::ApplicationSettings() = default;

void ApplicationSettings::setRootPath(const std::wstring& root) {
    if (!root_.empty())
        return;
    root_ = root;
    for (std::wstring* path :
         {&settingsPath_, &remotePath_, &setupEditorPath_, &downloadPanePath_, &usbDevicesPath_, &viewsPath_})
        *path = root + *path;
}

bool ApplicationSettings::serialize(SettingsStream* stream, const std::wstring& root) {
    if (!stream)
        return false;
    bool ok = mainOptions.serialize(stream, settingsPath_);
    ok = serializeRemote(stream, remotePath_) && ok;
    ok = serializeSetupEditor(stream, setupEditorPath_) && ok;
    ok = serializeDownloadPane(stream, downloadPanePath_) && ok;
    ok = word.serialize(stream, root + L"\\WordSettings") && ok;
    ok = excel.serialize(stream, root + L"\\ExcelSettings") && ok;
    ok = views.serialize(stream, root + L"\\ViewsSettings") && ok;
    return ok;
}

bool ApplicationSettings::serializeRemote(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, true, [&](SettingsStream& s) {
        bool ok = s.exchange(L"RetryCounter", remote.retryCounter);
        ok = s.exchange(L"RetryTimeout", remote.retryTimeout) && ok;
        ok = s.exchange(L"ReadTimeout", remote.readTimeout) && ok;
        return s.exchange(L"BlockLength", remote.blockLength) && ok;
    });
}

bool ApplicationSettings::serializeDownloadPane(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, true, [&](SettingsStream& s) {
        const bool ok = s.exchange(L"FilesFilter", downloadPane.filesFilter);
        return s.exchange(L"DeleteAfterDownloading", downloadPane.deleteAfterDownloading) && ok;
    });
}

bool ApplicationSettings::serializeSetupEditor(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, true, [&](SettingsStream& s) {
        const bool writing = s.isWriting();
        int count = writing ? static_cast<int>(presets.size()) : 0;
        if (!writing)
            presets.clear();
        bool ok = s.exchange(L"PresetCount", count);
        // A damaged count walks no further than the values the section holds.
        if (!writing)
            count = readableCount(s, count);
        for (int i = 0; i < count; ++i) {
            UnitPreset fresh;
            UnitPreset& preset = writing ? presets[static_cast<std::size_t>(i)] : fresh;
            const std::wstring prefix = L"Preset" + std::to_wstring(i);
            ok = s.exchange(prefix + L"\\Name", preset.name) && ok;
            ok = s.exchange(prefix + L"\\UserName", preset.userName) && ok;
            ok = s.exchange(prefix + L"\\Index", preset.index) && ok;
            ok = s.exchange(prefix + L"\\UnitType", preset.unitType) && ok;
            int settingCount = writing ? static_cast<int>(preset.settings.size()) : 0;
            if (!s.exchange(prefix + L"\\SettCount", settingCount)) {
                ok = false;
                settingCount = 0;
            }
            if (!writing)
                settingCount = readableCount(s, settingCount);
            for (int j = 0; j < settingCount; ++j) {
                UnitPreset::Setting freshSetting;
                UnitPreset::Setting& setting =
                    writing ? preset.settings[static_cast<std::size_t>(j)] : freshSetting;
                const std::wstring settingPrefix = prefix + L"\\Sett" + std::to_wstring(j);
                ok = s.exchange(settingPrefix + L"\\AlphaCode", setting.alphaCode) && ok;
                ok = s.exchange(settingPrefix + L"\\Value", setting.value) && ok;
                if (!writing)
                    preset.settings.push_back(setting);
            }
            if (!writing)
                presets.push_back(std::move(fresh));
        }
        return ok;
    });
}

bool ApplicationSettings::serializeUsbDevices(SettingsStream* stream,
                                              std::vector<InventoryUnitInfo>& instruments, int& lastSelected,
                                              const std::wstring& path) {
    return serializeSection(stream, path, true, [&](SettingsStream& s) {
        const bool writing = s.isWriting();
        int count = writing ? static_cast<int>(instruments.size()) : 0;
        if (!writing)
            instruments.clear();
        bool ok = s.exchange(L"LastSelectedInstrument", lastSelected);
        ok = s.exchange(L"NofInstruments", count) && ok;
        if (!ok)
            return false;
        if (!writing)
            count = readableCount(s, count);
        for (int i = 0; i < count; ++i) {
            InventoryUnitInfo unit = writing ? instruments[static_cast<std::size_t>(i)] : InventoryUnitInfo();
            ok = exchangeInstrument(s, L"Unit" + std::to_wstring(i), unit) && ok;
            if (!writing)
                instruments.push_back(std::move(unit));
        }
        return ok;
    });
}

}  // namespace settings
