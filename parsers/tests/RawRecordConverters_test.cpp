#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/types/DoseMeterInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/UnitFileParser_CreateMeteoRainMarkerFunc.hpp"
#include "parsers/UnitFileParser_GPSSeqConvFunc.hpp"
#include "parsers/UnitFileParser_KurtosisSeqConvFunc.hpp"
#include "parsers/UnitFileParser_LeqLFConvFunc.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFunc.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFuncEx.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFuncHail.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFuncRain.hpp"
#include "parsers/UnitFileParser_SRDoubleDoseSeqConvFunc.hpp"
#include "parsers/UnitFileParser_SystemCheckSeqConvFunc.hpp"
#include "parsers/WaveParser_SimpleWaveSeqConvFunc.hpp"
#include "parsers/WaveParser_TrelWaveSeqConvFunc.hpp"

namespace {

constexpr std::uint16_t undef = 0xD000;

// A raw record built from little-endian pieces, behind `lead` filler bytes.
struct Raw {
    std::vector<char> bytes;
    explicit Raw(std::size_t lead = 0) : bytes(lead, '\x5A') {}
    Raw& w(std::uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
        return *this;
    }
    Raw& d(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        return w(static_cast<std::uint16_t>(u & 0xFFFF)).w(static_cast<std::uint16_t>(u >> 16));
    }
    Raw& b(std::uint8_t v) {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    const char* data() const { return bytes.data(); }
};

const DateTimeSpan noTime{0};

TEST(RawRecordConverters, Kurtosis) {
    struct Case {
        std::uint16_t word;
        double expected;
    };
    const Case cases[] = {{3000, 1000.0}, {0, 1.0}, {500, std::pow(10.0, 0.5)}};
    UnitFileParser_KurtosisSeqConvFunc conv(2);
    SeqInfo info;
    for (const Case& c : cases) {
        double v = -1;
        conv.prepareResult(info, v);
        EXPECT_EQ(v, 0.0);
        bool flag = true;
        conv.convert(Raw(2).w(c.word).data(), info, v, flag, noTime, noTime);
        EXPECT_DOUBLE_EQ(v, c.expected) << c.word;
        EXPECT_FALSE(flag);
    }
    double v = 0;
    bool flag = false;
    conv.convert(Raw(2).w(undef).data(), info, v, flag, noTime, noTime);
    EXPECT_TRUE(std::isnan(v));
}

MeteoSeqInfo meteoInfo(std::uint32_t mask) {
    MeteoSeqInfo info;
    info.meteoResMask = mask;
    return info;
}

TEST(RawRecordConverters, MeteoPackedByMask) {
    UnitFileParser_MeteoSeqConvFunc conv(4);
    {
        // Mask 0x41: temperature then the puff count; everything else as init left it.
        const MeteoSeqInfo info = meteoInfo(0x41);
        MeteoResults r;
        conv.prepareResult(info, r);
        EXPECT_TRUE(r.seqInfo.simpleResult);
        bool flag = true;
        conv.convert(Raw(4).w(215).d(7).data(), info, r, flag, noTime, noTime);
        EXPECT_FALSE(flag);
        EXPECT_EQ(r.meteoResultsMask, 0x41u);
        EXPECT_EQ(r.temperature, Int10::fromRaw(215));
        EXPECT_EQ(r.windDirTotalPuffs, 7);
        EXPECT_EQ(r.pressure, 0u);
        EXPECT_EQ(r.windDirection, MeteoResults::noWindDirection);
        EXPECT_EQ(conv.readEnd(info), 4 + 6);
    }
    {
        // Every packed field in order, the rain last; signed words stay signed; bits outside are not read.
        const MeteoSeqInfo info = meteoInfo(0x47F | MeteoResults::n1sBit);
        MeteoResults r;
        conv.prepareResult(info, r);
        bool flag = false;
        conv.convert(Raw(4).w(0xFFF6).w(1013).w(455).w(32).w(270).w(88).d(-3).w(12).data(), info, r, flag,
                     noTime, noTime);
        EXPECT_EQ(r.temperature, Int10::fromRaw(-10));
        EXPECT_EQ(r.pressure, 1013u);
        EXPECT_EQ(r.humidity, Perc10::fromRaw(455));
        EXPECT_EQ(r.avgWindSpeed, Int10::fromRaw(32));
        EXPECT_EQ(r.windDirection, 270);
        EXPECT_EQ(r.maxWindSpeed, Int10::fromRaw(88));
        EXPECT_EQ(r.windDirTotalPuffs, -3);
        EXPECT_EQ(r.rain, 12);
        EXPECT_EQ(r.n1s, 0u);
    }
    {
        // An undefined word gives no value: its bit goes, the fields behind it still line up.
        const MeteoSeqInfo info = meteoInfo(0x7);
        MeteoResults r;
        conv.prepareResult(info, r);
        bool flag = false;
        conv.convert(Raw(4).w(200).w(undef).w(500).data(), info, r, flag, noTime, noTime);
        EXPECT_EQ(r.meteoResultsMask, 0x5u);
        EXPECT_FALSE(r.has(MeteoResults::pressureBit));
        EXPECT_EQ(r.humidity, Perc10::fromRaw(500));
    }
}

TEST(RawRecordConverters, MeteoFixedLayout) {
    UnitFileParser_MeteoSeqConvFuncEx conv(2);
    const MeteoSeqInfo info = meteoInfo(0x87F);
    MeteoResults r;
    conv.prepareResult(info, r);
    bool flag = true;
    conv.convert(Raw(2).w(60).w(215).w(1001).w(undef).w(9).w(31).w(180).w(77).data(), info, r, flag, noTime,
                 noTime);
    EXPECT_FALSE(flag);
    EXPECT_EQ(r.n1s, 60u);
    EXPECT_EQ(r.temperature, Int10::fromRaw(215));
    EXPECT_EQ(r.pressure, 1001u);
    EXPECT_EQ(r.windDirTotalPuffs, 9);
    EXPECT_EQ(r.avgWindSpeed, Int10::fromRaw(31));
    EXPECT_EQ(r.windDirection, 180);
    EXPECT_EQ(r.maxWindSpeed, Int10::fromRaw(77));
    EXPECT_EQ(r.meteoResultsMask, 0x87Fu & ~MeteoResults::humidityBit);
}

TEST(RawRecordConverters, RainAndHail) {
    const MeteoSeqInfo info = meteoInfo(0x3F000);
    {
        UnitFileParser_MeteoSeqConvFuncRain conv(0);
        MeteoResults r;
        conv.prepareResult(info, r);
        bool flag = true;
        conv.convert(Raw().w(12).d(340).w(60).data(), info, r, flag, noTime, noTime);
        EXPECT_EQ(r.rainIntensity, Int100::fromRaw(120));
        EXPECT_EQ(r.rainAcc, Int100::fromRaw(340));
        EXPECT_EQ(r.rainDuration, DateTimeSpan(60000));
        EXPECT_EQ(r.meteoResultsMask, 0x3F000u);
        EXPECT_FALSE(flag);
        // Undefined intensity and duration words: their bits go.
        conv.prepareResult(info, r);
        conv.convert(Raw().w(undef).d(5).w(undef).data(), info, r, flag, noTime, noTime);
        EXPECT_FALSE(r.has(MeteoResults::rainIntensityBit));
        EXPECT_FALSE(r.has(MeteoResults::rainDurationBit));
        EXPECT_TRUE(r.has(MeteoResults::rainAccBit));
        EXPECT_EQ(r.rainAcc, Int100::fromRaw(5));
    }
    {
        UnitFileParser_MeteoSeqConvFuncHail conv(2);
        MeteoResults r;
        conv.prepareResult(info, r);
        bool flag = true;
        conv.convert(Raw(2).w(3).d(-1).w(30).data(), info, r, flag, noTime, noTime);
        EXPECT_EQ(r.hailIntensity, Int100::fromRaw(30));
        EXPECT_EQ(r.hailAcc, Int100::fromRaw(-1));
        EXPECT_EQ(r.hailDuration, DateTimeSpan(30000));
        EXPECT_EQ(r.rainIntensity, Int100());
    }
}

TEST(RawRecordConverters, DosePercentage) {
    SettingsInfo settings;
    settings.measureInfo.doseMeterInfo.doseExposureTime = DateTimeSpan(3600000);  // 1 h
    SeqInfo info;
    info.settingsInfo = &settings;
    const double base = 100.0;  // L = criterion
    struct Case {
        std::uint32_t kind;
        int exchangeRate;
        std::uint16_t level;  // hundredths
        std::int32_t b;
        double expected;
    };
    const double q4 = 4 / std::log10(2.0);
    const Case cases[] = {
        {0x2000, 3, 8500, 10, base / 28800},
        {0x2000, 4, 8900, 10, std::pow(10.0, 4 / q4) * 100 / 28800},
        {0x2000, 3, 8800, 10, std::pow(10.0, 0.3) * 100 / 28800},
        {0x4000, 3, 8500, 50, base / 50},
        {0x800000, 3, 8500, 50, base / 50 * 3600 / 28800},
        {0x1, 3, 8500, 50, 0.0},
    };
    EXPECT_NEAR(q4, 13.29, 0.01);
    for (const Case& c : cases) {
        UnitFileParser_SRDoubleDoseSeqConvFunc conv(0, 2, -1, c.kind, Db100::fromRaw(8500), c.exchangeRate);
        double v = -1;
        bool flag = true;
        conv.convert(Raw().w(c.level).d(c.b).data(), info, v, flag, noTime, noTime);
        EXPECT_NEAR(v, c.expected, 1e-12) << c.kind << " " << c.exchangeRate;
        EXPECT_FALSE(flag);
    }
    // Overload word: set when positive.
    UnitFileParser_SRDoubleDoseSeqConvFunc withFlag(0, 2, 6, 0x2000, Db100::fromRaw(8500), 3);
    double v = 0;
    bool flag = false;
    withFlag.convert(Raw().w(8500).d(1).d(1).data(), info, v, flag, noTime, noTime);
    EXPECT_TRUE(flag);
    withFlag.convert(Raw().w(8500).d(1).d(0).data(), info, v, flag, noTime, noTime);
    EXPECT_FALSE(flag);
    EXPECT_EQ(withFlag.readEnd(info), 10);
}

TEST(RawRecordConverters, DoseWithoutAValueIsNoValue) {
    SeqInfo info;  // no settings: the default exposure time
    UnitFileParser_SRDoubleDoseSeqConvFunc perTime(0, 2, -1, 0x4000, Db100::fromRaw(8500), 3);
    UnitFileParser_SRDoubleDoseSeqConvFunc projected(0, 2, -1, 0x800000, Db100::fromRaw(8500), 3);
    double v = 0;
    bool flag = false;
    perTime.convert(Raw().w(8500).d(0).data(), info, v, flag, noTime, noTime);
    EXPECT_TRUE(std::isnan(v)) << "b = 0 divides by nothing";
    projected.convert(Raw().w(8500).d(0).data(), info, v, flag, noTime, noTime);
    EXPECT_TRUE(std::isnan(v));
    projected.convert(Raw().w(undef).d(5).data(), info, v, flag, noTime, noTime);
    EXPECT_TRUE(std::isnan(v));
    projected.convert(Raw().w(8500).d(100).data(), info, v, flag, noTime, noTime);
    EXPECT_DOUBLE_EQ(v, 1.0);  // 8 h default exposure
}

TEST(RawRecordConverters, SystemCheck) {
    UnitFileParser_SystemCheckSeqConvFunc conv;
    SystemCheckSeqInfo info;
    info.mask = 0x15;
    SystemCheckParams r;
    r.type = 9;
    conv.prepareResult(info, r);
    EXPECT_EQ(r.mask, 0x15u);
    EXPECT_EQ(r.type, 0);
    EXPECT_TRUE(r.seqInfo.simpleResult);
    bool flag = true;
    conv.convert(Raw().w(2).w(0x2A35).w(0x5DC0).w(1).w(98).w(11400).w(305).w(310).w(0).data(), info, r, flag,
                 noTime, noTime);
    EXPECT_FALSE(flag);
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.dt, DateTime(0x2A35, 0x5DC0));
    EXPECT_TRUE(r.dt.IsValid());
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.factor, Db100::fromRaw(98));
    EXPECT_EQ(r.level, Db100::fromRaw(11400));
    EXPECT_EQ(r.preBackground, Db100::fromRaw(3050));
    EXPECT_EQ(r.postBackground, Db100::fromRaw(3100));
    EXPECT_EQ(r.assigned, 0);
    conv.convert(Raw().w(2).w(0x2A35).w(0x5DC0).w(0).w(98).w(undef).w(undef).w(310).w(5).data(), info, r,
                 flag, noTime, noTime);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.level.isUndefined());
    EXPECT_TRUE(r.preBackground.isUndefined());
    EXPECT_EQ(r.assigned, 1);
}

