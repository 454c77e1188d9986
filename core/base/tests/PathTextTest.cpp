#include "core/base/PathText.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>

#include "core/base/AppSettings.hpp"
#include "core/base/DateTime.hpp"
#include "core/base/FileSelectionList.hpp"
#include "core/testsupport/ScopedEnv.hpp"
#include "core/testsupport/ScratchFolder.hpp"

namespace fs = std::filesystem;
using vm::testsupport::ScopedEnv;
using vm::testsupport::ScratchFolder;

namespace {

class ScopedDaylightCorrection {
public:
    explicit ScopedDaylightCorrection(bool on) : old_(*appSettings()) {
        AppSettings s = old_;
        s.correctDaylightSaving = on;
        setAppSettings(s);
    }
    ~ScopedDaylightCorrection() { setAppSettings(old_); }

private:
    AppSettings old_;
};

TEST(PathTextTest, SplitsPathTexts) {
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* title;
        const wchar_t* ext;
    };
    const Case cases[] = {
        {L"C:\\Data\\a.trn", L"C:\\Data", L"a.trn", L"a", L"trn"},
        {L"C:\\a.trn", L"C:", L"a.trn", L"a", L"trn"},
        {L"C:a.trn", L"C", L"C:a.trn", L"C:a", L"trn"},
        {L"a.trn", L"", L"a.trn", L"a", L"trn"},
        {L"D:/x/y.trn", L"D:/x", L"y.trn", L"y", L"trn"},
        {L"C:\\", L"C:", L"", L"", L""},
        {L"C:\\Data\\", L"C:\\Data", L"", L"", L""},
        {L"C:\\Data\\a.trn  ", L"C:\\Data", L"a.trn", L"a", L"trn  "},
        {L"\"C:\\Data\\a.trn\"", L"\"C:\\Data", L"a.trn", L"a", L"trn"},
        {L"/home/u/.profile", L"/home/u", L".profile", L"", L"profile"},
        {L"/x.trn", L"/", L"x.trn", L"x", L"trn"},
        {L"a.b.c", L"", L"a.b.c", L"a.b", L"c"},
        {L"a.", L"", L"a.", L"a", L""},
        {L"C:\\ver1.2\\file", L"C:\\ver1.2", L"file", L"file", L"2\\file"},
        {L"", L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(FileTitleOf(c.path), c.title) << c.path;
        EXPECT_EQ(ExtensionOf(c.path), c.ext) << c.path;
    }
}

TEST(PathTextTest, EditsPathTexts) {
    struct Case {
        const wchar_t* path;
        const wchar_t* changed;
    };
    const Case extensions[] = {
        {L"C:\\a.txt", L"C:\\a.trn"},       {L"C:\\a", L"C:\\a.trn"},       {L"", L""},
        {L"\"/d/a.txt\"", L"\"/d/a.trn\""}, {L"\"/d/a\"", L"\"/d/a.trn\""},
    };
    for (const auto& c : extensions) {
        std::wstring path = c.path;
        ChangeExtension(path, L"trn");
        EXPECT_EQ(path, c.changed) << c.path;
    }

    const Case trailing[] = {
        {L"C:\\Data\\\\", L"C:\\Data\\"}, {L"/data/", L"/data"}, {L"/", L"/"}, {L"", L""}};
    for (const auto& c : trailing) {
        std::wstring path = c.path;
        RemoveTrailingBackslash(path);
        EXPECT_EQ(path, c.changed) << c.path;
    }

    EXPECT_EQ(ReplaceInvalidFileNameChars(L"a<b>c:d\"e|f\\g/h?i*j", L'_'), L"a_b_c_d_e_f\\g/h?i*j");

    EXPECT_EQ(RelativeTail(L"C:\\Proj\\", L"C:\\Proj\\data\\a.trn"), L"data\\a.trn");
    EXPECT_EQ(RelativeTail(L"c:\\proj\\", L"C:\\Proj\\data\\a.trn"), L"C:\\Proj\\data\\a.trn");
    EXPECT_EQ(RelativeTail(L"/p/long/base", L"/p/lo"), L"");
}

TEST(PathTextTest, PathObjectsCarryNonAsciiNames) {
    const std::wstring text = L"/tmp/\u0141\u00F3d\u017A \U0001F600.trn";
    EXPECT_EQ(PathToText(PathFromText(text)), text);
    EXPECT_EQ(PathFromText(L"/a/\u00E9").native(), "/a/\xC3\xA9");
}

TEST(PathTextTest, ListFilesSkipsFoldersAndIgnoresCase) {
    const ScratchFolder dir;
    dir.write("b10.trmt");
    dir.write("b2.TRMT");
    dir.write("notes.txt");
    dir.write("noext");
    fs::create_directory(dir / "sub.trmt");
    const std::wstring folder = PathToText(dir.path());

    FilesList list;
    list.folder = L"stale";
    list.fileNames = {L"stale"};
    ASSERT_TRUE(ListFiles(folder + L"/*.trmt", list));
    EXPECT_EQ(list.folder, folder);
    EXPECT_EQ(list.fileNames, (std::vector<std::wstring>{L"b10.trmt", L"b2.TRMT"}));

    ASSERT_TRUE(ListFiles(folder + L"/*.*", list));
    EXPECT_EQ(list.fileNames.size(), 4u);  // also the name without a dot, never the folder

    EXPECT_FALSE(ListFiles(folder + L"/*.xyz", list));
    EXPECT_TRUE(list.folder.empty());
    EXPECT_TRUE(list.fileNames.empty());
    EXPECT_FALSE(ListFiles(folder + L"/missing/*.trmt", list));
    EXPECT_FALSE(ListFiles(folder + L"/", list));
}

TEST(PathTextTest, SetFileWriteTimeReadsTheTimeAsLocal) {
    ScopedEnv tz("TZ", "UTC0");
    ScopedDaylightCorrection off(false);
    const ScratchFolder dir;
    dir.write("a.trn");
    const std::wstring file = PathToText(dir / "a.trn");

    DateTime t;
    ASSERT_TRUE(t.SetDate(2021, 3, 15));
    ASSERT_TRUE(t.SetTime(10, 20, 30));
    SetFileWriteTime(file, t);
    const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(dir / "a.trn"));
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count(),
              1615803630);

    EXPECT_THROW(SetFileWriteTime(PathToText(dir / "missing.trn"), t), fs::filesystem_error);
    EXPECT_THROW(SetFileWriteTime(file, DateTime(false)), fs::filesystem_error);
}

