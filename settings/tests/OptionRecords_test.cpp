#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DiagnosticLog.hpp"
#include "core/base/VectorInfo.hpp"
#include "core/units/FormattingOptions.hpp"
#include "core/units/UnitsDimensionsOptions.hpp"
#include "settings/AutoDetectOptions.hpp"
#include "settings/ControllerOptions.hpp"
#include "settings/DataBrowserOptions.hpp"
#include "settings/ExposurePanelsApperanceOptions.hpp"
#include "settings/ExposurePanelsLimitsOptions.hpp"
#include "settings/HMLPanelOptions.hpp"
#include "settings/LimitLinesOptions.hpp"
#include "settings/LoggerDoseOptions.hpp"
#include "settings/tests/SettingsTestSupport.hpp"

namespace {

using settings::test::MemorySettings;
using Col = DataBrowserColumn;

// Saving a changed record and loading it into a fresh one gives the changed record back; loading an
// empty store keeps every default and reports false.
template <class Record, class Change>
void expectRoundTripAndEmptyLoad(Change change) {
    MemorySettings m;
    Record saved;
    change(saved);
    Record loaded;
    EXPECT_TRUE(m.roundTrip(saved, loaded, std::wstring(L"S\\R")));
    EXPECT_TRUE(loaded == saved);

    MemorySettings empty;
    Record fresh;
    EXPECT_FALSE(fresh.serialize(empty.reader().get(), L"S\\R"));
    EXPECT_TRUE(fresh == Record());
    EXPECT_FALSE(fresh.serialize(nullptr, L"S\\R"));
}

std::vector<int> codes(const std::vector<DataBrowserColumn>& list) {
    std::vector<int> out;
    out.reserve(list.size());
    for (const auto& c : list)
        out.push_back(c.SpecialColType != 0 ? c.SpecialColType : -c.ColType);
    return out;
}

TEST(DataBrowserOptions, Defaults) {
    const DataBrowserOptions o;
    struct Row {
        const std::vector<DataBrowserColumn>& list;
        std::vector<int> expected;  // fixed codes, then result bits negated
    };
    const Row rows[] = {
        {o.HAColumns, {8, 1, 2, 9, 10, 11, 13, 3, 4, 15, 5, 12, -0x4, -0x20, -0x40}},
        {o.HAColumnsLite, {8, 1, 9, 10, 11, 3, 4, 5, 12, -0x4, -0x20, -0x40}},
        {o.WBColumns,
         {8, 1, 2, 9, 10, 11, 13, 3, 4, 15, 5, 12, -0x1, -0x2, -0x8000000, -0x20, -0x40, -0x8, -0x10}},
        {o.WBColumnsLite, {8, 1, 9, 10, 11, 3, 4, 5, 12, -0x1, -0x2, -0x8000000, -0x20, -0x40, -0x8, -0x10}},
        {o.SLMColumns,
         {8, 1, 2, 9, 10, 11, 13, 3, 4, 15, 5, 12, 6, 7, 14, -0x1, -0x2, -0x4, -0x8, -0x10, -0x20, -0x40}},
        {o.SLMColumnsLite, {8, 1, 9, 10, 11, 13, 3, 4, 15, 5, 12, 6, 7, 14, -0x1, -0x10, -0x20}},
        {o.DoseColumns,
         {8,      1,      2,      9,       10,         11,      13,      3,       4,        15,      5,
          12,     6,      7,      14,      -0x1,       -0x2,    -0x4,    -0x8,    -0x10,    -0x80,   -0x100,
          -0x200, -0x400, -0x800, -0x1000, -0x8000000, -0x2000, -0x4000, -0x8000, -0x10000, -0x80000}},
        {o.DoseColumnsLite, {8, 1, 9,  10,   11,    13,    3,       4,       15,        5,       12,
                             6, 7, 14, -0x1, -0x10, -0x80, -0x2000, -0x4000, -0x800000, -0x80000}},
        {o.WaveColumns, {8, 1, 2, 9, 10, 11, 13, 3, 4, 15, 5, 12}},
        {o.OtherColumns, {8, 1, 9, 10, 11}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(codes(row.list), row.expected);
    for (const auto* sort :
         {&o.HASortColumn, &o.HASortColumnLite, &o.WBSortColumn, &o.WBSortColumnLite, &o.SLMSortColumn,
          &o.SLMSortColumnLite, &o.DoseSortColumn, &o.DoseSortColumnLite, &o.WaveSortColumn})
        EXPECT_EQ(*sort, (DataBrowserSortColumn{Col::fixed(5), true}));
    EXPECT_EQ(o.OtherSortColumn, (DataBrowserSortColumn{Col::fixed(1), true}));
    EXPECT_TRUE(o.HAMaskColumns.empty() && o.WBMaskColumns.empty() && o.SLMMaskColumns.empty() &&
                o.DoseMaskColumns.empty());
    EXPECT_EQ(o.FilterProfileWB, 0);
    EXPECT_EQ(o.FilterProfileHA, 0);
    EXPECT_EQ(o.FilterProfileSLM, 1);
    EXPECT_EQ(o.FilterProfileDose, 1);
    const DateTime today = DateTime::Now().DatePart();
    EXPECT_FALSE(o.FilterDateFrom.first);
    EXPECT_EQ(o.FilterDateFrom.second, today);
    EXPECT_EQ(o.FilterDateTo.second.GetSecondsOfDay(), 86399);
    EXPECT_EQ(o.ArchiveFilterDateTo.second.DatePart(), today);
    EXPECT_EQ(o.FilterSN, (std::pair<bool, int>{false, 0}));
    EXPECT_FALSE(o.FilterSNEmpty || o.FilterShowLog || o.DeleteAssFiles || o.DontExpandConfig);
    EXPECT_EQ(o.LoggerMergeMode, 3);
    EXPECT_EQ(o.ValidationHighLevelMargin, 5);
    EXPECT_TRUE(o.AutoSizeColumns);
}

TEST(DataBrowserOptions, SaveLoadAndStoredNames) {
    expectRoundTripAndEmptyLoad<DataBrowserOptions>([](DataBrowserOptions& o) {
        o.SLMColumns.push_back(Col::result64(0x100000000ull));
        o.SLMColumns.back().ColWidth = 80;
        o.SLMColumns.back().naming = Col::Naming{3, 10, 65536};
        o.WBSortColumn = {Col::fixed(Col::location), false};
        o.DoseMaskColumns = {Col::fixed(1), Col::result32(0x2)};
        o.FilterSN = {true, 12345};
        o.FilterFilename = {true, L"abc"};
        o.ArchiveFilterUser = {true, L"me"};
        o.ArchiveFilterDateTo.second.SetTime(12, 30, 0);  // archive dates keep their times
        o.LoggerMergeMode = 1;
        o.AutoSizeColumns = false;
    });
    MemorySettings m;
    DataBrowserOptions o;
    o.HAColumns.front().naming = Col::Naming{3, 10, 65536};
    o.serialize(m.writer().get(), L"D");
    EXPECT_EQ(m.user().valueCount(L"D"), 958u);  // 171 columns of five values, counts, sorts, filters
    EXPECT_EQ(m.dword(L"D", L"HAColumnsCount"), 15u);
    EXPECT_EQ(m.dword(L"D", L"HAColumns0ValueSpecialColType"), 8u);
    EXPECT_EQ(m.text(L"D", L"HAColumns0ValueNaming"), L"3,10,65536");
    EXPECT_EQ(m.text(L"D", L"HAColumns1ValueNaming"), L"");
    EXPECT_EQ(m.dword(L"D", L"OtherSortColumnSpecialColType"), 1u);
    EXPECT_EQ(m.dword(L"D", L"HASortColumnAscLite"), 1u);
    EXPECT_EQ(m.dword(L"D", L"FilterDateFrom_first"), 0u);
    const auto values = m.user().values(L"D");
    EXPECT_EQ(values.front().first, L"HAColumnsCount");
    EXPECT_EQ(values.back().first, L"AutoSizeColumns");
}

TEST(DataBrowserOptions, LoadRepairs) {
    MemorySettings m;
    auto& u = m.user();
    const std::wstring s = L"D";
    // HA list: a result column of bit 1 among others, and no "Filename" column.
    u.setValue(s, L"HAColumnsCount", std::uint32_t{3});
    for (int i = 0; i < 3; ++i) {
        const std::wstring p = L"HAColumns" + std::to_wstring(i) + L"Value";
        const std::uint32_t kinds[] = {9, 0, 0};
        const std::uint32_t bits[] = {0, 1, 0x20};
        u.setValue(s, p + L"SpecialColType", kinds[i]);
        u.setValue(s, p + L"ColType", bits[i]);
        u.setValue(s, p + L"ColWidth", std::uint32_t{50 + static_cast<std::uint32_t>(i)});
        u.setValue(s, p + L"Naming", std::wstring(i == 2 ? L"3,10" : L""));
    }
    // WB list with "Filename" in the middle stays as stored; an empty SLM list gets "Filename".
    u.setValue(s, L"WBColumnsCount", std::uint32_t{2});
    u.setValue(s, L"WBColumns0ValueSpecialColType", std::uint32_t{9});
    u.setValue(s, L"WBColumns0ValueColType", std::uint32_t{0});
    u.setValue(s, L"WBColumns1ValueSpecialColType", std::uint32_t{1});
    u.setValue(s, L"WBColumns1ValueColType", std::uint32_t{0});
    u.setValue(s, L"SLMColumnsCount", std::uint32_t{0});
    // Sort columns: a result column and an unsortable one.
    u.setValue(s, L"HASortColumnSpecialColType", std::uint32_t{0});
    u.setValue(s, L"HASortColumnColType", std::uint32_t{4});
    u.setValue(s, L"HASortColumnAsc", std::uint32_t{0});
    u.setValue(s, L"OtherSortColumnSpecialColType", std::uint32_t{12});
    u.setValue(s, L"OtherSortColumnColType", std::uint32_t{0});
    u.setValue(s, L"WBSortColumnSpecialColType", std::uint32_t{16});
    u.setValue(s, L"WBSortColumnColType", std::uint32_t{0});
    u.setValue(s, L"WBSortColumnAsc", std::uint32_t{0});
    // Date filters keep their days, moved to whole days.
    u.setValue(s, L"FilterDateFrom_first", std::uint32_t{1});
    u.setValue(s, L"FilterDateFrom_second", std::wstring(L"2024-03-05T14:20:00"));
    u.setValue(s, L"FilterDateTo_first", std::uint32_t{0});
    u.setValue(s, L"FilterDateTo_second", std::wstring(L"2024-03-05T14:20:00"));
    u.setValue(s, L"ArchiveFilterDateFrom_first", std::uint32_t{1});
    u.setValue(s, L"ArchiveFilterDateFrom_second", std::wstring(L"2024-03-05T14:20:00"));

    DataBrowserOptions o;
    EXPECT_FALSE(o.serialize(m.reader().get(), s));
    EXPECT_EQ(codes(o.HAColumns), (std::vector<int>{1, 9, -0x20}));
    EXPECT_EQ(o.HAColumns[2].ColWidth, 52);
    EXPECT_FALSE(o.HAColumns[2].naming);  // two numbers are no naming
    EXPECT_EQ(codes(o.WBColumns), (std::vector<int>{9, 1}));
    EXPECT_EQ(codes(o.SLMColumns), (std::vector<int>{1}));
    EXPECT_EQ(codes(o.HAColumnsLite)[0], 8);  // a list that was not stored keeps its default
    EXPECT_EQ(o.HASortColumn, (DataBrowserSortColumn{Col::fixed(5), true}));
    EXPECT_EQ(o.OtherSortColumn, (DataBrowserSortColumn{Col::fixed(1), true}));
    EXPECT_EQ(o.WBSortColumn, (DataBrowserSortColumn{Col::fixed(16), false}));
    EXPECT_TRUE(o.FilterDateFrom.first);
    EXPECT_EQ(settingsDateTimeText(o.FilterDateFrom.second), L"2024-03-05T00:00:00");
    EXPECT_EQ(settingsDateTimeText(o.FilterDateTo.second), L"2024-03-05T23:59:59");
    EXPECT_EQ(settingsDateTimeText(o.ArchiveFilterDateFrom.second), L"2024-03-05T14:20:00");
}

TEST(ControllerOptions, DefaultsAndRoundTrip) {
    const ControllerOptions o;
    EXPECT_TRUE(o.VeltramondTray && !o.UseWizard && o.ControllerCheckInstrument &&
                !o.CheckForFirmwareUpdatesAtStart);
    EXPECT_EQ(o.StationServerPort, 80);
    EXPECT_EQ(o.TrelNetPort, 110);
    EXPECT_EQ(o.TrelNetPortSSL, 8002);
    EXPECT_TRUE(o.UseServTransSSL && o.UseTrelNetHttps && o.VerifyTrelNetHttpsCert);
    EXPECT_EQ(o.TrelNetStationPort, 8000);
    EXPECT_EQ(o.TrelNetWebPort, 8080);
    EXPECT_EQ(o.ServiceAddress, L"127.0.0.1");
    EXPECT_EQ(o.ServicePort, 121);
    EXPECT_FALSE(o.RcAsService);
    EXPECT_TRUE(o.ResumeCatalogueDownload && o.EnableRemoteSessionLiveRes && o.ConfirmServiceData &&
                o.AdjustDate && o.DownloadWAVE && !o.EnableLogDownloadPart && o.HideBinarySetups);
    EXPECT_TRUE(o.TrelNetLogin.empty() && o.TrelNetPassword.empty() && !o.TrelNetAcceptedTerms);
    EXPECT_TRUE(o.TrelNETSendDailySetup && o.TrelNETAutoSync && o.TrelNETExcludedSerials.empty());
    EXPECT_FALSE(o.DisableHeaderRcExport || o.DisableAutoOctaveDateTime || o.DisableHtmlIndexFileUpdate);
    EXPECT_FALSE(o.StationServerAddress.empty() || o.TrelNetAddress.empty() ||
                 o.ServTransStationAddress.empty());

    expectRoundTripAndEmptyLoad<ControllerOptions>([](ControllerOptions& c) {
        c.UseWizard = true;
        c.TrelNetAddress = L"service.example";
        c.TrelNetLogin = L"user";
        c.TrelNetPassword = L"s3cret";
        c.TrelNETExcludedSerials = {12345, 678};
        c.RcAsService = true;
        c.TrelNetAcceptedTerms = true;
    });
}

TEST(ControllerOptions, LoadConversions) {
    MemorySettings base;
    ControllerOptions saved;
    saved.TrelNETExcludedSerials = {12345, 678};
    saved.serialize(base.writer().get(), L"C");
    EXPECT_EQ(base.text(L"C", L"TrelNETExcludedSerials"), L"12345,678");

    struct Row {
        const wchar_t* serials;
        std::vector<int> expected;
    };
    for (const Row& row :
         {Row{L"12345,,678", {12345, 0, 678}}, Row{L"", {}}, Row{L"7,", {7}}, Row{L"x1,2", {0, 2}}}) {
        MemorySettings m;
        m.stores.user->fromText(base.user().toText());
        m.user().setValue(L"C", L"TrelNETExcludedSerials", std::wstring(row.serials));
        ControllerOptions o;
        EXPECT_TRUE(o.serialize(m.reader().get(), L"C"));
        EXPECT_EQ(o.TrelNETExcludedSerials, row.expected) << row.serials;
    }

    // "RcAsService" missing: on when every value before it was there, else left off and a failure.
    MemorySettings noRc;
    noRc.stores.user->fromText(base.user().toText());
    noRc.user().removeValue(L"C", L"RcAsService");
    ControllerOptions o;
    EXPECT_TRUE(o.serialize(noRc.reader().get(), L"C"));
    EXPECT_TRUE(o.RcAsService);
    noRc.user().removeValue(L"C", L"ServicePort");
    ControllerOptions p;
    EXPECT_FALSE(p.serialize(noRc.reader().get(), L"C"));
    EXPECT_FALSE(p.RcAsService);

    // The system-wide defaults are read-only for the user.
    EXPECT_FALSE(saved.serialize(base.writer().get(), L"C", true));
}

class PasswordTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = setDiagnosticSink([this](std::wstring_view line) { log_.emplace_back(line); });
    }
    void TearDown() override { setDiagnosticSink(previous_); }
    std::vector<std::wstring> log_;
    DiagnosticSink previous_;
};

TEST_F(PasswordTest, PasswordLivesInTheKeyringOnly) {
    MemorySettings m;
    ControllerOptions saved;
    saved.TrelNetPassword = L"pa55-w0rd";
    saved.serialize(m.writer().get(), L"C");
    EXPECT_EQ(m.user().toText().find("pa55"), std::string::npos);
    EXPECT_FALSE(m.user().value(L"C", L"TrelNetPassword"));
    EXPECT_EQ(m.stores.secrets->lookup(ControllerOptions::passwordKey), L"pa55-w0rd");
    ControllerOptions loaded;
    EXPECT_TRUE(loaded.serialize(m.reader().get(), L"C"));
    EXPECT_EQ(loaded.TrelNetPassword, L"pa55-w0rd");

    // A plain-text password of an earlier version is taken, then moved to the keyring at the next save.
    m.user().setValue(L"C", L"TrelNetPassword", std::wstring(L"old-plain"));
    ControllerOptions legacy;
    EXPECT_TRUE(legacy.serialize(m.reader().get(), L"C"));
    EXPECT_EQ(legacy.TrelNetPassword, L"old-plain");
    legacy.serialize(m.writer().get(), L"C");
    EXPECT_FALSE(m.user().value(L"C", L"TrelNetPassword"));
    EXPECT_EQ(m.stores.secrets->lookup(ControllerOptions::passwordKey), L"old-plain");

    // Without a keyring the password stays in memory for the run, with a warning that does not hold it.
    MemorySettings noKeyring;
    noKeyring.stores.secrets = std::make_shared<vm::platform::MemorySecretStore>(false);
    saved.serialize(noKeyring.writer().get(), L"C");
    EXPECT_EQ(noKeyring.user().toText().find("pa55"), std::string::npos);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].find(L"pa55"), std::wstring::npos);
    EXPECT_EQ(saved.TrelNetPassword, L"pa55-w0rd");
}

