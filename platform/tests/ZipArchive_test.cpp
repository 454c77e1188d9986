#include "platform/ZipArchive.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFolder.hpp"

namespace fs = std::filesystem;
using namespace vm::platform;
using namespace std::string_literals;
using vm::testsupport::readAll;
using vm::testsupport::writeFile;

namespace {

std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen() % 16 + 'a');  // compressible, but not trivially
    return s;
}

// Everything under a folder: relative path -> content ("/" for folders, "->target" for links).
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    if (!fs::exists(fs::symlink_status(root)))
        return tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), root).generic_string();
        if (it->is_symlink())
            tree[rel] = "->" + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            tree[rel] = "/";
        else
            tree[rel] = readAll(it->path());
    }
    return tree;
}

struct RawEntry {
    std::string name;
    std::string content;
    std::optional<unsigned> unixMode;  // with the file type bits
};

// Archives as another tool might write them, names and attributes unchecked.
void makeRawArchive(const fs::path& path, const std::vector<RawEntry>& entries) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& e : entries) {
        zip_source_t* src = zip_source_buffer(za, e.content.data(), e.content.size(), 0);
        ASSERT_NE(src, nullptr);
        const zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(idx, 0) << e.name << ": " << zip_strerror(za);
        if (e.unixMode) {
            ASSERT_EQ(zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                                       *e.unixMode << 16),
                      0);
        }
    }
    ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
}

class Recorder : public ZipActionCallback {
public:
    std::function<bool(const Recorder&)> answer = [](const Recorder&) { return true; };
    int calls = 0;
    std::uint64_t bytes = 0;
    std::vector<ZipAction> actions;
    bool Callback(std::uint64_t step) override {
        ++calls;
        bytes += step;
        actions.push_back(action());
        return answer(*this);
    }
};

class ZipArchiveTest : public ::testing::Test {
protected:
    vm::testsupport::ScratchFolder scratch{"zip"};
    const fs::path& dir = scratch.path();
};

TEST(ZipArchiveNames, EntryNamesMapToSafeRelativePaths) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"a/b.txt", "a/b.txt"},
        {"a\\b\\c.txt", "a/b/c.txt"},
        {"./a//b/", "a/b"},
        {"...", "..."},
        {"a..b/c", "a..b/c"},
        {"dir:x/y", "dir:x/y"},
        {"../x", std::nullopt},
        {"a/../../x", std::nullopt},
        {"a\\..\\..\\x", std::nullopt},
        {"/etc/x", std::nullopt},
        {"\\etc\\x", std::nullopt},
        {"C:\\x", std::nullopt},
        {"c:x", std::nullopt},
        {"", std::nullopt},
        {"./", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        const auto got = ZipArchive::safeRelativePath(name);
        ASSERT_EQ(got.has_value(), expected.has_value()) << name;
        if (expected) {
            EXPECT_EQ(got->generic_string(), *expected) << name;
        }
    }
}

