#include "core/engine/SequenceDataAccess.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/engine/SeqDataParams.hpp"
#include "core/engine/tests/SequenceTestFixture.hpp"

namespace {

using seqtest::TempFile;

void writeBytes(const std::filesystem::path& path, std::size_t n, bool append = false) {
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    for (std::size_t i = 0; i < n; ++i) {
        out.put(static_cast<char>(i % 251));
    }
}

TEST(SequenceDataAccess, OpenCloseAndMissingFiles) {
    SequenceDataAccess access(24);
    EXPECT_FALSE(access.isOpen());
    EXPECT_EQ(access.getRecordSize(), 24u);
    EXPECT_TRUE(access.getFileName().empty());
    char buf[24];
    EXPECT_FALSE(access.read(buf, 1, true));
    EXPECT_EQ(access.tell(), -1);

    EXPECT_FALSE(access.open(L"/nonexistent/folder/records.bin", 12));
    EXPECT_EQ(access.getFileName(), L"/nonexistent/folder/records.bin");
    EXPECT_EQ(access.getRecordSize(), 12u);
    EXPECT_FALSE(access.isOpen());

    TempFile f;
    writeBytes(f.path(), 48);
    ASSERT_TRUE(access.open(f.path().wstring(), 24));
    access.close();
    access.close();
    EXPECT_FALSE(access.isOpen());
    EXPECT_EQ(access.getRecordSize(), 0u);
    EXPECT_TRUE(access.getFileName().empty());
}

// Reads of `count` records of 24 bytes at `pos` in a 480-byte file.
TEST(SequenceDataAccess, ReadsWholeAndShortRuns) {
    TempFile f;
    writeBytes(f.path(), 480);
    struct Case {
        std::int64_t pos;
        unsigned count;
        bool allowShort;
        bool ok;
        std::uint64_t bytes;
        std::uint32_t records;  // whole records of readRecords with short reads accepted
    };
    const Case cases[] = {
        {0, 20, false, true, 480, 20},    // the whole file
        {360, 10, false, false, 120, 5},  // 120 bytes before the end: short
        {360, 10, true, true, 120, 5},    // accepted short read: the five whole records
        {350, 10, true, true, 130, 5},    // a trailing part of a record is not a record
        {0, 0, false, true, 0, 0},        // nothing asked, nothing missing
        {0, 0, true, false, 0, 0},        // an accepted short read must deliver something
        {480, 1, true, false, 0, 0},      // at the end
        {1000, 1, false, false, 0, 0},    // past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pos " << c.pos << " count " << c.count << " short " << c.allowShort);
        SequenceDataAccess access;
        ASSERT_TRUE(access.open(f.path().wstring(), 24));
        std::vector<char> buf(24 * 20 + 24);
        ASSERT_TRUE(access.seek(c.pos));
        EXPECT_EQ(access.read(buf.data(), c.count, c.allowShort), c.ok);
        EXPECT_EQ(access.getLastReadSize(), c.bytes);
        EXPECT_EQ(access.tell(), c.pos + static_cast<std::int64_t>(c.bytes));
        if (c.bytes > 0) {
            EXPECT_EQ(static_cast<unsigned char>(buf[0]), static_cast<unsigned char>(c.pos % 251));
        }
        ASSERT_TRUE(access.seek(c.pos));
        EXPECT_EQ(access.readRecords(buf.data(), c.count, true), c.records);
    }
}

// Small reads come from the read-ahead window, but records appended after it was filled are still seen.
TEST(SequenceDataAccess, ReadAheadSeesAppendedRecords) {
    TempFile f;
    writeBytes(f.path(), 8);
    SequenceDataAccess access;
    ASSERT_TRUE(access.open(f.path().wstring(), 4));
    char rec[4];
    ASSERT_TRUE(access.read(rec, 1, false));
    EXPECT_FALSE(access.read(rec, 2, false));  // only one more record so far

    writeBytes(f.path(), 8, true);  // bytes 8..15 repeat 0..7
    ASSERT_TRUE(access.seek(8));
    ASSERT_TRUE(access.read(rec, 1, false));
    EXPECT_EQ(rec[0], 0);
    EXPECT_EQ(rec[3], 3);
    ASSERT_TRUE(access.seek(4));
    char two[8];
    ASSERT_TRUE(access.read(two, 2, false));
    EXPECT_EQ(two[0], 4);
    EXPECT_EQ(two[4], 0);
}

TEST(SequenceDataAccess, TruncateCutsAtThePositionAndReopens) {
    TempFile f;
    writeBytes(f.path(), 480);
    SequenceDataAccess access;
    ASSERT_TRUE(access.open(f.path().wstring(), 24));
    char buf[24];
    ASSERT_TRUE(access.read(buf, 1, false));  // fills the read-ahead window with the old contents
    ASSERT_TRUE(access.seek(240));
    EXPECT_TRUE(access.truncate());
    EXPECT_EQ(std::filesystem::file_size(f.path()), 240u);
    EXPECT_TRUE(access.isOpen());
    EXPECT_EQ(access.tell(), 0);
    EXPECT_EQ(access.getRecordSize(), 24u);
    ASSERT_TRUE(access.seek(216));
    EXPECT_TRUE(access.read(buf, 1, false));
    EXPECT_FALSE(access.read(buf, 1, false));  // the cut bytes are gone, not served from the window

    SequenceDataAccess closed;
    EXPECT_TRUE(closed.truncate());
}

TEST(SequenceDataAccess, CloneHasItsOwnHandleAndPosition) {
    TempFile f;
    writeBytes(f.path(), 96);
    SequenceDataAccess access;
    ASSERT_TRUE(access.open(f.path().wstring(), 24));
    ASSERT_TRUE(access.seek(48));
    std::unique_ptr<SequenceDataAccess> copy(access.clone());
    ASSERT_TRUE(copy->isOpen());
    EXPECT_EQ(copy->tell(), 0);
    EXPECT_EQ(copy->getRecordSize(), 24u);
    EXPECT_EQ(copy->getFileName(), access.getFileName());
    copy->close();
    EXPECT_TRUE(access.isOpen());
    EXPECT_EQ(access.tell(), 48);

    SequenceDataAccess closed(24);
    std::unique_ptr<SequenceDataAccess> closedCopy(closed.clone());
    EXPECT_FALSE(closedCopy->isOpen());
    char buf[24];
    EXPECT_FALSE(closedCopy->read(buf, 1, true));
}

TEST(SeqDataParams, ResizeByRecordSize) {
    SequenceDataAccess sized(24);
    SeqDataParams params(&sized);
    EXPECT_TRUE(params.buffer.empty());
    params.resize(4);
    EXPECT_EQ(params.buffer.size(), 96u);
    params.buffer[0] = 7;
    params.resize(8);
    EXPECT_EQ(params.buffer[0], 7);  // kept

    SequenceDataAccess empty(0);
    SeqDataParams none(&empty);
    none.resize(4);
    EXPECT_TRUE(none.buffer.empty());
}

}  // namespace