// The 20 GPS words: quality, s, min, h, day, month, year, latitude, longitude, altitude, its decimals, speed.
Raw gpsWords(std::uint16_t quality) {
    Raw r;
    for (std::uint16_t v : {quality,
                            std::uint16_t{30},
                            std::uint16_t{20},
                            std::uint16_t{13},
                            std::uint16_t{21},
                            std::uint16_t{1},
                            std::uint16_t{2021},
                            std::uint16_t{52},
                            std::uint16_t{13},
                            std::uint16_t{7},
                            std::uint16_t{250},
                            std::uint16_t{'N'},
                            std::uint16_t{21},
                            std::uint16_t{0},
                            std::uint16_t{59},
                            std::uint16_t{999},
                            std::uint16_t{'E'},
                            std::uint16_t{112},
                            std::uint16_t{25},
                            std::uint16_t{340}})
        r.w(v);
    return r;
}

TEST(RawRecordConverters, GPS) {
    GPSSeqInfo info;
    UnitFileParser_GPSSeqConvFunc conv(20);
    GPSResults r;
    conv.prepareResult(info, r);
    EXPECT_TRUE(r.seqInfo.simpleResult);
    bool flag = true;
    conv.convert(gpsWords(1).data(), info, r, flag, noTime, noTime);
    EXPECT_FALSE(flag);
    EXPECT_EQ(r.gpsResultsMask, 0x3Fu);
    EXPECT_EQ(r.undefinedMask, 0u);
    EXPECT_EQ(r.signalQuality, 1);
    DateTime expected;
    expected.SetDate(2021, 1, 21);
    expected.SetTime(13, 20, 30);
    EXPECT_EQ(r.dateTime, expected);
    EXPECT_EQ(r.latitude, (GPSPosition{52, 13, 7, 250, 'N'}));
    EXPECT_EQ(r.longitude, (GPSPosition{21, 0, 59, 999, 'E'}));
    EXPECT_DOUBLE_EQ(r.altitude, 112.25);
    EXPECT_EQ(r.speed, Int100::fromRaw(340));

    // No fix: the measured values stay unset and are marked undefined.
    GPSResults none;
    conv.prepareResult(info, none);
    conv.convert(gpsWords(0).data(), info, none, flag, noTime, noTime);
    EXPECT_EQ(none.gpsResultsMask, GPSResults::signalQualityBit);
    EXPECT_EQ(none.undefinedMask, 0x3Eu);
    EXPECT_DOUBLE_EQ(none.altitude, 0.0);
    // Quality undefined, and qualities out of range.
    conv.convert(gpsWords(undef).data(), info, none, flag, noTime, noTime);
    EXPECT_EQ(none.gpsResultsMask, 0u);
    EXPECT_EQ(none.undefinedMask, 0x3Fu);
    conv.convert(gpsWords(7).data(), info, none, flag, noTime, noTime);
    EXPECT_EQ(none.signalQuality, 2);
    conv.convert(gpsWords(static_cast<std::uint16_t>(-5)).data(), info, none, flag, noTime, noTime);
    EXPECT_EQ(none.signalQuality, -100);
    // Position entered by hand (-2): a position, but no time, altitude or speed.
    conv.convert(gpsWords(static_cast<std::uint16_t>(-2)).data(), info, none, flag, noTime, noTime);
    EXPECT_EQ(none.gpsResultsMask, 0xDu);
    EXPECT_EQ(none.undefinedMask, 0x32u);

    // A record shorter than a GPS record decodes nothing.
    std::uint16_t words[19] = {};
    GPSResults untouched;
    untouched.signalQuality = 5;
    EXPECT_FALSE(DecodeGPSRecord(words, 19, untouched));
    EXPECT_EQ(untouched.signalQuality, 5);
}

