// The project object: the default tree of a new project, its events and their listener, names and
// locations, the tree walk with its functors and the look-ups.

#include <filesystem>

#include "core/base/ResString.hpp"
#include "core/base/TrpException.hpp"
#include "project/ReportInfo.hpp"
#include "project/TagsDictionary.hpp"
#include "project/TrelProjectFunctors.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"
#include "project/tests/ProjectFixture.hpp"

namespace trp::test {
namespace {

namespace fs = std::filesystem;

using ProjectObject = ProjectFixture;

TEST_F(ProjectObject, ANewProjectHasTheDefaultTree) {
    struct Expected {
        std::wstring path;
        int type;
        int folderOrSpecialType;
        std::uint32_t flags;
        std::wstring display;
        bool onDisk;
    };
    const std::wstring o = L"Project Objects/";
    const std::wstring recent = o + recent_folder_name;
    const Expected expected[] = {
        {L"Project Objects", 0, 1, 0, L"Project Objects", true},
        {L"Project Views", 0, 2, 0, L"Project Views", true},
        {L"Project Reports", 0, 3, 0, L"Project Reports", true},
        {o + catalogue_folder_name, 0, 0, 2, L"Catalogue", true},
        {recent, 8, 1, 2, L"Recent", false},
        {recent + L"/" + last_downloaded_folder_name, 8, 3, 2, L"Last downloaded", false},
        {recent + L"/" + flagged_folder_name, 8, 2, 2, L"Flagged", false},
        {o + assigned_folder_name, 8, 4, 2, L"Assigned", false},
        {o + L"Layout Templates", 0, 0, 1, L"Layout Templates", true},
        {o + L"Summary Report Templates", 0, 0, 1, L"Summary Report Templates", true},
        {o + L"Calibration Reports", 0, 0, 1, L"Calibration Reports", true},
        {o + sample_files_folder_name, 0, 0, 66, L"Sample files", true},
        {o + L"Settings", 0, 0, 0, L"Settings", true},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.path);
        const data_object* object = project->find_object(e.path);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->full_path, e.path);
        EXPECT_EQ(object->type, e.type);
        EXPECT_EQ(e.type == 8 ? object->special_folder_type : object->folder_type, e.folderOrSpecialType);
        EXPECT_EQ(object->flags, e.flags);
        EXPECT_EQ(object->get_display_name(), e.display);
        EXPECT_EQ(fs::is_directory(database() / fs::path(e.path)), e.onDisk);
    }
    EXPECT_EQ(project->get_default_view_folder(), L"Project Views");
    EXPECT_EQ(project->data().data_objects.count_below(), std::size(expected));
}

TEST_F(ProjectObject, TheDefaultTreeIsAnnouncedInOrder) {
    project->set_events_handler(&listener);
    project->reset();
    const std::vector<std::wstring> events = listener.take();
    ASSERT_EQ(events.size(), 13u);
    EXPECT_EQ(events[0], L"added Project Objects under ");
    EXPECT_EQ(events[1], L"added Project Views under ");
    EXPECT_EQ(events[3],
              std::wstring(L"added Project Objects/") + catalogue_folder_name + L" under Project Objects");
    EXPECT_EQ(events[12], L"added Project Objects/Settings under Project Objects");
}

TEST_F(ProjectObject, ListenerAbsentLockedOrSuspended) {
    data_object object;
    bool flag = false;
    EXPECT_TRUE(project->confirm_remove(*project, object, {}, flag));
    EXPECT_FALSE(project->query_continue(*project, object, 50));

    project->set_events_handler(&listener);
    listener.confirmAnswer = false;
    EXPECT_FALSE(project->confirm_remove(*project, object, {}, flag));
    {
        trel_project::events_lock silence(*project);
        EXPECT_TRUE(project->confirm_remove(*project, object, {}, flag));
        EXPECT_FALSE(project->query_continue(*project, object, 50));
        project->create_folder(L"Project Objects", L"quiet", 0, false, 0);
    }
    project->suspend_events();
    project->create_folder(L"Project Objects", L"quiet too", 0, false, 0);
    project->resume_events();
    project->create_folder(L"Project Objects", L"heard", 0, false, 0);
    const std::vector<std::wstring> events = listener.take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], L"confirm  0");
    EXPECT_EQ(events[1], L"added Project Objects/heard under Project Objects");
}

