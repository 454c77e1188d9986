// Record kinds beyond the level and main-results records: their byte layouts, their lengths and their
// reading back through the converters.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/storage/ImpulseSeqDataConvertFunc.hpp"
#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFile64.hpp"
#include "core/storage/SeqBinFileEmpty_MergedSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_FFTSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_ForceSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_GPSSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_Histogram64SeqConvFunc.hpp"
#include "core/storage/SeqBinFile_HistogramSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_MeteoSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveHistogram64SeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveHistogramSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveStatSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_RPMSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_RT60SeqConvFunc.hpp"
#include "core/storage/SeqBinFile_SeatSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_SoundClassSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_SoundIntensitySeqConvFunc.hpp"
#include "core/storage/SeqBinFile_StatSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_TonalityNordicSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_TonalitySeqConvFunc.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFile.hpp"
#include "core/types/ELCOctaveResults.hpp"
#include "core/types/RPMResults.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
const DateTimeSpan noTime;

// Expected bytes, spelled out field by field from the record layouts (little-endian).
struct Expect {
    Bytes b;
    Expect& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Expect& i64(std::int64_t v) {
        const auto u = static_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    Expect& f64(double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        return i64(static_cast<std::int64_t>(u));
    }
    Expect& zeros(std::size_t n) {
        b.insert(b.end(), n, 0);
        return *this;
    }
};

class RecordFile : public ::testing::Test {
protected:
    // Bytes one write puts into a fresh file; also checks the write's answer and position.
    Bytes written(const std::function<bool(SeqBinFile&)>& write, bool expectOk = true) {
        SeqBinFile f;
        EXPECT_TRUE(f.open(PathToText(path), false));
        EXPECT_EQ(write(f), expectOk);
        const std::int64_t pos = f.position();
        EXPECT_TRUE(f.close());
        Bytes out = vm::testsupport::readAllAs<Bytes>(path);
        EXPECT_EQ(pos, static_cast<std::int64_t>(out.size()));
        return out;
    }

