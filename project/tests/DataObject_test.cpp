// Data objects: identity, names, tags and the tags of single sequences.

#include <gtest/gtest.h>

#include "core/base/ResString.hpp"
#include "core/testsupport/DateBuilders.hpp"
#include "core/types/MeasureTracking.hpp"
#include "project/DataObject.hpp"
#include "project/LinkInfo.hpp"
#include "project/TagsDictionary.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"

namespace trp {
namespace {

std::vector<std::int32_t> inOrder(const tag_id_set& set) {
    return std::vector<std::int32_t>(set.get<1>().begin(), set.get<1>().end());
}

TEST(DataObject, ConstructionAndIdentity) {
    const data_object o;
    EXPECT_EQ(o.type, -1);
    EXPECT_EQ(o.flags, 0u);
    EXPECT_EQ(o.virtual_folder_tag_id, -1);
    ASSERT_EQ(o.uuid.size(), 36u);
    EXPECT_EQ(o.uuid[14], L'4');
    EXPECT_NE(std::wstring(L"89ab").find(o.uuid[19]), std::wstring::npos);
    for (std::size_t i : {8u, 13u, 18u, 23u})
        EXPECT_EQ(o.uuid[i], L'-');
    EXPECT_NE(data_object().uuid, o.uuid);
    const data_object copy = o;
    EXPECT_EQ(copy.uuid, o.uuid);

    const data_object view(data_object::view_type_id, L"V", 0, 0);
    EXPECT_TRUE(view.view_info_ptr);
    EXPECT_FALSE(view.report_info_ptr);
    const data_object special(L"S", data_object::flagged_folder, 2);
    EXPECT_TRUE(special.is_flagged());
    EXPECT_EQ(special.flags, 2u);
}

TEST(DataObject, CopyToGivesOwnRecordsAndKeepsTheUuid) {
    data_object view(data_object::view_type_id, L"Project Views/V", 0, 1);
    view.view_info_ptr->view_description = L"d";
    view.dynamic_name_id = 5;
    data_object target;
    view.copy_to(target);
    EXPECT_EQ(target.uuid, view.uuid);
    ASSERT_TRUE(target.view_info_ptr);
    EXPECT_NE(target.view_info_ptr.get(), view.view_info_ptr.get());
    EXPECT_EQ(target.view_info_ptr->view_description, L"d");
    EXPECT_FALSE(target.dynamic_name_id);
}

TEST(DataObject, DisplayNames) {
    data_object o(data_object::folder_type_id, L"Project Objects/x", 0, data_object::system_flag);
    o.dynamic_name_id = 703;
    EXPECT_EQ(o.get_display_name(), LoadResString(703));
    o.flags = 0;
    EXPECT_EQ(o.get_display_name(), L"x");
    o.virtual_name = L"virtual";
    EXPECT_EQ(o.get_display_name(), L"virtual");

    struct Case {
        data_object object;
        std::wstring name;
    };
    const Case cases[] = {
        {data_object(0, std::wstring(L"Project Objects/") + catalogue_folder_name, 0, 2), L"Catalogue"},
        {data_object(std::wstring(L"P/") + recent_folder_name, 1, 2), L"Recent"},
        {data_object(L"P/l", 3, 2), L"Last downloaded"},
        {data_object(L"P/f", 2, 2), L"Flagged"},
        {data_object(L"P/a", 4, 2), L"Assigned"},
        {data_object(0, std::wstring(L"P/") + sample_files_folder_name, 0, 66), L"Sample files"},
        {data_object(0, L"P/plain", 0, 2), L"plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.object.get_display_name(), c.name);
}

TEST(DataObject, Rename) {
    data_object system(0, L"A/B", 0, data_object::system_flag);
    system.rename(L"C");
    EXPECT_EQ(system.full_path, L"A/B");
    data_object named(0, L"A/B", 0, 0);
    named.virtual_name = L"v";
    named.rename(L"C");
    EXPECT_EQ(named.full_path, L"A/B");
    EXPECT_EQ(named.virtual_name, L"C");
    data_object plain(0, L"A\\B", 0, 0);
    plain.rename(L"C");
    EXPECT_EQ(plain.full_path, L"A/C");
    data_object top(0, L"B", 0, 0);
    top.rename(L"C");
    EXPECT_EQ(top.full_path, L"C");
}

TEST(DataObject, TagsKeepTheirOrder) {
    data_object o(1, L"f", 0, 0);
    o.sub_tags[L"k"];
    EXPECT_FALSE(o.add_tag(5, true));
    EXPECT_FALSE(o.add_tag(2, false));
    EXPECT_TRUE(o.add_tag(5, false));  // present: nothing changes
    EXPECT_EQ(inOrder(o.tags), (std::vector<std::int32_t>{5, 2}));
    EXPECT_EQ(inOrder(o.sub_tags.at(L"k")), (std::vector<std::int32_t>{5}));
    EXPECT_TRUE(o.remove_tag(2, false));
    EXPECT_TRUE(o.remove_tag_everywhere(5));
    EXPECT_TRUE(o.sub_tags.at(L"k").empty());
    o.remove_empty_sub_tags();
    EXPECT_TRUE(o.sub_tags.empty());
}

SeqInfo seq(int seqType, int simple, int chan, int prof) {
    SeqInfo s;
    s.seqType = seqType;
    s.resultType = ComplexResultType(simple, 0, 0);
    s.chan = chan;
    s.prof = prof;
    return s;
}

TEST(DataObject, SubTagsPropagateFromChannelAndProfileContainers) {
    data_object o(1, L"P/f.trl", 0, 0);
    const unique_id channel(o, seq(2, 78, 0, -1));
    const unique_id profile(o, seq(1, 79, 0, 1));
    const unique_id itemOfProfile(o, seq(0, 1, 0, 1));
    const unique_id itemOfOtherProfile(o, seq(0, 1, 0, 0));
    const unique_id otherChannel(o, seq(0, 1, 1, 1));
    for (const unique_id* id : {&profile, &itemOfProfile, &itemOfOtherProfile, &otherChannel})
        o.ensure_sub_tags(*id);
    EXPECT_FALSE(o.add_sub_tag(channel, 7, true));
    auto has = [&](const unique_id& id, int tag) {
        return o.sub_tags.at(*id.get_seq_info_text()).count(tag) != 0;
    };
    EXPECT_TRUE(has(channel, 7));
    EXPECT_TRUE(has(profile, 7));
    EXPECT_TRUE(has(itemOfOtherProfile, 7));
    EXPECT_FALSE(has(otherChannel, 7));
    EXPECT_FALSE(o.add_sub_tag(profile, 8, true));
    EXPECT_TRUE(has(itemOfProfile, 8));
    EXPECT_FALSE(has(itemOfOtherProfile, 8));
    EXPECT_TRUE(o.remove_sub_tag(profile, 8, true));
    EXPECT_FALSE(has(itemOfProfile, 8));
    // An id without a sequence key: false, nothing propagated.
    EXPECT_FALSE(o.remove_sub_tag(unique_id(o), 7, true));
    EXPECT_FALSE(o.add_sub_tag(unique_id(o), 7, true));
    EXPECT_TRUE(has(channel, 7));
}

TEST(DataObject, VirtualFolderTag) {
    tags_dictionary d;
    std::int32_t cat = -1, value = -1;
    d.add_category(L"trp!#592#", 2, 0, &cat);
    d.add_value(cat, tag_value(L"Lab"), &value);
    data_object folder(data_object::virtual_folder_type_id, L"P/virtual_folder_1", 0, 0);
    folder.virtual_folder_tag_id = value;
    int stringId = 0;
    std::wstring text;
    std::int32_t tag = -1;
    EXPECT_TRUE(folder.get_virtual_folder_tag(d, stringId, text, tag));
    EXPECT_EQ(stringId, 592);
    EXPECT_EQ(text, L"Lab");
    EXPECT_EQ(tag, value);
    data_object file(1, L"f", 0, 0);
    EXPECT_FALSE(file.get_virtual_folder_tag(d, stringId, text, tag));
}

}  // namespace
TEST(DataObject, TrackingRecordsMatchOnlyAFileWhoseMetadataIsKnown) {
    data_object file(data_object::file_type_id, L"Project Objects/a.trl", 0, 0);
    MeasureTracking record;
    record.unitInfo.unitType = 5;
    record.unitInfo.unitNumber = 1234;
    record.unitTimestamp = vm::testsupport::dateTime(2026, 3, 1, 10, 2);
    record.resultFile = L"a.trl";
    EXPECT_FALSE(file.matches_tracking_record(record));

    UnitInfo unit;
    unit.unitType = 5;
    unit.unitNumber = 1234;
    file.set_file_unit_info(unit);
    file.set_file_name(L"a.trl");
    FileInfo::FileType type;
    file.set_file_type(type);
    file.set_file_meas_time(vm::testsupport::dateTime(2026, 3, 1, 10, 0));
    EXPECT_TRUE(file.matches_tracking_record(record));
    record.unitInfo.unitNumber = 99;
    EXPECT_FALSE(file.matches_tracking_record(record));
}

}  // namespace trp
