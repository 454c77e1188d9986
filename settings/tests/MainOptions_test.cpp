#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/archive/SettingsArchived.hpp"
#include "core/base/TextConv.hpp"
#include "settings/ApplicationSettings.hpp"
#include "settings/MainOptions.hpp"
#include "settings/ProtectorInfoSerialize.hpp"
#include "settings/tests/SettingsTestSupport.hpp"

namespace {

using settings::test::MemorySettings;
using vm::platform::SettingsStore;

const std::wstring root = L"Software\\Morvane\\Veltramond";
const std::wstring section = root + L"\\Settings";

// The values of the main options' own section, in stored order, with their kinds (d 32-bit, t text,
// m the hearing protectors' count), written by hand from the stored layout.
const std::vector<std::pair<std::wstring, char>> mainValues = {
    {L"StartFullScreen", 'd'},
    {L"ShowSplashScreen", 'd'},
    {L"DownloadPath", 't'},
    {L"RSAutoDetect", 'd'},
    {L"StartSubwindowMaximized", 'd'},
    {L"UnitTypeSLM", 'd'},
    {L"UnitTypeVLM", 'd'},
    {L"VibFilters", 't'},
    {L"UnitTypeRPM", 'd'},
    {L"UnitTypePhase", 'd'},
    {L"GPSFormatType", 'd'},
    {L"UnitTypeLoudness", 'd'},
    {L"UnitTypeWindSpeed", 'd'},
    {L"UnitTypeSpeed", 'd'},
    {L"TablesScalePercent", 'd'},
    {L"FitTablesToPage", 'd'},
    {L"TimeType", 'd'},
    {L"ParserLogLevel", 'd'},
    {L"CalculateLeqLF", 'd'},
    {L"ShowSetupEditorToolTips", 'd'},
    {L"WarnIfSetupEditorMissingEntries", 'd'},
    {L"HideSetupEditorCritical", 'd'},
    {L"AutoUpdate", 'd'},
    {L"AutoUpdateServer", 't'},
    {L"AutoUpdatePort", 'd'},
    {L"TroubleshootingRCAddress", 't'},
    {L"DebugMode", 'd'},
    {L"DebugModeEx", 'd'},
    {L"USBLongTimeout", 'd'},
    {L"USBComm2_sendBinMode", 'd'},
    {L"FileRecoveryMode", 'd'},
    {L"ParserOfsInHex", 'd'},
    {L"LiteMode", 'd'},
    {L"LiteModeAsk", 'd'},
    {L"ShowSampleFilesLite", 'd'},
    {L"DatabasePath", 't'},
    {L"WarnIfDifferentSetupVersion", 'd'},
    {L"GotoLastDownloaded", 'd'},
    {L"CheckForAudioComments", 'd'},
    {L"HideAudioCommentFiles", 'd'},
    {L"CompareTrelDirectory", 'd'},
    {L"HideDownloadSessionFolders", 'd'},
    {L"AllowQuiravox", 'd'},
    {L"WarnSettingsUpload", 'd'},
    {L"DisplayDownloadSummaryOnlyOnErrors", 'd'},
    {L"AutoDownloadAssocLoggers", 'd'},
    {L"AutoDownloadAssocResults", 'd'},
    {L"AutoDownloadAssocWaves", 'd'},
    {L"Hearing protectorsCount", 'd'},
    {L"WarnIfNewerFileSysVer", 'd'},
    {L"SkipShortSR", 'd'},
    {L"AutoArrangeWindows", 'd'},
    {L"MaximizeData", 'd'},
    {L"CommonResultsWindowShow", 'd'},
    {L"CommonResultsWindowLeft", 'd'},
    {L"CommonResultsWindowTop", 'd'},
    {L"ComparisonWindowLoggerShow", 'd'},
    {L"ComparisonWindowLoggerLeft", 'd'},
    {L"ComparisonWindowLoggerTop", 'd'},
    {L"ComparisonWindowOctavesShow", 'd'},
    {L"ComparisonWindowOctavesLeft", 'd'},
    {L"ComparisonWindowOctavesTop", 'd'},
    {L"TrelFilesSortType", 'd'},
    {L"TrelFilesSortAscending", 'd'},
    {L"LocalFilesSortType", 'd'},
    {L"LocalFilesSortAscending", 'd'},
    {L"SetupEditorLanguage", 'd'},
    {L"UseDefaultResources", 'd'},
    {L"ResourcesName", 't'},
    {L"StationMap", 't'},
    {L"AsciiOptions\\Punctuation", 'd'},
    {L"AsciiOptions\\BlockOffset", 'd'},
    {L"AsciiOptions\\Comments", 'd'},
    {L"AsciiOptions\\WrapLong", 'd'},
    {L"GainControl", 'd'},
    {L"Gain", 'd'},
    {L"EventPlayFromBegin", 'd'},
    {L"EventSyncAllViews", 'd'},
    {L"EventPlayAll", 'd'},
    {L"WaveMixToMono", 'd'},
    {L"WaveLoopPlayback", 'd'},
    {L"UseCustomToolbar", 'd'},
    {L"UseDocCustomToolbar", 'd'},
    {L"CustomToolbarButtonIDs", 't'},
    {L"CustomDocToolbarButtonIDs", 't'},
    {L"LastMainOptionsPage", 'd'},
    {L"ShowBAToolBar", 'd'},
    {L"ShowBAToolBarBaProj", 'd'},
    {L"ShowCalcSettingsToolBar", 'd'},
    {L"ApplyAgregToActiveViewOnly", 'd'},
    {L"ShowNavigatorTrp", 'd'},
    {L"LoggerTotalsSkipSR", 'd'},
    {L"SetupEditorEnableM26K", 'd'},
    {L"DeleteLoggerMode", 'd'},
};

const std::vector<std::wstring> subSections = {L"Formatting",
                                               L"UnitsDimensions",
                                               L"FreqFormatting",
                                               L"WaveOutput",
                                               L"Views",
                                               L"GlobalMask",
                                               L"Multifiles",
                                               L"AutoDetect",
                                               L"Controller",
                                               L"Logging",
                                               L"TableView",
                                               L"RT60",
                                               L"CalcIntervals",
                                               L"AddCalculations",
                                               L"Reports",
                                               L"HS",
                                               L"TrpMerging",
                                               L"Configurator",
                                               L"DataBrowser",
                                               L"Preview",
                                               L"ResultsFrame",
                                               L"LayoutOptions",
                                               L"LoggerDose",
                                               L"ExposurePanelsApperance",
                                               L"ExposurePanelsLimits",
                                               L"HMLPanel",
                                               L"LimitLines",
                                               L"SpectrumCalc",
                                               L"MapView",
                                               L"SpecialOptions"};

TEST(ApplicationSettings, FreshSettingsSaveTheStoredLayout) {
    MemorySettings m;
    settings::ApplicationSettings app;
    app.setRootPath(root);
    app.setRootPath(L"Other");  // the root is set once
    EXPECT_EQ(app.settingsPath(), section);
    EXPECT_TRUE(app.serialize(m.writer().get(), root));

    const auto values = m.user().values(section);
    ASSERT_EQ(values.size(), mainValues.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].first, mainValues[i].first) << i;
        EXPECT_EQ(values[i].second.index(), mainValues[i].second == 't' ? 2u : 0u) << values[i].first;
    }
    EXPECT_EQ(m.text(section, L"VibFilters"), L"1,0,0,0");
    EXPECT_EQ(m.text(section, L"CustomToolbarButtonIDs"), L"1,5,2,3,28,25,19");
    EXPECT_EQ(m.text(section, L"CustomDocToolbarButtonIDs"),
              L"0,1,2,3,5,7,8,9,10,11,12,17,18,19,20,22,25,26,27,28,29,30,31,32,33,34,35,36,37,38");
    EXPECT_EQ(m.dword(section, L"Gain"), static_cast<std::uint32_t>(-100));
    EXPECT_EQ(m.dword(section, L"UseDefaultResources"), 4294967295u);
    EXPECT_EQ(m.dword(section, L"AutoUpdatePort"), 80u);
    for (const auto& sub : subSections)
        EXPECT_TRUE(m.user().hasSection(std::wstring(section).append(L"\\").append(sub))) << sub;

    const std::vector<std::pair<std::wstring, std::vector<std::wstring>>> others = {
        {root + L"\\RemoteSettings", {L"RetryCounter", L"RetryTimeout", L"ReadTimeout", L"BlockLength"}},
        {root + L"\\SetupEditorSettings", {L"PresetCount"}},
        {root + L"\\DownloadPaneSettings", {L"FilesFilter", L"DeleteAfterDownloading"}},
        {root + L"\\WordSettings", {L"InsertPos", L"AutoSelect", L"AutoFormatGrid", L"AutoFit", L"Remember"}},
        {root + L"\\ExcelSettings",
         {L"InsertPos", L"BlankCol", L"BlankRow", L"Remember", L"InsertHdr", L"InsertHdrInfo"}},
        {root + L"\\ViewsSettings", {L"NumberOfViews"}},
    };
    for (const auto& [path, names] : others) {
        const auto stored = m.user().values(path);
        ASSERT_EQ(stored.size(), names.size()) << path;
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(stored[i].first, names[i]);
    }
    EXPECT_EQ(m.dword(root + L"\\RemoteSettings", L"RetryTimeout"), 3600000u);
    EXPECT_EQ(m.dword(root + L"\\DownloadPaneSettings", L"FilesFilter"), 11u);

    settings::ApplicationSettings loaded;
    loaded.setRootPath(root);
    EXPECT_TRUE(loaded.serialize(m.reader().get(), root));
    EXPECT_EQ(loaded.remote, app.remote);
    EXPECT_EQ(loaded.mainOptions.CustomDocToolbarButtonIDs, app.mainOptions.CustomDocToolbarButtonIDs);
    EXPECT_EQ(loaded.mainOptions.Gain.db10, -100);
}