TEST_F(ProjectObject, NewSequencesAreAnnouncedOnce) {
    project->set_events_handler(&listener);
    const data_object view(data_object::view_type_id, L"Project Views/V", 0, 0);
    SeqInfo known, fresh;
    known.resultType = ComplexResultType(1, 0, 0);
    fresh.resultType = ComplexResultType(2, 0, 0);
    const std::set<SeqInfo> shown{known};
    const trel_project::notify_new_sequence notify(*project, view, &shown);
    notify(known);
    notify(fresh);
    EXPECT_EQ(listener.take(), std::vector<std::wstring>{L"sequence added Project Views/V 2"});
    EXPECT_FALSE(project->close_document(nullptr));
}

TEST_F(ProjectObject, NamesAndLocations) {
    EXPECT_EQ(make_virtual_folder_name(12), L"virtual_folder_12");
    EXPECT_EQ(make_virtual_folder_name(-1), L"virtual_folder_-1");
    EXPECT_EQ(get_report_start_page_name(true, false), L"report_start_page_usletter.doc");
    EXPECT_EQ(get_report_start_page_name(false, true), L"report_start_page.rtf");

    const std::wstring db = database().wstring();
    EXPECT_EQ(project->get_relative_path(db), L"");
    EXPECT_EQ(project->get_relative_path(db + L"/Project Objects/x.trl"), L"Project Objects/x.trl");
    EXPECT_EQ(project->get_relative_path(L"/elsewhere/x.trl"), L"");

    EXPECT_EQ(project->get_item_location(unique_id(L"Project Objects")), db + L"/Project Objects");
    EXPECT_FALSE(project->get_item_location(unique_id(L"Project Objects|0k")));
    EXPECT_FALSE(project->get_item_location(unique_id(L"nothing here")));
    EXPECT_FALSE(
        project->get_item_location(unique_id(std::wstring(L"Project Objects/") + assigned_folder_name)));
    data_object& report =
        project->import_object(data_object(data_object::report_type_id, L"Project Reports/R", 0, 0));
    report.report_info_ptr->doc_type = report_info::rtf_document;
    EXPECT_EQ(project->get_item_location(unique_id(L"Project Reports/R")), db + L"/Project Reports/R/R.rtf");
    project->import_object(data_object(data_object::report_type_id, L"Project Reports/S", 0, 0))
        .report_info_ptr.reset();
    EXPECT_FALSE(project->get_item_location(unique_id(L"Project Reports/S")));

    EXPECT_TRUE(is_database_folder(db) == false);  // no project file written yet
    vm::testsupport::writeFile(database() / "trp.bin.bak", std::string_view("x"));
    EXPECT_FALSE(is_database_folder(db));
    vm::testsupport::writeFile(database() / "trp.txt", std::string_view("x"));
    EXPECT_TRUE(is_database_folder(db));
    EXPECT_FALSE(is_database_folder(db + L"/none"));
}

TEST_F(ProjectObject, EmptyPathRefusesDiskOperations) {
    project->set_path(L"");
    EXPECT_THROW(project->create_folder(L"Project Objects", L"x", 0, false, 0), trp_exception);
    try {
        project->add_file(L"Project Objects", L"/nothing.trl", L"", 0);
    } catch (const trp_exception& e) {
        EXPECT_EQ(e.code(), 1);
    }
}

// A prepared tree: A (a1.trl, B (b1.trl, b2.trl)), C, all plain folders and files.
class ProjectTree : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        auto add = [&](const std::wstring& path, int type) {
            project->import_object(data_object(type, L"Project Objects/" + path, 0, 0));
        };
        add(L"A", 0);
        add(L"A/a1.trl", 1);
        add(L"A/B", 0);
        add(L"A/B/b1.trl", 1);
        add(L"A/B/b2.trl", 1);
        add(L"C", 0);
    }
};

