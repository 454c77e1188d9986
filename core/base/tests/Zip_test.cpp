#include "core/base/Zip.hpp"

#include <gtest/gtest.h>

#include <zip.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFolder.hpp"

namespace fs = std::filesystem;
using utilities::Zip;
using vm::platform::ZipArchive;
using vm::testsupport::readAll;
using vm::testsupport::writeFile;

namespace {

std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    if (!fs::exists(root))
        return tree;
    for (const auto& e : fs::recursive_directory_iterator(root))
        tree[fs::relative(e.path(), root).generic_string()] = e.is_directory() ? "/" : readAll(e.path());
    return tree;
}

struct ArchiveView {
    std::set<std::string> names;
    std::map<std::string, std::uint16_t> methods;
    std::string comment;
};

ArchiveView view(const fs::path& archivePath) {
    ArchiveView v;
    ZipArchive za;
    EXPECT_TRUE(za.open(archivePath, ZipArchive::Mode::ReadOnly)) << za.lastError();
    for (std::uint64_t i = 0; i < za.entryCount(); ++i) {
        const auto info = za.entry(i);
        v.names.insert(info->name);
        v.methods[info->name] = info->method;
    }
    v.comment = za.globalComment();
    return v;
}

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(src() / "a.txt", "alpha");
        writeFile(src() / "b.DAT", std::string(50'000, 'b'));
        writeFile(src() / "Sub/c.TXT", "gamma");
        writeFile(src() / "Sub/Deeper/d.dat", "delta");
        writeFile(src() / "Ünïcode/été ☀.txt", "summer");
    }
    fs::path src() const { return dir / "src"; }
    std::wstring text(const fs::path& p) const { return PathToText(p); }

    vm::testsupport::ScratchFolder scratch{"z"};
    const fs::path& dir = scratch.path();
};

