// The integrity check of the tree against the database folder.

#include <filesystem>

#include "project/TrelProjectNames.hpp"
#include "project/tests/ProjectFixture.hpp"

namespace trp::test {
namespace {

namespace fs = std::filesystem;

using ProjectIntegrity = ProjectFixture;

TEST_F(ProjectIntegrity, ReportsMissingObjectsAndUnregisteredEntries) {
    const std::wstring source = loggerFile("L1.trl");
    project->create_folder(L"Project Objects", L"Gone", 0, false, 0);
    project->add_file(L"Project Objects/Gone", source, L"", 0);
    project->add_file(L"Project Objects", source, L"", 0);
    project->create_folder(L"Project Objects", L"Kept", 0, false, 0);
    fs::remove_all(database() / "Project Objects" / "Gone");
    fs::remove(database() / "Project Objects" / "L1.trl");
    vm::testsupport::writeFile(database() / "Project Objects" / "Kept" / "hand.trl", std::string_view("x"));
    fs::create_directories(database() / "Project Objects" / "Kept" / "by hand");
    fs::create_directories(database() / "Project Views" / "session by hand");
    vm::testsupport::writeFile(database() / "Project Views" / "stray.txt", std::string_view("x"));
    fs::create_directories(database() / "Project Reports" / "report by hand");

    trel_project::integrity_report report;
    project->check_integrity(report);
    EXPECT_FALSE(project->is_checking_integrity());
    EXPECT_EQ(report.missing_objects, (std::set<unique_id>{unique_id(L"Project Objects/Gone"),
                                                           unique_id(L"Project Objects/Gone/L1.trl"),
                                                           unique_id(L"Project Objects/L1.trl")}));
    EXPECT_TRUE(report.missing_paths.empty());
    ASSERT_EQ(report.unregistered_files.size(), 1u);
    EXPECT_EQ(report.unregistered_files.front().parent_path, L"Project Objects/Kept");
    EXPECT_EQ(report.unregistered_files.front().name, L"hand.trl");
    EXPECT_TRUE(report.unregistered_files.front().import_contents);
    ASSERT_EQ(report.unregistered_folders.size(), 1u);
    EXPECT_EQ(report.unregistered_folders.front().name, L"by hand");
    ASSERT_EQ(report.unregistered_view_folders.size(), 1u);
    EXPECT_EQ(report.unregistered_view_folders.front().name, L"session by hand");
    ASSERT_EQ(report.unregistered_report_folders.size(), 1u);
}

TEST_F(ProjectIntegrity, MarksTheSystemFoldersAndAStalePathIsReportedByItsWalkedPath) {
    data_object& sample = *project->find_object(std::wstring(L"Project Objects/") + sample_files_folder_name);
    sample.flags = 0;
    data_object& ghost = project->import_object(data_object(1, L"Project Objects/ghost.trl", 0, 0));
    ghost.full_path = L"Elsewhere/ghost.trl";  // a stored path that no longer resolves
    trel_project::integrity_report report;
    project->check_integrity(report);
    EXPECT_EQ(project->find_object(std::wstring(L"Project Objects/") + sample_files_folder_name)->flags,
              data_object::system_flag | data_object::locked_flag);
    EXPECT_EQ(report.missing_paths, std::set<std::wstring>{L"Project Objects/ghost.trl"});
}

}  // namespace
}  // namespace trp::test
