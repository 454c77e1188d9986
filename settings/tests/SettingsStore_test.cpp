#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/ScriptedUserServices.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScopedEnv.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "platform/AtomicFile.hpp"
#include "settings/tests/SettingsTestSupport.hpp"

namespace {

namespace fs = std::filesystem;
using settings::SettingsStores;
using settings::test::MemorySettings;
using vm::platform::SettingsStore;

const std::wstring section = L"Software\\Morvane\\Veltramond\\Settings";

using vm::testsupport::readAll;
using vm::testsupport::writeFile;

unsigned mode(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = setDiagnosticSink([this](std::wstring_view line) { log_.emplace_back(line); });
    }
    void TearDown() override { setDiagnosticSink(previousSink_); }

    SettingsStores stores() {
        SettingsStores s = SettingsStores::inMemory();
        s.user = SettingsStore::openFile(file_, false);
        return s;
    }

    vm::testsupport::ScratchFolder dir_{"settings-"};
    fs::path file_ = dir_ / "veltramond" / "settings";
    std::vector<std::wstring> log_;
    DiagnosticSink previousSink_;
};

TEST(SettingsStore, TypedCaseInsensitiveValues) {
    MemorySettings m;
    {
        auto w = m.writer();
        ASSERT_TRUE(w->open(section));
        EXPECT_TRUE(w->writeDword(L"Gain", 5));
        EXPECT_TRUE(w->writeWString(L"Group\\Name", L"x"));
        EXPECT_TRUE(w->writeDword(L"GAIN", 6));  // the same value, its first spelling kept
    }
    const auto values = m.user().values(section);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].first, L"Gain");
    EXPECT_EQ(values[1].first, L"Group\\Name");
    EXPECT_FALSE(m.user().hasSection(section + L"\\Group"));  // a "\\" in a value name opens nothing

    auto r = m.reader();
    ASSERT_TRUE(r->open(L"software\\MORVANE\\veltramond\\settings"));
    std::uint32_t d = 0;
    std::uint64_t q = 0;
    std::wstring t = L"kept";
    EXPECT_TRUE(r->readDword(L"gain", d));
    EXPECT_EQ(d, 6u);
    // A value of another kind reads as missing.
    EXPECT_FALSE(r->readQword(L"Gain", q));
    EXPECT_FALSE(r->readWString(L"Gain", t));
    EXPECT_EQ(t, L"kept");
    EXPECT_FALSE(r->readDword(L"group\\name", d));
    EXPECT_EQ(d, 6u);
    // A reading stream writes nothing.
    EXPECT_FALSE(r->writeDword(L"Gain", 1));
    EXPECT_FALSE(r->deleteValue(L"Gain"));
}

TEST(SettingsStore, Deletions) {
    MemorySettings m;
    auto w = m.writer();
    ASSERT_TRUE(w->open(section));
    for (int i = 0; i < 250; ++i)
        w->writeDword(L"v" + std::to_wstring(i), static_cast<std::uint32_t>(i));
    const std::wstring longName(150, L'n');
    w->writeWString(longName, L"long");
    ASSERT_TRUE(w->open(section + L"\\Sub\\Deeper"));
    w->writeDword(L"x", 1);
    ASSERT_TRUE(w->open(section + L"\\Other"));
    ASSERT_TRUE(w->open(section));
    EXPECT_TRUE(w->deleteAllValues());
    EXPECT_EQ(m.user().valueCount(section), 0u);
    EXPECT_TRUE(w->deleteAllValues());  // an empty section at once
    EXPECT_TRUE(m.user().hasSection(section + L"\\Sub\\Deeper"));
    EXPECT_TRUE(w->deleteSection(L"sub"));
    EXPECT_FALSE(m.user().hasSection(section + L"\\Sub\\Deeper"));
    EXPECT_TRUE(m.user().hasSection(section + L"\\Other"));
    EXPECT_FALSE(w->deleteSection(L"Sub"));
    EXPECT_TRUE(w->deleteAllSections());
    EXPECT_TRUE(m.user().subsections(section).empty());
    EXPECT_TRUE(m.user().hasSection(section));
}