    const vm::testsupport::ScratchFile file{"seq"};
    const std::filesystem::path& path = file.path();
};

// Reads a record back the way a sequence does: prepare once, then convert the raw bytes.
template <class Conv, class R = typename Conv::ResultType>
R readBack(Conv& conv, const typename Conv::InfoType& info, const Bytes& rec, bool* status = nullptr) {
    R r;
    conv.prepareResult(info, r);
    bool st = false;
    conv.convert(reinterpret_cast<const char*>(rec.data()), info, r, st, noTime, noTime);
    if (status)
        *status = st;
    return r;
}

OctaveSeqInfo octaveInfo(int bands, int totals) {
    OctaveSeqInfo info;
    info.octFreqInfo.nofOctaves = bands;
    info.octFreqInfo.nofTotals = totals;
    return info;
}

MeteoResults sampleMeteo() {
    MeteoResults m;
    m.temperature = Int10::fromRaw(-52);
    m.pressure = 101325;
    m.humidity = Perc10::fromRaw(655);
    m.windDirectionVec = {Perc10::fromRaw(10), Perc10::fromRaw(20)};
    m.rainDuration = DateTimeSpan(-3);
    m.hailAcc = Int100::fromRaw(7);
    return m;
}

TEST_F(RecordFile, KindsHaveTheirDocumentedBytes) {
    struct Case {
        const char* name;
        std::function<bool(SeqBinFile&)> write;
        Bytes expected;
    };
    std::vector<Case> cases;

    OctaveResults oct;
    oct.overload = true;
    oct.octaves = {Db100::fromRaw(-100), Db100::fromRaw(Db100::undefinedLevel), Db100::fromRaw(5000)};
    cases.push_back({"octave spectrum with an undefined band", [&](SeqBinFile& f) { return f.write(oct); },
                     Expect().u32(1).u32(0xFFFFFF9C).u32(0x80000000).u32(5000).b});
    ELCOctaveResults elc;
    elc.octaves = {Db100::fromRaw(3)};
    cases.push_back({"a kind derived from the octave spectrum is its spectrum",
                     [&](SeqBinFile& f) { return f.write(elc); }, Expect().u32(0).u32(3).b});
    FFTResults fft;
    fft.fft = {Db100::fromRaw(1), Db100::fromRaw(2)};
    cases.push_back(
        {"FFT spectrum", [&](SeqBinFile& f) { return f.write(fft); }, Expect().u32(0).u32(1).u32(2).b});

    SoundClassResults sc({7, 3, 0.5f}, 0);
    cases.push_back({"sound class, index and score", [&](SeqBinFile& f) { return f.write(sc, 0x5 | 0x8); },
                     Expect().u32(7).u32(0x3F000000).b});

    StatResults stat;
    stat.stats = {Db100::fromRaw(9000), Db100::fromRaw(-1)};
    cases.push_back(
        {"statistics", [&](SeqBinFile& f) { return f.write(stat); }, Expect().u32(9000).u32(0xFFFFFFFF).b});
    cases.push_back({"statistics without entries", [](SeqBinFile& f) { return f.write(StatResults()); }, {}});

    HistogramResults hist;
    hist.histogram = {5, -1, 1LL << 40};
    cases.push_back({"histogram of 8-byte counts", [&](SeqBinFile& f) { return f.write(hist); },
                     Expect().i64(5).i64(-1).i64(1LL << 40).b});
    cases.push_back(
        {"histogram without classes", [](SeqBinFile& f) { return f.write(HistogramResults()); }, {}});
    OctaveHistogramResults octHist;
    octHist.octHistogram.resize(2);
    octHist.octHistogram[0].histogram = {1, 2};
    octHist.octHistogram[1].histogram = {3, 4};
    cases.push_back({"octave histogram, bands one after the other",
                     [&](SeqBinFile& f) { return f.write(octHist); },
                     Expect().i64(1).i64(2).i64(3).i64(4).b});
    cases.push_back({"octave histogram without bands",
                     [](SeqBinFile& f) { return f.write(OctaveHistogramResults()); },
                     {}});

    OctaveStatResults octStat;
    octStat.assign({Db100::fromRaw(11), Db100::fromRaw(12)});
    cases.push_back({"octave statistics value vector", [&](SeqBinFile& f) { return f.write(octStat); },
                     Expect().u32(11).u32(12).b});
    const std::vector<std::vector<Db100>> vectors = {
        {Db100::fromRaw(1)}, {}, {Db100::fromRaw(2), Db100::fromRaw(3)}};
    cases.push_back({"list of value vectors", [&](SeqBinFile& f) { return f.write(vectors); },
                     Expect().u32(1).u32(2).u32(3).b});

    const MeteoResults meteo = sampleMeteo();
    cases.push_back(
        {"meteo with a short wind vector",
         [&](SeqBinFile& f) { return f.write(meteo, 0x1 | 0x4 | 0x80 | 0x4000 | 0x10000 | 0x80000, 4); },
         Expect().u32(0xFFFFFFCC).u32(655).u32(2).u32(10).u32(20).u32(0).u32(0).i64(-3).u32(7).b});
    cases.push_back({"meteo wind vector longer than the capacity keeps what fits",
                     [&](SeqBinFile& f) { return f.write(meteo, 0x80, 1); }, Expect().u32(1).u32(10).b});
    cases.push_back(
        {"meteo with a negative capacity", [&](SeqBinFile& f) { return !f.write(meteo, 0x80, -1); }, {}});

    SeatResults seat;
    seat.vdv = 2.5;
    seat.rms_y = 1.0;
    cases.push_back({"seat: missing values are 0.0", [&](SeqBinFile& f) { return f.write(seat, 0x3); },
                     Expect().f64(0).f64(2.5).f64(0).f64(1.0).zeros(32).b});
    cases.push_back({"RPM single", [](SeqBinFile& f) { return f.write(RPMSingleResult{1500.0}); },
                     Expect().f64(1500.0).b});
    RPMResults rpm;
    rpm.rpm_temp = 1;
    rpm.rpm_max = 2;
    rpm.rpm_min = 3;
    rpm.rpm_avg = 4;
    cases.push_back({"RPM: minimum stored before maximum", [&](SeqBinFile& f) { return f.write(rpm, 0x1F); },
                     Expect().f64(1).f64(3).f64(2).f64(4).b});
    cases.push_back({"a kind that stores nothing", [](SeqBinFile& f) { return f.writeEmpty(); }, {}});

    RT60Results rt60;
    rt60.rt60.resize(2);
    rt60.rt60[0].calculated = true;
    rt60.rt60[0].resultsMask = 0x1 | 0x10 | 0x20 | 0x1000 | 0x2000;
    rt60.rt60[0].edt = DateTimeSpan(1234);
    rt60.rt60[0].rtResult = DateTimeSpan(99);
    rt60.rt60[0].nofEDT = 5;
    rt60.rt60[0].corrRatioRTUser = -6;
    rt60.rt60[1].resultsMask = 0x4;
    rt60.rt60[1].rt30 = DateTimeSpan(-2);
    cases.push_back({"RT60 bands by their own masks, bit 0x10 and above 0x1000 not stored",
                     [&](SeqBinFile& f) { return f.write(rt60); },
                     Expect().u32(1).u32(1234).u32(5).u32(0xFFFFFFFA).u32(0).u32(0xFFFFFFFE).b});

    TonalityResultsEx ton;
    ton.resultA = 1;
    ton.toneEntries[0] = {3, 1LL << 33};
    ton.toneEntries[9] = {-1, 7};
    ton.toneCount = 2;
    ton.resultB = -9;
    ton.penalty = Db10::fromRaw(30);
    ton.audibility = Db10::fromRaw(45);
    ton.spectrum.octaves = {Db100::fromRaw(4500)};
    {
        Expect e;
        e.u32(1).u32(3).i64(1LL << 33);
        for (int i = 1; i < 9; ++i)
            e.u32(0).i64(0);
        e.u32(0xFFFFFFFF).i64(7).u32(2).i64(-9).u32(30).u32(45).u32(0).u32(4500);
        cases.push_back({"tonality", [&](SeqBinFile& f) { return f.write(ton); }, e.b});
    }

    GPSResults gps;
    gps.gpsResultsMask = 0x3F;
    gps.undefinedMask = 0x10;
    gps.signalQuality = -2;
    gps.dateTime.SetDays(45000.5);
    gps.latitude = {52, 13, 30, 250, 1};
    gps.longitude = {21, 0, 1, 2, 3};
    gps.altitude = 100.25;
    gps.speed = Int100::fromRaw(1234);
    gps.heading = Int10::fromRaw(3590);
    gps.hdop = Int10::fromRaw(12);
    cases.push_back({"GPS", [&](SeqBinFile& f) { return f.write(gps); },
                     Expect()
                         .u32(0x3F)
                         .u32(0x10)
                         .u32(0xFFFFFFFE)
                         .f64(45000.5)
                         .u32(52)
                         .u32(13)
                         .u32(30)
                         .u32(250)
                         .u32(1)
                         .u32(21)
                         .u32(0)
                         .u32(1)
                         .u32(2)
                         .u32(3)
                         .f64(100.25)
                         .u32(1234)
                         .u32(3590)
                         .u32(12)
                         .b});

    TonalityNordicResults nordic;
    nordic.mask = 0xFF;  // not stored
    nordic.values = {1, 2, 3, 4};
    nordic.adjustment = 6.0;
    nordic.tones = {{1000.0, 60.0, 12, 1}};
    cases.push_back({"Nordic tonality: one tone, room for three",
                     [&](SeqBinFile& f) { return f.write(nordic, 3); },
                     Expect()
                         .u32(1)
                         .u32(2)
                         .u32(3)
                         .u32(4)
                         .f64(6.0)
                         .u32(1)
                         .f64(1000.0)
                         .f64(60.0)
                         .u32(12)
                         .u32(1)
                         .zeros(48)
                         .b});
    TonalityNordicResults manyTones = nordic;
    manyTones.tones.resize(4);
    cases.push_back(
        {"Nordic tonality keeps as many tones as there is room for",
         [&](SeqBinFile& f) { return f.write(manyTones, 1); },
         Expect().u32(1).u32(2).u32(3).u32(4).f64(6.0).u32(1).f64(1000.0).f64(60.0).u32(12).u32(1).b});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(c.write), c.expected);
    }
}

