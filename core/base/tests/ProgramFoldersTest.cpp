#include "core/base/ProgramFolders.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <set>

#include "core/base/PathText.hpp"
#include "core/testsupport/ScopedEnv.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "platform/TempFolder.hpp"

namespace fs = std::filesystem;
using vm::testsupport::ScopedEnv;

namespace {

class ProgramFoldersTest : public ::testing::Test {
protected:
    vm::testsupport::ScratchFolder scratch{"folders-"};
    const fs::path& root = scratch.path();
    const std::wstring rootText = PathToText(root);
};

TEST_F(ProgramFoldersTest, ModulePathIsThisProgram) {
    const std::wstring exe = GetModuleFilePath();
    EXPECT_EQ(FileNameOf(exe), L"vm_core_base_tests");
    EXPECT_TRUE(fs::is_regular_file(PathFromText(exe)));
    EXPECT_EQ(GetModuleFolder(), FolderOf(exe));
}

TEST_F(ProgramFoldersTest, AppDataFolderIsMadeUnderTheDataHome) {
    ScopedEnv data("XDG_DATA_HOME", (root / "deep/data").string());
    const std::wstring expected = rootText + L"/deep/data/veltramond";
    EXPECT_EQ(GetAppDataFolder(false), expected);
    EXPECT_TRUE(fs::is_directory(root / "deep/data/veltramond"));
    EXPECT_EQ(fs::status(root / "deep/data/veltramond").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(GetAppDataFolder(false), expected);  // existing folder

    {
        ScopedEnv unset("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", root.string());
        EXPECT_EQ(GetAppDataFolder(false), rootText + L"/.local/share/veltramond");
    }
    std::ofstream(root / "blocked") << "a file stands in the way";
    ScopedEnv blocked("XDG_DATA_HOME", (root / "blocked").string());
    EXPECT_EQ(GetAppDataFolder(false), GetModuleFolder());
}

TEST_F(ProgramFoldersTest, ConfigAndDocumentsFolders) {
    ScopedEnv home("HOME", root.string());
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(GetConfigFolder(), rootText + L"/.config/veltramond");
    EXPECT_TRUE(fs::is_directory(root / ".config/veltramond"));

    EXPECT_EQ(GetDocumentsFolder(), rootText);  // no setting, no Documents folder
    fs::create_directory(root / "Documents");
    EXPECT_EQ(GetDocumentsFolder(), rootText + L"/Documents");
    std::ofstream(root / ".config/user-dirs.dirs")
        << "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
        << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n";
    EXPECT_EQ(GetDocumentsFolder(), rootText + L"/Dokumente");
    EXPECT_FALSE(fs::exists(root / "Dokumente"));  // nothing is created
}

TEST_F(ProgramFoldersTest, TempNamesAreNewFilesOrFolders) {
    std::set<std::wstring> names;
    for (int k = 0; k < 20; ++k) {
        const std::wstring name = MakeTempName(L"exports", rootText, false);
        EXPECT_EQ(FolderOf(name), rootText);
        EXPECT_EQ(FileNameOf(name).substr(0, 3), L"exp");
        EXPECT_EQ(ExtensionOf(name), L"tmp");
        const fs::path p = PathFromText(name);
        EXPECT_TRUE(fs::is_regular_file(p));
        EXPECT_EQ(fs::file_size(p), 0u);
        EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20u);

    const std::wstring folder = MakeTempName(L"a/b", rootText + L"/", true);
    EXPECT_EQ(FolderOf(folder), rootText);
    EXPECT_EQ(FileNameOf(folder).substr(0, 3), L"a_b");
    EXPECT_EQ(ExtensionOf(folder), L"");
    EXPECT_TRUE(fs::is_directory(PathFromText(folder)));
    EXPECT_FALSE(fs::exists(PathFromText(folder + L".tmp")));

    EXPECT_THROW(MakeTempName(L"trn", L"/proc", false), std::system_error);
}

TEST_F(ProgramFoldersTest, TempNameWithoutAFolderUsesTheCurrentOne) {
    const fs::path old = fs::current_path();
    fs::current_path(root);
    const std::wstring name = MakeTempName(L"trn", rootText + L"/missing", false);
    fs::current_path(old);
    EXPECT_EQ(FolderOf(name), L".");
    EXPECT_TRUE(fs::is_regular_file(root / PathFromText(FileNameOf(name))));
}

TEST_F(ProgramFoldersTest, SystemTempNamesLieInThePrivateFolder) {
    const std::wstring file = MakeSystemTempName(L"rep", false);
    const std::wstring folder = MakeSystemTempName(L"rep", true);
    const std::wstring privateDir = PathToText(vm::platform::privateTempDir());
    EXPECT_EQ(FolderOf(file), privateDir);
    EXPECT_EQ(FolderOf(folder), privateDir);
    EXPECT_TRUE(fs::is_directory(PathFromText(folder)));
    EXPECT_EQ(MakeSystemTempPathName(L"temp_map", true, true, L"html"), privateDir + L"/temp_map.html");
}

TEST_F(ProgramFoldersTest, TempPathNames) {
    EXPECT_EQ(MakeTempPathName(L"map", rootText + L"/", true, true, L"html"), rootText + L"/map.html");
    EXPECT_EQ(MakeTempPathName(L"map", rootText, false, false, L"html"), rootText + L"/temp_map");
    EXPECT_TRUE(fs::is_empty(root));  // a free candidate creates nothing

    std::ofstream(root / "map.html") << "taken";
    EXPECT_EQ(MakeTempPathName(L"map", rootText, true, true, L"html"), rootText + L"/map (1).html");
    EXPECT_EQ(MakeTempPathName(L"../up", rootText, true, true, L"x/y"), rootText + L"/.._up.x_y");

    const std::wstring fallback = MakeTempPathName(std::wstring(300, L'n'), rootText, true, true, L"html");
    EXPECT_EQ(FolderOf(fallback), rootText);
    EXPECT_EQ(FileNameOf(fallback).substr(0, 3), L"trn");
    EXPECT_TRUE(fs::is_regular_file(PathFromText(fallback)));
}

TEST_F(ProgramFoldersTest, UniquePathsAreNumberedBeforeTheExtension) {
    std::ofstream(root / "a.trn") << "x";
    std::ofstream(root / "a (1).trn") << "x";
    std::wstring out = L"unchanged";
    ASSERT_TRUE(MakeUniquePath(rootText + L"/a.trn", out));
    EXPECT_EQ(out, rootText + L"/a (2).trn");

    fs::path imported = root / "Imported";
    ASSERT_TRUE(MakeUniquePath(imported));
    EXPECT_EQ(imported, root / "Imported (1)");

    out = L"unchanged";
    EXPECT_FALSE(MakeUniquePath(rootText + L"/", out));
    EXPECT_FALSE(MakeUniquePath(rootText + L"/" + std::wstring(300, L'n'), out));
    EXPECT_EQ(out, L"unchanged");
}

}  // namespace
