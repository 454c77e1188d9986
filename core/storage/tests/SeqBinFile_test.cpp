#include "core/storage/SeqBinFile.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/PathText.hpp"
#include "core/storage/SeqBinFile64.hpp"
#include "core/storage/SeqBinFileEmpty.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFile.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/VLMResults.hpp"
#include "platform/PositionalFile.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

class SeqBinFileTest : public ::testing::Test {
protected:
    std::wstring wpath() const { return PathToText(path); }
    Bytes contents() const { return vm::testsupport::readAllAs<Bytes>(path); }

    const vm::testsupport::ScratchFile file{"seq"};
    const std::filesystem::path& path = file.path();
};

// Expected bytes are written out by hand from the record layouts, little-endian.
struct GoldenCase {
    const char* name;
    std::function<bool(SeqBinFile64&, SeqBinFile&)> write;
    bool use64;
    Bytes expected;
};

TEST_F(SeqBinFileTest, RecordsHaveTheirDocumentedBytes) {
    const std::vector<GoldenCase> cases = {
        {"level -1.00 dB with overload",
         [](auto&, SeqBinFile& f) { return f.write(Db100::fromRaw(-100), true); },
         false,
         {0x01, 0x9C, 0xFF, 0xFF}},
        {"level with extra, only 3 bits kept",
         [](auto&, SeqBinFile& f) { return f.write(Db100::fromRaw(1), 13u, false); },
         false,
         {0x0A, 0x01, 0x00, 0x00}},
        {"force -0.01",
         [](auto&, SeqBinFile& f) { return f.write(Int100::fromRaw(-1), false); },
         false,
         {0x00, 0xFF, 0xFF, 0xFF}},
        {"flagged double",
         [](auto&, SeqBinFile& f) { return f.write(1.0, false); },
         false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"level above the word's range is clamped",
         [](auto&, SeqBinFile& f) { return f.write(Db100::fromRaw(9000000), false); },
         false,
         {0x00, 0xFF, 0xFF, 0x7F}},
        {"level below the word's range is clamped",
         [](auto&, SeqBinFile& f) { return f.write(Db100::fromRaw(Db100::undefinedLevel), true); },
         false,
         {0x01, 0x00, 0x00, 0x80}},
        {"SLM leq and lden with ldenType 5",
         [](auto&, SeqBinFile& f) {
             SLMResults r;
             r.slmResultsMask = 0x10 | 0x40;
             r.leq = Db100::fromRaw(5000);   // 0x1388
             r.lden = Db100::fromRaw(6000);  // 0x1770
             r.ldenType = 5;
             r.peak = Db100::fromRaw(1);  // not in the mask: not written
             return f.write(r);
         },
         false,
         {0x00, 0x88, 0x13, 0x00, 0x0A, 0x70, 0x17, 0x00}},
        {"SLM bits the table does not list write nothing",
         [](auto&, SeqBinFile& f) {
             SLMResults r;
             r.slmResultsMask = 0x8000 | 0x100000 | 0x200000 | 0x400000 | 0x2;
             r.max = Db100::fromRaw(-2);
             return f.write(r);
         },
         false,
         {0x00, 0xFE, 0xFF, 0xFF}},
        {"dose peak and flagged dose with overload",
         [](auto&, SeqBinFile& f) {
             DoseMeterResults r;
             r.doseMeterResultsMask = 0x2001;
             r.overloadTime = DateTimeSpan(5);
             r.peak = Db100::fromRaw(10000);  // 0x2710
             r.dose = Percx(12.5);            // 0x4029000000000000
             return f.write(r);
         },
         false,
         {0x01, 0x10, 0x27, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x29, 0x40}},
        {"dose count, exposure and duration as levels",
         [](auto&, SeqBinFile& f) {
             DoseMeterResults r;
             r.doseMeterResultsMask = 0x8000 | 0x40000 | 0x100000;
             r.e = Pa2h100::fromRaw(3);
             r.pctc = 2;
             r.ult = DateTimeSpan(1999);  // whole seconds: 1 -> 100
             return f.write(r);
         },
         false,
         {0x00, 0x03, 0, 0, 0x00, 0x02, 0, 0, 0x00, 0x64, 0, 0}},
        {"VLM crest factor and idle time",
         [](auto&, SeqBinFile& f) {
             VLMResults r;
             r.vlmResultsMask = 0x100 | 0x200 | 0x20;
             r.vec = Db100::fromRaw(7);
             r.crf = 2.5;                   // 250 = 0xFA
             r.idle = DateTimeSpan(90999);  // 90 s -> 9000 = 0x2328
             return f.write(r);
         },
         false,
         {0x00, 0x07, 0, 0, 0x00, 0xFA, 0x00, 0x00, 0x00, 0x28, 0x23, 0x00}},
        {"duration of 90 s in the 8-byte file",
         [](SeqBinFile64& f, auto&) { return f.write(DateTimeSpan(0, 0, 1, 30, 0)); },
         true,
         {0x90, 0x5F, 0x01, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeqBinFile f4;
        SeqBinFile64 f8;
        SeqBinFile& f = c.use64 ? static_cast<SeqBinFile&>(f8) : f4;
        ASSERT_TRUE(f.open(wpath(), false));
        EXPECT_TRUE(c.write(f8, f4));
        EXPECT_EQ(f.position(), static_cast<std::int64_t>(c.expected.size()));
        EXPECT_TRUE(f.close());
        EXPECT_EQ(contents(), c.expected);
    }
}

TEST_F(SeqBinFileTest, ClampedLevelsAreLoggedOncePerFile) {
    int lines = 0;
    const auto old = setDiagnosticSink([&](std::wstring_view) { ++lines; });
    SeqBinFile f;
    ASSERT_TRUE(f.open(wpath(), false));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f.write(Db100::fromRaw(-9000000), false));
    EXPECT_TRUE(f.write(Db100::fromRaw(100), false));
    f.close();
    ASSERT_TRUE(f.open(wpath(), false));
    EXPECT_TRUE(f.write(Db100::fromRaw(8388608), false));
    f.close();
    setDiagnosticSink(old);
    EXPECT_EQ(lines, 2);
}

// The length the creators compute must match what the writer writes, or every later record of the
// file is read from the wrong place.
TEST_F(SeqBinFileTest, MainRecordLengthEqualsBytesWrittenForEveryMask) {
    std::vector<std::uint32_t> masks = {0u, 0xFFFFFFFFu, 0x200000u, 0x80000000u};
    for (int b = 0; b < 32; ++b)
        masks.push_back(1u << b);
    std::uint32_t x = 0x9E3779B9u;
    for (int i = 0; i < 500; ++i) {
        x = x * 1664525u + 1013904223u;
        masks.push_back(x);
    }
    SeqBinFile f;
    ASSERT_TRUE(f.open(wpath(), false));
    for (const std::uint32_t mask : masks) {
        SCOPED_TRACE(mask);
        SLMResults slm;
        slm.slmResultsMask = mask;
        VLMResults vlm;
        vlm.vlmResultsMask = mask;
        DoseMeterResults dose;
        dose.doseMeterResultsMask = mask;
        std::int64_t before = f.position();
        ASSERT_TRUE(f.write(slm));
        EXPECT_EQ(f.position() - before,
                  4 * SeqBinFile::mainRecordValues(mask, SeqBinFile::MainRecordKind::SLM));
        before = f.position();
        ASSERT_TRUE(f.write(vlm));
        EXPECT_EQ(f.position() - before,
                  4 * SeqBinFile::mainRecordValues(mask, SeqBinFile::MainRecordKind::VLM));
        before = f.position();
        ASSERT_TRUE(f.write(dose));
        EXPECT_EQ(f.position() - before, 4 * SeqBinFile::doseRecordValues(mask));
    }
    const std::int64_t total = f.position();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(path)), total);
}

