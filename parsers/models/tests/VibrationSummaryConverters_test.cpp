// The vibration block of the three-channel meters and the summary-result converters that decode
// through it, over stored records built by hand from the block layout.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/types/ChannelInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/models/MeterBlocks.hpp"
#include "parsers/models/UnitFileParser_SRCalcVectorSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_SRLoggerSeqConvFunc.hpp"
#include "parsers/models/UnitFileParser_SRVLMSeqConvFunc.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"

namespace {

// A parser class stand-in whose block reader is the 13-word block.
struct Blocks13 {
    static void readVlmValues(std::istream& in, VLMResults& r) { readVlmBlock(in, r, nullptr, vlmBlockM20K); }
};

// Settings of three channels with two profiles each; profile filters `filter`.
SettingsInfo threeChannels(std::int32_t filter = 0) {
    SettingsInfo s;
    for (int c = 1; c <= 3; ++c) {
        ChannelInfo ci(c);
        for (int p = 1; p <= 2; ++p) {
            ProfileInfo pi(c, p);
            pi.filter = FilterType(0, true, filter);
            ci.profilesInfo.push_back(pi);
        }
        s.measureInfo.channelsInfo.push_back(ci);
    }
    return s;
}

// A 13-word block: times, peak, p-p, max, rms, vdv, vec, two unused words, underrange, unused.
std::vector<std::uint16_t> block13(std::uint32_t seconds, std::uint32_t overload,
                                   std::uint16_t ppWord = 8200) {
    return {static_cast<std::uint16_t>(seconds),
            0,
            static_cast<std::uint16_t>(overload),
            0,
            9000,
            ppWord,
            8800,
            8300,
            8400,
            8500,
            0,
            1,
            0};
}

VLMResults resultFor(const SettingsInfo& s, int channel, int profile) {
    const ChannelInfo* c = s.measureInfo.channelsInfo.itemAt(channel);
    return VLMResults(SeqInfo(0, ComplexResultType(75, 0), &s, c, c->profilesInfo.itemAt(profile), true));
}

}  // namespace

TEST(VibrationBlock, WhatEachChannelAndProfileKeeps) {
    const SettingsInfo s = threeChannels();
    struct Row {
        int channel, profile;
        std::uint32_t mask;
        std::int64_t measure, overload;
        std::vector<std::int32_t> codes;  // reported undefined
    };
    // p-p undefined everywhere: reported for profile 1 only, where the word is read.
    const Row rows[] = {{0, 0, 0x3F, 60000, 5000, {42}}, {1, 0, 0x1F, 0, 5000, {42}}, {0, 1, 0x09, 0, 0, {}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.channel * 10 + r.profile);
        VLMResults v = resultFor(s, r.channel, r.profile);
        const auto bytes = model_tests::bytesOf(block13(60, 5, 0xD000));
        MemoryStream in(bytes);
        std::vector<std::int32_t> codes;
        const UndefinedReport report = [&](std::int32_t code) { codes.push_back(code); };
        readVlmBlock(in, v, &report, vlmBlockM20K);
        EXPECT_EQ(v.vlmResultsMask, r.mask);
        EXPECT_EQ(v.measureTime.span, r.measure);
        EXPECT_EQ(v.overloadTime.span, r.overload);
        EXPECT_EQ(codes, r.codes);
        EXPECT_EQ(v.peak, Db100::fromRaw(9000));  // stored in hundredths
        EXPECT_EQ(v.rms, Db100::fromRaw(8300));
        EXPECT_EQ(v.vdv, Db100::fromRaw(8400));
        EXPECT_EQ(v.vec, r.channel == 0 && r.profile == 0 ? Db100::fromRaw(8500) : Db100());
        EXPECT_TRUE(v.underrange);
    }

    // A block cut after the peak keeps the rest as it was.
    VLMResults v = resultFor(s, 0, 0);
    const auto bytes = model_tests::bytesOf({10, 0, 0, 0, 7000});
    MemoryStream in(bytes);
    readVlmBlock(in, v, nullptr, vlmBlockM20K);
    EXPECT_EQ(v.peak, Db100::fromRaw(7000));
    EXPECT_EQ(v.rms, Db100());
    EXPECT_FALSE(v.underrange);
}