TEST_F(ZipArchiveTest, RoundTripKeepsNamesContentAndMethodForEachMethod) {
    const std::string big = noise(200'000, 1);
    writeFile(dir / "src/plain.txt", "hello");
    writeFile(dir / "src/Zürich/straße ☃.bin", big);
    for (const std::uint16_t method : {kZipStored, kZipDeflate, kZipBzip2}) {
        SCOPED_TRACE(method);
        const fs::path archivePath = dir / ("m" + std::to_string(method) + ".zip");
        {
            ZipArchive za;
            ASSERT_TRUE(za.open(archivePath, ZipArchive::Mode::Create)) << za.lastError();
            ASSERT_TRUE(za.setCompression(method, 6)) << za.lastError();
            ASSERT_TRUE(za.addFile(dir / "src/plain.txt", "plain.txt"));
            ASSERT_TRUE(za.addFolder("Zürich"));
            ASSERT_TRUE(za.addFile(dir / "src/Zürich/straße ☃.bin", "Zürich/straße ☃.bin"));
            ASSERT_TRUE(za.close()) << za.lastError();
        }
        ZipArchive za;
        ASSERT_TRUE(za.open(archivePath, ZipArchive::Mode::ReadOnly)) << za.lastError();
        ASSERT_EQ(za.entryCount(), 3u);
        std::map<std::string, ZipEntryInfo> entries;
        for (std::uint64_t i = 0; i < za.entryCount(); ++i) {
            auto info = za.entry(i);
            ASSERT_TRUE(info);
            entries[info->name] = *info;
        }
        ASSERT_TRUE(entries.count("Zürich/"));
        EXPECT_TRUE(entries["Zürich/"].directory);
        const auto& bigEntry = entries["Zürich/straße ☃.bin"];
        EXPECT_EQ(bigEntry.size, big.size());
        EXPECT_EQ(bigEntry.method, method);
        if (method != kZipStored) {
            EXPECT_LT(bigEntry.compressedSize, big.size());
        }

        const fs::path out = dir / ("out" + std::to_string(method));
        ASSERT_TRUE(za.extractAll(out)) << za.lastError();
        EXPECT_EQ(snapshot(out), snapshot(dir / "src"));
    }
}

TEST_F(ZipArchiveTest, CompressionSettingsOutsideTheKnownOnesAreRefused) {
    ZipArchive za;
    ASSERT_TRUE(za.open(dir / "a.zip", ZipArchive::Mode::Create));
    EXPECT_FALSE(za.setCompression(5));
    EXPECT_FALSE(za.setCompression(kZipDeflate, 10));
    EXPECT_FALSE(za.setCompression(kZipDeflate, -2));
    EXPECT_TRUE(za.setCompression(kZipDeflate, 0));  // stores
    writeFile(dir / "f", noise(10'000, 2));
    ASSERT_TRUE(za.addFile(dir / "f", "f"));
    ASSERT_TRUE(za.close());
    ASSERT_TRUE(za.open(dir / "a.zip", ZipArchive::Mode::ReadOnly));
    EXPECT_EQ(za.entry(0)->method, kZipStored);
}

TEST_F(ZipArchiveTest, UnsafeNamesAndNonFilesAreNotAdded) {
    writeFile(dir / "f", "x");
    fs::create_symlink(dir / "f", dir / "link");
    ZipArchive za;
    ASSERT_TRUE(za.open(dir / "a.zip", ZipArchive::Mode::Create));
    EXPECT_FALSE(za.addFile(dir / "f", "../f"));
    EXPECT_FALSE(za.addFile(dir / "f", "/f"));
    EXPECT_FALSE(za.addFile(dir / "link", "link"));
    EXPECT_FALSE(za.addFile(dir / "missing", "missing"));
    EXPECT_EQ(za.entryCount(), 0u);
}

TEST_F(ZipArchiveTest, EmptyArchiveIsWrittenWithItsCommentAndUnpacksToNothing) {
    {
        ZipArchive za;
        ASSERT_TRUE(za.open(dir / "empty.zip", ZipArchive::Mode::Create));
        ASSERT_TRUE(za.setGlobalComment("PartialExport"));
        ASSERT_TRUE(za.close()) << za.lastError();
    }
    ZipArchive za;
    ASSERT_TRUE(za.open(dir / "empty.zip", ZipArchive::Mode::ReadOnly)) << za.lastError();
    EXPECT_EQ(za.entryCount(), 0u);
    EXPECT_EQ(za.globalComment(), "PartialExport");
    EXPECT_TRUE(za.extractAll(dir / "out"));
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST_F(ZipArchiveTest, AppendingAddsToAndReplacesEntriesOfAnExistingArchive) {
    writeFile(dir / "a", "first");
    writeFile(dir / "b", "second");
    {
        ZipArchive za;
        ASSERT_FALSE(za.open(dir / "x.zip", ZipArchive::Mode::Open));  // must exist
        ASSERT_TRUE(za.open(dir / "x.zip", ZipArchive::Mode::Create));
        ASSERT_TRUE(za.addFile(dir / "a", "a"));
        ASSERT_TRUE(za.close());
    }
    writeFile(dir / "a", "changed");
    {
        ZipArchive za;
        ASSERT_TRUE(za.open(dir / "x.zip", ZipArchive::Mode::Open)) << za.lastError();
        ASSERT_TRUE(za.addFile(dir / "a", "a"));
        ASSERT_TRUE(za.addFile(dir / "b", "b"));
        ASSERT_TRUE(za.close()) << za.lastError();
    }
    ZipArchive za;
    ASSERT_TRUE(za.open(dir / "x.zip", ZipArchive::Mode::ReadOnly));
    ASSERT_TRUE(za.extractAll(dir / "out"));
    EXPECT_EQ(snapshot(dir / "out"), (std::map<std::string, std::string>{{"a", "changed"}, {"b", "second"}}));
}

// Replaces every occurrence of `from` in the archive's bytes: names in both headers, sizes, checksums.
std::function<void(std::string&)> replaceAll(std::string from, std::string to) {
    return [from = std::move(from), to = std::move(to)](std::string& bytes) {
        ASSERT_EQ(from.size(), to.size());
        std::size_t found = 0;
        for (std::size_t at = bytes.find(from); at != std::string::npos;
             at = bytes.find(from, at + 1), ++found)
            bytes.replace(at, from.size(), to);
        ASSERT_GE(found, 2u);  // local header and central directory
    };
}

// Whatever makes an archive unusable, it is refused with a reason, the target keeps its files, and
// nothing is written anywhere else: no file outside, no staging folder left behind.
TEST_F(ZipArchiveTest, HostileArchivesAreRefusedAndTheTargetStaysAsItWas) {
    struct Case {
        const char* what;
        std::vector<RawEntry> entries;
        ZipExtractLimits limits;
        std::string reason;  // part of the error
        std::function<void(std::string&)> patch;
    };
    const std::string zeros(1'000'003, '\0');
    const std::vector<Case> cases = {
        {"climbs out", {{"ok.txt", "ok", {}}, {"../x", "evil", {}}}, {}, "outside the target folder", {}},
        {"absolute", {{"/etc/x", "evil", {}}}, {}, "outside the target folder", {}},
        {"backslash climb", {{"..\\x", "evil", {}}}, {}, "outside the target folder", {}},
        {"nested backslash climb", {{"a\\..\\..\\x", "evil", {}}}, {}, "outside the target folder", {}},
        {"symlink", {{"ok.txt", "ok", {}}, {"link", "/etc/passwd", S_IFLNK | 0777}}, {}, "is a link", {}},
        {"fifo", {{"pipe", "", S_IFIFO | 0644}}, {}, "not a file or folder", {}},
        {"file and folder", {{"a", "file", {}}, {"a/b", "inner", {}}}, {}, "clashes", {}},
        {"duplicate names",
         {{"ok.txt", "ok", {}}, {"dup1", "first", {}}, {"dup2", "second", {}}},
         {},
         "more than once",
         replaceAll("dup2", "dup1")},
        {"too many entries",
         {{"1", "", {}}, {"2", "", {}}, {"3", "", {}}},
         {2, std::uint64_t{1} << 20},
         "limit",
         {}},
        {"too large", {{"small", "12345", {}}, {"big", std::string(100, 'x'), {}}}, {100, 64}, "limit", {}},
        {"size bomb", {{"bomb", zeros, {}}}, {100, std::uint64_t{64} * 1024}, "limit", {}},
        // Declares 100 bytes and inflates to a million.
        {"size lie",
         {{"bomb", zeros, {}}},
         {100, std::uint64_t{64} * 1024},
         "more data than it declares",
         replaceAll("\x43\x42\x0F\x00"s, "\x64\x00\x00\x00"s)},
        // crc32("hello world") is 0x0D4A1185.
        {"bad CRC",
         {{"ok.txt", "hello world", {}}},
         {},
         "CRC",
         replaceAll("\x85\x11\x4A\x0D"s, "\x86\x11\x4A\x0D"s)},
    };
    writeFile(dir / "target/keep.txt", "mine");
    writeFile(dir / "target/ok.txt", "old");
    const fs::path archivePath = dir.parent_path() / (dir.filename().string() + "-hostile.zip");
    const auto before = snapshot(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeRawArchive(archivePath, c.entries);
        if (c.patch) {
            std::string bytes = readAll(archivePath);
            c.patch(bytes);
            writeFile(archivePath, bytes);
        }
        ZipArchive za;
        ASSERT_TRUE(za.open(archivePath, ZipArchive::Mode::ReadOnly)) << za.lastError();
        EXPECT_FALSE(za.extractAll(dir / "target", c.limits));
        EXPECT_FALSE(za.lastError().empty());
        EXPECT_NE(za.lastError().find(c.reason), std::string::npos) << za.lastError();
        EXPECT_FALSE(za.extractAll(dir / "fresh", c.limits));
        za.discard();
        fs::remove(archivePath);
        EXPECT_EQ(snapshot(dir), before);
        EXPECT_FALSE(fs::exists(dir.parent_path() / "x"));
        EXPECT_FALSE(fs::exists("/etc/x"));
    }
}

TEST_F(ZipArchiveTest, UnpackingMergesIntoAnExistingFolderAndUndoesAPartialMerge) {
    makeRawArchive(dir / "a.zip", {{"ok.txt", "new", {}}, {"sub/f.txt", "inner", {}}, {"z.txt", "z", {}}});
    writeFile(dir / "target/keep.txt", "mine");
    writeFile(dir / "target/ok.txt", "old");
    ZipArchive za;
    ASSERT_TRUE(za.open(dir / "a.zip", ZipArchive::Mode::ReadOnly));
    ASSERT_TRUE(za.extractAll(dir / "target")) << za.lastError();
    EXPECT_EQ(
        snapshot(dir / "target"),
        (std::map<std::string, std::string>{
            {"keep.txt", "mine"}, {"ok.txt", "new"}, {"sub", "/"}, {"sub/f.txt", "inner"}, {"z.txt", "z"}}));

    // A link in the target where the archive has a folder: never written through, and the files
    // moved in before the clash are put back.
    fs::remove_all(dir / "target");
    writeFile(dir / "target/ok.txt", "old");
    writeFile(dir / "elsewhere/x", "outside");
    fs::create_directory_symlink(dir / "elsewhere", dir / "target/sub");
    const auto before = snapshot(dir);
    EXPECT_FALSE(za.extractAll(dir / "target"));
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(ZipArchiveTest, ProgressCoversEveryByteAndCancelStopsEachAction) {
    const std::string big = noise(300'000, 3);
    writeFile(dir / "src/big", big);
    writeFile(dir / "src/small", "tiny");

    Recorder rec;
    ZipArchive za;
    za.setCallback(&rec);
    ASSERT_TRUE(za.open(dir / "a.zip", ZipArchive::Mode::Create));
    ASSERT_TRUE(za.addFile(dir / "src/big", "big"));
    ASSERT_TRUE(za.addFile(dir / "src/small", "small"));
    ASSERT_TRUE(za.close());
    EXPECT_GT(rec.calls, 1);
    EXPECT_EQ(rec.bytes, big.size() + 4);
    EXPECT_EQ(rec.processed(), rec.totalToProcess());
    EXPECT_TRUE(
        std::all_of(rec.actions.begin(), rec.actions.end(), [](ZipAction a) { return a == ZipAction::Add; }));

    rec = Recorder{};
    ASSERT_TRUE(za.open(dir / "a.zip", ZipArchive::Mode::ReadOnly));
    ASSERT_TRUE(za.extractAll(dir / "out"));
    EXPECT_GT(rec.calls, 1);
    EXPECT_EQ(rec.bytes, big.size() + 4);
    EXPECT_EQ(rec.totalToProcess(), big.size() + 4);
    EXPECT_EQ(rec.actions.front(), ZipAction::Extract);

    // Cancelled extraction: nothing appears.
    rec = Recorder{};
    rec.answer = [](const Recorder& r) { return r.processed() < 100'000; };
    ASSERT_TRUE(za.open(dir / "a.zip", ZipArchive::Mode::ReadOnly));
    EXPECT_FALSE(za.extractAll(dir / "cancelled"));
    EXPECT_TRUE(za.cancelled());
    EXPECT_FALSE(fs::exists(dir / "cancelled"));
    EXPECT_EQ(snapshot(dir / "out"), snapshot(dir / "src"));

    // Cancelled packing: the archive that was there stays whole.
    const std::string archiveBefore = readAll(dir / "a.zip");
    rec = Recorder{};
    rec.answer = [](const Recorder& r) { return r.processed() < 100'000; };
    ASSERT_TRUE(za.open(dir / "a.zip", ZipArchive::Mode::Create));
    ASSERT_TRUE(za.addFile(dir / "src/small", "small"));
    ASSERT_TRUE(za.addFile(dir / "src/big", "big"));
    EXPECT_FALSE(za.close());
    EXPECT_TRUE(za.cancelled());
    EXPECT_EQ(readAll(dir / "a.zip"), archiveBefore);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("a.zip."), std::string::npos) << e.path();
}

}  // namespace
