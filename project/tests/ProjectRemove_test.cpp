// Removing objects and tags, and the smaller object operations: flags, the default views folder, the
// track mark, the catalogue's instrument-type folders and the assignment folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/TrpException.hpp"
#include "project/LinkInfo.hpp"
#include "project/TagsCodec.hpp"
#include "project/TagsDictionary.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"
#include "project/tests/ProjectFixture.hpp"

namespace trp::test {
namespace {

namespace fs = std::filesystem;

const std::wstring objects = objects_root_name;

// A view document that remembers what the project asked of it.
class FakeDocument : public StubViewDocument {
public:
    bool has_source_results() const override { return true; }
    bool remove_sources(const std::set<SeqInfo>& infos) override {
        ++removeCalls;
        removed += infos.size();
        return true;
    }
    int removeCalls = 0;
    std::size_t removed = 0;
};

SeqInfo sequence(int source, int result) {
    SeqInfo s;
    s.seqType = SeqInfo::channelLevel;
    s.resultType = ComplexResultType(result, 0, 0);
    s.srcID = source;
    return s;
}

class ProjectRemove : public ProjectFixture {
protected:
    // A plain file object at `path` below "Project Objects" with a file on disk.
    data_object& file(const std::wstring& path) {
        const fs::path disk = database() / fs::path(objects) / fs::path(path);
        fs::create_directories(disk.parent_path());
        std::ofstream(disk) << "data";
        return project->import_object(data_object(data_object::file_type_id, objects + L"/" + path, 0, 0));
    }
    // A view below "Project Views" whose sources are the given files.
    data_object& view(const std::wstring& name, std::initializer_list<std::wstring> files) {
        data_object v(data_object::view_type_id, std::wstring(views_root_name) + L"/" + name, 0, 0);
        int id = 0;
        for (const std::wstring& f : files) {
            data_source_info source;
            source.srcID = id++;
            source.path = objects;
            source.path += L"/";
            source.path += f;
            v.get_view_info()->sources.insert(source);
        }
        fs::create_directories(database() / fs::path(views_root_name) / fs::path(name));
        return project->import_object(v);
    }
    bool exists(const std::wstring& path) { return project->find_object(path) != nullptr; }
};

TEST_F(ProjectRemove, RootsAndLockedObjectsAreRefused) {
    for (const wchar_t* root : {objects_root_name, views_root_name, reports_root_name})
        EXPECT_FALSE(project->remove_object(root)) << root;
    const std::wstring samples = objects + L"/" + sample_files_folder_name;
    project->mark_special_folders();
    EXPECT_FALSE(project->remove_object(samples));
    EXPECT_TRUE(exists(samples));
    project->set_object_flags(unique_id(samples), true, data_object::locked_flag, false);
    EXPECT_TRUE(project->remove_object(samples));
    EXPECT_FALSE(exists(samples));
}

TEST_F(ProjectRemove, AFileShownByViewsIsConfirmedOnceAndEmptiedViewsGo) {
    file(L"F/a.trl");
    file(L"F/b.trl");
    view(L"Only", {L"F/a.trl"});
    view(L"Both", {L"F/a.trl", L"F/b.trl"});
    project->set_events_handler(&listener);

    listener.confirmAnswer = false;
    EXPECT_FALSE(project->remove_object(objects + L"/F/a.trl"));
    auto events = listener.take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], L"confirm " + objects + L"/F/a.trl 1");
    EXPECT_TRUE(exists(objects + L"/F/a.trl"));

    listener.confirmAnswer = true;
    listener.removeEmptyViews = true;
    EXPECT_TRUE(project->remove_object(objects + L"/F/a.trl"));
    events = listener.take();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::wstring& e) { return e.rfind(L"confirm", 0) == 0; }),
              1);
    EXPECT_FALSE(exists(objects + L"/F/a.trl"));
    EXPECT_FALSE(fs::exists(database() / "Project Objects/F/a.trl"));
    EXPECT_FALSE(exists(L"Project Views/Only"));
    ASSERT_TRUE(exists(L"Project Views/Both"));
    EXPECT_FALSE(
        project->find_object(L"Project Views/Both")->get_view_info()->has_source_path(objects + L"/F/a.trl"));
    EXPECT_TRUE(hasEvent(events, L"removing " + objects + L"/F/a.trl"));
    EXPECT_TRUE(hasEvent(events, L"removed " + objects + L"/F/a.trl"));
}