// An octave converter stand-in: 1/3-octave bands from 20 Hz, every band the record's first word.
class FlatSpectrum : public SeqRawDataConvertFunc<OctaveResults, OctaveSeqInfo> {
public:
    explicit FlatSpectrum(int bands) : bands(bands) {}
    void prepareResult(const OctaveSeqInfo&, OctaveResults& r) override { r.octaves.assign(bands, Db100()); }
    void convert(const char* raw, const OctaveSeqInfo&, OctaveResults& r, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        status = true;
        for (Db100& b : r.octaves)
            b = Db100::fromRaw(static_cast<std::int16_t>(static_cast<unsigned char>(raw[0]) |
                                                         (static_cast<unsigned char>(raw[1]) << 8)));
    }
    int bands;
};

TEST(RawRecordConverters, LowFrequencyLevel) {
    SeqInfo info;
    OctaveSeqInfo octInfo;
    Db100 v = Db100::fromRaw(77);
    bool flag = true;
    UnitFileParser_LeqLFConvFunc none(nullptr, octInfo);
    EXPECT_EQ(none.getOfsInRec(), -1);
    none.convert(Raw().w(6000).data(), info, v, flag, noTime, noTime);
    EXPECT_EQ(v, Db100());
    EXPECT_FALSE(flag);

    // The level is the spectrum's own low-frequency level, whatever that gives for the record.
    auto spectrum = std::make_shared<FlatSpectrum>(36);
    UnitFileParser_LeqLFConvFunc lf(spectrum, octInfo);
    lf.convert(Raw().w(6000).data(), info, v, flag, noTime, noTime);
    OctaveResults direct;
    spectrum->prepareResult(octInfo, direct);
    bool f2 = false;
    spectrum->convert(Raw().w(6000).data(), octInfo, direct, f2, noTime, noTime);
    EXPECT_EQ(v, direct.getLowFreqAWeighted());
    EXPECT_TRUE(flag);  // the octave converter's overload mark is passed on
    // Its own offset is only a key: what it reads is the octave converter's, so sequences accept it.
    EXPECT_TRUE(lf.fitsRecord(info, 2));
    EXPECT_EQ(lf.readBegin(info), spectrum->readBegin(octInfo));
}

