#pragma once
// The program-wide user options: loose values of their own, the option records, the hearing
// protectors and the special options shared by every copy. One live record, owned by the application
// settings and changed on the main thread only (loading, the options dialog, commands); each change
// is published as an immutable snapshot that workers take when they start (`MainOptions::snapshot`).

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/SpecialOptions.hpp"
#include "core/types/TrpMergingOptions.hpp"
#include "core/units/FormattingOptions.hpp"
#include "core/units/UnitsDimensionsOptions.hpp"
#include "settings/AutoDetectOptions.hpp"
#include "settings/ControllerOptions.hpp"
#include "settings/DataBrowserOptions.hpp"
#include "settings/ExposurePanelsApperanceOptions.hpp"
#include "settings/ExposurePanelsLimitsOptions.hpp"
#include "settings/GlobalMaskOptions.hpp"
#include "settings/HMLPanelOptions.hpp"
#include "settings/LayoutOptions.hpp"
#include "settings/LimitLinesOptions.hpp"
#include "settings/LoggerDoseOptions.hpp"
#include "settings/MainSplitterSettings.hpp"
#include "settings/MeasurementOptions.hpp"
#include "settings/PreviewOptions.hpp"
#include "settings/ProtectorInfo.hpp"
#include "settings/ReportOptions.hpp"
#include "settings/SmallOptions.hpp"
#include "settings/ViewOptions.hpp"

class SettingsStream;

// The block size of binary transfers to an instrument, held for the USB link (0: the link's own);
// stored with the main options as "USBComm2_sendBinMode".
extern std::atomic<int> USBComm2_sendBinMode;

// The document toolbar buttons that never belong on a custom document toolbar.
bool isExcludedDocToolbarButton(int id);

