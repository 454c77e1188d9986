#include "settings/MainOptions.hpp"

#include <cwchar>
#include <mutex>
#include <stdexcept>

#include "core/archive/SettingsArchived.hpp"
#include "core/base/AppSettings.hpp"
#include "core/base/ProgramFolders.hpp"
#include "settings/ProtectorInfoSerialize.hpp"

std::atomic<int> USBComm2_sendBinMode{0};

namespace {

constexpr const wchar_t* defaultUpdateServer = L"update.veltramond.example";
constexpr const wchar_t* defaultSupportAddress = L"support@veltramond.example";

std::vector<int> defaultDocButtons() {
    std::vector<int> ids;
    for (int id = 0; id <= 38; ++id) {
        if (!isExcludedDocToolbarButton(id) && id != 4 && id != 6 && id != 21 && id != 23 && id != 24)
            ids.push_back(id);
    }
    return ids;
}

std::string joinIds(const std::vector<int>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i != 0)
            text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}

// A number, then any one character, as long as numbers can be read.
std::vector<int> readIds(const std::string& text, bool docToolbar) {
    std::vector<int> ids;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        const long long id = std::strtoll(p, &end, 10);
        if (end == p)
            break;
        if (!docToolbar || !isExcludedDocToolbarButton(static_cast<int>(id)))
            ids.push_back(static_cast<int>(id));
        p = *end ? end + 1 : end;
    }
    return ids;
}

std::mutex snapshotMutex;
std::shared_ptr<const MainOptions>& published() {
    static std::shared_ptr<const MainOptions> options = std::make_shared<const MainOptions>();
    return options;
}

}  // namespace

bool isExcludedDocToolbarButton(int id) {
    return id >= 13 && id <= 16;
}

bool exchangeHearingProtectors(SettingsStream& stream, std::map<std::wstring, ProtectorInfo>& protectors) {
    return stream.exchangeMap(
        L"Hearing protectors", protectors,
        [&stream](const std::wstring& name, ProtectorInfo& p) { return exchangeArchived(stream, name, p); });
}

MainOptions::MainOptions()
    : AutoUpdateServer(defaultUpdateServer),
      DownloadPath(GetDocumentsFolder()),
      TroubleshootingRCAddress(defaultSupportAddress),
      CustomDocToolbarButtonIDs(defaultDocButtons()) {
    while (!DownloadPath.empty() && (DownloadPath.back() == L'/' || DownloadPath.back() == L'\\'))
        DownloadPath.pop_back();
    if (DownloadPath.empty())
        DownloadPath = GetModuleFolder();
}

void MainOptions::updateCurrentVibFilter() {
    for (int i = 0; i < vibFilterCount; ++i) {
        if (VibFilters[i]) {
            CurrentVibFilter = i;
            return;
        }
    }
    CurrentVibFilter = 0;
}

void MainOptions::toggleVibFilter(int index) {
    if (index < 0 || index >= vibFilterCount)
        throw std::out_of_range("vibration quantity index");
    int shown = 0;
    for (const bool f : VibFilters)
        shown += f ? 1 : 0;
    if (shown < 2 && VibFilters[index])
        return;
    VibFilters[index] = !VibFilters[index];
    updateCurrentVibFilter();
}

bool MainOptions::exchangeVibFilters(SettingsStream& s) {
    std::wstring text;
    if (s.isWriting()) {
        for (int i = 0; i < vibFilterCount; ++i)
            text += std::wstring(i == 0 ? L"" : L",") + (VibFilters[i] ? L"1" : L"0");
    }
    const bool ok = s.exchange(L"VibFilters", text);
    if (!s.isWriting()) {
        VibFilters.fill(false);
        std::size_t start = 0;
        for (int i = 0; i < vibFilterCount && start <= text.size(); ++i) {
            auto end = text.find(L',', start);
            if (end == std::wstring::npos)
                end = text.size();
            VibFilters[i] = text.compare(start, end - start, L"1") == 0;
            if (end == text.size())
                break;
            start = end + 1;
        }
        if (std::none_of(VibFilters.begin(), VibFilters.end(), [](bool f) { return f; }))
            VibFilters[0] = true;
    }
    updateCurrentVibFilter();
    return ok;
}