TEST_F(RecordFile, SixtyFourBitFileRefusesSpectra) {
    SeqBinFile64 f;
    ASSERT_TRUE(f.open(PathToText(path), false));
    OctaveResults oct;
    oct.octaves = {Db100::fromRaw(1)};
    EXPECT_FALSE(f.write(oct));
    EXPECT_FALSE(f.write(FFTResults()));
    EXPECT_EQ(f.position(), 0);
    EXPECT_TRUE(f.write(RPMSingleResult{2.0}));  // unit-independent kinds are written as by the 4-byte file
    EXPECT_EQ(f.position(), 8);
}

// The creators size a sequence's records with these operations; any difference from what the writer
// writes moves every later record.
TEST_F(RecordFile, RecordLengthEqualsBytesWrittenForEveryMask) {
    SeqBinFile f;
    ASSERT_TRUE(f.open(PathToText(path), false));
    auto bytesOf = [&f](const std::function<bool(SeqBinFile&)>& write) {
        const std::int64_t before = f.position();
        EXPECT_TRUE(write(f));
        return f.position() - before;
    };
    std::uint32_t x = 0x12345678u;
    auto next = [&x] { return x = x * 1664525u + 1013904223u; };
    std::vector<std::uint32_t> masks = {0u, 0xFFFFFFFFu};
    for (int b = 0; b < 32; ++b)
        masks.push_back(1u << b);
    for (int i = 0; i < 200; ++i)
        masks.push_back(next());

    MeteoResults meteo = sampleMeteo();
    meteo.maxWindSpeedVec.assign(7, Int10::fromRaw(1));
    SeatResults seat;
    RPMResults rpm;
    for (const std::uint32_t mask : masks) {
        SCOPED_TRACE(mask);
        EXPECT_EQ(bytesOf([&](SeqBinFile& w) { return w.write(SoundClassResults(), mask); }),
                  SeqBinFile::soundClassRecordSize(mask));
        EXPECT_EQ(bytesOf([&](SeqBinFile& w) { return w.write(seat, mask); }),
                  SeqBinFile::seatRecordSize(mask));
        EXPECT_EQ(bytesOf([&](SeqBinFile& w) { return w.write(rpm, mask); }),
                  SeqBinFile::rpmRecordSize(mask));
        for (const int n : {0, 3, 7}) {
            EXPECT_EQ(bytesOf([&](SeqBinFile& w) { return w.write(meteo, mask, n); }),
                      SeqBinFile::meteoRecordSize(mask, n));
        }
        RT60Results rt;
        rt.rt60.resize(3);
        for (auto& b : rt.rt60)
            b.resultsMask = static_cast<std::int32_t>(next());
        rt.rt60[0].resultsMask = static_cast<std::int32_t>(mask);
        EXPECT_EQ(bytesOf([&](SeqBinFile& w) { return w.write(rt); }), SeqBinFile::rt60RecordSize(rt));
    }
    TonalityNordicResults nordic;
    nordic.tones.resize(5);
    TonalityResultsEx ton;
    for (int n = 0; n < 40; n += 3) {
        SCOPED_TRACE(n);
        EXPECT_EQ(bytesOf([&](SeqBinFile& w) { return w.write(nordic, n); }),
                  SeqBinFile::nordicRecordSize(n));
        ton.spectrum.octaves.resize(static_cast<std::size_t>(n));
        EXPECT_EQ(bytesOf([&](SeqBinFile& w) { return w.write(ton); }), SeqBinFile::tonalityRecordSize(ton));
    }
    EXPECT_EQ(SeqBinFile::nordicRecordSize(-1), -1);
    EXPECT_EQ(SeqBinFile::nordicRecordSize(INT32_MAX), -1);
    EXPECT_EQ(SeqBinFile::meteoRecordSize(0x380, INT32_MAX), -1);
    const std::int64_t total = f.position();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(path)), total);
}