// Records the visiting order; stops at `stopAt`.
struct OrderFunc : for_each_func_base {
    std::vector<std::wstring> visited;
    int enters = 0, leaves = 0;
    std::size_t stopAt = 1000;
    void enter() override { ++enters; }
    void leave() override { ++leaves; }
    bool operator()(data_object& o) override {
        visited.push_back(o.get_last_name());
        return visited.size() < stopAt;
    }
};

TEST_F(ProjectTree, TheWalkIsDepthFirstInChildOrder) {
    OrderFunc f;
    EXPECT_TRUE(project->for_each(f, true, L"Project Objects/A"));
    EXPECT_EQ(f.visited, (std::vector<std::wstring>{L"a1.trl", L"B", L"b1.trl", L"b2.trl"}));
    EXPECT_EQ(f.enters, 1);
    EXPECT_EQ(f.leaves, 1);
    OrderFunc flat;
    EXPECT_TRUE(project->for_each(flat, false, L"Project Objects/A"));
    EXPECT_EQ(flat.visited, (std::vector<std::wstring>{L"a1.trl", L"B"}));
    EXPECT_EQ(flat.enters, 0);
    OrderFunc stop;
    stop.stopAt = 3;
    EXPECT_FALSE(project->for_each(stop, true, L"Project Objects/A"));
    EXPECT_EQ(stop.visited.size(), 3u);
    EXPECT_EQ(stop.leaves, 0);
    OrderFunc leaf, missing;
    EXPECT_TRUE(project->for_each(leaf, true, L"Project Objects/C"));
    EXPECT_TRUE(leaf.visited.empty());
    EXPECT_FALSE(project->for_each(missing, true, L"Project Objects/none"));
}

TEST_F(ProjectTree, LookUps) {
    EXPECT_EQ(project->find_object(L"Project Objects/a.trl"), nullptr);
    EXPECT_EQ(project->find_parent_object(L"Project Objects/a.trl"),
              project->find_object(L"Project Objects"));
    EXPECT_EQ(project->find_object(L"Project Objects\\A\\B\\b1.trl"),
              project->find_object(L"Project Objects/A/B/b1.trl"));
    EXPECT_EQ(project->find_node_native(L"Project Objects\\A\\B\\b1.trl"), nullptr);
    EXPECT_EQ(project->find_object(L""), nullptr);
    EXPECT_EQ(project->find_parent_object(L"Project Views"), &project->data().data_objects.data);
    EXPECT_EQ(project->find_top_level_object(L"Project Objects/A/B/b1.trl"),
              project->find_object(L"Project Objects"));
    EXPECT_EQ(project->find_top_level_object(L"Project Objects"), project->find_object(L"Project Objects"));
    EXPECT_EQ(project->find_top_level_object(L"Nowhere/x"), nullptr);
    // Two children of one name: the first inserted is found.
    data_object& first = *project->find_object(L"Project Objects/C");
    project->import_object(data_object(0, L"Project Objects/C", 0, 7));
    EXPECT_EQ(project->find_object(L"Project Objects/C"), &first);

    const std::wstring db = database().wstring();
    EXPECT_EQ(project->find_object_by_file(db + L"/Project Objects/A/a1.trl"),
              project->find_object(L"Project Objects/A/a1.trl"));
    EXPECT_EQ(project->find_object_by_file(db), nullptr);
    EXPECT_EQ(project->find_object_by_file(L"/elsewhere/a1.trl"), nullptr);
    project->import_object(data_object(1, L"Project Objects/A/UP.TRL", 0, 0));
    EXPECT_EQ(project->find_object_by_file(db + L"/Project Objects/A/up.trl"), nullptr);
    EXPECT_EQ(project->find_object_by_file_nocase(db + L"/Project Objects/A/up.trl"),
              project->find_object(L"Project Objects/A/UP.TRL"));
}

