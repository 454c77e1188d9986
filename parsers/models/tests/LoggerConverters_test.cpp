#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqBinFile_ForceSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "parsers/models/UnitFileParserH51_ver103_LoggerSeqConvFunc.hpp"
#include "parsers/models/UnitFileParserM26_ver319_ForceSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_FFTSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_LoggerSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_OctaveSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_RPMSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_SRLoggerSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_VectorSeqConvFunc.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

namespace {

using vm::testkit::RecordStreamWriter;

const DateTimeSpan noTime{0};

// A logger record as the instrument writes it: little-endian words, nothing else.
std::vector<char> loggerRecord(std::initializer_list<std::uint16_t> ws) {
    RecordStreamWriter w;
    w.words(ws);
    return {w.data().begin(), w.data().end()};
}

std::vector<std::int32_t> raws(const std::vector<Db100>& values) {
    std::vector<std::int32_t> out;
    out.reserve(values.size());
    for (const Db100& v : values)
        out.push_back(v.db100);
    return out;
}

TEST(LoggerConverters, LevelWordHoldsTenthsAndOverload) {
    struct Case {
        std::uint16_t word;
        std::int32_t hundredths;
        bool overload;
    };
    const Case cases[] = {
        {0xFFFF, -10, true}, {0x0065, 500, true},      {0x0064, 500, false},
        {0x0000, 0, false},  {0x8000, -163840, false}, {0x7FFE, 163830, false},
    };
    const UnitFileParser_LoggerSeqConvFunc logger(2);
    const UnitFileParser_VectorSeqConvFunc vector(2);
    const SeqInfo info;
    for (const Case& c : cases) {
        const auto rec = loggerRecord({0x1234, c.word});
        using Conv = SeqRawDataConvertFunc<Db100, SeqInfo>;
        for (const Conv* conv : {static_cast<const Conv*>(&logger), static_cast<const Conv*>(&vector)}) {
            Db100 level;
            bool overload = !c.overload;
            conv->convert(rec.data(), info, level, overload, noTime, noTime);
            EXPECT_EQ(level.db100, c.hundredths) << std::hex << c.word;
            EXPECT_EQ(overload, c.overload) << std::hex << c.word;
        }
    }
}

TEST(LoggerConverters, OnlyTheLevelConverterKnowsTheUndefinedWord) {
    const UnitFileParser_LoggerSeqConvFunc logger(2);
    const UnitFileParser_VectorSeqConvFunc vector(2);
    const auto undefinedAtTwo = loggerRecord({0xD000, 0xD000});
    const auto definedAtTwo = loggerRecord({0xD000, 0x0064});
    EXPECT_TRUE(logger.isSpecialRecord(undefinedAtTwo.data()));
    EXPECT_FALSE(logger.isSpecialRecord(definedAtTwo.data()));
    EXPECT_FALSE(vector.isSpecialRecord(undefinedAtTwo.data()));
}

// The block form is checked against the one-record form on the same records: each stored word must be the
// record writer's word of what convert gives.
template <class R, class I>
void expectBlockMatchesRecords(const SeqRawDataConvertFunc<R, I>& conv, const std::vector<char>& records,
                               std::size_t recSize) {
    ASSERT_TRUE(conv.hasStoredWords());
    const std::size_t count = records.size() / recSize;
    std::vector<std::uint32_t> words(count);
    conv.storedWords(records.data(), count, recSize, words.data());
    for (std::size_t i = 0; i < count; ++i) {
        R value{};
        bool overload = false;
        conv.convert(records.data() + i * recSize, I(), value, overload, noTime, noTime);
        std::int64_t raw = 0;
        if constexpr (std::is_same_v<R, Db100>)
            raw = value.db100;
        else
            raw = value.int100;
        EXPECT_EQ(words[i], seq_bin::packLevel(raw, 0, overload)) << typeid(conv).name() << " record " << i;
    }
}

TEST(LoggerConverters, BlockFormStoresWhatTheRecordFormGives) {
    // Records of three words: flags, a level at 2, the last word varied.
    const std::uint16_t levels[] = {0xFFFF, 0x0065, 0x0064, 0x0000, 0x8000, 0x7FFE, 0x7FFF, 0xD000};
    std::vector<char> records;
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        const auto rec = loggerRecord({static_cast<std::uint16_t>(i % 3), levels[i], 0x5A5A});
        records.insert(records.end(), rec.begin(), rec.end());
    }
    expectBlockMatchesRecords(UnitFileParser_LoggerSeqConvFunc(2), records, 6);
    expectBlockMatchesRecords(UnitFileParserH51_ver103_LoggerSeqConvFunc(2, 0), records, 6);
    expectBlockMatchesRecords(UnitFileParserH51_ver103_LoggerSeqConvFunc(0, 2), records, 6);

