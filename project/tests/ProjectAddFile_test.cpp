// Putting files and folders into the project: the modes of add_file, tracking files, folders,
// virtual folders, folder imports and rename requests.

#include <filesystem>

#include "core/base/TrpException.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/SingleFileParser.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/tests/ProjectFixture.hpp"

namespace trp::test {
namespace {

namespace fs = std::filesystem;

using ProjectAddFile = ProjectFixture;

int codeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const trp_exception& e) {
        return e.code();
    }
    return -1;
}

TEST_F(ProjectAddFile, CopiesAndLoadsAFile) {
    project->set_events_handler(&listener);
    const std::wstring source = loggerFile("u1/L1.trl");
    data_object& object = project->add_file(L"Project Objects", source, L"", 0);
    EXPECT_EQ(object.full_path, L"Project Objects/L1.trl");
    EXPECT_TRUE(object.is_file());
    EXPECT_TRUE(fs::exists(database() / "Project Objects" / "L1.trl"));
    ASSERT_TRUE(object.file_name);
    EXPECT_TRUE(object.file_unit_info);
    EXPECT_TRUE(object.file_meas_time);
    EXPECT_TRUE(object.results_mask);
    const std::vector<std::wstring> events = listener.take();
    EXPECT_TRUE(hasEvent(events, L"continue? Project Objects/L1.trl"));
    EXPECT_TRUE(hasEvent(events, L"added Project Objects/L1.trl under Project Objects"));
    EXPECT_TRUE(hasEvent(events, L"changed Project Objects/L1.trl"));
    // The parse's questions come before the object is announced.
    EXPECT_LT(
        std::find_if(events.begin(), events.end(), [](auto& e) { return e.rfind(L"continue?", 0) == 0; }),
        std::find_if(events.begin(), events.end(), [](auto& e) { return e.rfind(L"added", 0) == 0; }));
}

TEST_F(ProjectAddFile, ModesOfAnExistingTarget) {
    const std::wstring source = loggerFile("L1.trl");
    project->add_file(L"Project Objects", source, L"", 0);
    EXPECT_EQ(codeOf([&] { project->add_file(L"Project Objects", source, L"", 0); }), 13);
    data_object& unique = project->add_file(L"Project Objects", source, L"", 1);
    EXPECT_EQ(unique.full_path, L"Project Objects/L1 (2).trl");
    EXPECT_TRUE(fs::exists(database() / "Project Objects" / "L1 (2).trl"));
    // Mode 4 keeps the stored file and the object that stands there.
    vm::testsupport::writeFile(database() / "Project Objects" / "keep.trl", std::string_view("stored"));
    data_object& kept = project->add_file(L"Project Objects", source, L"keep.trl", 4);
    EXPECT_EQ(vm::testsupport::readAll(database() / "Project Objects" / "keep.trl"), "stored");
    EXPECT_EQ(&project->add_file(L"Project Objects", source, L"keep.trl", 4), &kept);
    EXPECT_EQ(project->data().data_objects.find_child(L"Project Objects")->size(), 11u);
}

