#include "parsers/RecordHeader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "parsers/MemoryStream.hpp"
#include "parsers/RecordLog.hpp"

namespace {

struct CapturedLog : RecordLog {
    std::vector<std::pair<std::wstring, std::int64_t>> lines;
    void logText(const std::wstring& text, std::int64_t position) override {
        lines.emplace_back(text, position);
    }
};

struct HeaderCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool ok;
    std::uint16_t id, rawLength, payloadWords;
    bool longForm, endOfStream;
};

TEST(RecordHeader, DecodesHandWrittenHeaders) {
    const HeaderCase cases[] = {
        {"short, no payload", {0x05, 0x01}, true, 5, 1, 0, false, false},
        {"long form", {0x03, 0x00, 0x10, 0x00}, true, 3, 16, 14, true, false},
        {"long form N=0 wraps", {0x07, 0x00, 0x00, 0x00}, true, 7, 0, 65534, true, false},
        {"long form N=1 wraps", {0x07, 0x00, 0x01, 0x00}, true, 7, 1, 65535, true, false},
        {"end marker", {0xFF, 0xFF}, true, 0xFF, 0xFF, 0xFE, false, false},
        {"id 0xFF is ordinary", {0xFF, 0x05}, true, 0xFF, 5, 4, false, false},
        {"no bytes left", {}, true, 0xFF, 0xFF, 0xFF, false, true},
        {"half a header word", {0x05}, true, 0xFF, 0xFF, 0xFF, false, true},
        {"long form cut after its first word", {0x03, 0x00}, false, 0, 0, 0, false, false},
        {"long form cut inside its second word", {0x03, 0x00, 0x10}, false, 0, 0, 0, false, false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream in(c.bytes);
        RecordHeader h;
        ASSERT_EQ(readRecordHeader(in, h), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(h.id, c.id);
        EXPECT_EQ(h.rawLength, c.rawLength);
        EXPECT_EQ(h.payloadWords, c.payloadWords);
        EXPECT_EQ(h.longForm, c.longForm);
        EXPECT_EQ(h.endOfStream, c.endOfStream);
        EXPECT_EQ(h.isEndMarker(), c.id == 0xFF && c.rawLength == 0xFF);
    }
}

TEST(RecordHeader, WalksRecordsToTheEndOfTheStream) {
    // An empty record, a long-form record of one payload word, a short record of two, then the file ends
    // with no end marker.
    const std::vector<std::uint8_t> bytes = {0x05, 0x01, 0x09, 0x00, 0x03, 0x00, 0xAA,
                                             0xBB, 0x02, 0x03, 0x01, 0x00, 0x02, 0x00};
    MemoryStream in(bytes);
    std::vector<std::pair<int, std::int64_t>> seen;
    RecordHeader h;
    while (readRecordHeader(in, h) && !h.isEndMarker()) {
        seen.emplace_back(h.id, h.position);
        ASSERT_TRUE(skipRecordPayload(in, h));
    }
    EXPECT_TRUE(h.endOfStream);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::int64_t>>{{5, 0}, {9, 2}, {2, 8}}));
}

TEST(RecordHeader, ReadsPayloadsAndReportsShortOnes) {
    const std::vector<std::uint8_t> bytes = {0x02, 0x03, 0x11, 0x22, 0x33, 0x44, 0x06, 0x04, 0x55};
    MemoryStream in(bytes);
    RecordHeader h;
    std::vector<std::uint8_t> payload;
    ASSERT_TRUE(readRecordHeader(in, h));
    ASSERT_TRUE(readRecordPayload(in, h, payload));
    EXPECT_EQ(payload, (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44}));
    ASSERT_TRUE(readRecordHeader(in, h));
    EXPECT_EQ(h.payloadBytes(), 6u);
    EXPECT_FALSE(readRecordPayload(in, h, payload));
    EXPECT_EQ(payload, (std::vector<std::uint8_t>{0x55}));
}

TEST(RecordHeader, LogsWhatItReads) {
    const std::vector<std::uint8_t> bytes = {0x0A, 0x03, 0, 0, 0, 0, 0x03, 0x00, 0x2C, 0x01, 0xFF, 0xFF};
    CapturedLog log;
    MemoryStream in(bytes);
    RecordHeader h;
    ASSERT_TRUE(readRecordHeader(in, h, {&log}));
    ASSERT_TRUE(skipRecordPayload(in, h));
    ASSERT_TRUE(readRecordHeader(in, h, {&log}));
    ASSERT_TRUE(readRecordHeader(in, h, {&log}));
    ASSERT_TRUE(readRecordHeader(in, h, {&log}));
    using Lines = std::vector<std::pair<std::wstring, std::int64_t>>;
    EXPECT_EQ(log.lines, (Lines{{L"Found header (id = 0x0A, length = 3)", 0},
                                {L"Found header (id = 0x03, length = 300)", 6},
                                {L"End-of-file marker (0xFFFF)", 10},
                                {L"End-of-file", -1}}));
}

TEST(RecordHeader, LogsSummaryBlockCopiesAtFilePositions) {
    const std::vector<std::uint8_t> bytes = {0x21, 0x01};
    CapturedLog log;
    MemoryStream in(bytes);
    RecordHeader h;
    const RecordHeaderLogging inBlock{&log, 5000, true};
    ASSERT_TRUE(readRecordHeader(in, h, inBlock));
    ASSERT_TRUE(readRecordHeader(in, h, inBlock));
    EXPECT_TRUE(h.endOfStream);
    // The copy's end is no end of file: only the header is logged, at its place in the file.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              std::make_pair(std::wstring(L"Found header (id = 0x21, length = 1)"), std::int64_t{5000}));
}

TEST(RecordHeader, LogsAFailedRead) {
    const std::vector<std::uint8_t> bytes = {0x03, 0x00};
    CapturedLog log;
    MemoryStream in(bytes);
    RecordHeader h;
    EXPECT_FALSE(readRecordHeader(in, h, {&log}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, L"Failed to read file");
}

}  // namespace