TEST_F(ProjectRemove, NothingOutsideTheDatabaseIsDeleted) {
    const fs::path outside = scratch / "outside.trl";
    std::ofstream(outside) << "keep me";
    data_object link(data_object::link_type_id, objects + L"/L", 0, 0);
    link.link_info_ptr->name = outside.wstring();
    project->import_object(link);
    data_object& f = file(L"G/x.trl");
    f.linked_objects.push_back(L"../../outside.trl");
    f.linked_objects.push_back(objects + L"/G/side.txt");
    std::ofstream(database() / "Project Objects/G/side.txt") << "linked";

    EXPECT_TRUE(project->remove_object(objects + L"/L"));
    EXPECT_TRUE(project->remove_object(objects + L"/G/x.trl"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(database() / "Project Objects/G/side.txt"));
}

TEST_F(ProjectRemove, AFileAlreadyGoneAndTheDefaultViewFolder) {
    file(L"gone.trl");
    fs::remove(database() / "Project Objects/gone.trl");
    EXPECT_TRUE(project->remove_object(objects + L"/gone.trl"));

    project->create_folder(views_root_name, L"Mine", data_object::views_folder, false, 0);
    ASSERT_TRUE(project->set_default_view_folder(L"Project Views/Mine"));
    EXPECT_TRUE(project->remove_object(L"Project Views/Mine"));
    EXPECT_EQ(project->get_default_view_folder(), views_root_name);
}

TEST_F(ProjectRemove, SequenceIdsGoToTheirViewTogether) {
    file(L"a.trl");
    data_object& v = view(L"V", {L"a.trl"});
    auto document = std::make_shared<FakeDocument>();
    v.get_view_info()->open_document = document;
    const std::wstring viewPath = v.full_path;
    project->remove_items({unique_id(viewPath, sequence(0, 5)), unique_id(viewPath, sequence(0, 6))});
    EXPECT_EQ(document->removeCalls, 1);
    EXPECT_EQ(document->removed, 2u);
    EXPECT_FALSE(project->remove_item(unique_id(objects + L"/a.trl", sequence(0, 5))));
    data_object& plain = project->import_object(data_object(0, objects + L"/NotAView", 0, 0));
    EXPECT_THROW(project->remove_view_sources(plain, {sequence(0, 5)}), trp_exception);
}

TEST_F(ProjectRemove, RemovingAMarkedFileRecomputesTheFolderMark) {
    project->create_folder(objects, L"T", 0, false, 0);
    data_object& f = file(L"T/track.trl");
    ResultsMask mask;
    mask.set(trel_project::track_result_kind, true);
    f.set_results_mask(mask);
    project->mark_result_kind(*project->find_object(objects + L"/T"), trel_project::track_mark);
    std::optional<ResultsMask> folderMask;
    project->find_object(objects + L"/T")->get_results_mask(folderMask);
    ASSERT_TRUE(folderMask && folderMask->test(trel_project::track_result_kind));

    project->set_events_handler(&listener);
    EXPECT_TRUE(project->remove_object(objects + L"/T/track.trl"));
    project->find_object(objects + L"/T")->get_results_mask(folderMask);
    EXPECT_FALSE(folderMask->test(trel_project::track_result_kind));
    EXPECT_TRUE(hasEvent(listener.take(), L"mark " + objects + L"/T 10271 off"));
}

TEST_F(ProjectRemove, MarksClimbToProjectObjectsOncePerChangedFolder) {
    project->create_folder(objects, L"A", 0, false, 0);
    project->create_folder(objects + L"/A", L"B", 0, false, 0);
    data_object& f = file(L"A/B/t.trl");
    ResultsMask mask;
    mask.set(trel_project::track_result_kind, true);
    f.set_results_mask(mask);
    project->set_events_handler(&listener);
    project->mark_result_kind(*project->find_object(objects + L"/A/B"), trel_project::track_mark);
    EXPECT_EQ(listener.take(), (std::vector<std::wstring>{L"mark " + objects + L"/A/B 10271 on",
                                                          L"mark " + objects + L"/A 10271 on",
                                                          L"mark " + objects + L" 10271 on"}));
    // Nothing changes a second time.
    project->mark_result_kind(*project->find_object(objects + L"/A/B"), trel_project::track_mark);
    EXPECT_TRUE(listener.take().empty());
}

TEST_F(ProjectRemove, FlagsAndTheDefaultViewFolder) {
    project->set_events_handler(&listener);
    EXPECT_FALSE(project->set_flagged(unique_id(L"Nowhere"), true));
    EXPECT_TRUE(project->set_flagged(unique_id(objects), true));
    EXPECT_TRUE(project->all_flagged({unique_id(objects)}));
    EXPECT_FALSE(project->all_flagged({unique_id(objects), unique_id(L"Nowhere")}));
    EXPECT_TRUE(listener.take().empty());

    EXPECT_FALSE(project->set_default_view_folder(L"Nowhere"));
    EXPECT_EQ(project->get_default_view_folder(), views_root_name);
    EXPECT_TRUE(project->set_default_view_folder(views_root_name));
    EXPECT_EQ(listener.take().size(), 2u);

    std::wstring path = objects + L"\\Settings";
    EXPECT_FALSE(find_flagged_ancestor(*project, path));
    EXPECT_EQ(path, objects + L"\\Settings");
    project->set_object_flags(unique_id(objects), false, 0x10, true);
    EXPECT_TRUE(find_flagged_ancestor(*project, path));
    EXPECT_EQ(path, objects + L"/Settings");
}

TEST_F(ProjectRemove, UnitTypeFoldersShowOnceTheCatalogueHoldsMore) {
    const std::wstring catalogue = objects + L"/" + catalogue_folder_name;
    project->create_folder(catalogue, L"Unit1", 0, false, data_object::unit_type_flag);
    project->check_unit_type_folders();
    EXPECT_FALSE(project->get_extra_data().show_unit_type_folders);
    project->create_folder(catalogue, L"Unit2", 0, false, data_object::unit_type_flag);
    project->check_unit_type_folders();
    EXPECT_TRUE(project->get_extra_data().show_unit_type_folders);
}

TEST_F(ProjectRemove, AssignmentsNestLocationUserAndTask) {
    tags_dictionary& tags = project->get_tags_dictionary();
    std::int32_t location = -1, user = -1;
    ASSERT_TRUE(tags.add_value(tags.get_or_create_category(592)->id, tag_value(L"Lab"), &location));
    ASSERT_TRUE(tags.add_value(tags.get_or_create_category(593)->id, tag_value(L"Ann"), &user));
    file(L"f.trl");
    const unique_id id(objects + L"/f.trl");
    ASSERT_TRUE(project->assign_object(id, location, user, std::nullopt));
    const std::wstring root = objects + L"/" + assigned_folder_name;
    const data_object* inner = project->find_object(root + L"/" + make_virtual_folder_name(location) + L"/" +
                                                    make_virtual_folder_name(user));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->virtual_folder_links.count(id), 1u);
    // Nothing given and no such tags: the object leaves every assignment folder.
    EXPECT_TRUE(project->assign_object(id, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(inner->virtual_folder_links.count(id), 0u);
}

class ProjectRemoveTags : public ProjectRemove {
protected:
    std::int32_t value(const std::wstring& category, const std::wstring& text, int type = 2) {
        tags_dictionary& tags = project->get_tags_dictionary();
        if (tags.find_category_by_name(category) == nullptr)
            tags.add_category(category, type, 0);
        std::int32_t id = -1;
        tags.add_value_by_category_name(category, tag_value(text), &id);
        return id;
    }
};

TEST_F(ProjectRemoveTags, SelectionsFoldersAndSequences) {
    const std::int32_t red = value(L"Colour", L"red");
    project->create_folder(objects, L"D", 0, false, 0);
    data_object& a = file(L"D/a.trl");
    data_object& b = file(L"D/b.trl");
    const unique_id seq(a.full_path, sequence(0, 7));
    a.add_sub_tag(seq, red, false);
    a.add_tag(red, false);
    b.add_tag(red, false);

    // One object: whether it held the tag; two: true either way.
    EXPECT_FALSE(project->remove_tag({unique_id(objects)}, red, false));
    EXPECT_TRUE(project->remove_tag({unique_id(objects), unique_id(L"Nowhere")}, red, false));
    // A sequence id touches that sequence only.
    EXPECT_TRUE(project->remove_object_tag(seq, red, false));
    EXPECT_TRUE(a.has_tag(red));
    // Recursive on the folder: every object below.
    project->remove_object_tag(unique_id(objects + L"/D"), red, true);
    EXPECT_FALSE(a.has_tag(red));
    EXPECT_FALSE(b.has_tag(red));
}

TEST_F(ProjectRemoveTags, VirtualFoldersGoWithTheirTagAndUnusedAutomaticValuesArePurged) {
    const std::int32_t red = value(L"Colour", L"red");
    const std::wstring root = objects + L"/" + assigned_folder_name;
    project->create_virtual_folder(red, root, false);
    ASSERT_TRUE(exists(root + L"/" + make_virtual_folder_name(red)));
    project->remove_tag_from_all(red);
    EXPECT_FALSE(exists(root + L"/" + make_virtual_folder_name(red)));

    const std::int32_t used = value(encode_tag(300, L""), L"used", 1);
    const std::int32_t unused = value(encode_tag(301, L""), L"unused", 1);
    const std::int32_t user = value(L"Notes", L"kept");
    file(L"u.trl").add_tag(used, false);
    project->purge_unused_automatic_tags();
    const tags_dictionary& tags = project->get_tags_dictionary();
    EXPECT_NE(tags.find_value(used), nullptr);
    EXPECT_EQ(tags.find_value(unused), nullptr);
    EXPECT_EQ(tags.find_category_by_name(encode_tag(301, L"")), nullptr);
    EXPECT_NE(tags.find_value(user), nullptr);
}

}  // namespace
}  // namespace trp::test