TEST(AutoDetectOptions, DefaultsAndRoundTrip) {
    const AutoDetectOptions o;
    EXPECT_TRUE(!o.DisableAutoDetection && !o.RSAutoDetect && o.ShowTRM20Wizard &&
                !o.CheckForFirmwareUpdates);
    expectRoundTripAndEmptyLoad<AutoDetectOptions>([](AutoDetectOptions& a) {
        a.DisableAutoDetection = true;
        a.ShowTRM20Wizard = false;
    });
}

TEST(FormattingOptions, SettingsRoundTripAndLocale) {
    expectRoundTripAndEmptyLoad<FormattingOptions>([](FormattingOptions& f) {
        f.fmt = 1;
        f.precision = 5;
        f.centerToPoint = true;
        f.setDecimalSeparator(2);
        f.dbResolution = 2;
        f.csvSeparator = 4;
        f.histResolution = 0;
    });
    MemorySettings m;
    FormattingOptions f;
    f.serialize(m.writer().get(), L"F");
    const auto values = m.user().values(L"F");
    const std::vector<std::wstring> names = {L"Format",           L"Precision",    L"CenterToPoint",
                                             L"DecimalSeparator", L"DBResolution", L"CSVSeparator",
                                             L"HistResolution"};
    ASSERT_EQ(values.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(values[i].first, names[i]);
    m.user().setValue(L"F", L"DecimalSeparator", std::uint32_t{7});
    FormattingOptions loaded;
    EXPECT_TRUE(loaded.serialize(m.reader().get(), L"F"));
    EXPECT_EQ(loaded.decimalSeparator, 7);
    EXPECT_EQ(loaded.decimalPoint(), L',');

    struct Row {
        int code;
        wchar_t separator;
    };
    for (const Row& row : {Row{0, L';'}, Row{1, L':'}, Row{2, L'.'}, Row{3, L','}, Row{4, L'\t'},
                           Row{5, L' '}, Row{9, L' '}, Row{-1, L' '}}) {
        FormattingOptions csv;
        csv.csvSeparator = row.code;
        EXPECT_EQ(csv.getCsvSeparator(), row.separator) << row.code;
    }
    const FormattingOptions sci(1, 4, true);
    EXPECT_EQ(sci.fmt, 1);
    EXPECT_EQ(sci.precision, 4);
    EXPECT_EQ(sci.decimalSeparator, 1);
}

TEST(UnitsDimensionsOptions, SettingsPrefixIndexes) {
    expectRoundTripAndEmptyLoad<UnitsDimensionsOptions>([](UnitsDimensionsOptions& u) {
        u.setPrefix(3, PrefixInfo::fromType(6));
        u.setPrefix(14, PrefixInfo::fromType(5));
        u.doseRes = true;
    });
    struct Row {
        std::uint32_t stored;
        int expected;
    };
    for (const Row& row : {Row{6, 6}, Row{9, 4}, Row{0xFFFFFFFF, 4}, Row{0, 0}, Row{8, 8}}) {
        MemorySettings m;
        m.user().setValue(L"U", L"VelPrefix", row.stored);
        UnitsDimensionsOptions u;
        u.setPrefix(3, PrefixInfo::fromType(7));
        EXPECT_FALSE(u.serialize(m.reader().get(), L"U"));
        EXPECT_EQ(u.prefixFor(3).type, row.expected) << row.stored;
    }
    UnitsDimensionsOptions milli;
    for (int kind : {1, 2, 3, 4, 9, 12, 14})
        milli.setPrefix(kind, PrefixInfo::fromType(5));
    EXPECT_EQ(milli.prefixFor(5).type, PrefixInfo::noPrefix);
    EXPECT_EQ(PrefixInfo::fromType(6).str, L"#mu");
}

TEST(ExposurePanelOptions, DefaultsAndRoundTrip) {
    const ExposurePanelsApperanceOptions a;
    const bool expectedShown[] = {true, true,  true, true,  true,  true,  true,
                                  true, false, true, false, false, false, false};
    const bool shown[] = {a.ShowMeasTime,      a.ShowLeqRms,        a.ShowEav,        a.ShowElv,
                          a.ShowTmjs,          a.ShowExposureLevel, a.ShowLeqDiff,    a.ShowC1u1,
                          a.ShowC1u1b,         a.ShowHAStdDev,      a.ShowHAForceAvg, a.ShowHAForceMax,
                          a.ShowHAUncertainty, a.ShowWBUncertainty};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(shown[i], expectedShown[i]) << i;
    const ExposurePanelsLimitsOptions l;
    const double expectedLimits[] = {85, 135, 85, 115, 2.5, 5, 0.5, 1.15, 9.1, 21, 0.5, 1.1, 9.1, 21};
    const double limits[] = {l.LexLimit,  l.PeakLimit, l.LeqLexLimit,  l.MaxLimit,    l.HAEav,
                             l.HAElv,     l.WBEavA8,   l.WBElvA8,      l.WBEav175A8,  l.WBElv175A8,
                             l.WBEavAren, l.WBElvAren, l.WBEav175Aren, l.WBElv175Aren};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(limits[i], expectedLimits[i]) << i;
    const HMLPanelOptions h;
    EXPECT_EQ(h.Lact, 85);
    const bool expectedFlags[] = {false, false, true, true, false, false,
                                  true,  true,  true, true, true,  false};
    const bool flags[] = {h.ShowMeanAttenuation, h.ShowStandardDeviation, h.ShowAPV,      h.ShowGraph,
                          h.ShowNRROsha,         h.ShowNRRNiosh,          h.ShowSNR,      h.ShowHML,
                          h.ShowOctaves,         h.ApplyBetaSNR,          h.ApplyBetaHML, h.ApplyBetaOctaves};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(flags[i], expectedFlags[i]) << i;

    expectRoundTripAndEmptyLoad<ExposurePanelsApperanceOptions>([](auto& o) { o.ShowC1u1b = true; });
    expectRoundTripAndEmptyLoad<ExposurePanelsLimitsOptions>([](auto& o) { o.HAEav = 2.75; });
    expectRoundTripAndEmptyLoad<HMLPanelOptions>([](auto& o) {
        o.Lact = 80;
        o.ApplyBetaOctaves = true;
    });

    MemorySettings m;
    ExposurePanelsLimitsOptions saved;
    saved.serialize(m.writer().get(), L"L");
    EXPECT_EQ(m.text(L"L", L"WB Elv Aren"), L"1.1000000000000001");
    EXPECT_EQ(m.text(L"L", L"LEX,8h limit"), L"85");
    m.user().setValue(L"L", L"HA Eav", std::wstring(L"2,75"));
    ExposurePanelsLimitsOptions loaded;
    EXPECT_FALSE(loaded.serialize(m.reader().get(), L"L"));
    EXPECT_EQ(loaded.HAEav, 2.5);
    EXPECT_EQ(m.user().values(L"L")[2].first, L"Leq LEX',8h limit");
}

TEST(LoggerDoseOptions, DefaultsStoredFormsAndVectorGroups) {
    const LoggerDoseOptions d;
    EXPECT_EQ(d.thresholdLevel, 75.0);
    EXPECT_EQ(d.criterionLevel, 80.0);
    EXPECT_EQ(d.exchangeRate, 3);
    EXPECT_TRUE(d.paramsFromUnit && d.showDoseRun);
    EXPECT_EQ(d.exposureTime.GetTotalMilliseconds(), 28800000);
    EXPECT_EQ(d.referenceTime.GetTotalMilliseconds(), 28800000);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(d.vectorFactors[i] == 1.0 && d.vectorChannels[i]);
    expectRoundTripAndEmptyLoad<LoggerDoseOptions>([](LoggerDoseOptions& o) {
        o.exchangeRate = 5;
        o.exposureTime = DateTimeSpan(3600000);
        o.vectorFactors[4] = 1.4;
        o.vectorChannels[4] = false;
    });
    MemorySettings m;
    LoggerDoseOptions saved = d;
    saved.serialize(m.writer().get(), L"D");
    EXPECT_EQ(m.user().valueCount(L"D"), 19u);
    EXPECT_EQ(m.user().value(L"D", L"Exposure time"),
              vm::platform::SettingsStore::Value(std::uint64_t{28800000}));
    EXPECT_EQ(m.text(L"D", L"VectorFactor6Val"), L"1");
    EXPECT_EQ(m.dword(L"D", L"VectorFactor6"), 1u);

    LoggerDoseOptions o;
    o.vectorFactors[3] = 0.5;
    o.vectorFactors[4] = 1.4;
    o.vectorChannels[4] = false;
    VectorInfo v;
    v.vectorType = 2;
    v.vectorCoefs = {Int100(9.0)};
    o.vectorInfo(1, v);
    EXPECT_EQ(v.vectorCoefs, (std::vector<Int100>{Int100(0.5), Int100(1.4), Int100(1.0)}));
    EXPECT_EQ(v.vectorOn, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(v.vectorType, 2);
    o.vectorInfo(0, v);
    EXPECT_EQ(v.vectorOn, (std::vector<bool>{true, true, true}));
}

TEST(LimitLinesOptions, DefaultsAndTheSoundLinesStandingForMissingVibrationLines) {
    const LimitLinesOptions l;
    EXPECT_EQ(l.sound.value, (std::array<double, 6>{80, 85, 87, 135, 137, 140}));
    EXPECT_EQ(l.vibration.value, (std::array<double, 6>{0.5, 1.15, 2.5, 5, 9.1, 21}));
    EXPECT_EQ(l.sound.color[0], 0xFF00FFu);
    EXPECT_EQ(l.sound.color[1], 0x2FFFADu);
    EXPECT_EQ(l.vibration.color[0], 0xA00000u);
    EXPECT_EQ(l.vibration.color[5], 0x808040u);
    EXPECT_EQ(l.sound.text[0], L"Limit line 1");
    EXPECT_EQ(l.vibration.text[5], L"Limit line 6");
    EXPECT_EQ(l.sound.enabled, (std::array<bool, 6>{}));

    expectRoundTripAndEmptyLoad<LimitLinesOptions>([](LimitLinesOptions& o) {
        o.sound.enabled[2] = true;
        o.vibration.text[1] = L"ELV";
    });
    MemorySettings m;
    LimitLinesOptions saved;
    saved.sound.enabled[0] = true;
    saved.sound.value[0] = 70;
    saved.vibration.value[0] = 0.1;
    saved.serialize(m.writer().get(), L"L");
    EXPECT_EQ(m.user().valueCount(L"L"), 48u);
    EXPECT_EQ(m.user().values(L"L")[24].first, L"VLMCheck0");
    LimitLinesOptions all;
    EXPECT_TRUE(all.serialize(m.reader().get(), L"L"));
    EXPECT_TRUE(all == saved);

    m.user().removeValue(L"L", L"VLMText3");  // one vibration value missing: the sound lines stand in
    LimitLinesOptions partial;
    EXPECT_FALSE(partial.serialize(m.reader().get(), L"L"));
    EXPECT_EQ(partial.vibration, saved.sound);
    // Without any sound line nothing is copied.
    MemorySettings empty;
    empty.user().setValue(L"L", L"VLMValue0", std::wstring(L"3"));
    LimitLinesOptions vibrationOnly;
    EXPECT_FALSE(vibrationOnly.serialize(empty.reader().get(), L"L"));
    EXPECT_EQ(vibrationOnly.vibration.value[0], 3.0);
    EXPECT_EQ(vibrationOnly.sound, LimitLinesOptions().sound);
}

}  // namespace