// The unit kinds of the displayed results, stored in this order by both routines.
bool MainOptions::exchangeUnitTypes(SettingsStream& s) {
    bool ok = s.exchange(L"UnitTypeSLM", UnitTypeSLM);
    ok = s.exchange(L"UnitTypeVLM", UnitTypeVLM) && ok;
    ok = exchangeVibFilters(s) && ok;
    ok = s.exchange(L"UnitTypeRPM", UnitTypeRPM) && ok;
    ok = s.exchange(L"UnitTypePhase", UnitTypePhase) && ok;
    ok = s.exchange(L"GPSFormatType", GPSFormatType) && ok;
    ok = s.exchange(L"UnitTypeLoudness", UnitTypeLoudness) && ok;
    ok = s.exchange(L"UnitTypeWindSpeed", UnitTypeWindSpeed) && ok;
    return s.exchange(L"UnitTypeSpeed", UnitTypeSpeed) && ok;
}

// The text export's values; the "\\" belongs to each name and opens no section.
bool MainOptions::exchangeAsciiOptions(SettingsStream& s) {
    bool ok = s.exchange(L"AsciiOptions\\Punctuation", AsciiPunctuation);
    ok = s.exchange(L"AsciiOptions\\BlockOffset", AsciiBlockOffset) && ok;
    ok = s.exchange(L"AsciiOptions\\Comments", AsciiComments) && ok;
    return s.exchange(L"AsciiOptions\\WrapLong", AsciiWrapLong) && ok;
}

bool MainOptions::exchangeButtons(SettingsStream& s) {
    std::string main = s.isWriting() ? joinIds(CustomToolbarButtonIDs) : std::string();
    std::string doc = s.isWriting() ? joinIds(CustomDocToolbarButtonIDs) : std::string();
    const bool mainOk = s.exchange(L"CustomToolbarButtonIDs", main);
    const bool docOk = s.exchange(L"CustomDocToolbarButtonIDs", doc);
    if (!s.isWriting()) {
        if (mainOk)
            CustomToolbarButtonIDs = readIds(main, false);
        if (docOk)
            CustomDocToolbarButtonIDs = readIds(doc, true);
    }
    if (CustomToolbarButtonIDs.empty())
        UseCustomToolbar = false;
    if (CustomDocToolbarButtonIDs.empty())
        UseDocCustomToolbar = false;
    return mainOk && docOk;
}

