#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/types/SettingsCombine.hpp"
#include "core/types/SettingsCompare.hpp"
#include "core/types/TrpMergingOptions.hpp"
#include "settings/ApplicationSettings.hpp"
#include "settings/LayoutOptions.hpp"
#include "settings/MeasurementOptions.hpp"
#include "settings/PreviewOptions.hpp"
#include "settings/ReportOptions.hpp"
#include "settings/ViewOptions.hpp"
#include "settings/tests/SettingsTestSupport.hpp"

namespace {

using settings::test::MemorySettings;
using vm::platform::SettingsStore;

TEST(ConfiguratorOptions, OlderLayoutConvertedAndShorterListsRewritten) {
    MemorySettings m;
    std::map<std::wstring, std::wstring> schemes{{L"Mine", L"settings text"}};
    std::map<int, std::wstring> defaults{{-1, L"Mine"}};
    {
        auto w = m.writer();
        w->open(L"C");
        w->exchange(L"Scheme", schemes);
        w->exchange(L"DefaultScheme", defaults);
    }
    ConfiguratorOptions o;
    o.serialize(m.reader().get(), L"C");  // false: the older layout has no view count
    ASSERT_EQ(o.views.size(), 29u);
    for (const int kind : ConfiguratorOptions::legacyViewKinds) {
        EXPECT_EQ(o.views.at(kind).Scheme, schemes);
        EXPECT_EQ(o.views.at(kind).Default, defaults);
    }

    // Two views saved, then one: only index 0 is read again.
    MemorySettings fresh;
    ConfiguratorOptions two;
    two.views.emplace(1, ConfiguratorOptions::ViewConfOptions(1, schemes));
    two.views.emplace(2, ConfiguratorOptions::ViewConfOptions(2));
    EXPECT_TRUE(two.serialize(fresh.writer().get(), L"C"));
    two.views.erase(2);
    EXPECT_TRUE(two.serialize(fresh.writer().get(), L"C"));
    EXPECT_EQ(fresh.dword(L"C", L"NumberOfViews"), 1u);
    EXPECT_EQ(fresh.dword(L"C", L"SchemeCount"), 0u);
    EXPECT_TRUE(fresh.user().hasSection(L"C\\View1"));
    ConfiguratorOptions loaded;
    EXPECT_TRUE(loaded.serialize(fresh.reader().get(), L"C"));
    EXPECT_EQ(loaded, two);
}

TEST(ViewsOptions, DuplicateIdsAndSelectedItems) {
    MemorySettings m;
    m.user().setValue(L"V", L"NumberOfViews", std::uint32_t{2});
    m.user().setValue(L"V\\View0", L"ID", std::uint32_t{10005});
    m.user().setValue(L"V\\View0", L"SelectedItems", std::wstring(L"A;;B;"));
    m.user().setValue(L"V\\View1", L"ID", std::uint32_t{10005});
    m.user().setValue(L"V\\View1", L"SelectedItems", std::wstring(L"C;"));
    ViewsOptions o;
    EXPECT_TRUE(o.serialize(m.reader().get(), L"V"));
    ASSERT_EQ(o.views.size(), 1u);
    EXPECT_EQ(o.views.at(10005).SelectedItems, (std::vector<std::wstring>{L"A", L"", L"B"}));

    MemorySettings back;
    EXPECT_TRUE(o.serialize(back.writer().get(), L"V"));
    EXPECT_EQ(back.text(L"V\\View0", L"SelectedItems"), L"A;;B;");
}

TEST(ViewOptions, PrioritiesAndMapView) {
    MemorySettings m;
    m.user().setValue(L"V", L"NumberOfViewPriority", std::uint32_t{2});
    m.user().setValue(L"V", L"ViewPriority0", std::uint32_t{7});
    m.user().setValue(L"V", L"ViewPriority1", std::uint32_t{8});
    ViewOptions o;
    o.serialize(m.reader().get(), L"V");
    EXPECT_EQ(o.ViewPriority, (std::array<int, 5>{7, 8, 22, 14, 15}));
    EXPECT_EQ(o.preferredView({22, 8}), 8);
    EXPECT_EQ(o.preferredView({99}), std::nullopt);

    MapViewOptions map;
    map.Marker.first = false;
    map.Marker.second.resSubType = 3;
    map.MinLevel = {true, 0.25};
    MemorySettings mm;
    map.serialize(mm.writer().get(), L"M");
    MapViewOptions loaded;
    EXPECT_TRUE(loaded.serialize(mm.reader().get(), L"M"));
    EXPECT_EQ(loaded.Marker.second.resSubType, 16);  // a marker that is off loads as the default
    EXPECT_EQ(loaded.MinLevel, map.MinLevel);
    EXPECT_EQ(loaded.Function.resultType.simple_type, 40);
}

TEST(ResultsFrameOptions, LegacyTemplateNamesAndStartPages) {
    MemorySettings m;
    m.user().setValue(L"R", L"DefTemplateName", std::wstring(L"N"));
    ResultsFrameOptions o;
    o.serialize(m.reader().get(), L"R");
    EXPECT_EQ(o.DefTemplates,
              (std::map<int, std::wstring>{{-1, L"N"}, {0, L"N"}, {1, L"N"}, {2, L"N"}, {3, L"N"}}));
    EXPECT_TRUE(o.DefTemplatesEx.empty());
    MemorySettings back;
    o.serialize(back.writer().get(), L"R");
    EXPECT_EQ(back.text(L"R", L"DefTemplateName"), L"");
    EXPECT_EQ(back.dword(L"R", L"DefTemplatesCount"), 5u);

    ResultsFrameOptions kept;
    kept.DefTemplates = {{0, L"X"}};
    kept.convertLegacyTemplateNames(L"N", L"");
    EXPECT_EQ(kept.DefTemplates, (std::map<int, std::wstring>{{0, L"X"}}));

    ResultsFrameOptions p;
    p.PaperSize = 1;
    p.ReportFormat = 2;
    EXPECT_EQ(p.startPageFile(), L"report_start_page_usletter.rtf");
    p.PaperSize = 0;
    p.ReportFormat = 0;
    EXPECT_EQ(p.startPageFile(), L"report_start_page.doc");
    TableTextStyle style;
    style.fontSize = 48;
    style.grow();
    EXPECT_EQ(style.fontSize, 48);
    style.fontSize = 5;
    style.shrink();
    EXPECT_EQ(style.fontSize, 5);
}

TEST(LayoutOptions, InventoryColumnsAndLists) {
    MemorySettings m;
    LayoutOptions saved;
    saved.serialize(m.writer().get(), L"L");
    EXPECT_EQ(m.text(L"L", L"InventoryColumns"), L"1,1,1,1,1,0,0,1,1,1,0,1,0,1,0,1,0,");
    EXPECT_EQ(m.text(L"L", L"InventoryColumnsLite"), L"0,1,1,1,1,0,0,1,0,1,0,0,0,0,0,1,0,");
    EXPECT_EQ(m.text(L"L", L"UnitTypeOrder"), L"3,15,13,12,2,11,6,16,18,10,14,17,8,7,9,1,4,5,0");

    m.user().setValue(L"L", L"InventoryColumns", std::wstring(L"0,0"));
    m.user().setValue(L"L", L"UnitTypeOrder", std::wstring(L"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18"));
    m.user().setValue(L"L", L"DownloadTags", std::wstring(L"5"));
    LayoutOptions o;
    EXPECT_TRUE(o.serialize(m.reader().get(), L"L"));
    EXPECT_FALSE(o.inventoryColumnShown(0, false));
    EXPECT_FALSE(o.inventoryColumnShown(1, false));
    EXPECT_TRUE(o.inventoryColumnShown(2, false));
    EXPECT_FALSE(o.inventoryColumnShown(17, false));
    EXPECT_EQ(o.UnitTypeOrder, LayoutOptions().UnitTypeOrder);
    EXPECT_EQ(o.DownloadTags, std::vector<int>{5});
    m.user().setValue(L"L", L"UnitTypeOrder", std::wstring(L"1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,2"));
    EXPECT_TRUE(o.serialize(m.reader().get(), L"L"));
    EXPECT_EQ(o.UnitTypeOrder.back(), 2);
}

TEST(MeasurementOptions, LoadCorrections) {
    struct MergeRow {
        std::uint32_t stored;
        int loaded;
    };
    for (const MergeRow& row : {MergeRow{2, 3}, MergeRow{1, 1}, MergeRow{3, 3}}) {
        MemorySettings m;
        m.user().setValue(L"T", L"MergeMode", row.stored);
        TrpMergingOptions o;
        o.serialize(m.reader().get(), L"T");
        EXPECT_EQ(o.mergeMode, row.loaded);
    }
    for (const auto& [stored, loaded] :
         std::vector<std::pair<std::uint32_t, int>>{{0, 1}, {500, 127}, {9, 9}}) {
        MemorySettings m;
        m.user().setValue(L"R", L"SmoothingSamples", stored);
        RT60Options o;
        o.serialize(m.reader().get(), L"R");
        EXPECT_EQ(o.smoothing.samples, loaded);
    }
    WaveOutputOptions::setOutputDeviceCount([] { return 2; });
    for (const auto& [stored, loaded] :
         std::vector<std::pair<int, int>>{{3, -1}, {1, 1}, {-1, -1}, {-7, -1}}) {
        MemorySettings m;
        m.user().setValue(L"W", L"DeviceID", static_cast<std::uint32_t>(stored));
        WaveOutputOptions o;
        o.serialize(m.reader().get(), L"W");
        EXPECT_EQ(o.DeviceID, loaded) << stored;
    }
    WaveOutputOptions::setOutputDeviceCount(nullptr);

    MemorySettings m;
    MultifilesOptions saved;
    saved.params.ignoreMeteo = true;
    saved.params.ignoreGps = false;
    saved.serialize(m.writer().get(), L"F");
    EXPECT_EQ(m.user().valueCount(L"F"), 4u);
    MultifilesOptions loaded;
    EXPECT_TRUE(loaded.serialize(m.reader().get(), L"F"));
    EXPECT_FALSE(loaded.params.ignoreMeteo);  // not stored, never changed by a load
    EXPECT_FALSE(loaded.params.ignoreGps);
    TrpMergingOptions missing;
    EXPECT_TRUE(missing.serialize(m.reader().get(), L"T") == false);  // an empty section of a store
    EXPECT_EQ(missing, TrpMergingOptions());
}

TEST(PreviewOptions, BuiltInDescriptionsAndDamagedTexts) {
    const PreviewOptions o;
    const auto& dose = o.DosePreview;
    EXPECT_EQ(dose.app_type, 3);
    ASSERT_EQ(dose.results.size(), 7u);
    EXPECT_EQ(dose.results[4].mask_res, 16384u);
    EXPECT_EQ(dose.results[5].mask_res, 524288u);
    ASSERT_EQ(dose.plot_results.size(), 3u);
    EXPECT_EQ(dose.plot_results[2].complex_res.simple_type, 19);
    EXPECT_FALSE(dose.y_autoscale);
    EXPECT_EQ(dose.y_range_min, 40.0);
    EXPECT_EQ(dose.y_range_max, 140.0);
    EXPECT_FALSE(dose.prof_filter.enabled);
    EXPECT_EQ(dose.prof_filter.selection, (summary_report_filter{0, false, 2}));
    EXPECT_EQ(o.HAPreview.results.size(), 7u);
    EXPECT_EQ(o.HAPreview.plot_results[1].flags, 8u);
    EXPECT_EQ(o.WBPreview.results.size(), 9u);
    EXPECT_EQ(o.SLMPreview.plot_results[1].flags, 2u);
    EXPECT_EQ(o.GeneralPreview.results.size(), 5u);
    EXPECT_EQ(o.GeneralPreview.app_type, 4);

    MemorySettings m;
    PreviewOptions saved;
    saved.dBxUnit = true;
    saved.serialize(m.writer().get(), L"P");
    PreviewOptions loaded;
    EXPECT_TRUE(loaded.serialize(m.reader().get(), L"P"));
    EXPECT_EQ(loaded, saved);

    // A description of another kind takes its slot's kind; a damaged one keeps the one before.
    m.user().setValue(L"P", L"SLMPreview", m.text(L"P", L"HAPreview"));
    m.user().setValue(L"P", L"DosePreview", std::wstring(L"22 serialization::archive 11 0 2 3 0 0 7"));
    m.user().setValue(L"P", L"dBxUnit_opt", std::uint32_t{0});
    PreviewOptions mixed;
    EXPECT_FALSE(mixed.serialize(m.reader().get(), L"P"));
    EXPECT_EQ(mixed.SLMPreview.app_type, 2);
    EXPECT_EQ(mixed.SLMPreview.results, saved.HAPreview.results);
    EXPECT_EQ(mixed.DosePreview, PreviewOptions().DosePreview);
    EXPECT_FALSE(mixed.dBxUnit);
}

TEST(ApplicationSettings, PresetsAndInstruments) {
    MemorySettings m;
    settings::ApplicationSettings app;
    UnitPreset preset{L"P", L"user", 1, 3, {{10, L"a"}, {11, L"b"}, {12, L"c"}}};
    app.presets = {preset, preset};
    app.serializeSetupEditor(m.writer().get(), L"E");
    EXPECT_EQ(m.user().valueCount(L"E"), 23u);
    EXPECT_EQ(m.text(L"E", L"Preset0\\Sett1\\Value"), L"b");
    settings::ApplicationSettings loaded;
    EXPECT_TRUE(loaded.serializeSetupEditor(m.reader().get(), L"E"));
    EXPECT_EQ(loaded.presets, app.presets);

    InventoryUnitInfo docked;
    docked.unitNumber = 1234;
    docked.dock = UnitInfo();
    docked.dock->unitNumber = 77;
    docked.dock->unitType = 5;
    docked.DockPosition = 2;
    docked.calibrationHistory = std::vector<UnitCalInfo>{{1, DateTime(false), 250}};
    docked.calibrationHistory->front().dateTime.SetDate(2024, 3, 5);
    docked.calibration.CalEndDate.SetDate(2025, 1, 1);
    InventoryUnitInfo loose;
    loose.unitNumber = 99;
    std::vector<InventoryUnitInfo> list{docked, loose};
    int last = 1;
    MemorySettings u;
    EXPECT_TRUE(app.serializeUsbDevices(u.writer().get(), list, last, L"U"));
    EXPECT_EQ(u.dword(L"U", L"Unit1DockSerial"), 0xFFFFFFFFu);
    EXPECT_EQ(u.text(L"U", L"Unit1CalEndDate"), L"0");
    EXPECT_EQ(u.text(L"U", L"Unit0CalEndDate"), L"2025-01-01T00:00:00");
    std::vector<InventoryUnitInfo> back;
    int backLast = 0;
    EXPECT_TRUE(app.serializeUsbDevices(u.reader().get(), back, backLast, L"U"));
    EXPECT_EQ(backLast, 1);
    EXPECT_EQ(back, list);

    // A dock whose position is -1 is no dock; a missing setup date keeps the unit, without history.
    u.user().setValue(L"U", L"Unit0DockPosition", std::uint32_t{0xFFFFFFFF});
    u.user().removeValue(L"U", L"Unit0UnitSetupDate");
    EXPECT_FALSE(app.serializeUsbDevices(u.reader().get(), back, backLast, L"U"));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_FALSE(back[0].dock);
    EXPECT_FALSE(back[0].calibrationHistory);
    // A missing count skips every instrument.
    u.user().removeValue(L"U", L"NofInstruments");
    EXPECT_FALSE(app.serializeUsbDevices(u.reader().get(), back, backLast, L"U"));
    EXPECT_TRUE(back.empty());
}

SettingsInfo settingsOf(int fileType) {
    SettingsInfo s;
    s.fileType = FileInfo::FileType{static_cast<FileInfo::FileType::Type>(fileType)};
    s.measureInfo.channelsInfo.emplace_back(1);
    return s;
}

TEST(SettingsCompare, FlagsFileTypesAndSources) {
    SettingsInfo a = settingsOf(3);
    SettingsInfo b = a;
    b.measureInfo.intTimeInfo.intTime = DateTimeSpan(5000);
    EXPECT_FALSE(settingsEqual(a, b));
    SettingsCompareParams p;
    p.ignoreIntTime = true;
    EXPECT_TRUE(settingsEqual(a, b, p));
    EXPECT_TRUE(SettingsCompareUserParams(p).compare(a, b));
    b.measureInfo.bufStep = DateTimeSpan(100);
    EXPECT_FALSE(SettingsCompareUserParamsWithLoggerStep(p).compare(a, b));

    struct Row {
        int a;
        int b;
        bool equal;
    };
    for (const Row& row :
         {Row{2, 3, true}, Row{0, 3, false}, Row{3, 1, false}, Row{0, 1, true}, Row{2, 2, true}}) {
        EXPECT_EQ(settingsEqual(settingsOf(row.a), settingsOf(row.b)), row.equal) << row.a << " " << row.b;
    }
    SettingsInfo untyped = settingsOf(0);
    untyped.fileType.reset();
    EXPECT_TRUE(settingsEqual(untyped, settingsOf(3)));

    SettingsInfo named = settingsOf(3);
    named.sourceWaveName = L"rec.wav";
    EXPECT_TRUE(settingsEqual(named, settingsOf(3)));
    SettingsInfo other = named;
    other.sourceWaveName = L"other.wav";
    EXPECT_FALSE(settingsEqual(named, other));

    SettingsInfo cal = settingsOf(3);
    cal.measureInfo.channelsInfo.front().calibrationInfo.calibrationFactor = Db100(1.0);
    SettingsCompareParams ignoreCal;
    ignoreCal.ignoreCalibration = true;
    EXPECT_FALSE(settingsEqual(cal, settingsOf(3)));
    EXPECT_TRUE(settingsEqual(cal, settingsOf(3), ignoreCal));
}

TEST(SettingsCombine, FeatureBitsTypesAndSources) {
    SettingsInfo first = settingsOf(3);
    first.features = 0x7;
    first.sourceWaveName = L"rec.wav";
    SettingsInfo next = settingsOf(3);
    next.features = 0x3;
    SettingsCombine combine(first);
    EXPECT_TRUE(combine.combine(next));
    EXPECT_EQ(combine.getSettings().features, 0x3u);
    EXPECT_EQ(combine.getSettings().sourceWaveName, L"rec.wav");
    SettingsInfo renamed = next;
    renamed.sourceWaveName = L"other.wav";
    EXPECT_TRUE(combine.combine(renamed));
    EXPECT_TRUE(combine.getSettings().sourceWaveName.empty());
    EXPECT_FALSE(combine.combine(settingsOf(0)));
    SettingsCombine typed(settingsOf(3));
    SettingsInfo untyped = settingsOf(3);
    untyped.fileType.reset();
    EXPECT_TRUE(typed.combine(untyped));
    EXPECT_FALSE(typed.getSettings().fileType);
    SettingsInfo otherFunction = settingsOf(3);
    otherFunction.measureInfo.deviceFunction = 7;
    EXPECT_FALSE(SettingsCombine(settingsOf(3)).combine(otherFunction));
}

}  // namespace
