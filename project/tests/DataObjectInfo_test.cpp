// The loading record: loading a file object from its cached metadata or by parsing, and the commands
// the explorer offers per object kind.

#include <filesystem>

#include "parsers/SingleFile.hpp"
#include "project/ReportInfo.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"
#include "project/tests/ProjectFixture.hpp"

namespace trp::test {
namespace {

namespace fs = std::filesystem;

using DataObjectInfo = ProjectFixture;
using info = data_object_info;

TEST_F(DataObjectInfo, LoadsByParsingAndKeepsTheMetadata) {
    const std::wstring source = loggerFile("L1.trl");
    fs::copy_file(source, database() / "Project Objects" / "L1.trl");
    data_object object(data_object::file_type_id, L"Project Objects/L1.trl", 0, 0);
    data_object_info loading(project.get(), &object, 112);
    EXPECT_EQ(loading.parse_flags, 112 | 0x800);
    ASSERT_TRUE(loading.load_file(false));
    ASSERT_NE(loading.get_file(), nullptr);
    EXPECT_EQ(object.file_name, loading.get_file()->headerInfo.name);
    EXPECT_EQ(object.file_unit_info, loading.get_file()->settInfo.unitInfo);
    EXPECT_EQ(object.meas_time, loading.get_file()->settInfo.measureInfo.measTime);
    EXPECT_TRUE(object.results_mask);

    // Complete metadata: no parse at all (the file on disk is gone).
    fs::remove(database() / "Project Objects" / "L1.trl");
    data_object_info cached(project.get(), &object, 112);
    ASSERT_TRUE(cached.load_file(false));
    EXPECT_EQ(cached.get_file()->headerInfo.name, *object.file_name);
    EXPECT_EQ(cached.get_file()->settInfo.unitInfo, *object.file_unit_info);
    // Forced: the file is parsed, and it is missing.
    data_object_info forced(project.get(), &object, 112);
    EXPECT_FALSE(forced.load_file(true));
    EXPECT_EQ(forced.get_file(), nullptr);
}

TEST_F(DataObjectInfo, ExtensionsAndOtherKinds) {
    for (const wchar_t* name : {L"a.TRN", L"a.wav", L"a.Trl", L"a.tru", L"a.trt", L"a.trr"})
        EXPECT_TRUE(is_measurement_file_path(name)) << name;
    for (const wchar_t* name : {L"a.txt", L"a.trmt", L"a", L"a.trn.bak"})
        EXPECT_FALSE(is_measurement_file_path(name)) << name;
    data_object text(data_object::file_type_id, L"Project Objects/a.txt", 0, 0);
    data_object_info loading(project.get(), &text, 112);
    EXPECT_FALSE(loading.load_file(false));
    EXPECT_EQ(loading.get_file(), nullptr);
    data_object folder(data_object::folder_type_id, L"Project Objects", 1, 0);
    EXPECT_TRUE(data_object_info(project.get(), &folder, 112).load_file(false));
}

TEST_F(DataObjectInfo, TheNewerVersionQuestionIsAskedThroughThePrompt) {
    std::vector<std::wstring> asked;
    set_newer_version_prompt([&](const std::wstring& name) {
        asked.push_back(name);
        return false;
    });
    project->add_file(L"Project Objects", loggerFile("L1.trl"), L"", 0);
    EXPECT_TRUE(asked.empty());  // a version this program reads
    vm::testkit::H51FileOptions newer;
    newer.fileSystemVersion = 150;
    project->add_file(L"Project Objects", loggerFile("L2.trl", newer), L"", 0);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(MainOptions::snapshot()->WarnIfNewerFileSysVer);  // answered: warn again
    set_newer_version_prompt([&](const std::wstring&) { return true; });
    project->add_file(L"Project Objects", loggerFile("L3.trl", newer), L"", 0);
    EXPECT_FALSE(MainOptions::snapshot()->WarnIfNewerFileSysVer);
    set_newer_version_prompt(nullptr);
}

std::vector<int> commandsOf(data_object_info& i, std::map<int, int>* bindings = nullptr) {
    std::vector<int> commands;
    std::map<int, int> b;
    i.get_context_commands(commands, b);
    if (bindings != nullptr)
        *bindings = b;
    return commands;
}

TEST_F(DataObjectInfo, ContextCommandsByKind) {
    std::map<int, int> bindings;
    data_object plain(0, L"Project Objects/F", 0, 0);
    data_object_info plainInfo(project.get(), &plain, 112);
    EXPECT_EQ(commandsOf(plainInfo, &bindings), (std::vector<int>{info::add_file, info::rename, info::remove,
                                                                  info::new_folder, info::export_database}));
    EXPECT_EQ(bindings.at(info::op_rename), info::rename_in_place);
    EXPECT_EQ(bindings.at(info::op_drop_files), info::add_dropped_files);

    data_object unitType(0, L"Project Objects/U", 0, data_object::unit_type_flag);
    data_object_info unitInfo(project.get(), &unitType, 112);
    const std::vector<int> unitCommands = commandsOf(unitInfo, &bindings);
    EXPECT_EQ(std::count(unitCommands.begin(), unitCommands.end(), info::rename), 0);
    EXPECT_EQ(std::count(unitCommands.begin(), unitCommands.end(), info::remove), 0);
    EXPECT_EQ(bindings.count(info::op_rename) + bindings.count(info::op_delete), 0u);

    data_object views(0, L"Project Views", 2, 0);
    data_object_info viewsInfo(project.get(), &views, 112);
    EXPECT_EQ(commandsOf(viewsInfo),
              (std::vector<int>{info::set_default_views_folder, info::new_folder, info::export_database}));

    data_object reports(0, L"Project Reports", 3, 0);
    data_object_info reportsInfo(project.get(), &reports, 112);
    EXPECT_EQ(commandsOf(reportsInfo), std::vector<int>{info::new_report});

    data_object lockedFile(1, L"Project Objects/f.trl", 0, data_object::locked_flag);
    data_object_info lockedInfo(project.get(), &lockedFile, 112);
    EXPECT_EQ(commandsOf(lockedInfo, &bindings), (std::vector<int>{info::tags, info::open}));
    EXPECT_EQ(bindings, (std::map<int, int>{{info::op_2, info::open}}));

    data_object report(3, L"Project Reports/R", 0, 0);
    data_object_info reportInfo(project.get(), &report, 112);
    EXPECT_EQ(commandsOf(reportInfo),
              (std::vector<int>{info::show_report, info::duplicate_report, info::remove, info::rename}));

    data_object virtualFolder(4, L"v", 0, 0);
    data_object_info vfInfo(project.get(), &virtualFolder, 112);
    EXPECT_EQ(commandsOf(vfInfo, &bindings),
              (std::vector<int>{info::remove_assignment, info::rename_assignment, info::export_database}));
    EXPECT_EQ(bindings.at(info::op_delete), info::remove_assignment);

    data_object closedView(2, L"Project Views/V", 0, 0);
    data_object_info closedInfo(project.get(), &closedView, 112);
    EXPECT_TRUE(commandsOf(closedInfo).empty());
    data_object link(16, L"l", 0, 0);
    data_object_info linkInfo(project.get(), &link, 112);
    EXPECT_TRUE(commandsOf(linkInfo).empty());
}

TEST_F(DataObjectInfo, LoadedFileCommandsAndSelectionCommands) {
    const std::wstring source = loggerFile("L1.trl");
    data_object& object = project->add_file(L"Project Objects", source, L"", 0);
    data_object_info loaded(project.get(), &object, 112);
    ASSERT_TRUE(loaded.load_file(true));
    const std::vector<int> commands = commandsOf(loaded);
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0], info::header_info);
    EXPECT_EQ(commands[1], info::create_default_view);

    std::vector<int> selection;
    data_object assigned(std::wstring(L"Project Objects/") + assigned_folder_name, 4, 2);
    data_object_info(project.get(), &assigned, 112).get_selection_commands(selection);
    EXPECT_EQ(selection,
              (std::vector<int>{info::add_location, info::add_user, info::add_task,
                                info::remove_empty_assignments, info::summary_report, info::panels_report}));
    selection.clear();
    data_object recent(L"r", 1, 2);
    data_object_info(project.get(), &recent, 112).get_selection_commands(selection);
    EXPECT_TRUE(selection.empty());
    data_object wordReport(3, L"Project Reports/R", 0, 0);
    data_object_info(project.get(), &wordReport, 112).get_selection_commands(selection);
    EXPECT_EQ(selection, (std::vector<int>{info::report_to_pdf, info::report_from_template,
                                           info::pdf_report_from_template, info::regenerate_report}));
}

}  // namespace
}  // namespace trp::test