TEST(PathTextTest, CorrectDaylightSavingMovesAcrossTheChangeOnlyWhenAsked) {
    ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const bool summerNow = local.tm_isdst > 0;
    const std::int64_t winter = 1610712000;  // 2021-01-15 12:00 UTC
    const std::int64_t summer = 1626350400;  // 2021-07-15 12:00 UTC
    {
        ScopedDaylightCorrection off(false);
        for (std::int64_t t : {winter, summer}) {
            std::int64_t v = t;
            CorrectDaylightSaving(v);
            EXPECT_EQ(v, t);
        }
    }
    ScopedDaylightCorrection on(true);
    std::int64_t sameSeason = summerNow ? summer : winter;
    std::int64_t otherSeason = summerNow ? winter : summer;
    CorrectDaylightSaving(sameSeason);
    CorrectDaylightSaving(otherSeason);
    EXPECT_EQ(sameSeason, summerNow ? summer : winter);
    EXPECT_EQ(otherSeason, summerNow ? winter - 3600 : summer + 3600);

    ScopedEnv utc("TZ", "UTC0");
    std::int64_t v = summer;
    CorrectDaylightSaving(v);
    EXPECT_EQ(v, summer);
}

TEST(PathTextTest, AssociatedExecutableFollowsTheDesktopsDefaults) {
    const ScratchFolder dir;
    dir.write("data/mime/globs2",
              "# comment\n50:application/x-trel:*.trn\n10:text/plain:*.trn\n50:text/plain:*.txt\n"
              "50:application/x-orphan:*.orph\n60:application/x-exact:*.EX:cs\n");
    dir.write("data/applications/viewer.desktop", "[Desktop Entry]\nName=Viewer\nExec=viewer --open %f\n");
    dir.write("data/applications/vendor/edit.desktop",
              "[Desktop Action x]\nExec=/wrong\n[Desktop Entry]\nTryExec=x\nExec=\"/opt/ed it/editor\" %U\n");
    dir.write("config/mimeapps.list",
              "[Added Associations]\ntext/plain=vendor-edit.desktop;\n"
              "[Default Applications]\napplication/x-trel=missing.desktop;viewer.desktop;\n"
              "application/x-exact=viewer.desktop\n");
    dir.write("bin/viewer");
    fs::permissions(dir / "bin/viewer", fs::perms::owner_all);
    ScopedEnv dataHome("XDG_DATA_HOME", (dir / "data").string());
    ScopedEnv dataDirs("XDG_DATA_DIRS", (dir / "none").string());
    ScopedEnv configHome("XDG_CONFIG_HOME", (dir / "config").string());
    ScopedEnv configDirs("XDG_CONFIG_DIRS", (dir / "none").string());
    ScopedEnv path("PATH", (dir / "bin").string());

    struct Case {
        const wchar_t* file;
        std::optional<std::wstring> executable;
    };
    const std::wstring viewer = PathToText(dir / "bin/viewer");
    const Case cases[] = {
        {L"C:\\m\\a.trn", viewer},
        {L"/m/A.TRN", viewer},
        {L"notes.txt", L"/opt/ed it/editor"},
        {L"x.EX", viewer},
        {L"x.ex", std::nullopt},
        {L"x.orph", std::nullopt},
        {L"x.unknown", std::nullopt},
        {L"/m/trn", std::nullopt},
    };
    for (const auto& c : cases) {
        std::wstring out = L"unchanged";
        EXPECT_EQ(GetAssociatedExecutable(c.file, out), c.executable.has_value()) << c.file;
        EXPECT_EQ(out, c.executable.value_or(L"unchanged")) << c.file;
    }
    EXPECT_EQ(GetPreviewHandlerClsid(L".trn"), L"");
}

}  // namespace