TEST(ApplicationSettings, EmptyStoreKeepsDefaultsAndAMissingSectionLeavesTheOthers) {
    MemorySettings empty;
    settings::ApplicationSettings app;
    app.setRootPath(root);
    EXPECT_FALSE(app.serialize(empty.reader().get(), root));
    const MainOptions defaults;
    EXPECT_EQ(app.mainOptions.VibFilters, defaults.VibFilters);
    EXPECT_EQ(app.mainOptions.CustomToolbarButtonIDs, defaults.CustomToolbarButtonIDs);
    EXPECT_EQ(app.remote, settings::RemoteSettings());
    EXPECT_EQ(app.downloadPane.filesFilter, 11);
    EXPECT_TRUE(app.presets.empty());

    MemorySettings m;
    settings::ApplicationSettings saved;
    saved.setRootPath(root);
    saved.remote.retryCounter = -1;
    saved.mainOptions.UnitTypeSLM = 1;
    saved.serialize(m.writer().get(), root);
    m.user().removeSection(section + L"\\Controller");
    settings::ApplicationSettings loaded;
    loaded.setRootPath(root);
    EXPECT_FALSE(loaded.serialize(m.reader().get(), root));
    EXPECT_EQ(loaded.remote.retryCounter, -1);
    EXPECT_EQ(loaded.mainOptions.UnitTypeSLM, 1);
}