TEST_F(ProjectAddFile, ModeThreeMakesTheSubFolders) {
    const std::wstring source = loggerFile("x.trl");
    fs::create_directories(database() / "Project Objects" / "X" / "a" / "b");
    fs::copy_file(source, database() / "Project Objects" / "X" / "a" / "b" / "c.trl");
    project->create_folder(L"Project Objects", L"X", 0, false, 0);
    data_object& file = project->add_file(L"Project Objects/X", L"", L"a\\b\\c.trl", 3);
    EXPECT_EQ(file.full_path, L"Project Objects/X/a/b/c.trl");
    EXPECT_TRUE(project->find_object(L"Project Objects/X/a")->is_plain_folder());
    EXPECT_TRUE(project->find_object(L"Project Objects/X/a/b")->is_plain_folder());
    EXPECT_TRUE(file.file_name);
    // An instrument's sub-path never leaves the folder it is given.
    for (const wchar_t* bad :
         {L"..\\escape.trl", L"a\\..\\..\\c.trl", L"\\abs.trl", L"a\\\\c.trl", L"C:\\c.trl"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(codeOf([&] { project->add_file(L"Project Objects/X", L"", bad, 3); }), 10);
    }
    EXPECT_FALSE(fs::exists(database() / "escape.trl"));
}

TEST_F(ProjectAddFile, IntegrityModeAndRefreshOfAnExistingObject) {
    const std::wstring source = loggerFile("L1.trl");
    data_object& stored = project->add_file(L"Project Objects", source, L"", 0);
    stored.add_tag(99, false);
    project->set_events_handler(&listener);
    data_object& refreshed = project->add_file(L"Project Objects", L"", L"L1.trl", 2);
    EXPECT_EQ(&refreshed, &stored);
    EXPECT_FALSE(refreshed.has_tag(99));  // cleared before it is loaded again
    EXPECT_FALSE(hasEvent(listener.take(), L"added"));
}

TEST_F(ProjectAddFile, AFileThatDoesNotLoadStaysAsAnObject) {
    const auto path = scratch / "src" / "bad.trl";
    vm::testsupport::writeFile(path, std::string_view("not an instrument file"));
    data_object& object = project->add_file(L"Project Objects", path.wstring(), L"", 0);
    EXPECT_TRUE(object.is_file());
    EXPECT_FALSE(object.file_name);
}

TEST_F(ProjectAddFile, TrackingFilesAreStoredBesideTheirMeasurement) {
    const std::wstring source = loggerFile("trip/L1.trl");
    SingleFile parsed;
    SingleFileParser(&parsed, nullptr).parse(source, 0);
    const UnitInfo& unit = parsed.settInfo.unitInfo;
    const DateTime start = parsed.settInfo.measureInfo.measureDateTime;
    const vm::platform::SYSTEMTIME t = (start + DateTimeSpan(30000)).GetSystemTime();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%d/%d/%d %d:%d:%d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond);
    const std::string record = "<MeasurementTrackingRecord unitType=\"" + std::to_string(unit.unitType) +
                               "\" unitNumber=\"" + std::to_string(unit.unitNumber) + "\" unitTimestamp=\"" +
                               stamp + "\" loggerFile=\"" +
                               std::string(parsed.headerInfo.name.begin(), parsed.headerInfo.name.end()) +
                               "\" commentary=\"a walk\" >\n";
    vm::testsupport::writeFile(scratch / "src" / "trip" / "walk.trmt", "<?xml?>\n" + record);

    project->create_folder(L"Project Objects", L"Trip", 0, false, 0);
    project->set_events_handler(&listener);
    data_object& object = project->add_file(L"Project Objects/Trip", source, L"", 0);
    EXPECT_TRUE(fs::exists(database() / "Project Objects" / "Trip" / "walk.trmt"));
    ASSERT_NE(project->find_object(L"Project Objects/Trip/walk.trmt"), nullptr);
    EXPECT_TRUE(project->find_object(L"Project Objects/Trip/walk.trmt")->is_tracking_file());
    ASSERT_TRUE(object.results_mask);
    EXPECT_TRUE(object.results_mask->test(264));
    const std::vector<std::wstring> events = listener.take();
    EXPECT_TRUE(hasEvent(events, L"mark Project Objects/Trip/L1.trl 10271 on"));
    EXPECT_TRUE(hasEvent(events, L"mark Project Objects/Trip 10271 on"));
}

TEST_F(ProjectAddFile, TheCatalogueRule) {
    const std::wstring catalogue = std::wstring(L"Project Objects/") + catalogue_folder_name;
    project->create_folder(catalogue, L"Unit type", 0, false, data_object::unit_type_flag);
    EXPECT_FALSE(project->get_extra_data().show_unit_type_folders);
    project->create_folder(catalogue, L"Plain", 0, false, 0);
    EXPECT_TRUE(project->get_extra_data().show_unit_type_folders);
}

