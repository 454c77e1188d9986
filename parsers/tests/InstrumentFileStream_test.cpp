#include "parsers/InstrumentFileStream.hpp"
#include "core/testsupport/FileBytes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "parsers/MemoryStream.hpp"
#include "parsers/RecordHeader.hpp"
#include "platform/TempFolder.hpp"

namespace {

std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF);
    return v;
}

std::filesystem::path fileWith(const std::vector<std::uint8_t>& bytes) {
    auto path = vm::platform::uniqueTempPath("stream", ".trl");
    vm::testsupport::writeFile(path, bytes);
    return path;
}

// Reads `n` bytes at `at` and compares them with the pattern.
void expectRead(std::istream& in, const std::vector<std::uint8_t>& want, std::size_t at, std::size_t n) {
    in.seekg(static_cast<std::streamoff>(at));
    ASSERT_TRUE(in) << "seek to " << at;
    std::vector<char> got(n);
    in.read(got.data(), static_cast<std::streamsize>(n));
    const std::size_t expected = at < want.size() ? std::min(n, want.size() - at) : 0;
    ASSERT_EQ(static_cast<std::size_t>(in.gcount()), expected) << "at " << at;
    for (std::size_t i = 0; i < expected; ++i)
        ASSERT_EQ(static_cast<std::uint8_t>(got[i]), want[at + i]) << "byte " << at + i;
    in.clear();
}

TEST(InstrumentFileStream, ReadsAcrossBufferRefillsAndSeeks) {
    // A small buffer makes every path cross refills: reads inside the buffer, across its end, larger
    // than the buffer, backwards and past the end of the file.
    const auto bytes = pattern(16 * 3 + 5);
    const auto path = fileWith(bytes);
    InstrumentFileStream in(path, 16);
    EXPECT_EQ(in.fileSize(), bytes.size());
    const std::pair<std::size_t, std::size_t> reads[] = {{0, 3},  {3, 20}, {10, 40}, {1, 1},   {47, 10},
                                                         {52, 1}, {53, 4}, {60, 2},  {16, 16}, {0, 53}};
    for (const auto& [at, n] : reads)
        expectRead(in, bytes, at, n);

    in.seekg(0);
    std::vector<std::uint8_t> all;
    for (int c = in.get(); c != EOF; c = in.get())
        all.push_back(static_cast<std::uint8_t>(c));
    EXPECT_EQ(all, bytes);
    in.clear();
    in.seekg(-5, std::ios_base::end);
    EXPECT_EQ(static_cast<std::int64_t>(in.tellg()), 48);
}

TEST(InstrumentFileStream, SharesOneFileBetweenStreams) {
    const auto bytes = pattern(100);
    const vm::platform::PositionalFile file(fileWith(bytes));
    InstrumentFileStream a(file, 16);
    InstrumentFileStream b(file, 16);
    a.seekg(50);
    expectRead(b, bytes, 10, 30);
    expectRead(a, bytes, 50, 50);
}

TEST(InstrumentFileStream, RefusesAMissingFile) {
    EXPECT_THROW(InstrumentFileStream(vm::platform::privateTempDir() / "no-such-file.trn"),
                 std::system_error);
}

TEST(InstrumentFileStream, HeadersReadFromFileAndMemoryAlike) {
    const std::vector<std::uint8_t> bytes = {0x05, 0x01, 0x03, 0x00, 0x03, 0x00,
                                             0x11, 0x22, 0xFF, 0xFF, 0x01};
    InstrumentFileStream file(fileWith(bytes), 16);
    MemoryStream memory(bytes);
    for (std::istream* in : {static_cast<std::istream*>(&file), static_cast<std::istream*>(&memory)}) {
        std::vector<int> ids;
        RecordHeader h;
        while (readRecordHeader(*in, h)) {
            ids.push_back(h.id);
            if (h.isEndMarker())
                break;
            ASSERT_TRUE(skipRecordPayload(*in, h));
        }
        EXPECT_EQ(ids, (std::vector<int>{5, 3, 0xFF}));
        EXPECT_FALSE(h.endOfStream);
        ASSERT_TRUE(readRecordHeader(*in, h));  // the single byte left is no header
        EXPECT_TRUE(h.endOfStream);
    }
}

TEST(MemoryStream, RefusesPositionsOutsideItsBytes) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
    MemoryStream in(bytes);
    in.seekg(4);
    EXPECT_TRUE(in);
    in.seekg(5);
    EXPECT_TRUE(in.fail());
    in.clear();
    in.seekg(-1, std::ios_base::end);
    EXPECT_EQ(in.get(), 4);
    in.seekg(-2, std::ios_base::cur);
    EXPECT_EQ(in.get(), 3);
}

}  // namespace