TEST(MainOptions, VibFilterTextsAndToggling) {
    struct Row {
        const wchar_t* text;
        std::array<bool, 4> flags;
        int current;
    };
    for (const Row& row :
         {Row{L"0,0,0,0", {true, false, false, false}, 0}, Row{L"", {true, false, false, false}, 0},
          Row{L"0,1,1", {false, true, true, false}, 1}, Row{L"1,1,1,1,1", {true, true, true, true}, 0},
          Row{L"0,0,0,1", {false, false, false, true}, 3}, Row{L"x,1", {false, true, false, false}, 1}}) {
        MemorySettings m;
        m.user().setValue(section, L"VibFilters", std::wstring(row.text));
        MainOptions o;
        o.serialize(m.reader().get(), section);
        EXPECT_EQ(o.VibFilters, row.flags) << row.text;
        EXPECT_EQ(o.CurrentVibFilter, row.current) << row.text;
    }
    MainOptions o;
    o.toggleVibFilter(0);  // the last quantity shown stays
    EXPECT_EQ(o.VibFilters, (std::array<bool, 4>{true, false, false, false}));
    o.toggleVibFilter(1);
    EXPECT_EQ(o.VibFilters, (std::array<bool, 4>{true, true, false, false}));
    o.toggleVibFilter(0);
    EXPECT_EQ(o.VibFilters, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(o.CurrentVibFilter, 1);
    EXPECT_THROW(o.toggleVibFilter(4), std::out_of_range);
}

TEST(MainOptions, ButtonListsAndTheExclusionSet) {
    struct Row {
        const char* main;
        const char* doc;
        std::vector<int> mainIds;
        std::vector<int> docIds;
        bool useMain;
        bool useDoc;
    };
    for (const Row& row :
         {Row{"1,2", "13,2,16,7", {1, 2}, {2, 7}, true, true}, Row{"3;9", "14", {3, 9}, {}, true, false},
          Row{"", "4,21", {}, {4, 21}, false, true}, Row{"x", "14,15", {}, {}, false, false},
          Row{"5,", "5,,6", {5}, {5}, true, true}}) {
        MemorySettings m;
        m.user().setValue(section, L"CustomToolbarButtonIDs", Utf8ToWide(row.main));
        m.user().setValue(section, L"CustomDocToolbarButtonIDs", Utf8ToWide(row.doc));
        MainOptions o;
        o.UseCustomToolbar = o.UseDocCustomToolbar = true;
        o.serialize(m.reader().get(), section);
        EXPECT_EQ(o.CustomToolbarButtonIDs, row.mainIds) << row.main;
        EXPECT_EQ(o.CustomDocToolbarButtonIDs, row.docIds) << row.doc;
        EXPECT_EQ(o.UseCustomToolbar, row.useMain) << row.main;
        EXPECT_EQ(o.UseDocCustomToolbar, row.useDoc) << row.doc;
    }
    const MainOptions o;
    EXPECT_EQ(o.CustomDocToolbarButtonIDs.size(), 30u);
    for (int id : {13, 14, 15, 16})
        EXPECT_TRUE(isExcludedDocToolbarButton(id));
    EXPECT_FALSE(isExcludedDocToolbarButton(4));
}

TEST(MainOptions, SaverRestoresEverythingButSharedSpecialOptions) {
    MainOptions live;
    live.HearingProtectors[L"A"].nSNR = 20;
    {
        options_saver saver(live);
        live.UnitTypeSLM = 1;
        live.Formatting.precision = 1;
        live.HearingProtectors[L"B"].nSNR = 30;
        live.HearingProtectors[L"A"].nSNR = 21;
        live.SpecialOptions->AITermsAccepted = true;
    }
    EXPECT_EQ(live.UnitTypeSLM, 0);
    EXPECT_EQ(live.Formatting.precision, 3);
    ASSERT_EQ(live.HearingProtectors.size(), 1u);
    EXPECT_EQ(live.HearingProtectors[L"A"].nSNR, 20);
    EXPECT_TRUE(live.SpecialOptions->AITermsAccepted);
    EXPECT_EQ(MainOptions::snapshot()->UnitTypeSLM, 0);

    MainOptions copy = live;
    copy.Gain = Db10(-3.0);
    EXPECT_EQ(live.Gain.db10, -100);
    EXPECT_EQ(copy.SpecialOptions, live.SpecialOptions);
}

TEST(MainOptions, WorkersReadSnapshotsWhileTheMainThreadPublishes) {
    MainOptions live;
    live.CustomToolbarButtonIDs.clear();
    MainOptions::publish(live);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) {
            const auto options = MainOptions::snapshot();
            // A snapshot is whole: its text and lists do not change under the reader.
            EXPECT_EQ(options->ResourcesName.size(), static_cast<std::size_t>(options->UnitTypeSLM) * 100);
            EXPECT_EQ(options->CustomToolbarButtonIDs.size(), static_cast<std::size_t>(options->UnitTypeSLM));
        }
    });
    for (int i = 0; i < 200; ++i) {
        live.UnitTypeSLM = i % 5;
        live.ResourcesName.assign(static_cast<std::size_t>(live.UnitTypeSLM) * 100, L'x');
        live.CustomToolbarButtonIDs.assign(static_cast<std::size_t>(live.UnitTypeSLM), 1);
        MainOptions::publish(live);
    }
    stop = true;
    worker.join();
    MainOptions::publish(MainOptions());
}