    // Packed words of a record file: value in bits 8-31, extra bits 1-3 (not stored again), flag in bit 0.
    const std::uint32_t packed[] = {0xFFFFFF0Fu, 0x00000100u, 0x80000001u, 0x7FFFFF0Eu, 0x00001205u};
    std::vector<char> packedRecords;
    for (const std::uint32_t w : packed) {
        RecordStreamWriter r;
        r.words({0x1111, static_cast<std::uint16_t>(w & 0xFFFF), static_cast<std::uint16_t>(w >> 16)});
        packedRecords.insert(packedRecords.end(), r.data().begin(), r.data().end());
    }
    expectBlockMatchesRecords(SeqBinFile_LoggerSeqConvFunc(2), packedRecords, 6);
    expectBlockMatchesRecords(SeqBinFile_ForceSeqConvFunc(2), packedRecords, 6);
}

TEST(LoggerConverters, OnlyTheDefiningClassOffersTheBlockForm) {
    // A class that converts otherwise must not inherit its base's block form.
    class Halved : public UnitFileParser_LoggerSeqConvFunc {
    public:
        Halved() : UnitFileParser_LoggerSeqConvFunc(0) {}
        void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& t,
                     const DateTimeSpan& s) const override {
            UnitFileParser_LoggerSeqConvFunc::convert(raw, info, result, status, t, s);
            result = Db100::fromRaw(result.db100 / 2);
        }
    };
    EXPECT_FALSE(Halved().hasStoredWords());
    EXPECT_FALSE(UnitFileParser_VectorSeqConvFunc(0).hasStoredWords());
    EXPECT_TRUE(UnitFileParserH51_ver103_LoggerSeqConvFunc(2, 0).hasStoredWords());
    // Its reads cover the flags word wherever it lies.
    EXPECT_EQ(UnitFileParserH51_ver103_LoggerSeqConvFunc(0, 6).readEnd(SeqInfo()), 8);
    EXPECT_FALSE(UnitFileParserH51_ver103_LoggerSeqConvFunc(0, 6).fitsRecord(SeqInfo(), 6));
}

OctaveSeqInfo octaveLayout(std::int32_t bands, std::int32_t totals) {
    OctaveSeqInfo info;
    info.octFreqInfo.nofOctaves = bands;
    info.octFreqInfo.nofTotals = totals;
    info.spectInfo.window = 3;
    return info;
}

TEST(LoggerConverters, OctaveBandsByScaleAndFlagWord) {
    struct Case {
        std::int32_t flagOffset;
        std::uint8_t inHundredths;
        bool overload;
        std::vector<std::int32_t> expected;
    };
    // Flag word 0x0003 at 0, bands 100, -5 and a total 0xD000 (kept as a value) from offset 4.
    const auto rec = loggerRecord({0x0003, 0x0000, 100, 0xFFFB, 0xD000});
    const Case cases[] = {
        {0, 1, true, {100, -5, -12288}},
        {0, 0, true, {1000, -50, -122880}},
        {2, 0, false, {1000, -50, -122880}},
        {-1, 1, false, {100, -5, -12288}},
    };
    const OctaveSeqInfo info = octaveLayout(2, 1);
    for (const Case& c : cases) {
        UnitFileParser_OctaveSeqConvFunc conv(4, c.flagOffset, c.inHundredths);
        OctaveResults spectrum;
        conv.prepareResult(info, spectrum);
        EXPECT_EQ(spectrum.spectInfo.window, 3);
        EXPECT_EQ(spectrum.octFreqInfo.nofOctaves, 2);
        bool overload = !c.overload;
        conv.convert(rec.data(), info, spectrum, overload, noTime, noTime);
        EXPECT_EQ(overload, c.overload) << c.flagOffset;
        EXPECT_EQ(spectrum.overload, c.overload) << c.flagOffset;
        EXPECT_EQ(raws(spectrum.octaves), c.expected) << c.flagOffset << ' ' << int{c.inHundredths};
        EXPECT_FALSE(conv.isSpecialRecord(rec.data()));
    }
}

TEST(LoggerConverters, FftLinesInTenthsAndFlagWord) {
    FFTSeqInfo info;
    info.fftFreqInfo.nofLines = 3;
    info.fftFreqInfo.nofTotals = 1;
    const auto rec = loggerRecord({1, 2, 3, 0xFFFF, 0x0001});
    for (const auto& [flagOffset, overload] : {std::pair{8, true}, std::pair{2, false}}) {
        UnitFileParser_FFTSeqConvFunc conv(0, flagOffset);
        FFTResults spectrum;
        conv.prepareResult(info, spectrum);
        EXPECT_EQ(spectrum.fftFreqInfo.nofLines, 3);
        bool flag = !overload;
        conv.convert(rec.data(), info, spectrum, flag, noTime, noTime);
        EXPECT_EQ(flag, overload);
        EXPECT_EQ(spectrum.overload, overload);
        EXPECT_EQ(raws(spectrum.fft), (std::vector<std::int32_t>{10, 20, 30, -10}));
    }
}

