#include "parsers/PayloadReader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/ParserException.hpp"

namespace {

TEST(PayloadReader, ReadsLittleEndianValues) {
    const std::vector<std::uint8_t> bytes = {0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x6A, 0xFF,
                                             0x00, 0xD0, 0x35, 0x2A, 0xC0, 0x5D, 'H',  'i',  0,    'x'};
    PayloadReader r(bytes, 7);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.u32(), 0x12345678u);
    EXPECT_EQ(r.db100(), Db100::fromRaw(-150));
    EXPECT_EQ(r.optionalDb100(), std::nullopt);  // the undefined word
    const DateTime t = r.packedDateTime();
    EXPECT_EQ(t.GetDay(), 21);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(r.narrowText(4), L"Hi");
    EXPECT_TRUE(r.atEnd());
}

TEST(PayloadReader, ReadingPastThePayloadIsAFormatError) {
    // Three words of payload; each read asks for more than is left.
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6};
    struct Case {
        const char* what;
        std::size_t skipFirst;
        std::function<void(PayloadReader&)> read;
        int expectedWords;
    };
    const Case cases[] = {
        {"u32 at the last word", 4, [](PayloadReader& r) { r.u32(); }, 4},
        {"u16 on an empty rest", 6, [](PayloadReader& r) { r.u16(); }, 4},
        {"odd byte past the end", 6, [](PayloadReader& r) { r.u8(); }, 4},
        {"bytes", 2, [](PayloadReader& r) { r.bytes(10); }, 6},
        {"skip", 0, [](PayloadReader& r) { r.skip(7); }, 4},
        {"seek", 0, [](PayloadReader& r) { r.seek(8); }, 4},
        {"date", 4, [](PayloadReader& r) { r.packedDateTime(); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PayloadReader r(bytes, 0x21);
        r.skip(c.skipFirst);
        try {
            c.read(r);
            ADD_FAILURE() << "no error";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), 1);
            EXPECT_EQ(e.length(), 3);
            EXPECT_EQ(e.expectedLength(), c.expectedWords);
            EXPECT_EQ(e.recordId(), 0x21);
        }
        // A failed read consumes nothing.
        EXPECT_EQ(r.position(), c.skipFirst);
    }
}

TEST(PayloadReader, SeeksInsideThePayload) {
    const std::vector<std::uint8_t> bytes = {1, 0, 2, 0};
    PayloadReader r(bytes, 1);
    r.seek(2);
    EXPECT_EQ(r.u16(), 2);
    r.seek(0);
    EXPECT_EQ(r.u16(), 1);
    r.seek(4);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.remaining(), 0u);
}

}  // namespace