TEST_F(ProjectTree, Searches) {
    const data_object& a = *project->find_object(L"Project Objects/A");
    const std::list<unique_id> children = project->get_children(a);
    EXPECT_EQ(children, (std::list<unique_id>{unique_id(L"Project Objects/A/a1.trl"),
                                              unique_id(L"Project Objects/A/B/b1.trl"),
                                              unique_id(L"Project Objects/A/B/b2.trl")}));
    EXPECT_EQ(project->get_children(*project->find_object(L"Project Objects/A/a1.trl")).size(), 1u);
    EXPECT_TRUE(
        project->get_children(data_object(data_object::view_type_id, L"Project Views/V", 0, 0)).empty());

    std::set<unique_id> flagged{unique_id(L"kept")};
    EXPECT_FALSE(project->get_flagged(flagged));
    EXPECT_EQ(flagged, std::set<unique_id>{unique_id(L"kept")});
    project->find_object(L"Project Objects/A/B/b2.trl")->flags |= data_object::flagged_flag;
    project->flag_for_session(unique_id(L"Project Objects/C"));
    EXPECT_TRUE(project->get_flagged(flagged));
    EXPECT_EQ(flagged, (std::set<unique_id>{unique_id(L"Project Objects/A/B/b2.trl"),
                                            unique_id(L"Project Objects/C")}));

    std::set<unique_id> all, views, files;
    project->collect_ids(all);
    EXPECT_EQ(all.size(), 19u);
    project->collect_ids(files, true, false, false);
    EXPECT_EQ(files.size(), 3u);
    project->collect_ids(views, false, true, false);
    EXPECT_TRUE(views.empty());

    std::int32_t cat = -1, tag = -1;
    project->get_tags_dictionary().add_category(L"K", 2, 0, &cat);
    project->get_tags_dictionary().add_value(cat, tag_value(L"v"), &tag);
    project->find_object(L"Project Objects/A/a1.trl")->add_tag(tag, false);
    EXPECT_EQ(project->find_tag_owners(tag), std::set<unique_id>{unique_id(L"Project Objects/A/a1.trl")});
    std::int32_t id = 0;
    EXPECT_TRUE(project->find_tag_value_owners(L"K", tag_value(L"w"), id).empty());
    EXPECT_EQ(id, -1);
    EXPECT_EQ(project->find_tag_value_owners(L"K", tag_value(L"V"), id).size(), 1u);
    EXPECT_EQ(id, tag);

    data_object& owned = *project->find_object(L"Project Objects/A/B/b1.trl");
    owned.owner_uuid = a.uuid;
    std::set<unique_id> owners;
    EXPECT_TRUE(project->find_owned_objects(a, owners));
    EXPECT_EQ(owners, std::set<unique_id>{unique_id(owned)});

    EXPECT_EQ(project->find_virtual_folder_by_link(unique_id(L"x")), nullptr);
    data_object& folder =
        project->create_virtual_folder(tag, std::wstring(L"Project Objects/") + assigned_folder_name, false);
    folder.virtual_folder_links.insert(unique_id(L"x"));
    EXPECT_EQ(project->find_virtual_folder_by_link(unique_id(L"x")), &folder);
}

