// Setup files of text-setup units: the header records by firmware, the text block, and reading its lines.
#include <gtest/gtest.h>

#include <sstream>

#include "core/base/ParserException.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"
#include "instrument/SetupFile.hpp"
#include "parsers/models/ModelParsers.hpp"

namespace {

std::uint16_t word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

DateTime created() {
    vm::platform::SYSTEMTIME st{};
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 5;
    st.wHour = 10;
    st.wMinute = 20;
    st.wSecond = 30;
    return DateTime(st);
}

TEST(SetupFile, BelowFirmware405TheFixedHeaderRecords) {
    std::vector<std::uint8_t> file;
    BuildSetupFile({"#7,IM,1;", "#1,W4.04.7,U109B,N70001,D15m;"}, file, nullptr, created());
    // Laid out by hand from the record layout.
    const std::vector<std::uint8_t> head = {1,    12,   'S',  'e',  't',  't',  'i',  'n', 'g',  's',  0x00,
                                            0x02, 0x65, 0x30, 0xB7, 0x48, 0,    0,    0,   0,    0,    0,
                                            0,    0,    2,    9,    0x71, 0x11, 109,  0,   0x94, 0x01, 0,
                                            0,    3,    0,    0x94, 0x01, 0x94, 0x01, 0,   7};
    ASSERT_GE(file.size(), head.size());
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 42), head)
        << "date word 0x3065 and time word 18615 for 2024-03-05 10:20:30; the serial's low 16 bits";

    std::vector<std::uint8_t> anonymous;
    BuildSetupFile({"#7,IM,1;"}, anonymous, nullptr, created());
    EXPECT_EQ(word(anonymous, 26), 0xFFFF) << "no record carries a serial number";
    EXPECT_EQ(word(anonymous, 30), 0) << "nor a firmware";
}

TEST(SetupFile, TheTextBlockCountsWordsAndPadsAnOddLength) {
    struct Case {
        std::vector<std::string> records;
        std::size_t blockBytes;
        bool pad;
    };
    for (const Case& c :
         {Case{{"0123456789", "0123456789ab"}, 32, false}, Case{{"0123456789", "0123456789a"}, 32, true},
          Case{{"0123456789", "", "0123456789ab"}, 32, false}}) {
        std::vector<std::uint8_t> file;
        BuildSetupFile(c.records, file, nullptr, created());
        ASSERT_EQ(file.size(), 42 + c.blockBytes);
        EXPECT_EQ(file[42], 77);
        EXPECT_EQ(file[43], 0);
        EXPECT_EQ(word(file, 44), 16);
        EXPECT_EQ(file.back() == 0xFF, c.pad);
        const std::string text(file.begin() + 46, file.begin() + 46 + 2 + 12 + 12);
        EXPECT_EQ(text.substr(0, 14), "\r\n0123456789\r\n") << "an empty record leaves no line";
    }
}

TEST(SetupFile, LaterFirmwareTakesItsModelParsersHeaderRecords) {
    registerModelParsers();
    struct Case {
        const char* firmware;
        std::uint16_t version;
    };
    for (const auto& [firmware, version] : {Case{"4.05.0", 405}, Case{"5.00.0", 500}, Case{"5.01.0", 501}}) {
        std::vector<std::uint8_t> file;
        try {
            BuildSetupFile({std::string("#1,W") + firmware + ",U109B,N7;"}, file, nullptr, created());
        } catch (const UnsupportedInstrumentException& e) {
            // Without the model's parser there are no header records to write, and no file.
            EXPECT_EQ(e.model(), GetUnitModelNumber(109, 3));
            continue;
        }
        ASSERT_GE(file.size(), 42u);
        const bool fixedLayout =
            word(file, 32) == 0 && word(file, 36) == version && word(file, 38) == version;
        EXPECT_FALSE(fixedLayout) << firmware << ": the records of the model's parser";
    }
}

TEST(SetupFile, RepliesBecomeThePiecesThenTheOtherRecords) {
    std::vector<std::uint8_t> file;
    UnitInfo unit;
    unit.unitSubType = 1;
    BuildSetupFileFromReplies({"#1,W3.30.1,U109A,N777,D15m,I21:1,I121:7;", "#7,AN,@RES7;", "#7,IM,1;"}, file,
                              unit);
    const std::string text(file.begin() + 46, file.end());
    EXPECT_EQ(
        text,
        "\r\n#1,W3.30.1,U109A,N777,D15m,S?;\r\n#1,I21:1,I121:7,S?;\r\n#7,AN,@RES7;\r\n#7,IM,1;\r\n\xFF");
    EXPECT_EQ(word(file, 34), 1) << "the unit's sub-type";
}

TEST(SetupFile, ReadingTheLinesOfATextBlock) {
    std::vector<std::string> records;
    std::istringstream block("#1,D15m;\r\n\r\n#7,IM,1;\n#7,AN,X;\r\n#1,cut");
    ASSERT_TRUE(ReadSetupFileRecords(block, records, nullptr, nullptr));
    EXPECT_EQ(records, (std::vector<std::string>{"#7,IM,1;", "#1,D15m;", "#7,AN,X;"}))
        << "the mode record first, the line without CR LF dropped";

    struct Case {
        std::int32_t version;
        const char* lines;
        std::size_t warnings;
    };
    for (const Case& c :
         {Case{334, "#1,I150:1;\r\n", 1}, Case{334, "#1,I26:1;\r\n", 0}, Case{332, "#1,I26:1;\r\n", 1},
          Case{335, "#1,I150:1;\r\n", 0}, Case{332, "#1,I26:1;\r\n#1,I118:1;\r\n", 1}}) {
        UnitInfo unit;
        unit.softwareVersion = Int100::fromRaw(c.version);
        std::vector<std::wstring> warnings;
        std::vector<std::string> lines;
        std::istringstream in(c.lines);
        ReadSetupFileRecords(in, lines, &unit, &warnings);
        EXPECT_EQ(warnings.size(), c.warnings) << c.version << " " << c.lines;
    }
}

}  // namespace