TEST(SettingsStore, DefaultUserAndMachineSections) {
    MemorySettings m;
    auto w = m.writer();
    EXPECT_FALSE(w->openDefaultUser(section));  // the system-wide defaults are read-only here
    EXPECT_FALSE(w->writeDword(L"x", 1));
    EXPECT_TRUE(w->openMachine(settings::machineVersionSection));
    std::wstring name;
    EXPECT_TRUE(w->readWString(L"ProductName", name));
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(w->writeWString(L"ProductName", L"x"));
    EXPECT_TRUE(w->openMachine(settings::machineLanguageSection));
    EXPECT_TRUE(w->readWString(L"InstallLanguage", name));
    EXPECT_FALSE(w->openMachine(L"SOFTWARE\\Nothing"));
    EXPECT_FALSE(m.stores.machine->hasSection(L"SOFTWARE\\Nothing"));
}

TEST(SettingsStore, TextFormKeepsEveryValue) {
    SettingsStore store;
    store.setValue(L"A\\\"B\"", L"name=\"q\"", std::wstring(L"line\nnext\t\\ \x01\u00e9\U0001F600"));
    store.setValue(L"A\\\"B\"", L"big", std::uint64_t{18446744073709551615ull});
    store.setValue(L"A", L"d", std::uint32_t{4294967295u});
    store.createSection(L"Empty");
    SettingsStore copy;
    ASSERT_TRUE(copy.fromText(store.toText()));
    EXPECT_EQ(copy.toText(), store.toText());
    EXPECT_EQ(copy.values(L"a\\\"b\""), store.values(L"A\\\"B\""));
    EXPECT_TRUE(copy.hasSection(L"empty"));

    // A small file written by hand, and damaged forms of it.
    const std::string good =
        "veltramond-settings 1\n[\"S\"]\n\"a\"=dword:7\n\"b\"=qword:8\n\"c\"=text:\"x\\u{0}y\"\n";
    ASSERT_TRUE(copy.fromText(good));
    EXPECT_EQ(copy.value(L"s", L"A"), SettingsStore::Value(std::uint32_t{7}));
    EXPECT_EQ(copy.value(L"s", L"c"), SettingsStore::Value(std::wstring(L"x\0y", 3)));
    for (const char* bad : {"nonsense\n", "veltramond-settings 1\n\"a\"=dword:1\n",
                            "veltramond-settings 1\n[\"S\"]\n\"a\"=dword:-1\n",
                            "veltramond-settings 1\n[\"S\"]\n\"a\"=dword:4294967296\n",
                            "veltramond-settings 1\n[\"S\"]\n\"a\"=text:\"x\n",
                            "veltramond-settings 1\n[\"S\"]\n\"a\"=float:1\n",
                            "veltramond-settings 1\n[\"S\"]\n\"a\"=dword:1\n\"A\"=dword:2\n",
                            "veltramond-settings 1\n[\"S\"]\n\"a\"=text:\"\xff\"\n",
                            "veltramond-settings 1\n[\"S\"]\n\"a\"=text:\"\\q\"\n"}) {
        SettingsStore s;
        EXPECT_FALSE(s.fromText(bad)) << bad;
    }
}

TEST_F(SettingsFileTest, CommitWritesAPrivateFileAndKeepsABackup) {
    {
        SettingsStreamRegistry w(true, stores());
        ASSERT_TRUE(w.open(section));
        w.writeDword(L"Gain", 1);
    }
    ASSERT_TRUE(fs::exists(file_));
    EXPECT_EQ(mode(file_), 0600u);
    EXPECT_EQ(mode(file_.parent_path()), 0700u);
    const std::string first = readAll(file_);
    EXPECT_NE(first.find("\"Gain\"=dword:1"), std::string::npos);
    {
        SettingsStreamRegistry w(true, stores());
        ASSERT_TRUE(w.open(section));
        w.writeDword(L"Gain", 2);
    }
    EXPECT_EQ(readAll(file_.string() + ".bak"), first);
    EXPECT_EQ(mode(file_.string() + ".bak"), 0600u);

    // A reading stream never writes the file, even for sections it opens that do not exist.
    const auto before = fs::last_write_time(file_);
    const std::string bytes = readAll(file_);
    {
        SettingsStreamRegistry r(false, stores());
        EXPECT_TRUE(r.open(section + L"\\Missing"));
        std::uint32_t gain = 0;
        r.open(section);
        EXPECT_TRUE(r.readDword(L"Gain", gain));
        EXPECT_EQ(gain, 2u);
    }
    EXPECT_EQ(readAll(file_), bytes);
    EXPECT_EQ(fs::last_write_time(file_), before);
}

