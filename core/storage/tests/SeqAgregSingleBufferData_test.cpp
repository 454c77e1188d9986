#include "core/storage/SeqAgregSingleBufferData.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/PositionalFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fileBytes(const std::filesystem::path& path) {
    vm::platform::PositionalFile in(path);
    Bytes b(in.size());
    in.readAt(0, b.data(), b.size());
    return b;
}

void putFloat(Bytes& b, float f) {
    std::uint8_t raw[4];
    std::memcpy(raw, &f, 4);
    b.insert(b.end(), raw, raw + 4);
}
void putU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct Seen {
    std::int64_t index;
    std::vector<float> values;
    bool flag;
    int state;
    float coverage;
    std::uint32_t count;
    bool isLast;
};

// Keeps every record it is handed; answers false on the record numbered stopAt (counted from 0).
struct Collect {
    std::vector<Seen> seen;
    std::size_t stopAt = SIZE_MAX;
    bool operator()(const std::int64_t& index, const float* values, int n, bool flag, int state,
                    const float* coverage, const std::uint32_t* count, bool isLast) {
        seen.push_back(
            {index, std::vector<float>(values, values + n), flag, state, *coverage, *count, isLast});
        return seen.size() - 1 != stopAt;
    }
};

TEST(SeqAgregSingleBufferData, FileInPrivateFolderGoesWithTheObject) {
    std::filesystem::path path;
    {
        SeqAgregSingleBufferData data;
        path = data.path();
        EXPECT_EQ(path.parent_path(), vm::platform::privateTempDir());
        EXPECT_EQ(path.filename().string().rfind("agreg", 0), 0u);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(data.recordSize(), 0);
        EXPECT_EQ(data.lastIndex(), -1);
        EXPECT_EQ(data.lastKey(), DateTimeSpan(0));
        data.writeValue(1.0f, DateTimeSpan(5), false, 0, 1.0f, 0);
        data.closeFile();
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SeqAgregSingleBufferData, WritesTheRecordLayoutByteForByte) {
    SeqAgregSingleBufferData data;
    ASSERT_TRUE(data.writeValue(63.25f, DateTimeSpan(1600), true, 3, 0.5f, 7));
    EXPECT_EQ(data.recordSize(), 13);
    EXPECT_EQ(data.lastIndex(), 0);
    EXPECT_EQ(data.lastKey(), DateTimeSpan(1600));
    ASSERT_TRUE(data.writeValue(-2.0f, DateTimeSpan(3200), false, 2, 1.0f, 0x01020304));
    EXPECT_EQ(data.lastIndex(), 1);

    Bytes expected = {0x83};
    putFloat(expected, 0.5f);
    putU32(expected, 7);
    putFloat(expected, 63.25f);
    expected.push_back(0x02);
    putFloat(expected, 1.0f);
    putU32(expected, 0x01020304);
    putFloat(expected, -2.0f);
    EXPECT_EQ(fileBytes(data.path()), expected);

    SeqAgregSingleBufferData vectors;
    ASSERT_TRUE(vectors.writeValues({1, 2, 3, 4, 5}, DateTimeSpan(9), false, 6, 0.25f, 1));
    EXPECT_EQ(vectors.recordSize(), 29);
    const Bytes v = fileBytes(vectors.path());
    ASSERT_EQ(v.size(), 29u);
    EXPECT_EQ(v[0], 0x02);  // the state code keeps its two low bits only
    float third = 0;
    std::memcpy(&third, v.data() + 9 + 8, 4);
    EXPECT_EQ(third, 3.0f);
    EXPECT_FALSE(vectors.writeValues({}, DateTimeSpan(10), false, 0, 1.0f, 0));
    EXPECT_EQ(vectors.lastIndex(), 0);
    // A record of another length would move every later index: refused.
    EXPECT_FALSE(vectors.writeValues({1, 2}, DateTimeSpan(11), false, 0, 1.0f, 0));
    EXPECT_EQ(vectors.lastIndex(), 0);
    vectors.closeFile();
    EXPECT_FALSE(vectors.writeValues({1, 2, 3, 4, 5}, DateTimeSpan(12), false, 0, 1.0f, 0));
}

// The reader over records laid down by hand, not by the writer.
TEST(SeqAgregSingleBufferData, ReadsRecordsLaidDownByHand) {
    SeqAgregSingleBufferData data;
    ASSERT_TRUE(data.writeValues({0, 0}, DateTimeSpan(1), false, 0, 0.0f, 0));  // fixes the length: 17
    Bytes file;
    for (int i = 0; i < 3; ++i) {
        file.push_back(i == 1 ? 0x83 : static_cast<std::uint8_t>(i));
        putFloat(file, 0.25f * static_cast<float>(i));
        putU32(file, 100u + static_cast<std::uint32_t>(i));
        putFloat(file, 10.0f + static_cast<float>(i));
        putFloat(file, 20.0f + static_cast<float>(i));
    }
    vm::platform::PositionalFile(data.path(), vm::platform::PositionalFile::Mode::ReadWrite)
        .writeAt(0, file.data(), file.size());

    Collect c;
    ASSERT_TRUE(data.readRecords(1, 5, c));  // only two more records are whole in the file
    ASSERT_EQ(c.seen.size(), 2u);
    EXPECT_EQ(c.seen[0].index, 1);
    EXPECT_EQ(c.seen[0].values, (std::vector<float>{11.0f, 21.0f}));
    EXPECT_TRUE(c.seen[0].flag);
    EXPECT_EQ(c.seen[0].state, 3);
    EXPECT_EQ(c.seen[0].coverage, 0.25f);
    EXPECT_EQ(c.seen[0].count, 101u);
    EXPECT_EQ(c.seen[1].state, 2);
    EXPECT_FALSE(c.seen[1].flag);
}

TEST(SeqAgregSingleBufferData, ReadsInBlocksAndStopsWhereTheConsumerAsks) {
    SeqAgregSingleBufferData data;
    for (int i = 0; i < 250; ++i)
        ASSERT_TRUE(data.writeValue(static_cast<float>(i), DateTimeSpan(i + 1), false, 0, 1.0f, 0));

    Collect all;
    ASSERT_TRUE(data.readRecords(0, 250, all));
    ASSERT_EQ(all.seen.size(), 250u);
    for (std::size_t i = 0; i < all.seen.size(); ++i) {
        ASSERT_EQ(all.seen[i].index, static_cast<std::int64_t>(i));
        ASSERT_EQ(all.seen[i].values, std::vector<float>{static_cast<float>(i)});
        ASSERT_EQ(all.seen[i].isLast, i == 249);
    }

    Collect stopped;
    stopped.stopAt = 104;  // the 5th record of the second block read
    EXPECT_TRUE(data.readRecords(0, 250, stopped));
    EXPECT_EQ(stopped.seen.size(), 105u);

    Collect none;
    EXPECT_TRUE(data.readRecords(3, 0, none));
    EXPECT_TRUE(none.seen.empty());
    EXPECT_FALSE(data.readRecords(-1, 3, none));
}

TEST(SeqAgregSingleBufferData, ReadersSeeOnlyWholePublishedRecordsWhileWritesGoOn) {
    SeqAgregSingleBufferData data;
    constexpr int total = 2000;
    std::thread writer([&] {
        for (int i = 0; i < total; ++i)
            data.writeValues({static_cast<float>(i), static_cast<float>(-i)}, DateTimeSpan(i + 1), false, 0,
                             1.0f, static_cast<std::uint32_t>(i));
    });
    std::int64_t seenUpTo = -1;
    while (seenUpTo < total - 1) {
        const std::int64_t last = data.lastIndex();
        if (last < 0)
            continue;
        Collect c;
        ASSERT_TRUE(data.readRecords(0, last + 1, c));
        ASSERT_EQ(static_cast<std::int64_t>(c.seen.size()), last + 1);
        for (const Seen& s : c.seen)
            ASSERT_EQ(s.values,
                      (std::vector<float>{static_cast<float>(s.index), static_cast<float>(-s.index)}));
        seenUpTo = last;
    }
    writer.join();
}

}  // namespace
