#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/Results.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/RecordHeader.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"

namespace {

using model_tests::bytesOf;

// Fixed part: unit 77, type 3, version 120, 600 s, temperature -5.0, pressure 1013, humidity 55.0,
// wind 3.2 from 90 gusting to 8.1, 12 puffs.
std::vector<std::uint16_t> fixedPart(std::uint16_t temperature = static_cast<std::uint16_t>(-50),
                                     std::uint16_t pressure = 1013) {
    return {77, 3, 120, 600, 0, temperature, pressure, 550, 32, 90, 81, 12, 0};
}

struct Decoded {
    MeteoResults r;
    MeteoInfo info;
    std::optional<InvalidFileFormatException> error;
};

Decoded decode(const std::vector<std::uint16_t>& words, bool check = true) {
    Decoded d;
    const auto bytes = bytesOf(words);
    MemoryStream in(bytes);
    try {
        UnitFileParserG3x_ver514::readMeteoValues(in, static_cast<std::uint16_t>(words.size()), d.r, d.info,
                                                  check);
    } catch (const InvalidFileFormatException& e) {
        d.error = e;
    }
    return d;
}

std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(G3xMeteoRecord, FixedPartVectorsAndRain) {
    const Decoded d = decode(fixedPart() + std::vector<std::uint16_t>{3, 10, 20, 30, 0, 0});
    ASSERT_FALSE(d.error);
    EXPECT_EQ(d.info.unitNumber, 77);
    EXPECT_EQ(d.info.unitType, 3);
    EXPECT_EQ(d.info.softwareVersion, Int100::fromRaw(120));
    EXPECT_EQ(d.info.intTime.span, 600000);
    EXPECT_EQ(d.r.measureTime.span, 600000);
    EXPECT_EQ(d.r.temperature, Int10::fromRaw(-50));
    EXPECT_EQ(d.r.pressure, 1013u);
    EXPECT_EQ(d.r.windDirection, 90);
    EXPECT_EQ(d.r.windDirTotalPuffs, 12);
    ASSERT_EQ(d.r.windDirectionVec.size(), 3u);
    EXPECT_EQ(d.r.windDirectionVec[2], Perc10::fromRaw(30));
    EXPECT_TRUE(d.r.maxWindSpeedVec.empty());
    // 19 words: no rain word follows the vectors.
    EXPECT_EQ(d.r.meteoResultsMask, 0x3Fu | 0x40u | 0x80u);

    struct Case {
        const char* what;
        std::vector<std::uint16_t> tail;
        std::uint32_t mask;  // above the fixed part's 0x7F
    } const cases[] = {
        {"rain word", {0, 0, 0, 7}, 0x400},
        {"rain 0: no rain block", {0, 0, 0, 0, 12, 34, 0, 60, 0, 5, 7, 0, 30, 0}, 0x400},
        {"no rain value", {0, 0, 0, 0xD000}, 0},
        {"rain and hail", {0, 0, 0, 4, 12, 34, 0, 60, 0, 5, 7, 0, 30, 0}, 0x400 | 0x3F000},
    };
    for (const Case& c : cases) {
        const Decoded e = decode(fixedPart() + c.tail);
        ASSERT_FALSE(e.error) << c.what;
        EXPECT_EQ(e.r.meteoResultsMask, 0x7Fu | c.mask) << c.what;
    }
    const Decoded rain = decode(fixedPart() + cases[3].tail);
    EXPECT_EQ(rain.r.rainIntensity, Int100::fromRaw(120));
    EXPECT_EQ(rain.r.rainAcc, Int100::fromRaw(34));
    EXPECT_EQ(rain.r.rainDuration.span, 60000);
    EXPECT_EQ(rain.r.hailIntensity, Int100::fromRaw(50));
    EXPECT_EQ(rain.r.hailAcc, Int100::fromRaw(70));
    EXPECT_EQ(rain.r.hailDuration.span, 30000);
}

TEST(G3xMeteoRecord, NoValueWordsAndShortRecords) {
    const Decoded d = decode(fixedPart(0xD000, 0xD000) + std::vector<std::uint16_t>{0, 0, 0});
    ASSERT_FALSE(d.error);
    EXPECT_EQ(d.r.temperature, Int10::fromRaw(-12288));
    EXPECT_EQ(d.r.pressure, 53248u);
    EXPECT_EQ(d.r.meteoResultsMask, 0x7Cu);

    struct Case {
        std::vector<std::uint16_t> words;
        int expected;
    } const cases[] = {
        {fixedPart(), 14},                                           // 13 words
        {fixedPart() + std::vector<std::uint16_t>{3, 1, 2}, 17},     // direction count past the end
        {fixedPart() + std::vector<std::uint16_t>{0, 3, 1, 0}, 18},  // maximum count past the end
        {fixedPart() + std::vector<std::uint16_t>{0, 2, 1, 0}, 18},  // no average count
    };
    for (const Case& c : cases) {
        const Decoded e = decode(c.words);
        ASSERT_TRUE(e.error) << c.words.size();
        EXPECT_EQ(e.error->kind(), 1);
        EXPECT_EQ(e.error->length(), static_cast<int>(c.words.size()));
        EXPECT_EQ(e.error->expectedLength(), c.expected);
        // Without check a short copy decodes what it holds and throws nothing.
        EXPECT_FALSE(decode(c.words, false).error);
    }
}

// The file keeps one meteo result, the last record's; a summary copy only adds its masks.
TEST(G3xMeteoRecord, FileResultAndSummaryCopies) {
    SingleFile file;
    UnitFileParserG3x_ver514 parser{file};
    parser.resetFileResults();
    const auto read = [&](const std::vector<std::uint16_t>& words) {
        const auto bytes = bytesOf(words);
        MemoryStream in(bytes);
        parser.readMeteoRecord(in, static_cast<std::uint16_t>(words.size()));
    };
    read(fixedPart() + std::vector<std::uint16_t>{2, 1, 2, 0, 0});
    read(fixedPart(static_cast<std::uint16_t>(-20)) + std::vector<std::uint16_t>{0, 0, 0});
    ASSERT_EQ(parser.results->meteoResults.size(), 1u);
    const MeteoResults& m = parser.results->meteoResults.back();
    EXPECT_EQ(m.temperature, Int10::fromRaw(-20));
    EXPECT_EQ(m.meteoResultsMask, 0x7Fu);
    EXPECT_EQ(parser.measureInfo->meteoInfo.unitNumber, 77);
    EXPECT_TRUE(parser.results->resultsMask.test(261));

    parser.inSRBlock = true;
    read(fixedPart(static_cast<std::uint16_t>(-90)) + std::vector<std::uint16_t>{4, 1, 2, 3, 4, 0, 0});
    EXPECT_EQ(parser.srMeteoVectorCount, 4);
    EXPECT_EQ(parser.srMeteoMask, 0xFFu);
    EXPECT_EQ(parser.results->meteoResults.back().temperature, Int10::fromRaw(-20));
}

// Written records read back as they were, in the short and in the long header form.
TEST(G3xMeteoRecord, WriterRoundTrip) {
    SingleFile file;
    const UnitFileParserG3x_ver514 parser{file};
    for (std::size_t sectors : {std::size_t{3}, std::size_t{300}}) {
        SCOPED_TRACE(sectors);
        const Decoded source = decode(
            fixedPart(0xD000) + std::vector<std::uint16_t>{0, 1, 81, 0, 4, 12, 34, 0, 60, 0, 5, 7, 0, 30, 0});
        ASSERT_FALSE(source.error);
        MeteoResults m = source.r;
        m.windDirectionVec.assign(sectors, Perc10::fromRaw(25));
        m.meteoResultsMask |= MeteoResults::windDirectionVecBit;
        std::vector<std::uint8_t> out;
        ASSERT_TRUE(parser.writeMeteoRecord(out, source.info, m));
        const std::string bytes(out.begin(), out.end());
        std::istringstream in(bytes);
        RecordHeader h;
        ASSERT_TRUE(readRecordHeader(in, h));
        EXPECT_EQ(h.id, 42);
        MeteoResults back;
        MeteoInfo info;
        UnitFileParserG3x_ver514::readMeteoValues(in, h.payloadWords, back, info, true);
        EXPECT_EQ(info, source.info);
        EXPECT_EQ(back.meteoResultsMask, m.meteoResultsMask);
        EXPECT_EQ(back.windDirectionVec, m.windDirectionVec);
        EXPECT_EQ(back.maxWindSpeedVec, m.maxWindSpeedVec);
        EXPECT_EQ(back.temperature, m.temperature);
        EXPECT_EQ(back.rainIntensity, m.rainIntensity);
        EXPECT_EQ(back.hailAcc, m.hailAcc);
        EXPECT_EQ(back.hailDuration, m.hailDuration);
        EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(out.size()));

        // The dispatcher hands record 42 to the meteo reader: the file gets the written values.
        SingleFile target;
        UnitFileParserG3x_ver514 reader{target};
        reader.resetFileResults();
        std::istringstream again(bytes);
        ASSERT_TRUE(readRecordHeader(again, h));
        reader.dispatchRecord(again, h.id, h.payloadWords);
        ASSERT_EQ(reader.results->meteoResults.size(), 1u);
        EXPECT_EQ(reader.results->meteoResults.back().temperature, m.temperature);
        EXPECT_TRUE(target.skippedRecordIds.empty());
    }
}