TEST(MainOptions, HearingProtectorsAndSubset) {
    MemorySettings m;
    std::wstring protector;
    ProtectorInfo p;
    p.nSNR = 25;
    vm::archive::archiveToText(p, protector);
    m.user().setValue(section, L"Hearing protectorsCount", std::uint32_t{2});
    m.user().setValue(section, L"Hearing protectors0Key", std::wstring(L"A"));
    m.user().setValue(section, L"Hearing protectors0Value", protector);
    m.user().setValue(section, L"Hearing protectors1Key", std::wstring(L"B"));
    MainOptions o;
    o.serialize(m.reader().get(), section);
    ASSERT_EQ(o.HearingProtectors.size(), 1u);
    EXPECT_EQ(o.HearingProtectors[L"A"].nSNR, 25);

    // The subset in a section that cannot be opened still exchanges its four records.
    MemorySettings defaults;
    MainOptions subset;
    EXPECT_FALSE(subset.serializeSubset(defaults.writer().get(), section, true));
    o.UnitTypeVLM = 2;
    EXPECT_TRUE(o.serializeSubset(m.writer().get(), section, false));
    EXPECT_EQ(m.dword(section, L"UnitTypeVLM"), 2u);
}

// Every 32-bit value of a saved file set to an extreme: the load takes them and nothing indexes out
// of its tables when the options are used.
TEST(MainOptions, ExtremeStoredNumbersLoadAndAreUsedSafely) {
    for (const std::uint32_t extreme : {0xFFFFFFFFu, 0x7FFFFFFFu}) {
        MemorySettings m;
        settings::ApplicationSettings saved;
        saved.setRootPath(root);
        saved.serialize(m.writer().get(), root);
        std::vector<InventoryUnitInfo> instruments(2);
        int last = 0;
        saved.serializeUsbDevices(m.writer().get(), instruments, last, saved.usbDevicesPath());
        SettingsStore& store = m.user();
        std::vector<std::wstring> pending{root};
        while (!pending.empty()) {
            const std::wstring path = pending.back();
            pending.pop_back();
            for (const auto& [name, value] : store.values(path)) {
                if (std::holds_alternative<std::uint32_t>(value))
                    store.setValue(path, name, extreme);
            }
            for (const auto& sub : store.subsections(path))
                pending.push_back(std::wstring(path).append(L"\\").append(sub));
        }
        settings::ApplicationSettings app;
        app.setRootPath(root);
        app.serialize(m.reader().get(), root);
        app.serializeUsbDevices(m.reader().get(), instruments, last, app.usbDevicesPath());
        MainOptions& o = app.mainOptions;
        for (int kind = -1; kind <= 20; ++kind)
            (void)o.UnitsDimensions.prefixFor(kind);
        (void)o.Formatting.getCsvSeparator();
        (void)o.Formatting.decimalPoint();
        (void)o.FreqFormatting.decimalPoint();
        for (int column = -1; column <= 20; ++column)
            (void)o.Layout.inventoryColumnShown(column, column % 2 == 0);
        (void)o.Views.preferredView({1, 13});
        (void)o.ResultsFrame.startPageFile();
        (void)o.Preview.preview(o.Preview.AppType);
        o.toggleVibFilter(o.CurrentVibFilter);
        EXPECT_GE(o.RT60.smoothing.samples, 1);
        EXPECT_LE(o.RT60.smoothing.samples, 127);
        EXPECT_EQ(o.WaveOutput.DeviceID, -1);
        EXPECT_EQ(o.CurrentVibFilter >= 0 && o.CurrentVibFilter < 4, true);
        // A count beyond what the section can hold walks no further than its values.
        EXPECT_LE(instruments.size(), m.user().valueCount(app.usbDevicesPath()));
    }
}

}  // namespace