TEST(VibrationConverters, VlmAndLoggerValuesFromAStoredRecord) {
    const SettingsInfo s = threeChannels();
    // A record: a word, then channel 1's block; channel 2's measurement time is not its own.
    std::vector<std::uint16_t> words{7};
    const auto b = block13(90, 3);
    words.insert(words.end(), b.begin(), b.end());
    const auto raw = model_tests::bytesOf(words);
    const auto recordBytes = static_cast<std::int32_t>(raw.size());
    const char* data = reinterpret_cast<const char*>(raw.data());

    UnitFileParser_SRVLMSeqConvFunc<Blocks13> vlm(2, 2, 6, 28, recordBytes);
    const MainResSeqInfo info(resultFor(s, 0, 0).seqInfo);
    VLMResults r;
    vlm.prepareResult(info, r);
    bool status = false;
    vlm.convert(data, info, r, status, {}, {});
    EXPECT_EQ(r.measureTime.span, 90000);
    EXPECT_EQ(r.overloadTime.span, 3000);
    EXPECT_TRUE(status);
    EXPECT_EQ(r.p_p, Db100::fromRaw(8200));

    // Profile 2's block holds no overload time: an offset past the record gives none.
    const MainResSeqInfo second(resultFor(s, 0, 1).seqInfo);
    UnitFileParser_SRVLMSeqConvFunc<Blocks13> cut(2, 2, recordBytes, 28, recordBytes);
    VLMResults r2;
    cut.convert(data, second, r2, status, {}, {});
    EXPECT_FALSE(status);
    EXPECT_EQ(r2.overloadTime.span, 0);

    struct Row {
        std::uint32_t bit;
        std::int32_t expected;
    };
    // rms; vec; the crest factor the completion derives from peak and rms (90.00 - 83.00 dB).
    const Row rows[] = {{0x8, 8300}, {0x20, 8500}, {0x100, 224}, {0x400, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bit);
        UnitFileParser_SRLoggerVLMSeqConvFunc<Blocks13> one(row.bit, 2, 2, 6, 28, recordBytes);
        Db100 value = Db100::fromRaw(-1);
        one.convert(data, info, value, status, {}, {});
        EXPECT_EQ(value, Db100::fromRaw(row.expected));
    }
}

TEST(VibrationConverters, DoseNeedsSettingsAndFlagsAnyAxisOverload) {
    std::vector<std::uint16_t> words;
    for (std::uint32_t overload : {0u, 0u, 4u}) {
        const auto b = block13(3600, overload);
        words.insert(words.end(), b.begin(), b.end());
    }
    const auto raw = model_tests::bytesOf(words);
    const char* data = reinterpret_cast<const char*>(raw.data());
    UnitFileParser_SRVibDoseSeqConvFunc<Blocks13> dose(78, 0, 26, 52, static_cast<std::int32_t>(raw.size()));

    // No settings: nothing happens.
    VibDoseSeqInfo none;
    VibDoseResults untouched;
    untouched.overload = true;
    bool status = true;
    dose.convert(data, none, untouched, status, {}, {});
    EXPECT_TRUE(untouched.overload);
    EXPECT_TRUE(status);

    const SettingsInfo s = threeChannels();
    VibDoseSeqInfo info;
    info.settingsInfo = &s;
    VibDoseResults r;
    dose.prepareResult(info, r);
    dose.convert(data, info, r, status, {}, {});
    EXPECT_TRUE(r.overload);
    EXPECT_TRUE(status);
}

TEST(VibrationConverters, LoggerLevelScaleAndFlag) {
    const auto raw = model_tests::bytesOf({static_cast<std::uint16_t>(-5), 0, 1, 0});
    const char* data = reinterpret_cast<const char*>(raw.data());
    Db100 v;
    bool status = true;
    UnitFileParser_SRLoggerSeqConvFunc tenths(0, -1, 0, 8);
    tenths.convert(data, SeqInfo(), v, status, {}, {});
    EXPECT_EQ(v, Db100::fromRaw(-50));
    EXPECT_FALSE(status);
    UnitFileParser_SRLoggerSeqConvFunc hundredths(0, 4, 1, 8);
    hundredths.convert(data, SeqInfo(), v, status, {}, {});
    EXPECT_EQ(v, Db100::fromRaw(-5));
    EXPECT_TRUE(status);
}

TEST(VibrationConverters, CalculatedVector) {
    // Three equal 100.00 dB levels: 104.77 dB; no coefficient at all: undefined, not a level of -inf.
    const double levels[3] = {100.0, 100.0, 100.0};
    const double ones[3] = {1.0, 1.0, 1.0};
    const double zeros[3] = {0.0, 0.0, 0.0};
    EXPECT_EQ(UnitFileParser_SRCalcVectorSeqConvFunc::vectorLevel(levels, ones, 0.0), Db100::fromRaw(10477));
    EXPECT_EQ(UnitFileParser_SRCalcVectorSeqConvFunc::vectorLevel(levels, zeros, 0.0),
              Db100::fromRaw(Db100::undefinedLevel));

    // From a stored record in tenths, with the setup's coefficients (X alone) and an overload word.
    const auto raw = model_tests::bytesOf({1000, 500, 300, 1, 0});
    const char* data = reinterpret_cast<const char*>(raw.data());
    SettingsInfo s;
    s.measureInfo.vectorInfo.vectorCoefs = {Int100::fromRaw(100), Int100::fromRaw(0), Int100::fromRaw(0)};
    const SeqInfo info(2, ComplexResultType(39, 0), &s, nullptr, nullptr, true);
    UnitFileParser_SRCalcVectorSeqConvFunc conv(0, 2, 4, 6, false, static_cast<std::int32_t>(raw.size()));
    Db100 v;
    bool status = false;
    conv.convert(data, info, v, status, {}, {});
    EXPECT_EQ(v, Db100::fromRaw(10000));
    EXPECT_TRUE(status);
}
