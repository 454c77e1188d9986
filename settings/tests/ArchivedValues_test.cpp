#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/archive/SettingsArchived.hpp"
#include "settings/GlobalMaskOptions.hpp"
#include "settings/ProtectorInfoSerialize.hpp"
#include "settings/tests/SettingsTestSupport.hpp"

namespace {

using settings::test::MemorySettings;

// Archives written by hand from the record layout: header, class tracking and version, the three
// band vectors (count, item version, values), H, M, L, SNR, then what the version adds.
const wchar_t* const protectorV0 =
    L"22 serialization::archive 20 0 0 3 0 1.00000000000000000e+001 2.00000000000000000e+001 "
    L"3.00000000000000000e+001 3 0 4.0e+000 5.0e+000 6.0e+000 3 0 7 8 9 21 17 12 25\n";
const wchar_t* const protectorV1 = L"22 serialization::archive 7 0 1 0 0 0 0 0 0 1 2 3 4 22 5\n";
const wchar_t* const protectorV2 =
    L"22 serialization::archive 20 0 2 1 0 1.5e+001 0 0 0 0 1 2 3 4 22 5 0 1 1 6.99999999999999956e-001\n";
const wchar_t* const protectorV2Empty = L"22 serialization::archive 20 0 2 0 0 0 0 0 0 1 2 3 4 22 5 0 1 0\n";

TEST(ProtectorInfo, ArchivesOfEveryClassVersionLoad) {
    ProtectorInfo v0;
    ASSERT_TRUE(vm::archive::archiveFromText(protectorV0, v0));
    EXPECT_EQ(v0.vMeanAtt, (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(v0.vStandDev, (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(v0.vAPV, (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(v0.nH, 21);
    EXPECT_EQ(v0.nM, 17);
    EXPECT_EQ(v0.nL, 12);
    EXPECT_EQ(v0.nSNR, 25);
    EXPECT_EQ(v0.nNRR, 0);
    EXPECT_EQ(v0.nType, 0);
    EXPECT_FALSE(v0.betaFactor);

    ProtectorInfo v1;
    ASSERT_TRUE(vm::archive::archiveFromText(protectorV1, v1));
    EXPECT_EQ(v1.nSNR, 4);
    EXPECT_EQ(v1.nNRR, 22);
    EXPECT_EQ(v1.nType, 5);
    EXPECT_FALSE(v1.betaFactor);

    ProtectorInfo v2;
    ASSERT_TRUE(vm::archive::archiveFromText(protectorV2, v2));
    EXPECT_EQ(v2.vMeanAtt, std::vector<double>{15});
    EXPECT_EQ(v2.betaFactor, 0.7);
    ASSERT_TRUE(vm::archive::archiveFromText(protectorV2Empty, v2));
    EXPECT_FALSE(v2.betaFactor);

    // The writer gives the same text as the hand-made one.
    ProtectorInfo p;
    p.vMeanAtt = {15};
    p.nH = 1;
    p.nM = 2;
    p.nL = 3;
    p.nSNR = 4;
    p.nNRR = 22;
    p.nType = 5;
    p.betaFactor = 0.7;
    std::wstring text;
    ASSERT_TRUE(vm::archive::archiveToText(p, text));
    EXPECT_EQ(text,
              L"22 serialization::archive 20 0 2 1 0 1.50000000000000000e+001 0 0 0 0 1 2 3 4 22 5 0 1 1 "
              L"6.99999999999999956e-001\n");
}

TEST(ProtectorInfo, DamagedArchivesChangeNothing) {
    ProtectorInfo before;
    before.nH = 99;
    for (const std::wstring& bad :
         {std::wstring(L""), std::wstring(L"22 serialization::archive 20 0 2 3 0 1.0"),
          std::wstring(L"22 serialization::archive 20 0 3 0 0 0 0 0 0 1 2 3 4 22 5 0 1 0"),
          std::wstring(protectorV1) + L" 7", std::wstring(L"nonsense")}) {
        ProtectorInfo p = before;
        EXPECT_FALSE(vm::archive::archiveFromText(bad, p)) << bad;
        EXPECT_EQ(p, before) << bad;
    }
}

TEST(ProtectorInfo, MapOfProtectorsSkipsDamagedEntries) {
    MemorySettings m;
    const std::wstring section = L"S";
    m.user().setValue(section, L"Hearing protectorsCount", std::uint32_t{3});
    m.user().setValue(section, L"Hearing protectors0Key", std::wstring(L"A"));
    m.user().setValue(section, L"Hearing protectors0Value", std::wstring(protectorV1));
    m.user().setValue(section, L"Hearing protectors1Key", std::wstring(L"Damaged"));
    m.user().setValue(section, L"Hearing protectors1Value",
                      std::wstring(L"22 serialization::archive 20 0 2 5"));
    m.user().setValue(section, L"Hearing protectors2Key", std::wstring(L"C"));
    m.user().setValue(section, L"Hearing protectors2Value", std::wstring(protectorV0));
    std::map<std::wstring, ProtectorInfo> protectors;
    const auto exchangeMap = [](SettingsStream& s, std::map<std::wstring, ProtectorInfo>& map) {
        return s.exchangeMap(L"Hearing protectors", map, [&s](const std::wstring& name, ProtectorInfo& p) {
            return exchangeArchived(s, name, p);
        });
    };
    {
        auto r = m.reader();
        r->open(section);
        EXPECT_TRUE(exchangeMap(*r, protectors));
    }
    ASSERT_EQ(protectors.size(), 2u);
    EXPECT_EQ(protectors[L"A"].nNRR, 22);
    EXPECT_EQ(protectors[L"C"].nSNR, 25);

    protectors[L"A"].betaFactor = 0.25;
    MemorySettings other;
    {
        auto w = other.writer();
        w->open(section);
        EXPECT_TRUE(exchangeMap(*w, protectors));
    }
    std::map<std::wstring, ProtectorInfo> loaded;
    auto r = other.reader();
    r->open(section);
    EXPECT_TRUE(exchangeMap(*r, loaded));
    EXPECT_EQ(loaded, protectors);
}

TEST(GlobalMaskOptions, GroupsRoundTripAndBadTextsKeepTheGroup) {
    MemorySettings m;
    GlobalMaskOptions saved;
    saved.SLMMask = {true, {{1, 2, 3, 4}, {-5, 6, -7, 8}}};
    saved.NoiseMask = {true, {}};
    saved.WBMask = {false, {{9, 9, 9, 9}}};
    GlobalMaskOptions loaded;
    EXPECT_TRUE(m.roundTrip(saved, loaded, std::wstring(L"S\\GlobalMask")));
    EXPECT_EQ(loaded, saved);
    EXPECT_NE(m.text(L"S\\GlobalMask", L"SLMMAsk").find(L"22 serialization::archive"), std::wstring::npos);

    // Only "HAMAsk" stored; an archive of another type and an empty text keep their groups.
    MemorySettings only;
    std::wstring protector;
    vm::archive::archiveToText(ProtectorInfo{}, protector);
    only.user().setValue(L"G", L"HAMAsk", maskToText({true, {{3, 0, 0, 1}}}));
    only.user().setValue(L"G", L"SLMMAsk", protector);
    only.user().setValue(L"G", L"WBMAsk", std::wstring());
    GlobalMaskOptions partial;
    partial.SLMMask = {true, {{7, 7, 7, 7}}};
    EXPECT_TRUE(partial.serialize(only.reader().get(), L"G"));
    EXPECT_EQ(partial.HAMask, (GlobalMask{true, {{3, 0, 0, 1}}}));
    EXPECT_EQ(partial.SLMMask, (GlobalMask{true, {{7, 7, 7, 7}}}));
    EXPECT_EQ(partial.NoiseMask, (GlobalMask{false, {}}));
    EXPECT_EQ(partial.WBMask, (GlobalMask{false, {}}));
    EXPECT_FALSE(partial.serialize(nullptr, L"G"));
}

}  // namespace