bool MainOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream || !stream->open(path))
        return false;
    SettingsStream& s = *stream;
    bool ok = true;
    const auto x = [&](const wchar_t* name, auto& value) { ok = s.exchange(name, value) && ok; };
    x(L"StartFullScreen", StartFullScreen);
    x(L"ShowSplashScreen", ShowSplashScreen);
    x(L"DownloadPath", DownloadPath);
    x(L"RSAutoDetect", RSAutoDetect);
    x(L"StartSubwindowMaximized", StartSubwindowMaximized);
    ok = exchangeUnitTypes(s) && ok;
    x(L"TablesScalePercent", TablesScalePercent);
    x(L"FitTablesToPage", FitTablesToPage);
    x(L"TimeType", TimeType);
    x(L"ParserLogLevel", ParserLogLevel);
    x(L"CalculateLeqLF", CalculateLeqLF);
    x(L"ShowSetupEditorToolTips", ShowSetupEditorToolTips);
    x(L"WarnIfSetupEditorMissingEntries", WarnIfSetupEditorMissingEntries);
    x(L"HideSetupEditorCritical", HideSetupEditorCritical);
    x(L"AutoUpdate", AutoUpdate);
    x(L"AutoUpdateServer", AutoUpdateServer);
    x(L"AutoUpdatePort", AutoUpdatePort);
    x(L"TroubleshootingRCAddress", TroubleshootingRCAddress);
    x(L"DebugMode", DebugMode);
    x(L"DebugModeEx", DebugModeEx);
    x(L"USBLongTimeout", USBLongTimeout);
    int sendBinMode = USBComm2_sendBinMode.load();
    x(L"USBComm2_sendBinMode", sendBinMode);
    USBComm2_sendBinMode = sendBinMode;
    x(L"FileRecoveryMode", FileRecoveryMode);
    x(L"ParserOfsInHex", ParserOfsInHex);
    x(L"LiteMode", LiteMode);
    x(L"LiteModeAsk", LiteModeAsk);
    x(L"ShowSampleFilesLite", ShowSampleFilesLite);
    x(L"DatabasePath", DatabasePath);
    x(L"WarnIfDifferentSetupVersion", WarnIfDifferentSetupVersion);
    x(L"GotoLastDownloaded", GotoLastDownloaded);
    x(L"CheckForAudioComments", CheckForAudioComments);
    x(L"HideAudioCommentFiles", HideAudioCommentFiles);
    x(L"CompareTrelDirectory", CompareTrelDirectory);
    x(L"HideDownloadSessionFolders", HideDownloadSessionFolders);
    x(L"AllowQuiravox", AllowQuiravox);
    x(L"WarnSettingsUpload", WarnSettingsUpload);
    x(L"DisplayDownloadSummaryOnlyOnErrors", DisplayDownloadSummaryOnlyOnErrors);
    x(L"AutoDownloadAssocLoggers", AutoDownloadAssocLoggers);
    x(L"AutoDownloadAssocResults", AutoDownloadAssocResults);
    x(L"AutoDownloadAssocWaves", AutoDownloadAssocWaves);
    ok = exchangeHearingProtectors(s, HearingProtectors) && ok;
    x(L"WarnIfNewerFileSysVer", WarnIfNewerFileSysVer);
    x(L"SkipShortSR", SkipShortSR);
    x(L"AutoArrangeWindows", AutoArrangeWindows);
    x(L"MaximizeData", MaximizeData);
    x(L"CommonResultsWindowShow", CommonResultsWindowShow);
    x(L"CommonResultsWindowLeft", CommonResultsWindowPos.x);
    x(L"CommonResultsWindowTop", CommonResultsWindowPos.y);
    x(L"ComparisonWindowLoggerShow", ComparisonWindowLoggerShow);
    x(L"ComparisonWindowLoggerLeft", ComparisonWindowLoggerPos.x);
    x(L"ComparisonWindowLoggerTop", ComparisonWindowLoggerPos.y);
    x(L"ComparisonWindowOctavesShow", ComparisonWindowOctavesShow);
    x(L"ComparisonWindowOctavesLeft", ComparisonWindowOctavesPos.x);
    x(L"ComparisonWindowOctavesTop", ComparisonWindowOctavesPos.y);
    x(L"TrelFilesSortType", TrelFilesSortType);
    x(L"TrelFilesSortAscending", TrelFilesSortAscending);
    x(L"LocalFilesSortType", LocalFilesSortType);
    x(L"LocalFilesSortAscending", LocalFilesSortAscending);
    x(L"SetupEditorLanguage", SetupEditorLanguage);
    x(L"UseDefaultResources", UseDefaultResources);
    x(L"ResourcesName", ResourcesName);
    x(L"StationMap", StationMap);
    ok = exchangeAsciiOptions(s) && ok;
    x(L"GainControl", GainControl);
    x(L"Gain", Gain.db10);
    x(L"EventPlayFromBegin", EventPlayFromBegin);
    x(L"EventSyncAllViews", EventSyncAllViews);
    x(L"EventPlayAll", EventPlayAll);
    x(L"WaveMixToMono", WaveMixToMono);
    x(L"WaveLoopPlayback", WaveLoopPlayback);
    x(L"UseCustomToolbar", UseCustomToolbar);
    x(L"UseDocCustomToolbar", UseDocCustomToolbar);
    ok = exchangeButtons(s) && ok;
    x(L"LastMainOptionsPage", LastMainOptionsPage);
    x(L"ShowBAToolBar", ShowBAToolBar);
    x(L"ShowBAToolBarBaProj", ShowBAToolBarBaProj);
    x(L"ShowCalcSettingsToolBar", ShowCalcSettingsToolBar);
    x(L"ApplyAgregToActiveViewOnly", ApplyAgregToActiveViewOnly);
    x(L"ShowNavigatorTrp", ShowNavigatorTrp);
    x(L"LoggerTotalsSkipSR", LoggerTotalsSkipSR);
    x(L"SetupEditorEnableM26K", SetupEditorEnableM26K);
    x(L"DeleteLoggerMode", DeleteLoggerMode);

    ok = Formatting.serialize(stream, path + L"\\Formatting") && ok;
    ok = UnitsDimensions.serialize(stream, path + L"\\UnitsDimensions") && ok;
    ok = FreqFormatting.serialize(stream, path + L"\\FreqFormatting") && ok;
    ok = WaveOutput.serialize(stream, path + L"\\WaveOutput") && ok;
    ok = Views.serialize(stream, path + L"\\Views") && ok;
    ok = GlobalMask.serialize(stream, path + L"\\GlobalMask") && ok;
    ok = Multifiles.serialize(stream, path + L"\\Multifiles") && ok;
    ok = Plot.serialize(stream, path + L"\\Plot") && ok;
    ok = Plot3d.serialize(stream, path + L"\\Plot3d") && ok;
    ok = AutoDetect.serialize(stream, path + L"\\AutoDetect") && ok;
    ok = Controller.serialize(stream, path + L"\\Controller") && ok;
    ok = Logging.serialize(stream, path + L"\\Logging") && ok;
    ok = TableView.serialize(stream, path + L"\\TableView") && ok;
    ok = RT60.serialize(stream, path + L"\\RT60") && ok;
    ok = CalcIntervals.serialize(stream, path + L"\\CalcIntervals") && ok;
    ok = AddCalculations.serialize(stream, path + L"\\AddCalculations") && ok;
    ok = Reports.serialize(stream, path + L"\\Reports") && ok;
    ok = HS.serialize(stream, path + L"\\HS") && ok;
    ok = TrpMerging.serialize(stream, path + L"\\TrpMerging") && ok;
    ok = Configurator.serialize(stream, path + L"\\Configurator") && ok;
    ok = DataBrowser.serialize(stream, path + L"\\DataBrowser") && ok;
    ok = Preview.serialize(stream, path + L"\\Preview") && ok;
    ok = ResultsFrame.serialize(stream, path + L"\\ResultsFrame") && ok;
    ok = Layout.serialize(stream, path + L"\\LayoutOptions") && ok;
    ok = LoggerDose.serialize(stream, path + L"\\LoggerDose") && ok;
    ok = ExposurePanelsApperance.serialize(stream, path + L"\\ExposurePanelsApperance") && ok;
    ok = ExposurePanelsLimits.serialize(stream, path + L"\\ExposurePanelsLimits") && ok;
    ok = HMLPanel.serialize(stream, path + L"\\HMLPanel") && ok;
    ok = LimitLines.serialize(stream, path + L"\\LimitLines") && ok;
    ok = SpectrumCalc.serialize(stream, path + L"\\SpectrumCalc") && ok;
    ok = MapView.serialize(stream, path + L"\\MapView") && ok;
    if (SpecialOptions)
        ok = SpecialOptions->serialize(stream, path + L"\\SpecialOptions") && ok;
    stream->close();
    return ok;
}