TEST_F(ProjectTree, Functors) {
    std::set<unique_id> ids;
    ids_collector_func onlyViews(ids, std::nullopt, true, std::nullopt);
    project->import_object(data_object(data_object::view_type_id, L"Project Views/V", 0, 0));
    project->for_each(onlyViews, true, L"");
    EXPECT_EQ(ids, std::set<unique_id>{unique_id(L"Project Views/V")});
    ids.clear();
    ids_collector_func viewsNotFiles(ids, false, true, std::nullopt);
    project->for_each(viewsNotFiles, true, L"");
    EXPECT_EQ(ids.size(), 1u);

    // Links below A/B moved to C.
    data_object& vf =
        project->import_object(data_object(data_object::virtual_folder_type_id, L"Project Objects/VF", 0, 0));
    vf.virtual_folder_links = {unique_id(L"A/B/x.trn"), unique_id(L"X/A/B")};
    trel_project::update_virtual_folders_links_func relink(unique_id(L"A/B"), unique_id(L"C"));
    relink(vf);
    EXPECT_EQ(vf.virtual_folder_links, (std::set<unique_id>{unique_id(L"C/x.trn"), unique_id(L"X/A/B")}));

    // Tags removed with their second id; folders matched on those ids only.
    data_object tagged(1, L"t", 0, 0);
    tagged.add_tag(1, false);
    tagged.add_tag(2, false);
    remove_tags_func removeOne(1, -1);
    removeOne(tagged);
    EXPECT_FALSE(tagged.has_tag(1));
    EXPECT_TRUE(tagged.has_tag(2));
    data_object folderOf2(data_object::virtual_folder_type_id, L"f", 0, 0);
    folderOf2.virtual_folder_tag_id = 2;
    removeOne(folderOf2);
    EXPECT_TRUE(removeOne.virtual_folders.empty());

    trel_project_inherit_tags_func inherit(7);
    data_object first(1, L"1", 0, 0), second(1, L"2", 0, 0);
    second.add_tag(7, false);
    inherit(first);
    inherit(second);
    EXPECT_TRUE(inherit.result);

    // Dissolving a virtual folder whose parent is no virtual folder drops its links.
    data_object& inner = project->import_object(
        data_object(data_object::virtual_folder_type_id, L"Project Objects/C/VF2", 0, 0));
    inner.virtual_folder_links = {unique_id(L"a")};
    data_object& innermost = project->import_object(
        data_object(data_object::virtual_folder_type_id, L"Project Objects/C/VF2/VF3", 0, 0));
    innermost.virtual_folder_links = {unique_id(L"b")};
    EXPECT_TRUE(project->moveup_links_to_object(unique_id(L"Project Objects/C/VF2")));
    EXPECT_TRUE(project->find_object(L"Project Objects/C/VF2")->virtual_folder_links.empty());
    EXPECT_TRUE(project->find_object(L"Project Objects/C/VF2/VF3")->virtual_folder_links.empty());

    // Stored paths follow the tree.
    project->find_object(L"Project Objects/A/B/b1.trl")->full_path = L"stale";
    project->refresh_tree_paths(L"Project Objects/A");
    EXPECT_EQ(project->find_object(L"Project Objects/A/B/b1.trl")->full_path, L"Project Objects/A/B/b1.trl");
}

TEST_F(ProjectTree, RelatedViewsOfFilesAndFolders) {
    data_object& view =
        project->import_object(data_object(data_object::view_type_id, L"Project Views/V", 0, 0));
    data_source_info source;
    source.srcID = 0;
    source.path = L"Project Objects/A/B/b1.trl";
    view.view_info_ptr->sources.insert(source);
    related_views_map map;
    project->find_related_views(*project->find_object(L"Project Objects/A"), map);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first, unique_id(L"Project Objects/A/B/b1.trl"));
    EXPECT_EQ(map.begin()->second, std::set<unique_id>{unique_id(L"Project Views/V")});
    related_views_map none;
    project->find_related_views(*project->find_object(L"Project Objects/A/B/b2.trl"), none);
    EXPECT_TRUE(none.empty());
}

// Stands in for a sequence: the filter asks only for its time axis.
struct AxisOnly {
    const SeqCommon* axis = nullptr;
    const SeqCommon* getSeqCommon() const { return axis; }
};

TEST(ResultsFilter, PassesOnlySequencesWhoseAxisHoldsARecord) {
    SeqCommon empty;
    SeqCommon one;
    ASSERT_TRUE(one.addPeriod(SeqPeriod(DateTimeSpan(0), DateTimeSpan(1000), 0, 1, 0, DateTimeSpan(0))));
    EXPECT_FALSE(has_records(AxisOnly{}));
    EXPECT_FALSE(has_records(AxisOnly{&empty}));
    EXPECT_TRUE(has_records(AxisOnly{&one}));
}

}  // namespace
}  // namespace trp::test