class MainOptions {
public:
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };

    // `VibFilters` flags: the vibration quantities shown.
    static constexpr int vibFilterCount = 4;

    MainOptions();
    MainOptions(const MainOptions&) = default;
    MainOptions& operator=(const MainOptions&) = default;
    virtual ~MainOptions() = default;

    // Loads or saves everything in the section `path` and its sub-sections; true when every value and
    // every record did.
    virtual bool serialize(SettingsStream* stream, const std::wstring& path);
    // A fixed subset (unit kinds, diagnostics, language, text export, and four records), optionally in
    // the system-wide defaults.
    virtual bool serializeSubset(SettingsStream* stream, const std::wstring& path, bool defaultUser);

    // Shows or hides one vibration quantity (0 acceleration, 1 velocity, 2 displacement); the last one
    // shown stays. An index of 4 or more throws std::out_of_range.
    void toggleVibFilter(int index);

    // The snapshot for other threads: a copy of the live record as it was last published.
    static std::shared_ptr<const MainOptions> snapshot();
    // Publishes `live` after a change: later snapshots see it, and so do the settings the headless
    // libraries read (decimal separator, unit kinds, reduced mode, daylight-saving correction).
    static void publish(const MainOptions& live);

    std::wstring progId;  // not stored here
    bool StartFullScreen = true;
    bool ShowSplashScreen = true;
    bool AutoUpdate = true;
    std::wstring AutoUpdateServer;
    int AutoUpdatePort = 80;
    std::wstring DownloadPath;
    bool RSAutoDetect = false;
    std::wstring TroubleshootingRCAddress;
    bool StartSubwindowMaximized = false;
    bool DebugMode = false;
    bool DebugModeEx = false;
    int USBLongTimeout = 30000;
    bool FileRecoveryMode = false;
    int UnitTypeSLM = 0;
    int UnitTypeVLM = 1;
    int CurrentVibFilter = 0;  // not stored: the lowest flag of VibFilters
    std::array<bool, vibFilterCount> VibFilters{true, false, false, false};
    int UnitTypeRPM = 3;
    int UnitTypePhase = 5;
    int GPSFormatType = 0;
    int UnitTypeLoudness = 7;
    int UnitTypeWindSpeed = 1;
    int UnitTypeSpeed = 0;
    int TablesScalePercent = 100;
    bool FitTablesToPage = false;
    bool UseCustomToolbar = false;
    bool UseDocCustomToolbar = false;
    std::vector<int> CustomToolbarButtonIDs{1, 5, 2, 3, 28, 25, 19};
    std::vector<int> CustomDocToolbarButtonIDs;
    int AsciiPunctuation = 0;
    int AsciiBlockOffset = 1;
    bool AsciiComments = true;
    bool AsciiWrapLong = true;
    int TimeType = 0;
    bool ShowSetupEditorToolTips = true;
    bool WarnIfSetupEditorMissingEntries = false;
    bool HideSetupEditorCritical = true;
    int ParserLogLevel = 0;
    bool ParserOfsInHex = false;
    bool WarnIfNewerFileSysVer = true;
    bool SkipShortSR = true;
    bool CalculateLeqLF = false;
    bool LiteMode = false;
    bool LiteModeAsk = false;
    bool ShowSampleFilesLite = false;
    bool AllowQuiravox = false;
    std::wstring DatabasePath;
    bool GotoLastDownloaded = true;
    bool WarnIfDifferentSetupVersion = false;
    bool CheckForAudioComments = true;
    bool HideAudioCommentFiles = true;
    bool CompareTrelDirectory = true;
    bool HideDownloadSessionFolders = true;
    bool WarnSettingsUpload = true;
    bool DisplayDownloadSummaryOnlyOnErrors = false;
    bool AutoDownloadAssocLoggers = true;
    bool AutoDownloadAssocResults = true;
    bool AutoDownloadAssocWaves = true;

    FormattingOptions Formatting;
    FormattingOptions FreqFormatting;
    UnitsDimensionsOptions UnitsDimensions;
    WaveOutputOptions WaveOutput;
    ViewOptions Views;
    GlobalMaskOptions GlobalMask;
    MultifilesOptions Multifiles;
    plot::settings::templates::MainSplitterSettings<> Plot;
    plot::settings::templates::MainSplitterSettings<> Plot3d;
    AutoDetectOptions AutoDetect;
    ControllerOptions Controller;
    LoggingOptions Logging;
    TableOptions TableView;
    RT60Options RT60;
    CalcIntervalsOptions CalcIntervals;
    AddCalculationsOptions AddCalculations;
    ReportsOptions Reports;
    HSOptions HS;
    TrpMergingOptions TrpMerging;
    ConfiguratorOptions Configurator;
    LoggerDoseOptions LoggerDose;
    ExposurePanelsApperanceOptions ExposurePanelsApperance;
    ExposurePanelsLimitsOptions ExposurePanelsLimits;
    HMLPanelOptions HMLPanel;
    LimitLinesOptions LimitLines;
    SpectrumCalcOptions SpectrumCalc;
    MapViewOptions MapView;
    DataBrowserOptions DataBrowser;
    PreviewOptions Preview;
    ResultsFrameOptions ResultsFrame;
    LayoutOptions Layout;

    // Shared by every copy: a change made through one copy is seen by all.
    std::shared_ptr<::SpecialOptions> SpecialOptions = std::make_shared<::SpecialOptions>();
    int LastMainOptionsPage = 0;
    bool AutoArrangeWindows = true;
    bool MaximizeData = false;
    bool CommonResultsWindowShow = false;
    bool ComparisonWindowLoggerShow = false;
    bool ComparisonWindowOctavesShow = false;
    Point CommonResultsWindowPos{80, 200};
    Point ComparisonWindowLoggerPos{120, 240};
    Point ComparisonWindowOctavesPos{160, 280};
    int TrelFilesSortType = 0;
    bool TrelFilesSortAscending = true;
    int LocalFilesSortType = 0;
    bool LocalFilesSortAscending = true;
    int DeleteLoggerMode = 0;  // 0 compress the time base, 1 breaks and markers, 3 as 1 without end breaks
    int UseDefaultResources = -1;
    std::wstring ResourcesName;
    int SetupEditorLanguage = 0;
    bool ShowBAToolBar = false;
    bool ShowBAToolBarBaProj = true;
    bool ShowCalcSettingsToolBar = false;
    bool ApplyAgregToActiveViewOnly = true;
    std::wstring StationMap;
    bool ShowNavigatorTrp = true;
    bool LoggerTotalsSkipSR = false;
    bool SetupEditorEnableM26K = false;
    std::map<std::wstring, ProtectorInfo> HearingProtectors;
    int GainControl = 2;  // 2 automatic gain, 1 the fixed Gain, 0 the player's own mode
    Db10 Gain{-10.0};
    bool EventPlayFromBegin = false;
    bool EventSyncAllViews = true;
    bool EventPlayAll = false;
    bool WaveMixToMono = false;
    bool WaveLoopPlayback = false;

private:
    void updateCurrentVibFilter();
    bool exchangeVibFilters(SettingsStream& s);
    bool exchangeUnitTypes(SettingsStream& s);
    bool exchangeAsciiOptions(SettingsStream& s);
    bool exchangeButtons(SettingsStream& s);
};

// Keeps a copy of the live options and puts it back when it ends, so that work which changes options
// for a while leaves them as they were. The special options are shared, so a change made to them
// meanwhile survives.
struct options_saver {
    explicit options_saver(MainOptions& live) : live(live), saved(live) {}
    options_saver(const options_saver&) = delete;
    options_saver& operator=(const options_saver&) = delete;
    virtual ~options_saver();

    MainOptions& live;
    MainOptions saved;
};

// The hearing protectors' map under its stored name, each protector as its archive text.
bool exchangeHearingProtectors(SettingsStream& stream, std::map<std::wstring, ProtectorInfo>& protectors);