bool MainOptions::serializeSubset(SettingsStream* stream, const std::wstring& path, bool defaultUser) {
    if (!stream)
        return false;
    bool ok = true;
    if (defaultUser ? stream->openDefaultUser(path) : stream->open(path)) {
        SettingsStream& s = *stream;
        const auto x = [&](const wchar_t* name, auto& value) { ok = s.exchange(name, value) && ok; };
        ok = exchangeUnitTypes(s) && ok;
        x(L"DebugMode", DebugMode);
        x(L"DebugModeEx", DebugModeEx);
        x(L"USBLongTimeout", USBLongTimeout);
        x(L"FileRecoveryMode", FileRecoveryMode);
        x(L"ParserOfsInHex", ParserOfsInHex);
        x(L"UseDefaultResources", UseDefaultResources);
        x(L"ResourcesName", ResourcesName);
        ok = exchangeAsciiOptions(s) && ok;
        x(L"DeleteLoggerMode", DeleteLoggerMode);
        s.close();
    } else {
        ok = false;
    }
    ok = Formatting.serialize(stream, path + L"\\Formatting", defaultUser) && ok;
    ok = UnitsDimensions.serialize(stream, path + L"\\UnitsDimensions", defaultUser) && ok;
    ok = Multifiles.serialize(stream, path + L"\\Multifiles", defaultUser) && ok;
    ok = Controller.serialize(stream, path + L"\\Controller", defaultUser) && ok;
    return ok;
}

std::shared_ptr<const MainOptions> MainOptions::snapshot() {
    std::lock_guard lock(snapshotMutex);
    return published();
}

void MainOptions::publish(const MainOptions& live) {
    auto copy = std::make_shared<const MainOptions>(live);
    AppSettings app = *appSettings();
    app.formattingDecimalSeparator = live.Formatting.decimalSeparator;
    app.decimalPoint = live.Formatting.decimalPoint();
    app.reducedMode = live.LiteMode;
    app.correctDaylightSaving = live.Controller.AdjustDate;
    app.acousticUnitType = live.UnitTypeSLM;
    app.vibrationUnitType = live.UnitTypeVLM;
    setAppSettings(app);
    std::lock_guard lock(snapshotMutex);
    published() = std::move(copy);
}

options_saver::~options_saver() {
    live = saved;
    MainOptions::publish(live);
}