TEST_F(RecordFile, SpectraReadBackThroughTheirConverters) {
    OctaveResults oct;
    oct.overload = true;
    oct.octaves = {Db100::fromRaw(-100), Db100::fromRaw(Db100::undefinedLevel), Db100::fromRaw(7)};
    OctaveSeqInfo octInfo = octaveInfo(2, 1);
    octInfo.octFreqInfo.lowestFreq = Int100::fromRaw(2500);
    SeqBinFile_OctaveSeqConvFunc octConv(0);
    bool status = false;
    const OctaveResults octBack =
        readBack(octConv, octInfo, written([&](SeqBinFile& f) { return f.write(oct); }), &status);
    EXPECT_TRUE(status);
    EXPECT_TRUE(octBack.overload);
    EXPECT_EQ(octBack.octaves, oct.octaves);
    EXPECT_EQ(octBack.octFreqInfo, octInfo.octFreqInfo);
    EXPECT_TRUE(octBack.seqInfo.simpleResult);

    // Sound-intensity records are FFT records; this one sits 12 bytes into a record.
    FFTResults fft;
    fft.fft = {Db100::fromRaw(10), Db100::fromRaw(20), Db100::fromRaw(30)};
    Bytes rec = Expect().u32(0).u32(0).u32(0).b;
    const Bytes fftBytes = written([&](SeqBinFile& f) { return f.write(fft); });
    rec.insert(rec.end(), fftBytes.begin(), fftBytes.end());
    SoundIntensitySeqInfo siInfo;
    siInfo.fftFreqInfo.nofLines = 2;
    siInfo.fftFreqInfo.nofTotals = 1;
    SeqBinFile_SoundIntensitySeqConvFunc siConv(12);
    EXPECT_EQ(readBack(siConv, siInfo, rec).fft, fft.fft);
    EXPECT_EQ(siConv.readEnd(siInfo), static_cast<std::int64_t>(rec.size()));

    TonalityResultsEx ton;
    ton.toneEntries[4] = {1, -5};
    ton.toneCount = 5;
    ton.penalty = Db10::fromRaw(-3);
    ton.spectrum.overload = true;
    ton.spectrum.octaves = {Db100::fromRaw(1), Db100::fromRaw(2)};
    TonalitySeqInfo tonInfo;
    tonInfo.octFreqInfo.nofOctaves = 2;
    SeqBinFile_TonalitySeqConvFunc tonConv(0);
    const Bytes tonBytes = written([&](SeqBinFile& f) { return f.write(ton); });
    const TonalityResultsEx tonBack = readBack(tonConv, tonInfo, tonBytes);
    EXPECT_EQ(tonBack.toneEntries, ton.toneEntries);
    EXPECT_EQ(tonBack.toneCount, 5);
    EXPECT_EQ(tonBack.penalty, ton.penalty);
    EXPECT_EQ(tonBack.spectrum.octaves, ton.spectrum.octaves);
    EXPECT_TRUE(tonBack.spectrum.overload);
    EXPECT_EQ(tonConv.readEnd(tonInfo), static_cast<std::int64_t>(tonBytes.size()));
}