TEST(SeqBinFileLengths, MaskFormulas) {
    EXPECT_EQ(SeqBinFile::mainRecordValues(0x200000, SeqBinFile::MainRecordKind::SLM), 0);
    EXPECT_EQ(SeqBinFile::doseRecordValues(0x2001), 4);
    EXPECT_EQ(SeqBinFile::doseRecordValues(0xC0000000u), 0);
    EXPECT_EQ(SeqBinFile::soundClassRecordSize(0xF), 12);
    EXPECT_EQ(SeqBinFile::meteoRecordSize(0x80 | 0x4000 | 0x1, 4), (1 + 2 + 5) * 4);
    EXPECT_EQ(SeqBinFile::meteoRecordSize(0xFFFC0000u, 4), 0);
    EXPECT_EQ(SeqBinFile::meteoRecordSize(1, -1), -1);
    EXPECT_EQ(SeqBinFile::seatRecordSize(1), 16);
    EXPECT_EQ(SeqBinFile::seatRecordSize(2), 48);
    EXPECT_EQ(SeqBinFile::seatRecordSize(3), 64);
    EXPECT_EQ(SeqBinFile::rpmRecordSize(0x1F), 32);
    EXPECT_EQ(SeqBinFile::nordicRecordSize(3), 100);
}

TEST_F(SeqBinFileTest, OpenCloseAndPosition) {
    SeqBinFile f;
    EXPECT_EQ(f.position(), -1);
    EXPECT_FALSE(f.write(Db100::fromRaw(1), false));  // closed: nothing written
    std::filesystem::remove(path);
    EXPECT_FALSE(f.open(wpath(), true));  // append needs an existing file
    EXPECT_EQ(f.path(), wpath());
    ASSERT_TRUE(f.open(wpath(), false));
    EXPECT_FALSE(f.open(L"/elsewhere", false));
    EXPECT_EQ(f.path(), wpath());
    EXPECT_EQ(f.position(), 0);
    EXPECT_TRUE(f.write(Db100::fromRaw(1), false));
    EXPECT_EQ(f.position(), 4);

    // One writer per file; a second one must not truncate the first one's records.
    SeqBinFile second;
    EXPECT_FALSE(second.open(wpath(), false));
    EXPECT_FALSE(second.open(wpath(), true));

    // A reader sees records once they are flushed.
    const vm::platform::PositionalFile reader(path);
    EXPECT_EQ(reader.size(), 0u);
    EXPECT_TRUE(f.flush());
    EXPECT_EQ(reader.size(), 4u);
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isOpen());

    ASSERT_TRUE(f.open(wpath(), true));
    EXPECT_EQ(f.position(), 4);
    EXPECT_TRUE(f.write(Db100::fromRaw(2), false));
    f.close();
    EXPECT_EQ(contents(), (Bytes{0, 1, 0, 0, 0, 2, 0, 0}));

    ASSERT_TRUE(f.open(wpath(), false));  // truncates
    EXPECT_TRUE(f.close());
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    EXPECT_TRUE(f.closeAndDelete());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(f.closeAndDelete());
}

