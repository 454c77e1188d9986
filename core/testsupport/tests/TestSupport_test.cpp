#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/testsupport/DateBuilders.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/FileSizeLimit.hpp"
#include "core/testsupport/ScopedEnv.hpp"
#include "core/testsupport/ScratchFile.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "platform/TempFolder.hpp"

namespace fs = std::filesystem;
using namespace vm::testsupport;

TEST(ScratchFolder, IsFreshPrivateAndGoesWithEverythingInItEvenWhenATestThrows) {
    fs::path kept;
    try {
        ScratchFolder a("scratch-test-");
        const ScratchFolder b("scratch-test-");
        kept = a.path();
        EXPECT_NE(a.path(), b.path());
        EXPECT_EQ(a.path().parent_path(), vm::platform::privateTempDir());
        EXPECT_TRUE(fs::is_empty(a.path()));
        EXPECT_EQ(a.write("deep/er/file.bin", "x"), a / "deep/er/file.bin");
        throw std::runtime_error("test body failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(ScratchFile, IsANewEmptyPrivateFileThatGoesWithTheObject) {
    fs::path kept;
    {
        const ScratchFile a("scratch-file-", ".dat");
        const ScratchFile b("scratch-file-", ".dat");
        kept = a.path();
        EXPECT_NE(a.path(), b.path());
        EXPECT_EQ(a.path().parent_path(), vm::platform::privateTempDir());
        EXPECT_EQ(a.path().extension(), ".dat");
        EXPECT_EQ(fs::file_size(a.path()), 0u);
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(FileBytes, WritesReadsAndAppendsBytesAsTheyAre) {
    const ScratchFolder dir;
    const std::string bytes("a\0b\r\n\xff", 6);
    writeFile(dir / "sub/f.bin", bytes);
    EXPECT_EQ(readAll(dir / "sub/f.bin"), bytes);
    writeFile(dir / "sub/f.bin", std::vector<std::uint8_t>{1, 2}, true);
    EXPECT_EQ(readAllAs<std::vector<std::uint8_t>>(dir / "sub/f.bin").size(), 8u);
    writeFile(dir / "sub/f.bin", std::vector<char>{'z'});
    EXPECT_EQ(readAll(dir / "sub/f.bin"), "z");
    writeFile(dir / "a.txt", "");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.txt", "sub"}));
}

TEST(FileBytes, AFileThatCannotBeOpenedIsAnErrorNotEmptyBytes) {
    const ScratchFolder dir;
    EXPECT_THROW(readAll(dir / "missing"), std::runtime_error);
    EXPECT_THROW(writeFile(dir.path(), "x"), std::runtime_error);
}

TEST(DateBuilders, BuildTheCalendarTimeTheFieldsName) {
    const DateTime t = dateTime(2000, 1, 1, 12, 0, 0, 500);
    EXPECT_NEAR(t.GetDays(), 36526.5 + 0.5 / 86400.0, 1e-10);
    const auto st = systemTime(2024, 3, 15, 10, 20, 30, 40);
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 15);
    EXPECT_EQ(st.wHour, 10);
    EXPECT_EQ(st.wMinute, 20);
    EXPECT_EQ(st.wSecond, 30);
    EXPECT_EQ(st.wMilliseconds, 40);
}

TEST(ScopedEnv, SetsOrRemovesAndPutsBackWhatWasThere) {
    const char* name = "VM_TESTSUPPORT_PROBE";
    {
        const ScopedEnv set(name, "one");
        EXPECT_STREQ(std::getenv(name), "one");
        {
            const ScopedEnv unset(name, std::nullopt);
            EXPECT_EQ(std::getenv(name), nullptr);
        }
        EXPECT_STREQ(std::getenv(name), "one");
    }
    EXPECT_EQ(std::getenv(name), nullptr);
}

TEST(FileSizeLimit, AWritePastTheLimitFailsAndTheLimitGoesWithTheObject) {
    const ScratchFolder dir;
    {
        const FileSizeLimit limit(4);
        EXPECT_THROW(writeFile(dir / "big", "12345678"), std::runtime_error);
    }
    writeFile(dir / "big", "12345678");
    EXPECT_EQ(readAll(dir / "big"), "12345678");
}