TEST_F(RecordFile, StatisticsAndHistogramsReadBack) {
    StatResults stat;
    stat.stats = {Db100::fromRaw(1), Db100::fromRaw(-2), Db100::fromRaw(3)};
    StatSeqInfo statInfo;
    statInfo.statInfo.statN = {1, 10, 90};
    SeqBinFile_StatSeqConvFunc statConv(0);
    const StatResults statBack =
        readBack(statConv, statInfo, written([&](SeqBinFile& f) { return f.write(stat); }));
    EXPECT_EQ(statBack.stats, stat.stats);
    EXPECT_EQ(statBack.statInfo, statInfo.statInfo);

    HistogramResults hist;
    hist.histogram = {0, 1LL << 35, -7};
    HistogramSeqInfo histInfo;
    histInfo.histInfo.nofClasses = 3;
    SeqBinFile_Histogram64SeqConvFunc hist64(0);
    EXPECT_EQ(readBack(hist64, histInfo, written([&](SeqBinFile& f) { return f.write(hist); })).histogram,
              hist.histogram);
    // Older files hold 32-bit counts, read with sign.
    SeqBinFile_HistogramSeqConvFunc hist32(4);
    EXPECT_EQ(
        readBack(hist32, histInfo, Expect().u32(0xDEAD).u32(0xFFFFFFFF).u32(2).u32(0x7FFFFFFF).b).histogram,
        (std::vector<std::int64_t>{-1, 2, 0x7FFFFFFF}));

    // Three bands of four classes: the 32-bit reader steps 16 bytes per band, the 64-bit one 32.
    OctaveStatSeqInfo ohInfo;
    ohInfo.octHistInfo.nofHistograms = 3;
    ohInfo.octHistInfo.nofClasses = 4;
    ohInfo.octHistInfo.classWidth = Db100::fromRaw(50);
    OctaveHistogramResults oh;
    oh.octHistogram.resize(3);
    Expect words;
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 4; ++c) {
            oh.octHistogram[static_cast<std::size_t>(b)].histogram.push_back(10 * b + c);
            words.u32(static_cast<std::uint32_t>(10 * b + c));
        }
    SeqBinFile_OctaveHistogram64SeqConvFunc oh64(0);
    SeqBinFile_OctaveHistogramSeqConvFunc oh32(0);
    const auto back64 = readBack(oh64, ohInfo, written([&](SeqBinFile& f) { return f.write(oh); }));
    const auto back32 = readBack(oh32, ohInfo, words.b);
    ASSERT_EQ(back64.octHistogram.size(), 3u);
    ASSERT_EQ(back32.octHistogram.size(), 3u);
    for (std::size_t b = 0; b < 3; ++b) {
        EXPECT_EQ(back64.octHistogram[b].histogram, oh.octHistogram[b].histogram);
        EXPECT_EQ(back32.octHistogram[b].histogram, oh.octHistogram[b].histogram);
        EXPECT_EQ(back64.octHistogram[b].histInfo.classWidth, Db100::fromRaw(50));
    }
    EXPECT_EQ(oh64.readEnd(ohInfo), 96);
    EXPECT_EQ(oh32.readEnd(ohInfo), 48);

    OctaveStatResults os;
    for (int i = 0; i < 6; ++i)
        os.push_back(Db100::fromRaw(100 + i));
    ohInfo.statInfo.statN = {10, 90};
    SeqBinFile_OctaveStatSeqConvFunc osConv(0);
    const OctaveStatResults osBack =
        readBack(osConv, ohInfo, written([&](SeqBinFile& f) { return f.write(os); }));
    EXPECT_EQ(static_cast<const std::vector<Db100>&>(osBack), static_cast<const std::vector<Db100>&>(os));
    EXPECT_EQ(osBack.lnLevels, ohInfo.statInfo.statN);
}