TEST_F(SeqBinFileTest, DestructionClosesWithoutDeleting) {
    {
        SeqBinFile f;
        ASSERT_TRUE(f.open(wpath(), false));
        EXPECT_TRUE(f.write(0.5, true));
    }
    EXPECT_EQ(std::filesystem::file_size(path), 12u);
}

TEST_F(SeqBinFileTest, SixtyFourBitFileRefusesWordLayouts) {
    SeqBinFile64 f;
    ASSERT_TRUE(f.open(wpath(), false));
    EXPECT_EQ(f.valueSize(), 8);
    EXPECT_FALSE(f.write(Db100::fromRaw(1), false));
    EXPECT_FALSE(f.write(Db100::fromRaw(1), 1u, false));
    EXPECT_FALSE(f.write(SLMResults()));
    EXPECT_FALSE(f.write(VLMResults()));
    EXPECT_FALSE(f.write(DoseMeterResults()));
    EXPECT_EQ(f.position(), 0);
    EXPECT_TRUE(f.write(DateTimeSpan(-1)));
    const std::int64_t raw = 0x0102030405060708;
    EXPECT_TRUE(f.writeRaw8(&raw));
    f.close();
    EXPECT_EQ(contents(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(SeqBinFileTest, EmptyFileTouchesNothing) {
    std::filesystem::remove(path);
    SeqBinFileEmpty f;
    EXPECT_TRUE(f.isOpen());
    EXPECT_TRUE(f.open(wpath(), false));
    EXPECT_EQ(f.position(), 0);
    EXPECT_FALSE(f.write(Db100::fromRaw(1), false));  // nowhere to store a record
    EXPECT_FALSE(f.writeEmpty());
    EXPECT_TRUE(f.closeAndDelete());
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A file-size limit makes the kernel write part of the buffer and then refuse. The writer must leave
// only whole records, say so, and refuse further records (which would otherwise land at wrong indexes).
TEST_F(SeqBinFileTest, FailedWriteCutsBackToLastWholeRecord) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        setDiagnosticSink({});
        int code = 0;
        SeqBinFile f;
        if (!f.open(PathToText(path), false))
            ::_exit(10);
        for (int i = 0; i < 20; ++i)
            if (!f.write(static_cast<double>(i), i % 2 == 0))
                code |= 1;
        if (f.flush())
            code |= 2;
        if (!f.failed() || f.write(1.0, false))
            code |= 4;
        if (f.close())
            code |= 8;
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const Bytes bytes = contents();
    ASSERT_EQ(bytes.size(), 96u);  // 8 whole records of 12 bytes
    EXPECT_EQ(seq_bin::loadDouble(reinterpret_cast<const char*>(bytes.data()) + std::ptrdiff_t{7} * 12 + 4),
              7.0);
}

}  // namespace