TEST(RawRecordConverters, AudioEnvelope) {
    using vm::platform::WaveFormatExtensible;
    auto format = [](std::uint16_t tag, std::uint16_t bits) {
        WaveFormatExtensible f;
        f.wFormatTag = tag;
        f.wBitsPerSample = bits;
        return f;
    };
    struct Case {
        const char* what;
        WaveFormatExtensible fmt;
        Raw record;
        double expected;
    };
    const Case cases[] = {
        {"8-bit silence is 0", format(1, 8), Raw(1).b(128), 0.0},
        {"8-bit top", format(1, 8), Raw(1).b(255), 127.0 / 128},
        {"8-bit bottom", format(1, 8), Raw(1).b(0), -1.0},
        {"16-bit", format(1, 16), Raw(1).w(0xC000), -0.5},
        {"format tag 6 reads 16 bits", format(6, 8), Raw(1).w(0x4000), 0.5},
        {"24-bit negative", format(1, 24), Raw(1).b(0x00).b(0x00).b(0xC0), -0.5},
        {"24-bit positive", format(1, 24), Raw(1).b(0xFF).b(0xFF).b(0x7F), 8388607.0 / 8388608},
        {"20-bit falls to the 24-bit reader", format(1, 20), Raw(1).b(0x00).b(0x00).b(0x08), 1.0},
        {"32-bit", format(3, 32), Raw(1).d(-1073741824), -0.5},
    };
    WaveSeqInfo info;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaveParser_SimpleWaveSeqConvFunc conv(1, c.fmt);
        WaveEnvelopeResult r;
        bool flag = true;
        conv.convert(c.record.data(), info, r, flag, noTime, noTime);
        EXPECT_DOUBLE_EQ(r.min, c.expected);
        EXPECT_DOUBLE_EQ(r.max, c.expected);
        EXPECT_FALSE(flag);
    }

    // An instrument recording scales full scale to the channel's full-scale level re 1 unit.
    WaveInfo wave;
    wave.range = Db100::fromRaw(13398);  // 133.98 dB re 20 uPa = 40 dB re 1 Pa
    wave.refLev.acc = Db100::fromRaw(-12000);
    EXPECT_NEAR(WaveParser_TrelWaveSeqConvFunc::fullScaleLevel(wave, 0), 40.0, 1e-9);
    EXPECT_NEAR(WaveParser_TrelWaveSeqConvFunc::fullScaleLevel(wave, 1), 13.98, 1e-9);
    EXPECT_NEAR(WaveParser_TrelWaveSeqConvFunc::fullScaleLevel(wave, 9), 40.0, 1e-9);
    WaveParser_TrelWaveSeqConvFunc trel(0, format(1, 16), wave, 0);
    WaveEnvelopeResult r;
    bool flag = false;
    trel.convert(Raw().w(0x4000).data(), info, r, flag, noTime, noTime);
    EXPECT_NEAR(r.max, 50.0, 1e-9);
    WaveParser_TrelWaveSeqConvFunc tag6(0, format(6, 24), wave, 0);
    tag6.convert(Raw().w(0x8000).data(), info, r, flag, noTime, noTime);
    EXPECT_NEAR(r.min, -100.0, 1e-9);
}

TEST(RawRecordConverters, RainMarkerFunction) {
    UnitFileParser_CreateMeteoRainMarkerFunc f;
    EXPECT_EQ(f.step, DateTimeSpan(0));
    f.onStep(DateTimeSpan(10));
    MeteoResults rainy;
    rainy.meteoResultsMask = MeteoResults::rainBit;
    rainy.rain = 3;
    MeteoResults dry = rainy;
    dry.rain = 0;
    MeteoResults unmeasured = rainy;
    unmeasured.meteoResultsMask = 0;
    EXPECT_TRUE(f(rainy, DateTimeSpan(100), 0));
    EXPECT_TRUE(f(dry, DateTimeSpan(110), 0));
    EXPECT_TRUE(f(unmeasured, DateTimeSpan(120), 0));
    EXPECT_TRUE(f(rainy, DateTimeSpan(130), 0));
    EXPECT_EQ(f.range, (std::vector<DateTimeSpan>{DateTimeSpan(91), DateTimeSpan(100), DateTimeSpan(121),
                                                  DateTimeSpan(130)}));
}

}  // namespace