TEST_F(RecordFile, MeteoReadsByTheDescriptorsMaskAndCapacity) {
    MeteoResults m = sampleMeteo();
    m.windDirection = 270;
    m.avgWindSpeedVec = {Int10::fromRaw(5), Int10::fromRaw(6), Int10::fromRaw(7)};
    m.n1s = 9;
    m.hailDuration = DateTimeSpan(60000);
    MeteoSeqInfo info;
    info.meteoResMask = MeteoResults::definedBits;
    info.vecResCount = 3;
    SeqBinFile_MeteoSeqConvFunc conv(0);
    const Bytes rec = written([&](SeqBinFile& f) { return f.write(m, info.meteoResMask, info.vecResCount); });
    EXPECT_EQ(conv.readEnd(info), static_cast<std::int64_t>(rec.size()));
    const MeteoResults back = readBack(conv, info, rec);
    EXPECT_EQ(back.meteoResultsMask, info.meteoResMask);
    EXPECT_EQ(back.temperature, m.temperature);
    EXPECT_EQ(back.pressure, m.pressure);
    EXPECT_EQ(back.windDirection, 270);
    EXPECT_EQ(back.windDirectionVec, m.windDirectionVec);
    EXPECT_TRUE(back.maxWindSpeedVec.empty());
    EXPECT_EQ(back.avgWindSpeedVec, m.avgWindSpeedVec);
    EXPECT_EQ(back.n1s, 9u);
    EXPECT_EQ(back.rainDuration, m.rainDuration);
    EXPECT_EQ(back.hailAcc, m.hailAcc);
    EXPECT_EQ(back.hailDuration, m.hailDuration);

    // A damaged size word cannot make the vector larger than the record's room for it.
    info.meteoResMask = MeteoResults::windDirectionVecBit | MeteoResults::rainBit;
    info.vecResCount = 2;
    const MeteoResults damaged = readBack(conv, info, Expect().u32(0xFFFFFFF0).u32(11).u32(12).u32(99).b);
    EXPECT_EQ(damaged.windDirectionVec, (std::vector<Perc10>{Perc10::fromRaw(11), Perc10::fromRaw(12)}));
    EXPECT_EQ(damaged.rain, 99);
}