// The owner refuses a converter that would read past its records: the extent covers the values and
// the flag word, wherever it lies.
TEST(LoggerConverters, ReadExtentCoversValuesAndFlag) {
    struct Case {
        std::int32_t offset;
        std::int32_t flagOffset;
        std::int32_t bands;
        std::int64_t begin;
        std::int64_t end;
    };
    const Case cases[] = {
        {4, 0, 3, 0, 10},   // flag word in front
        {0, 20, 3, 0, 22},  // flag word behind the bands
        {2, -1, 3, 2, 8},   // no flag word
        {0, 0, -1, 0, -1},  // damaged layout
    };
    for (const Case& c : cases) {
        const UnitFileParser_OctaveSeqConvFunc octave(c.offset, c.flagOffset, 0);
        const OctaveSeqInfo oi = octaveLayout(c.bands, 0);
        EXPECT_EQ(octave.readBegin(oi), c.begin) << c.offset << ' ' << c.flagOffset;
        EXPECT_EQ(octave.readEnd(oi), c.end) << c.offset << ' ' << c.flagOffset;
        if (c.flagOffset >= 0) {
            const UnitFileParser_FFTSeqConvFunc fft(c.offset, c.flagOffset);
            FFTSeqInfo fi;
            fi.fftFreqInfo.nofLines = c.bands;
            EXPECT_EQ(fft.readBegin(fi), c.begin);
            EXPECT_EQ(fft.readEnd(fi), c.end);
        }
    }
    EXPECT_TRUE(UnitFileParser_OctaveSeqConvFunc(4, 0, 0).fitsRecord(octaveLayout(3, 0), 10));
    EXPECT_FALSE(UnitFileParser_OctaveSeqConvFunc(4, 0, 0).fitsRecord(octaveLayout(3, 1), 10));
    EXPECT_FALSE(UnitFileParser_LoggerSeqConvFunc(10).fitsRecord(SeqInfo(), 10));
}

TEST(LoggerConverters, ForceWordIsItsStoredIntegerWithoutOverload) {
    const UnitFileParserM26_ver319_ForceSeqConvFunc conv(2);
    for (const auto& [word, stored] :
         {std::pair{0xFFFFu, 65535}, std::pair{0x0001u, 1}, std::pair{0xD000u, 53248}}) {
        const auto rec = loggerRecord({0x0001, static_cast<std::uint16_t>(word)});
        Int100 force;
        bool overload = true;
        conv.convert(rec.data(), ForceSeqInfo(), force, overload, noTime, noTime);
        EXPECT_EQ(force.int100, stored);
        EXPECT_FALSE(overload);
        EXPECT_FALSE(conv.isSpecialRecord(rec.data()));
    }
}

TEST(LoggerConverters, RpmWordPairIsARevolutionPeriod) {
    struct Case {
        std::uint16_t low;
        std::uint16_t high;
        double rpm;
    };
    const Case cases[] = {
        {0x0000, 0x5700, 0.0},                     // zero mantissa
        {0x4000, 0x5700, 60.0 / 32768},            // exponent 0
        {0x4000, 0x5801, 60.0 / (2.0 * 0x18000)},  // exponent 1, high mantissa bits
        {0xC001, 0x5600, 2 * 60.0 / 0x8002},       // exponent -1; bit 15 of the low word is no mantissa bit
    };
    const UnitFileParser_RPMSeqConvFunc conv(2);
    for (const Case& c : cases) {
        const auto rec = loggerRecord({0xFFFF, c.low, c.high});
        RPMSingleResult r;
        bool overload = true;
        conv.convert(rec.data(), SeqInfo(), r, overload, noTime, noTime);
        EXPECT_DOUBLE_EQ(r.value, c.rpm) << std::hex << c.low << ' ' << c.high;
        EXPECT_FALSE(overload);
    }
    EXPECT_TRUE(conv.fitsRecord(SeqInfo(), 6));
    EXPECT_FALSE(conv.fitsRecord(SeqInfo(), 5));
}

}  // namespace

// A whole 32-bit summary value in hundredths: values beyond the level's range saturate.
TEST(LoggerConverters, WholeSummaryValueSaturates) {
    const UnitFileParser_SRLoggerSeqConvFuncEx conv(0, -1, 4);
    const SeqInfo info;
    for (const auto& [low, high, raw] :
         {std::tuple{std::uint16_t{12345}, std::uint16_t{0}, std::int32_t{1234500}},
          std::tuple{std::uint16_t{0xFFFF}, std::uint16_t{0xFFFF}, std::int32_t{-100}},
          std::tuple{std::uint16_t{0xFFFF}, std::uint16_t{0x7FFF}, std::int32_t{INT32_MAX}},
          std::tuple{std::uint16_t{0x0000}, std::uint16_t{0x8000}, std::int32_t{INT32_MIN + 1}}}) {
        const std::vector<char> rec = loggerRecord({low, high});
        Db100 level;
        bool overload = true;
        conv.convert(rec.data(), info, level, overload, noTime, noTime);
        EXPECT_EQ(level.db100, raw) << low << " " << high;
        EXPECT_FALSE(overload);
    }
}