TEST_F(ProjectAddFile, Folders) {
    data_object& first = project->create_folder(L"Project Objects", L"", 0, false, 0);
    data_object& second = project->create_folder(L"Project Objects", L"", 0, false, 0);
    EXPECT_EQ(first.full_path, L"Project Objects/New Folder");
    EXPECT_EQ(second.full_path, L"Project Objects/New Folder (2)");
    EXPECT_EQ(project->create_folder(L"Project Views", L"Sessions", 0, false, 0).folder_type, 4);
    EXPECT_EQ(project->create_folder(L"Project Views/Sessions", L"Deeper", 0, false, 0).folder_type, 4);
    EXPECT_EQ(codeOf([&] { project->create_folder(L"Project Objects", L"New Folder", 0, true, 0); }), 13);
    // Without fail-if-exists the folder that stands there is the one.
    EXPECT_EQ(&project->create_folder(L"Project Objects", L"New Folder", 0, false, 0), &first);
    EXPECT_EQ(codeOf([&] { project->create_folder(L"Project Objects", L"../outside", 0, false, 0); }), 10);
}

TEST_F(ProjectAddFile, VirtualFoldersAndLinks) {
    const std::wstring assigned = std::wstring(L"Project Objects/") + assigned_folder_name;
    data_object& one = project->create_virtual_folder(5, assigned, false);
    EXPECT_EQ(one.full_path, assigned + L"/virtual_folder_5");
    EXPECT_EQ(one.virtual_folder_tag_id, 5);
    EXPECT_EQ(&project->create_virtual_folder(5, assigned, false), &one);
    EXPECT_EQ(codeOf([&] { project->create_virtual_folder(5, assigned, true); }), 13);
    data_object& two = project->create_virtual_folder(6, assigned, false);
    const unique_id file(L"Project Objects/f.trl");
    EXPECT_TRUE(project->link_to_virtual_folder(unique_id(one), {file}));
    project->set_events_handler(&listener);
    EXPECT_TRUE(project->link_to_virtual_folder(unique_id(two), {file}));
    EXPECT_TRUE(project->find_object(one.full_path)->virtual_folder_links.empty());
    EXPECT_EQ(project->find_object(two.full_path)->virtual_folder_links, std::set<unique_id>{file});
    const std::vector<std::wstring> events = listener.take();
    // The folder it left and the one it joined change, each with its ancestors up to the root.
    EXPECT_TRUE(hasEvent(events, L"changed " + one.full_path + L" in a row"));
    EXPECT_TRUE(hasEvent(events, L"changed " + two.full_path + L" in a row"));
    EXPECT_TRUE(hasEvent(events, L"changed Project Objects in a row"));
    EXPECT_FALSE(project->link_to_virtual_folder(unique_id(L"nowhere"), {file}));
    data_object& special = project->create_special_folder(L"Project Objects", L"S", 1, false, 2);
    EXPECT_TRUE(special.is_recent());
    EXPECT_EQ(codeOf([&] { project->create_special_folder(L"Project Objects", L"S", 1, true, 2); }), 13);
}

TEST_F(ProjectAddFile, ImportingAFolder) {
    loggerFile("import/Trip/L1.trl");
    loggerFile("import/Trip/deep/L2.trl");
    const std::wstring folder = (scratch / "src" / "import" / "Trip").wstring();
    data_object& top = project->import_folder(L"Project Objects", folder, false);
    EXPECT_EQ(top.full_path, L"Project Objects/Trip");
    EXPECT_NE(project->find_object(L"Project Objects/Trip/L1.trl"), nullptr);
    EXPECT_NE(project->find_object(L"Project Objects/Trip/deep/L2.trl"), nullptr);
    EXPECT_EQ(codeOf([&] { project->import_folder(L"Project Objects", folder, false); }), 13);
    EXPECT_EQ(project->import_folder(L"Project Objects", folder, true).full_path,
              L"Project Objects/Trip (2)");
    EXPECT_EQ(codeOf([&] { project->import_folder(L"Project Objects", folder + L"/L1.trl", false); }), 10);
}

TEST_F(ProjectAddFile, RenameRequests) {
    project->set_events_handler(&listener);
    EXPECT_FALSE(project->request_rename(L"Project Objects"));
    EXPECT_FALSE(project->request_rename(L"Project Objects/none"));
    EXPECT_FALSE(project->request_rename(std::wstring(L"Project Objects/") + sample_files_folder_name));
    EXPECT_TRUE(project->request_rename(L"Project Objects/Settings"));
    EXPECT_EQ(listener.take(), std::vector<std::wstring>{L"rename requested Project Objects/Settings"});
}

}  // namespace
}  // namespace trp::test