TEST_F(RecordFile, SingleKindsReadBack) {
    SeatResults seat;
    seat.rms = 0.5;
    seat.vdv_z = -4.0;
    SeatSeqInfo seatInfo;
    seatInfo.resMask = 3;
    SeqBinFile_SeatSeqConvFunc seatConv(0);
    const SeatResults seatBack =
        readBack(seatConv, seatInfo, written([&](SeqBinFile& f) { return f.write(seat, 3); }));
    EXPECT_EQ(seatBack.rms, 0.5);
    EXPECT_EQ(seatBack.vdv, 0.0);
    EXPECT_EQ(seatBack.vdv_z, -4.0);
    seatInfo.resMask = 2;  // only the axes: the overall values stay empty
    const SeatResults axes =
        readBack(seatConv, seatInfo, written([&](SeqBinFile& f) { return f.write(seat, 2); }));
    EXPECT_FALSE(axes.rms.has_value());
    EXPECT_EQ(axes.vdv_z, -4.0);

    SeqBinFile_RPMSeqConvFunc rpmConv(0);
    EXPECT_EQ(
        readBack(rpmConv, SeqInfo(), written([](SeqBinFile& f) { return f.write(RPMSingleResult{-0.25}); }))
            .value,
        -0.25);

    SeqBinFile_ForceSeqConvFunc forceConv(4);
    bool status = false;
    EXPECT_EQ(readBack(forceConv, ForceSeqInfo(), Expect().u32(0).u32(0xFFFF9C01).b, &status),
              Int100::fromRaw(-100));
    EXPECT_TRUE(status);

    SoundClassResults sc({-3, 5, 0.75f}, 0);
    SoundClassSeqInfo scInfo;
    scInfo.mask = 0x6;
    SeqBinFile_SoundClassSeqConvFunc scConv(0);
    const SoundClassResults scBack =
        readBack(scConv, scInfo, written([&](SeqBinFile& f) { return f.write(sc, 0x6); }));
    EXPECT_EQ(scBack.classInfo.class_index, 0);  // not stored
    EXPECT_EQ(scBack.classInfo.confidence, 5);
    EXPECT_EQ(scBack.classInfo.score, 0.75f);

    GPSResults gps;
    gps.gpsResultsMask = 0x3F;
    gps.signalQuality = 2;
    gps.dateTime.SetDays(45123.25);
    gps.latitude = {1, 2, 3, 4, 5};
    gps.longitude = {-1, -2, -3, -4, -5};
    gps.altitude = -12.5;
    gps.heading = Int10::fromRaw(900);
    SeqBinFile_GPSSeqConvFunc gpsConv(0);
    const GPSResults gpsBack =
        readBack(gpsConv, GPSSeqInfo(), written([&](SeqBinFile& f) { return f.write(gps); }));
    EXPECT_EQ(gpsBack.gpsResultsMask, 0x3Fu);
    EXPECT_EQ(gpsBack.signalQuality, 2);
    EXPECT_EQ(gpsBack.dateTime.GetDays(), 45123.25);
    EXPECT_TRUE(gpsBack.dateTime.IsValid());
    EXPECT_EQ(gpsBack.latitude, gps.latitude);
    EXPECT_EQ(gpsBack.longitude, gps.longitude);
    EXPECT_EQ(gpsBack.altitude, -12.5);
    EXPECT_EQ(gpsBack.heading, gps.heading);

    TonalityNordicResults nordic;
    nordic.values = {4, 3, 2, 1};
    nordic.adjustment = 1.5;
    nordic.tones = {{100.0, 40.0, 1, 0}, {200.0, 45.0, 2, 1}};
    TonalityNordicSeqInfo nInfo;
    nInfo.tonesLimit = 3;
    SeqBinFile_TonalityNordicSeqConvFunc nConv(0);
    const Bytes nBytes = written([&](SeqBinFile& f) { return f.write(nordic, 3); });
    EXPECT_EQ(nConv.readEnd(nInfo), static_cast<std::int64_t>(nBytes.size()));
    const TonalityNordicResults nBack = readBack(nConv, nInfo, nBytes);
    EXPECT_EQ(nBack.values, nordic.values);
    EXPECT_EQ(nBack.adjustment, 1.5);
    EXPECT_EQ(nBack.tones, nordic.tones);
    // A stored count beyond the capacity reads only the tones the record has room for.
    Bytes damaged = nBytes;
    damaged[24] = 0xFF;
    damaged[25] = 0xFF;
    EXPECT_EQ(readBack(nConv, nInfo, damaged).tones.size(), 3u);
}

