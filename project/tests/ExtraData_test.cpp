// The extra-data side file: a hand-written record of each stored version loads, the current one is
// written back character for character, and the record's own operations.

#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>

#include "core/base/ResString.hpp"
#include "project/ProjectSerialize.hpp"

namespace trp::test {
namespace {

// The record's tokens up to and including those of `version`, as the text archive writes them.
std::wstring extraDataText(unsigned version) {
    std::wstring t = L"22 serialization::archive 20 0 " + std::to_wstring(version);
    t += L" 0 0 1 0 2 q1 1 T 1 C";  // saved_tag_queries, title, comment
    // main_ba_struct: one room with an area, one dwelling, one area name, the band type and range.
    t +=
        L" 0 0 0 0 1 0 0 0 3 100 0 0 3 100 7.50000000000000000e+001 0 1 1 2.05000000000000000e+001 0 0 0 1 0";
    t += L" 0 0 1 0 0 0 0 0 3 100 3 101 2 D1 0 0 3 100 3 101 2 D1 1.50000000000000000e+001 0 1 1 x";
    t += L" 0 0 1 0 2 A1 1 5.00000000000000000e+001 5.00000000000000000e+003";
    t += L" 2 dq 0 2";  // data_search_query, merge_mode_temp, proj_type
    if (version >= 1)
        t += L" 0 0 1 0 0 0 7 Comment 1 C";  // extra_fields
    if (version >= 2)
        t += L" 0";  // merge_correct_dates_temp
    if (version >= 3)
        t += L" 0 0 1 0 0 0 7 Comment 6604";  // extra_fields_ids
    if (version >= 4)
        t += L" 0 0 8388607 2047 1073741823";  // merge_options
    if (version >= 5)
        t += L" 1";  // show_unit_type_folders
    if (version >= 6)
        t += L" 0";  // browser_visible
    if (version >= 7)
        t += L" 1";  // proj_mode
    if (version >= 8)
        t += L" 0 0 1 0";  // tn_params
    return t + L"\n";
}

TEST(ExtraData, CurrentVersionLoadsAndIsWrittenBackUnchanged) {
    const std::wstring text = extraDataText(8);
    const trp_extra_data e = read_extra_data_text(text, trp_extra_data());
    EXPECT_EQ(e.saved_tag_queries, std::list<std::wstring>{L"q1"});
    EXPECT_EQ(e.title, L"T");
    EXPECT_EQ(e.comment, L"C");
    ASSERT_EQ(e.main_ba_struct.rooms.size(), 1u);
    const RoomStruct& room = e.main_ba_struct.rooms.at(L"100");
    EXPECT_EQ(room.dRoomVolume, 75.0);
    EXPECT_EQ(room.dRoomAreaOpt, 20.5);
    EXPECT_FALSE(room.sDescriptionOpt);
    ASSERT_EQ(e.main_ba_struct.dwellings.size(), 1u);
    EXPECT_EQ(e.main_ba_struct.dwellings.begin()->second.sDescriptionOpt, L"x");
    EXPECT_EQ(e.main_ba_struct.vAreas, std::vector<std::wstring>{L"A1"});
    EXPECT_EQ(e.main_ba_struct.dMaxFreq, 5000.0);
    EXPECT_EQ(e.data_search_query, L"dq");
    EXPECT_EQ(e.proj_type, 2);
    EXPECT_EQ(e.extra_fields_ids.at(L"Comment"), 6604);
    EXPECT_TRUE(e.show_unit_type_folders);
    EXPECT_FALSE(e.browser_visible);
    EXPECT_EQ(e.proj_mode, 1);
    EXPECT_TRUE(e.tn_params.sel_mode);
    EXPECT_FALSE(e.tn_params.adv_mode);
    EXPECT_EQ(write_extra_data_text(e), text);
}

TEST(ExtraData, OlderVersionsKeepTheLaterMembersOfTheRecordReadInto) {
    trp_extra_data start;
    start.merge_options.slmMask = 5;
    start.show_unit_type_folders = false;
    start.proj_mode = 0;
    start.tn_params.adv_mode = true;
    start.extra_fields[L"Kept"] = L"k";
    for (unsigned version : {3u, 0u}) {
        SCOPED_TRACE(version);
        const trp_extra_data e = read_extra_data_text(extraDataText(version), start);
        EXPECT_EQ(e.title, L"T");
        EXPECT_EQ(e.merge_options.slmMask, 5u);
        EXPECT_FALSE(e.show_unit_type_folders);
        EXPECT_EQ(e.proj_mode, 0);
        EXPECT_TRUE(e.tn_params.adv_mode);
        if (version == 3)
            EXPECT_EQ(e.extra_fields_ids.at(L"Comment"), 6604);
        else
            EXPECT_EQ(e.extra_fields.at(L"Kept"), L"k");
    }
}

TEST(ExtraData, RetiredMembersAreDroppedAndWrittenAsZero) {
    std::wstring text = extraDataText(8);
    // merge_mode_temp 7 and merge_correct_dates_temp 1 in their places.
    text.replace(text.find(L" 2 dq 0 2"), 9, L" 2 dq 7 2");
    text.replace(text.find(L"1 C 0 0 0 1 0"), 13, L"1 C 1 0 0 1 0");
    const trp_extra_data e = read_extra_data_text(text, trp_extra_data());
    EXPECT_EQ(write_extra_data_text(e), extraDataText(8));
}

TEST(ExtraData, NewerVersionsAndDamagedTextsFail) {
    EXPECT_THROW(read_extra_data_text(extraDataText(9), trp_extra_data()), boost::archive::archive_exception);
    const std::wstring text = extraDataText(8);
    for (std::size_t n = 0; n + 1 < text.size(); n += 7)
        EXPECT_THROW(read_extra_data_text(text.substr(0, n), trp_extra_data()),
                     boost::archive::archive_exception);
}

TEST(ExtraData, AnEmptyRecordRoundTrips) {
    trp_extra_data e;
    const trp_extra_data back = read_extra_data_text(write_extra_data_text(e), trp_extra_data());
    EXPECT_TRUE(back == e);
}

TEST(ExtraData, TheFileIsUtf8WithSurrogatesOfTheWindowsForm) {
    const std::wstring text = L"a\u00e9\u20ac\U0001F600";
    const std::string bytes = encode_archive_text(text);
    // The character outside the basic plane goes as its two encoded surrogates.
    EXPECT_EQ(bytes, "a\xC3\xA9\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80");
    EXPECT_EQ(decode_archive_text(bytes), text);
    EXPECT_EQ(decode_archive_text("\xF0\x9F\x98\x80"), L"\U0001F600");
}

TEST(ExtraData, DefaultsOfTheValueRecords) {
    const RoomStruct room;
    EXPECT_EQ(room.sRoomId, L"100");
    EXPECT_EQ(room.dRoomVolume, 75.0);
    EXPECT_EQ(DwellingStruct().dDwellingArea, 15.0);
    EXPECT_EQ(MainBAStruct().nOctavesType, 1);
    // Keys compare by their three texts joined.
    EXPECT_TRUE((DwellingId{L"A", L"BC", L"D"} == DwellingId{L"AB", L"C", L"D"}));
    std::map<DwellingId, int> keys;
    keys[DwellingId{L"A", L"BC", L"D"}] = 1;
    keys[DwellingId{L"AB", L"C", L"D"}] = 2;
    EXPECT_EQ(keys.size(), 1u);
}

TEST(ExtraData, DescriptionSetsTheStandardFieldsAndDropsUserAndLocation) {
    trp_extra_data e;
    e.extra_fields[LoadResString(4624)] = L"u";
    e.extra_fields_ids[LoadResString(4624)] = 4624;
    e.extra_fields[LoadResString(4625)] = L"l";
    e.extra_fields[L"Other"] = L"o";
    e.set_description({L"the comment", L"P1", L"Ann"});
    EXPECT_EQ(e.comment, L"the comment");
    EXPECT_EQ(e.extra_fields.at(L"Comment"), L"the comment");
    EXPECT_EQ(e.extra_fields.at(L"Project name"), L"P1");
    EXPECT_EQ(e.extra_fields_ids.at(L"Author name"), 4623);
    EXPECT_EQ(e.extra_fields.count(L"User name"), 0u);
    EXPECT_EQ(e.extra_fields_ids.count(L"User name"), 0u);
    EXPECT_EQ(e.extra_fields.count(L"Location"), 0u);
    EXPECT_EQ(e.extra_fields.at(L"Other"), L"o");
    e.set_extra_field(4622, L"P2");
    EXPECT_EQ(e.extra_fields.at(L"Project name"), L"P2");
    EXPECT_EQ(e.extra_fields.size(), 4u);
}

}  // namespace
}  // namespace trp::test