TEST_F(SettingsFileTest, FailedCommitLeavesTheOldFileWhole) {
    {
        SettingsStreamRegistry w(true, stores());
        w.open(section);
        w.writeDword(L"Gain", 1);
    }
    const std::string old = readAll(file_);
    using vm::platform::detail::AtomicFileIo;
    const AtomicFileIo real = vm::platform::detail::systemAtomicFileIo();
    const AtomicFileIo failing[] = {
        {[](int, const void*, std::size_t) -> ssize_t {
             errno = ENOSPC;
             return -1;
         },
         real.fsync, real.rename},
        {real.write,
         [](int) {
             errno = EIO;
             return -1;
         },
         real.rename},
        {real.write, real.fsync,
         [](const char*, const char*) {
             errno = EACCES;
             return -1;
         }},
    };
    for (const AtomicFileIo& io : failing) {
        {
            auto s = stores();
            SettingsStreamRegistry w(true, s);
            w.open(section);
            w.writeDword(L"Gain", 99);
            vm::platform::detail::exchangeAtomicFileIo(io);
            EXPECT_FALSE(w.commit());
            vm::platform::detail::exchangeAtomicFileIo(real);
            EXPECT_EQ(readAll(file_), old);
            EXPECT_TRUE(s.user->changed());
            ASSERT_FALSE(log_.empty());
            EXPECT_NE(log_.back().find(L"could not be saved"), std::wstring::npos);
        }
        // The end of the stream tried again, and could.
        EXPECT_NE(readAll(file_).find("dword:99"), std::string::npos);
        writeFile(file_, old);
    }
    for (const auto& entry : fs::directory_iterator(file_.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SettingsFileTest, DamagedFileGivesBackupOrDefaultsAndOneNotice) {
    auto services = std::make_shared<ScriptedUserServices>();
    const auto previous = setUserServices(services);
    fs::create_directories(file_.parent_path());
    const std::string good = "veltramond-settings 1\n[\"S\"]\n\"a\"=dword:7\n";
    writeFile(file_, "garbage \x01\x02");
    writeFile(file_.string() + ".bak", good);

    vm::testsupport::ScopedEnv config("XDG_CONFIG_HOME", dir_.path().string());
    auto s = SettingsStores::openDefault();
    EXPECT_EQ(s.user->loadStatus(), SettingsStore::LoadStatus::fromBackup);
    EXPECT_EQ(s.user->value(L"S", L"a"), SettingsStore::Value(std::uint32_t{7}));
    EXPECT_TRUE(fs::exists(s.user->movedAside()));
    EXPECT_EQ(readAll(s.user->movedAside()), "garbage \x01\x02");
    EXPECT_EQ(services->messages().size(), 1u);

    // Damaged without a usable backup: defaults.
    writeFile(file_, "veltramond-settings 1\n[\"S\"]\n\"a\"=dword:x\n");
    writeFile(file_.string() + ".bak", "also bad");
    s = SettingsStores::openDefault();
    EXPECT_EQ(s.user->loadStatus(), SettingsStore::LoadStatus::damaged);
    EXPECT_TRUE(s.user->values(L"S").empty());
    EXPECT_EQ(services->messages().size(), 2u);
    EXPECT_FALSE(fs::exists(file_));

    // A good file gives no notice.
    writeFile(file_, good);
    s = SettingsStores::openDefault();
    EXPECT_EQ(s.user->loadStatus(), SettingsStore::LoadStatus::loaded);
    EXPECT_EQ(services->messages().size(), 2u);
    setUserServices(previous);
}

}  // namespace
