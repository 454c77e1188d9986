// The project file's stored form, pinned by the hand-made golden project: it loads, written again it
// gives the same bytes, and its older text form loads the same project.

#include <gtest/gtest.h>

#include <sstream>

#include "project/ExternalInfo.hpp"
#include "project/LinkInfo.hpp"
#include "project/ProjectSerialize.hpp"
#include "project/ReportInfo.hpp"
#include "project/ViewInfo.hpp"
#include "project/tests/GoldenProject.hpp"
#include "project/tests/GoldenProjectValue.hpp"

namespace trp::test {
namespace {

trel_project_data loadBinary(const std::string& bytes) {
    std::istringstream in(bytes, std::ios::binary);
    return read_project_binary(in);
}

std::string saveBinary(trel_project_data& project) {
    std::ostringstream out(std::ios::binary);
    write_project_binary(out, project);
    return out.str();
}

const data_object& objectAt(const trel_project_data& p, std::initializer_list<const wchar_t*> path) {
    const object_node* node = &p.data_objects;
    for (const wchar_t* name : path) {
        node = node->find_child(name);
        if (node == nullptr)
            throw std::runtime_error("no such object in the golden project");
    }
    return node->data;
}

std::vector<std::int32_t> inOrder(const tag_id_set& set) {
    return std::vector<std::int32_t>(set.get<1>().begin(), set.get<1>().end());
}

void expectGoldenProject(const trel_project_data& p) {
    ASSERT_EQ(p.data_objects.size(), 3u);
    EXPECT_EQ(p.data_objects.children[0].name, L"Project Objects");
    EXPECT_EQ(p.data_objects.children[1].name, L"Project Views");
    EXPECT_EQ(p.data_objects.children[2].name, L"Project Reports");
    EXPECT_EQ(p.default_view_folder_path, L"Project Views");

    const data_object& objects = objectAt(p, {L"Project Objects"});
    EXPECT_TRUE(objects.is_objects_root());
    EXPECT_EQ(objects.uuid, L"00000000-0000-4000-8000-000000000001");

    const data_object& file = objectAt(p, {L"Project Objects", L"a.trl"});
    EXPECT_TRUE(file.is_file());
    EXPECT_EQ(file.full_path, L"Project Objects/a.trl");
    EXPECT_EQ(inOrder(file.tags), (std::vector<std::int32_t>{3, 1}));
    ASSERT_EQ(file.sub_tags.size(), 1u);
    EXPECT_EQ(file.sub_tags.begin()->first, goldenSubTagKey());
    EXPECT_EQ(inOrder(file.sub_tags.begin()->second), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(file.meas_time.GetTotalMilliseconds(), 60000);
    EXPECT_FALSE(file.file_unit_info);
    EXPECT_EQ(file.file_name, L"a.trl");
    ASSERT_TRUE(file.file_type);
    EXPECT_EQ(file.file_type->type, FileInfo::FileType::Logger);
    ASSERT_TRUE(file.file_meas_time);
    EXPECT_EQ(file.file_meas_time->dt, 45000.5);
    EXPECT_EQ(file.flags, 4u);
    EXPECT_EQ(file.virtual_folder_tag_id, -1);

    const data_object& link = objectAt(p, {L"Project Objects", L"link.lnk"});
    ASSERT_TRUE(link.link_info_ptr);
    EXPECT_EQ(link.link_info_ptr->name, L"Project Objects/a.trl");
    EXPECT_FALSE(link.link_info_ptr->params);

    const data_object& ext = objectAt(p, {L"Project Objects", L"ext"});
    ASSERT_TRUE(ext.external_info_ptr);
    EXPECT_EQ(ext.external_info_ptr->protocol, 2);
    EXPECT_EQ(ext.external_info_ptr->memory, 5);
    EXPECT_FALSE(ext.external_info_ptr->addr);
    EXPECT_EQ(ext.external_info_ptr->description, L"Remote");

    const data_object& view = objectAt(p, {L"Project Views", L"View 1"});
    ASSERT_TRUE(view.view_info_ptr);
    const view_info& v = *view.view_info_ptr;
    ASSERT_EQ(v.sources.size(), 2u);
    EXPECT_EQ(v.sources.begin()->path, L"Project Objects/a.trl");
    EXPECT_EQ(v.sources.begin()->viewName, L"Main");
    EXPECT_EQ(std::next(v.sources.begin())->mfName, L"Multi sources (1)");
    EXPECT_EQ(v.visible_wnds, (std::set<window_kind>{window_kind(1), window_kind(13)}));
    EXPECT_EQ(v.main_wnd_type, window_kind(13));
    EXPECT_EQ(v.merge_mode, merge_modes(2));
    EXPECT_TRUE(v.fixed_time);
    EXPECT_EQ(v.extra_fields_ids.at(L"Project name"), 4622);
    EXPECT_EQ(v.multifile_sources, std::set<unique_id>{unique_id(L"Project Objects/a.trl")});
    EXPECT_EQ(v.view_description, L"Desc");
    EXPECT_EQ(v.app_type, app_types(1));
    EXPECT_EQ(v.source_folder_id, unique_id(L"Project Objects"));
    EXPECT_EQ(v.flags, 3u);
    ASSERT_EQ(v.multifile_sources_ex.size(), 1u);
    EXPECT_EQ(v.multifile_sources_ex.front().duration->GetTotalMilliseconds(), 1000);

    const data_object& report = objectAt(p, {L"Project Reports", L"Report 1"});
    ASSERT_TRUE(report.report_info_ptr);
    EXPECT_EQ(report.report_info_ptr->doc_type, 2);

    const tags_dictionary& d = p.tags;
    EXPECT_EQ(d.tags_id_generator.last_id, 9);
    EXPECT_EQ(d.tags_id_generator.unused_ids, std::list<std::int32_t>{8});
    ASSERT_EQ(d.categories.size(), 4u);
    EXPECT_EQ(*d.find_value(1)->text(), L"Alpha");
    EXPECT_EQ(*d.find_value(3)->integer(), 42);
    EXPECT_EQ(d.find_value(5)->date()->dt, 45001.0);
    EXPECT_EQ(*d.find_value(7)->real(), 1.5);
    EXPECT_EQ(*d.find_value(9)->real(), 2.5);
    EXPECT_EQ(d.category_of_value(9), 6);
    std::wstring note;
    EXPECT_TRUE(d.get_note(1, note));
    EXPECT_EQ(note, L"First note");
}

TEST(ProjectGolden, LoadsAndWritesTheSameBytes) {
    const std::string golden = goldenProject().binary();
    trel_project_data loaded = loadBinary(golden);
    expectGoldenProject(loaded);
    EXPECT_EQ(saveBinary(loaded), golden);
}

TEST(ProjectGolden, TheProjectBuiltInMemoryWritesTheGoldenBytes) {
    trel_project_data p = goldenProjectValue();
    const std::string written = saveBinary(p);
    const std::string golden = goldenProject().binary();
    std::size_t i = 0;
    while (i < written.size() && i < golden.size() && written[i] == golden[i])
        ++i;
    EXPECT_EQ(written.size(), golden.size());
    EXPECT_EQ(i, golden.size()) << "first difference at byte " << i;
}

TEST(ProjectGolden, OlderTextFormLoadsTheSameProject) {
    for (unsigned library : {20u, 17u, 10u}) {
        SCOPED_TRACE(library);
        const trel_project_data loaded = read_project_text(goldenProject().text(library));
        expectGoldenProject(loaded);
    }
}

}  // namespace
}  // namespace trp::test