TEST_F(RecordFile, RT60ReadsTheDescriptorsBandMask) {
    RT60Results rt;
    rt.rt60.resize(2);
    for (auto& b : rt.rt60) {
        b.resultsMask = 0x4 | 0x10 | 0x80 | 0x800;
        b.rt30 = DateTimeSpan(850);
        b.rtResult = DateTimeSpan(850);
        b.nofRT30 = 3;
        b.corrRatioRT30 = 97;
    }
    rt.rt60[1].calculated = true;
    RT60SeqInfo info;
    info.octFreqInfo.nofOctaves = 2;
    info.rt60ResMask = 0x4 | 0x10 | 0x80 | 0x800;
    SeqBinFile_RT60SeqConvFunc conv(0);
    const Bytes rec = written([&](SeqBinFile& f) { return f.write(rt); });
    EXPECT_EQ(conv.readEnd(info), static_cast<std::int64_t>(rec.size()));
    const RT60Results back = readBack(conv, info, rec);
    EXPECT_EQ(conv.getBandMask(), info.rt60ResMask);
    ASSERT_EQ(back.rt60.size(), 2u);
    EXPECT_FALSE(back.rt60[0].calculated);
    EXPECT_TRUE(back.rt60[1].calculated);
    for (const auto& b : back.rt60) {
        EXPECT_EQ(b.rt30, DateTimeSpan(850));
        EXPECT_EQ(b.nofRT30, 3);
        EXPECT_EQ(b.corrRatioRT30, 97);
        // The band's result is not in the record, so the band read back does not claim it.
        EXPECT_EQ(b.resultsMask, 0x4 | 0x80 | 0x800);
    }
}

TEST(RecordConverters, ImpulseAndMergedMakeTheirRecords) {
    auto list = std::make_shared<ImpulseSeqDataConvertFunc::ImpulseList>();
    list->push_back({7, Db100::fromRaw(12000)});
    const ImpulseSeqDataConvertFunc conv(list);
    const ImpulseSeqInfo info;
    for (const auto& [index, expected] : std::vector<std::pair<std::int32_t, ImpulseResult>>{
             {0, {7, Db100::fromRaw(12000)}}, {1, {}}, {-1, {}}}) {
        SCOPED_TRACE(index);
        ImpulseResult r{3, Db100::fromRaw(3)};
        bool status = true;
        conv.convert(reinterpret_cast<const char*>(&index), info, r, status, noTime, noTime);
        EXPECT_EQ(r, expected);
        EXPECT_FALSE(status);
    }

    SeqBinFileEmpty_MergedSeqConvFunc merged(0);
    MergedResult m{L"a.svl", DateTimeSpan(5)};
    merged.prepareResult(MergedSeqInfo(), m);
    EXPECT_EQ(m, MergedResult());
    m.filename = L"kept";
    bool status = false;
    merged.convert(nullptr, MergedSeqInfo(), m, status, noTime, noTime);
    EXPECT_EQ(m.filename, L"kept");
}

// What the owner's check after loading relies on: the end of every read for a descriptor, and no
// end at all for a descriptor no record can satisfy.
TEST(RecordConverters, ReadEndsFollowTheDescriptor) {
    EXPECT_EQ(SeqBinFile_OctaveSeqConvFunc(8).readEnd(octaveInfo(36, 3)), 8 + 4 + 4 * 39);
    EXPECT_EQ(SeqBinFile_OctaveSeqConvFunc(0).readEnd(octaveInfo(-5, 3)), -1);
    EXPECT_EQ(SeqBinFile_OctaveSeqConvFunc(0).readEnd(octaveInfo(INT32_MAX, INT32_MAX)), -1);
    HistogramSeqInfo h;
    h.histInfo.nofClasses = -1;
    EXPECT_EQ(SeqBinFile_Histogram64SeqConvFunc(0).readEnd(h), -1);
    OctaveStatSeqInfo os;
    os.octHistInfo.nofHistograms = 1 << 20;
    os.octHistInfo.nofClasses = 1 << 20;
    EXPECT_EQ(SeqBinFile_OctaveHistogram64SeqConvFunc(0).readEnd(os), -1);
    TonalityNordicSeqInfo n;
    n.tonesLimit = -2;
    EXPECT_EQ(SeqBinFile_TonalityNordicSeqConvFunc(0).readEnd(n), -1);
    RT60SeqInfo rt;
    rt.octFreqInfo.nofOctaves = 3;
    rt.rt60ResMask = 0xFFFFFFFF;
    EXPECT_EQ(SeqBinFile_RT60SeqConvFunc(0).readEnd(rt), 3 * 4 * 13);

    // A descriptor with a negative count makes an empty record, not a failed allocation.
    HistogramResults r;
    bool status = false;
    SeqBinFile_Histogram64SeqConvFunc(0).convert(nullptr, h, r, status, noTime, noTime);
    EXPECT_TRUE(r.histogram.empty());
}

}  // namespace