TEST_F(ZipTest, FolderIsPackedWithTheNameFilterAndRecursionOfTheSettings) {
    struct Case {
        std::wstring filter;
        bool recursive;
        std::set<std::string> names;
    };
    const std::vector<Case> cases = {
        {L"*",
         true,
         {"a.txt", "b.DAT", "Sub/", "Sub/c.TXT", "Sub/Deeper/", "Sub/Deeper/d.dat", "Ünïcode/",
          "Ünïcode/été ☀.txt"}},
        {L"*.txt", true, {"a.txt", "Sub/c.TXT", "Ünïcode/été ☀.txt"}},
        {L"*.TXT", false, {"a.txt"}},
        {L"?.dat", true, {"b.DAT", "Sub/Deeper/d.dat"}},
        {L"*", false, {"a.txt", "b.DAT", "Sub/", "Ünïcode/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter.begin(), c.filter.end()) + (c.recursive ? " recursive" : ""));
        settings::ZipSettings s;
        s.nameFilter = c.filter;
        s.recursive = c.recursive;
        const fs::path archive = dir / "f.zip";
        ASSERT_TRUE(Zip::compress(text(archive), text(src()), s));
        EXPECT_EQ(view(archive).names, c.names);
    }
}

TEST_F(ZipTest, SingleFileIsStoredUnderItsNameOrItsFullPath) {
    settings::ZipSettings s;
    ASSERT_TRUE(Zip::compress(text(dir / "one.zip"), text(src() / "Sub/c.TXT"), s));
    EXPECT_EQ(view(dir / "one.zip").names, std::set<std::string>{"c.TXT"});

    s.fullPath = true;
    ASSERT_TRUE(Zip::compress(text(dir / "full.zip"), text(src() / "Sub/c.TXT"), s));
    const std::string full = (src() / "Sub/c.TXT").relative_path().generic_string();
    EXPECT_EQ(view(dir / "full.zip").names, std::set<std::string>{full});

    int error = -1;
    ASSERT_TRUE(Zip::extract(text(dir / "full.zip"), text(dir / "out"), s, nullptr, error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(readAll(dir / "out" / full), "gamma");
}

TEST_F(ZipTest, EachCompressionMethodRoundTripsAndOthersAreRefusedBeforeAnythingIsWritten) {
    for (const std::uint16_t method :
         {vm::platform::kZipStored, vm::platform::kZipDeflate, vm::platform::kZipBzip2}) {
        SCOPED_TRACE(method);
        settings::ZipSettings s;
        s.compressionMethod = method;
        const fs::path archive = dir / ("m" + std::to_string(method) + ".zip");
        ASSERT_TRUE(Zip::compress(text(archive), text(src()), s));
        EXPECT_EQ(view(archive).methods.at("b.DAT"), method);
        int error = -1;
        const fs::path out = dir / ("out" + std::to_string(method));
        ASSERT_TRUE(Zip::extract(text(archive), text(out), s, nullptr, error));
        EXPECT_EQ(snapshot(out), snapshot(src()));
    }

    for (const auto& [method, level] :
         std::vector<std::pair<std::uint16_t, int>>{{5, -1}, {14, -1}, {8, 12}}) {
        settings::ZipSettings s;
        s.compressionMethod = method;
        s.compressionLevel = level;
        EXPECT_FALSE(Zip::compress(text(dir / "bad.zip"), text(src()), s));
        EXPECT_FALSE(fs::exists(dir / "bad.zip"));
    }
    // Volumes are asked for on FAT volumes only; elsewhere the archive is a single file.
    settings::ZipSettings split;
    split.volumeSize = 1 << 10;
    ASSERT_TRUE(Zip::compress(text(dir / "single.zip"), text(src()), split));
    EXPECT_EQ(view(dir / "single.zip").names.count("b.DAT"), 1u);
}

TEST_F(ZipTest, PartialExportIsMarkedOnlyWhenPackingSucceeds) {
    settings::ZipSettings s;
    s.partialExport = true;
    const fs::path workingFolder = fs::current_path();
    ASSERT_TRUE(Zip::compress(text(dir / "p.zip"), text(src()), s));
    EXPECT_EQ(fs::current_path(), workingFolder);  // other threads rely on it
    EXPECT_EQ(view(dir / "p.zip").comment, "PartialExport");

    s.partialExport = false;
    ASSERT_TRUE(Zip::compress(text(dir / "plain.zip"), text(src()), s));
    EXPECT_EQ(view(dir / "plain.zip").comment, "");

    // Cancelled half-way: no archive at all, so nothing carries the mark.
    s.partialExport = true;
    EXPECT_FALSE(
        Zip::compress(text(dir / "cancelled.zip"), text(src()), s, [](int percent) { return percent < 50; }));
    EXPECT_FALSE(fs::exists(dir / "cancelled.zip"));
}

TEST_F(ZipTest, AppendingAddsToAnExistingArchiveOnly) {
    settings::ZipSettings s;
    s.append = true;
    EXPECT_FALSE(Zip::compress(text(dir / "x.zip"), text(src() / "a.txt"), s));
    s.append = false;
    ASSERT_TRUE(Zip::compress(text(dir / "x.zip"), text(src() / "a.txt"), s));
    s.append = true;
    ASSERT_TRUE(Zip::compress(text(dir / "x.zip"), text(src() / "Sub"), s));
    EXPECT_EQ(view(dir / "x.zip").names,
              (std::set<std::string>{"a.txt", "c.TXT", "Deeper/", "Deeper/d.dat"}));
}

TEST_F(ZipTest, ArchiveInsideTheFolderIsNotPackedIntoItself) {
    settings::ZipSettings s;
    ASSERT_TRUE(Zip::compress(text(src() / "self.zip"), text(src()), s));
    ASSERT_TRUE(Zip::compress(text(src() / "self.zip"), text(src()), s));  // replaces the first
    EXPECT_EQ(view(src() / "self.zip").names.count("self.zip"), 0u);
}

TEST_F(ZipTest, ExtractReportsWhyItFailedAndLeavesTheTargetAlone) {
    settings::ZipSettings s;
    int error = -1;
    EXPECT_FALSE(Zip::extract(text(dir / "missing.zip"), text(dir / "out"), s, nullptr, error));
    EXPECT_EQ(error, 1);
    writeFile(dir / "junk.zip", "not an archive");
    EXPECT_FALSE(Zip::extract(text(dir / "junk.zip"), text(dir / "out"), s, nullptr, error));
    EXPECT_EQ(error, 1);

    {  // another tool's archive with a climbing name after a harmless one
        int err = 0;
        zip_t* za = zip_open((dir / "evil.zip").c_str(), ZIP_CREATE, &err);
        ASSERT_NE(za, nullptr);
        for (const char* name : {"a.txt", "../escaped.txt"})
            ASSERT_GE(zip_file_add(za, name, zip_source_buffer(za, "evil", 4, 0), 0), 0);
        ASSERT_EQ(zip_close(za), 0);
    }
    writeFile(dir / "target/a.txt", "mine");
    EXPECT_FALSE(Zip::extract(text(dir / "evil.zip"), text(dir / "target"), s, nullptr, error));
    EXPECT_EQ(error, 2);
    EXPECT_EQ(snapshot(dir / "target"), (std::map<std::string, std::string>{{"a.txt", "mine"}}));
    EXPECT_FALSE(fs::exists(dir / "escaped.txt"));

    ASSERT_TRUE(Zip::compress(text(dir / "good.zip"), text(src()), s));
    s.maxExtractEntries = 3;
    EXPECT_FALSE(Zip::extract(text(dir / "good.zip"), text(dir / "capped"), s, nullptr, error));
    EXPECT_EQ(error, 2);
    s = {};
    s.maxExtractBytes = 1000;
    EXPECT_FALSE(Zip::extract(text(dir / "good.zip"), text(dir / "capped"), s, nullptr, error));
    EXPECT_EQ(error, 2);
    EXPECT_FALSE(fs::exists(dir / "capped"));
}

TEST_F(ZipTest, ProgressIsAPercentageOfEachActionAndCancelsExtraction) {
    using Callback = utilities::CProgressCallback<void (*)(int)>;
    EXPECT_EQ(Callback::percentOf(0, 0), 0);
    EXPECT_EQ(Callback::percentOf(30, 120), 25);
    EXPECT_EQ(Callback::percentOf(119, 120), 99);
    EXPECT_EQ(Callback::percentOf(120, 120), 100);
    EXPECT_EQ(Callback::percentOf(500, 120), 100);

    settings::ZipSettings s;
    std::vector<int> packed;
    ASSERT_TRUE(Zip::compress(text(dir / "p.zip"), text(src()), s, [&](int p) { packed.push_back(p); }));
    ASSERT_FALSE(packed.empty());
    EXPECT_TRUE(std::is_sorted(packed.begin(), packed.end()));
    EXPECT_EQ(packed.back(), 100);

    std::vector<int> unpacked;
    int error = -1;
    ASSERT_TRUE(Zip::extract(
        text(dir / "p.zip"), text(dir / "out"), s, [&](int p) { unpacked.push_back(p); }, error));
    ASSERT_FALSE(unpacked.empty());
    EXPECT_TRUE(std::is_sorted(unpacked.begin(), unpacked.end()));
    EXPECT_EQ(unpacked.back(), 100);

    EXPECT_FALSE(Zip::extract(
        text(dir / "p.zip"), text(dir / "cancelled"), s, [](int p) { return p < 10; }, error));
    EXPECT_EQ(error, 2);
    EXPECT_FALSE(fs::exists(dir / "cancelled"));
}

}  // namespace
