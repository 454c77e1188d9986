#include "parsers/FileHeader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "parsers/MemoryStream.hpp"

namespace {

using FT = FileInfo::FileType;

TEST(FileInfo, DecodesTypeWords) {
    const std::pair<std::uint16_t, FT::Type> cases[] = {
        {0x0000, FT::Logger},  {0x0042, FT::Result},          {0x0064, FT::Result},
        {0x00FF, FT::Result},  {0x0100, FT::Report},          {0x0200, FT::Setup},
        {0x0301, FT::Logger},  {0x0400, FT::CommentedLogger}, {0x4000, FT::InstrumentAudio},
        {0x0500, FT::Unknown}, {0xFF00, FT::Unknown},
    };
    for (const auto& [word, type] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(decodeFileType(word).type, type);
    }
    EXPECT_EQ(static_cast<std::int32_t>(FT::Unknown), 65542);
}

// A file-header payload: name, type word, date, time, title, and optionally the second date and time.
std::vector<std::uint8_t> payload(const char (&name)[9], std::uint16_t type, std::uint16_t date,
                                  std::uint16_t time, const std::vector<std::uint8_t>& title,
                                  std::vector<std::uint8_t> tail = {}) {
    std::vector<std::uint8_t> p(name, name + 8);
    for (std::uint16_t w : {type, date, time}) {
        p.push_back(static_cast<std::uint8_t>(w & 0xFF));
        p.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    p.insert(p.end(), title.begin(), title.end());
    p.insert(p.end(), tail.begin(), tail.end());
    return p;
}

const std::vector<std::uint8_t> noTitle(8, 0);

TEST(FileInfo, ReadsAFullHeader) {
    const auto bytes =
        payload("AB      ", 0x0300, 0x2A35, 0x5DC0, std::vector<std::uint8_t>(8, 0xFF), {0, 0, 0, 0});
    MemoryStream in(bytes);
    FileInfo info;
    readFileHeader(in, 13, info, false);
    EXPECT_EQ(info.name, L"AB");
    EXPECT_EQ(info.fileType.type, FT::Logger);
    ASSERT_TRUE(info.date.IsValid());
    EXPECT_EQ(info.date.GetYear(), 2021);
    EXPECT_EQ(info.date.GetMonth(), 1);
    EXPECT_EQ(info.date.GetDay(), 21);
    EXPECT_EQ(info.date.GetHour(), 13);
    EXPECT_EQ(info.date.GetMinute(), 20);
    EXPECT_EQ(info.date.GetSecond(), 0);
    EXPECT_EQ(info.title, L"");
    // Two zero words stand for the start of 1970.
    ASSERT_TRUE(info.date2.IsValid());
    EXPECT_EQ(info.date2.GetYear(), 1970);
    EXPECT_EQ(info.date2.GetMonth(), 1);
    EXPECT_EQ(info.date2.GetDay(), 1);
    EXPECT_EQ(info.date2.GetSecondsOfDay(), 0);
}

TEST(FileInfo, TrimsNamesAndTitles) {
    struct Case {
        const char name[9];
        std::vector<std::uint8_t> title;
        std::wstring wantName, wantTitle;
    };
    const Case cases[] = {
        {"AB      ", noTitle, L"AB", L""},
        {{' ', ' ', 'A', 'B', 0, 0, 0, 0, 0}, noTitle, L"  AB", L""},
        {"A B     ", {' ', 'H', 'i', ' ', 0xFF, 'x', 0, 0}, L"A B", L"Hi"},
        {"XY\0Z    ", {'\t', 'O', 'k', '\t', ' ', ' ', ' ', ' '}, L"XY", L"Ok"},
    };
    for (const Case& c : cases) {
        const auto bytes = payload(c.name, 0x0042, 0x2A35, 0, c.title);
        MemoryStream in(bytes);
        FileInfo info;
        readFileHeader(in, 11, info, false);
        EXPECT_EQ(info.name, c.wantName);
        EXPECT_EQ(info.title, c.wantTitle);
        EXPECT_FALSE(info.date2.IsValid());  // 11 words carry no second date
    }
}

TEST(FileInfo, DateWordZeroIsNoDate) {
    const auto bytes = payload("N       ", 0x0042, 0x0000, 0x5DC0, noTitle, {0x35, 0x2A, 0x01, 0x00});
    MemoryStream in(bytes);
    FileInfo info;
    readFileHeader(in, 13, info, false);
    EXPECT_FALSE(info.date.IsValid());
    ASSERT_TRUE(info.date2.IsValid());
    EXPECT_EQ(info.date2.GetSecondsOfDay(), 2);
}

TEST(FileInfo, RefusesSetupFilesOnlyWhenAsked) {
    const auto bytes = payload("SETUP   ", 0x0200, 0x2A35, 0, noTitle);
    {
        MemoryStream in(bytes);
        FileInfo info;
        EXPECT_THROW(readFileHeader(in, 11, info, true), UnsupportedSetupFileException);
        EXPECT_EQ(info.fileType.type, FT::Setup);
        EXPECT_FALSE(info.date.IsValid());
    }
    MemoryStream in(bytes);
    FileInfo info;
    EXPECT_NO_THROW(readFileHeader(in, 11, info, false));
    EXPECT_TRUE(info.date.IsValid());
}

TEST(FileInfo, AShortPayloadLeavesLaterFieldsAlone) {
    auto bytes = payload("SHORT   ", 0x0100, 0x2A35, 0x5DC0, noTitle);
    bytes.resize(11);  // name, type word and half the date
    MemoryStream in(bytes);
    FileInfo info;
    info.title = L"kept";
    readFileHeader(in, 13, info, false);
    EXPECT_EQ(info.name, L"SHORT");
    EXPECT_EQ(info.fileType.type, FT::Report);
    EXPECT_FALSE(info.date.IsValid());
    EXPECT_EQ(info.title, L"kept");
    EXPECT_TRUE(in.fail());
}

}  // namespace
