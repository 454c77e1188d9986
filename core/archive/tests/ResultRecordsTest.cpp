// Stored forms of the spectrum, peaks, histogram and reverberation records: hand-written byte fixtures,
// round trips with every member set, older class versions, and damaged archives.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/archive/BitMaskSerialize.hpp"
#include "core/archive/FFTResultsSerialize.hpp"
#include "core/archive/HistogramResultsSerialize.hpp"
#include "core/archive/OctaveFreqInfoSerialize.hpp"
#include "core/archive/OctaveResultsSerialize.hpp"
#include "core/archive/PeaksResultsSerialize.hpp"
#include "core/archive/RT60ResultsSerialize.hpp"
#include "core/archive/RealResultsSerialize.hpp"
#include "core/archive/SpectrumInfoSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace vm::archive::test {
namespace {

using boost::archive::archive_exception;
using boost::serialization::make_nvp;

SeqInfo descriptor(std::int32_t simple, std::int32_t complex) {
    SeqInfo s;
    s.seqType = 4;
    s.resultType = ComplexResultType(simple, complex, 0);
    s.resSubType = 2;
    s.chan = 1;
    s.userName = L"band \U0001F3B5";
    s.resFlags = 0x41;
    return s;
}

SpectrumInfo fullSpectrumInfo() {
    SpectrumInfo s;
    s.filter = FilterType(3, true, 8);
    s.window = 2;
    s.winFactor = Db100::fromRaw(-176);
    s.loggerMask = 0xB;
    s.band = Frequency(12.5);
    s.bandPreset = 1;
    s.averaging = 1;
    s.samplingRate = Frequency(48000.0);
    s.rmsDetector = SpectrumInfo::slow;
    s.timeConst = DateTimeSpan(125);
    s.winParam = 0.25;
    s.bandBase = 10.0;
    return s;
}

OctaveFreqInfo fullLayout() {
    OctaveFreqInfo l;
    l.lowestFreq = Int100::fromRaw(2500);
    l.nofOctaves = 3;
    l.nofTotals = 2;
    l.totalFilters = {FilterType(2, false, 1), FilterType(2, true, 4)};
    l.freqAgregLevel = 3;
    l.base = 10;
    return l;
}

BitMask marks(std::uint32_t bits, std::initializer_list<int> set) {
    BitMask m(bits);
    for (int i : set)
        m.set(i);
    return m;
}

OctaveResults fullOctave() {
    OctaveResults r(descriptor(61, 6));
    r.spectInfo = fullSpectrumInfo();
    r.octFreqInfo = fullLayout();
    r.overload = true;
    r.octaves = {Db100::fromRaw(6000), Db100::fromRaw(Db100::undefinedLevel), Db100::fromRaw(-7),
                 Db100::fromRaw(9000), Db100::fromRaw(9100)};
    r.toneMarks = marks(35, {0, 2, 34});  // two blocks, the second partly used
    return r;
}

FFTResults fullFFT() {
    FFTResults r(descriptor(61, 15));
    r.spectInfo = fullSpectrumInfo();
    r.fftFreqInfo.lowestLineNo = 1;
    r.fftFreqInfo.nofLines = 3;
    r.fftFreqInfo.nofTotals = 1;
    r.fftFreqInfo.totalFilters = {FilterType(2, false, 3)};
    r.fftFreqInfo.freqAgregLevel = 2;
    r.fftFreqInfo.deltaFreq = 0.1;  // not exact in binary: all 17 digits of the text form matter
    r.overload = true;
    r.fft = {Db100::fromRaw(1), Db100::fromRaw(2), Db100::fromRaw(3), Db100::fromRaw(4)};
    r.toneMarks = marks(3, {1});
    return r;
}

HistogramResults fullHistogram(std::int64_t scale = 1) {
    HistogramResults h(descriptor(70, 0));
    h.histInfo.nofClasses = 3;
    h.histInfo.bottomClass = Db100::fromRaw(3000);
    h.histInfo.classWidth = Db100::fromRaw(50);
    h.histogram = {5 * scale, -1, std::int64_t{1} << 40};
    return h;
}

OctaveHistogramResults fullOctaveHistogram() {
    OctaveHistogramResults h(descriptor(70, 6));
    h.octFreqInfo = fullLayout();
    h.octHistInfo.nofClasses = 3;
    h.octHistInfo.bottomClass = Db100::fromRaw(3000);
    h.octHistInfo.classWidth = Db100::fromRaw(50);
    h.octHistInfo.nofHistograms = 2;
    h.octHistogram = {fullHistogram(1), fullHistogram(7)};
    return h;
}

RT60OctaveResult fullBand(int seed) {
    RT60OctaveResult b;
    b.resultsMask = 0x3FFFFF;
    b.calculated = true;
    b.edt = DateTimeSpan(seed + 1);
    b.rt20 = DateTimeSpan(seed + 2);
    b.rt30 = DateTimeSpan(seed + 3);
    b.rtUser = DateTimeSpan(seed + 4);
    b.rtResult = DateTimeSpan(seed + 5);
    b.corrRatioEDT = seed + 6;
    b.corrRatioRT20 = seed + 7;
    b.corrRatioRT30 = seed + 8;
    b.corrRatioRTUser = seed + 9;
    b.nofEDT = seed + 10;
    b.nofRT20 = seed + 11;
    b.nofRT30 = seed + 12;
    b.nofRTUser = seed + 13;
    b.corrCoefEDT = Int1000::fromRaw(seed + 14);
    b.corrCoefRT20 = Int1000::fromRaw(seed + 15);
    b.corrCoefRT30 = Int1000::fromRaw(seed + 16);
    b.corrCoefRTUser = Int1000::fromRaw(seed + 17);
    b.nonlinearParamEDT = Perm::fromRaw(seed + 18);
    b.nonlinearParamRT20 = Perm::fromRaw(seed + 19);
    b.nonlinearParamRT30 = Perm::fromRaw(seed + 20);
    b.nonlinearParamRTUser = Perm::fromRaw(seed + 21);
    b.curvaParam = Perc::fromRaw(seed + 22);
    b.bRTResultUserDef = true;
    return b;
}

RT60Results fullRT60() {
    RT60Results r(descriptor(134, 6));
    r.octFreqInfo = fullLayout();
    r.oct1_3 = 0;  // the default is 1: 0 shows the stored bool is read back
    r.rt60 = {fullBand(0), fullBand(100)};
    return r;
}

void expectSameInfo(const SeqInfo& a, const SeqInfo& b) {
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.resSubType, b.resSubType);
    EXPECT_EQ(a.userName, b.userName);
    EXPECT_EQ(a.resFlags, b.resFlags);
}

void expectSame(const OctaveResults& a, const OctaveResults& b) {
    expectSameInfo(a.seqInfo, b.seqInfo);
    EXPECT_EQ(a.spectInfo, b.spectInfo);
    EXPECT_EQ(a.octFreqInfo, b.octFreqInfo);
    EXPECT_EQ(a.overload, b.overload);
    EXPECT_EQ(a.octaves, b.octaves);
    EXPECT_EQ(a.toneMarks, b.toneMarks);
}

void expectSame(const FFTResults& a, const FFTResults& b) {
    expectSameInfo(a.seqInfo, b.seqInfo);
    EXPECT_EQ(a.spectInfo, b.spectInfo);
    EXPECT_EQ(a.fftFreqInfo.lowestLineNo, b.fftFreqInfo.lowestLineNo);
    EXPECT_EQ(a.fftFreqInfo.nofLines, b.fftFreqInfo.nofLines);
    EXPECT_EQ(a.fftFreqInfo.nofTotals, b.fftFreqInfo.nofTotals);
    EXPECT_EQ(a.fftFreqInfo.totalFilters, b.fftFreqInfo.totalFilters);
    EXPECT_EQ(a.fftFreqInfo.freqAgregLevel, b.fftFreqInfo.freqAgregLevel);
    EXPECT_EQ(a.fftFreqInfo.deltaFreq, b.fftFreqInfo.deltaFreq);
    EXPECT_EQ(a.overload, b.overload);
    EXPECT_EQ(a.fft, b.fft);
    EXPECT_EQ(a.toneMarks, b.toneMarks);
}

void expectSame(const HistogramResults& a, const HistogramResults& b) {
    expectSameInfo(a.seqInfo, b.seqInfo);
    EXPECT_EQ(a.histInfo, b.histInfo);
    EXPECT_EQ(a.histogram, b.histogram);
}

void expectSame(const OctaveHistogramResults& a, const OctaveHistogramResults& b) {
    expectSameInfo(a.seqInfo, b.seqInfo);
    EXPECT_EQ(a.octFreqInfo, b.octFreqInfo);
    EXPECT_EQ(a.octHistInfo, b.octHistInfo);
    ASSERT_EQ(a.octHistogram.size(), b.octHistogram.size());
    for (std::size_t i = 0; i < a.octHistogram.size(); ++i)
        expectSame(a.octHistogram[i], b.octHistogram[i]);
}

void expectSame(const RT60Results& a, const RT60Results& b) {
    expectSameInfo(a.seqInfo, b.seqInfo);
    EXPECT_EQ(a.octFreqInfo, b.octFreqInfo);
    EXPECT_EQ(a.oct1_3, b.oct1_3);
    EXPECT_EQ(a.rt60, b.rt60);
}

template <class Kind>
class ResultRecordsRoundTrip : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(ResultRecordsRoundTrip, Kinds);

TYPED_TEST(ResultRecordsRoundTrip, EveryMemberComesBack) {
    const OctaveResults octave = fullOctave();
    ELCOctaveResults elc;
    static_cast<OctaveResults&>(elc) = fullOctave();
    const FFTResults fft = fullFFT();
    PeaksResults<OctaveResults> octavePeaks(fullOctave());
    octavePeaks.peaks = {0, 3, 4};
    PeaksResults<FFTResults> fftPeaks(fullFFT());
    fftPeaks.peaks = {2};
    const HistogramResults histogram = fullHistogram();
    const OctaveHistogramResults octaveHistogram = fullOctaveHistogram();
    const RT60Results rt60 = fullRT60();

    const auto stored = TypeParam::save(make_nvp("octave", octave), make_nvp("elc", elc),
                                        make_nvp("fft", fft), make_nvp("octavePeaks", octavePeaks),
                                        make_nvp("fftPeaks", fftPeaks), make_nvp("histogram", histogram),
                                        make_nvp("octaveHistogram", octaveHistogram), make_nvp("rt60", rt60));

    OctaveResults octave2;
    ELCOctaveResults elc2;
    FFTResults fft2;
    PeaksResults<OctaveResults> octavePeaks2;
    PeaksResults<FFTResults> fftPeaks2;
    HistogramResults histogram2;
    OctaveHistogramResults octaveHistogram2;
    RT60Results rt602;
    TypeParam::load(stored, make_nvp("octave", octave2), make_nvp("elc", elc2), make_nvp("fft", fft2),
                    make_nvp("octavePeaks", octavePeaks2), make_nvp("fftPeaks", fftPeaks2),
                    make_nvp("histogram", histogram2), make_nvp("octaveHistogram", octaveHistogram2),
                    make_nvp("rt60", rt602));
    expectSame(octave2, octave);
    expectSame(elc2, elc);
    expectSame(fft2, fft);
    expectSame(octavePeaks2, octavePeaks);
    EXPECT_EQ(octavePeaks2.peaks, octavePeaks.peaks);
    expectSame(fftPeaks2, fftPeaks);
    EXPECT_EQ(fftPeaks2.peaks, fftPeaks.peaks);
    expectSame(histogram2, histogram);
    expectSame(octaveHistogram2, octaveHistogram);
    expectSame(rt602, rt60);
}

// The stored bytes of fullOctave(), written field by field from the record's member tables.
std::string fullOctaveBytes() {
    Bytes b;
    b.header();
    b.classInfo(0).classInfo(0);  // OctaveResults, then its base part ResultBaseEx<SeqInfo>
    b.classInfo(2).i32(4).classInfo(0).i32(61).i32(6).i32(0).i32(2).u8(0).i32(0x41);  // SeqInfo
    b.classInfo(1).u8(0);                                                             // phon
    b.i32(-1).i32(1).i32(-1);                                                         // srcID, chan, prof
    b.classInfo(1).u8(0).classInfo(1).u8(0);                                          // markerName, cumulated
    b.units(u"band \xD83C\xDFB5");                                                    // userName
    b.classInfo(1).u8(0);                                                             // filterDetector
    // spectInfo
    b.classInfo(4).classInfo(0).i32(3).u8(1).i32(8).i32(2).classInfo(0).i32(-176).i32(0xB);
    b.classInfo(0).f64(12.5).i32(1).i32(1).f64(48000.0);
    b.classInfo(1).u8(1).i32(2);                 // rmsDetector
    b.classInfo(1).u8(1).classInfo(0).i64(125);  // timeConst
    b.u8(1).f64(0.25).u8(1).f64(10.0);           // winParam, bandBase: optional<double> met before
    // octFreqInfo
    b.classInfo(1).classInfo(0).i32(2500).i32(3).i32(2);
    b.classInfo(0).u32(2).u32(0).i32(2).u8(0).i32(1).i32(2).u8(1).i32(4);  // totalFilters
    b.i32(3).i32(10);                                                      // freqAgregLevel, then base
    b.u8(1);                                                               // overload
    b.classInfo(0).u32(5).u32(0).i32(6000).i32(Db100::undefinedLevel).i32(-7).i32(9000).i32(9100);
    // toneMarks: the bit set's count, then its 32-bit blocks as one block of numbers
    b.classInfo(1).u8(1).classInfo(0).u32(35).u32(2).u32(0x5).u32(0x4);
    return b.str();
}

TEST(ResultRecordsGolden, OctaveSpectrumLoadsAndWritesBack) {
    const std::string bytes = fullOctaveBytes();
    OctaveResults loaded;
    BinaryKind::load(bytes, make_nvp("octave", loaded));
    expectSame(loaded, fullOctave());
    EXPECT_EQ(BinaryKind::save(make_nvp("octave", loaded)), bytes);
}

// An RT60 band of class version v with every member stored at that version: 1 + 100 * n for the n-th
// number so that a member read in the wrong place shows.
std::string bandBytes(unsigned version) {
    Bytes b;
    b.header().classInfo(version).i32(0x1F).u8(1);
    b.classInfo(0).i64(1).i64(2).i64(3).i64(4).i64(5);  // the five decay times
    for (int i = 6; i <= 13; ++i)
        b.i32(i);
    if (version >= 1) {
        for (int i = 0; i < 4; ++i)
            b.f64(0.0);
        for (int i = 0; i < 8; ++i)
            b.i32(0);
    }
    if (version >= 2) {
        b.classInfo(0).i32(14).i32(15).i32(16).i32(17);  // Int1000
        b.classInfo(0).i32(18).i32(19).i32(20).i32(21);  // Perm
        b.classInfo(0).i32(22);                          // Perc
    }
    if (version >= 3)
        b.u8(1);
    return b.str();
}

TEST(ResultRecordsGolden, ReverberationBandInEachClassVersion) {
    for (unsigned version = 0; version <= 3; ++version) {
        SCOPED_TRACE(version);
        RT60OctaveResult band;
        BinaryKind::load(bandBytes(version), make_nvp("band", band));
        EXPECT_EQ(band.resultsMask, 0x1F);
        EXPECT_EQ(band.rtResult, DateTimeSpan(5));
        EXPECT_EQ(band.nofRTUser, 13);
        EXPECT_EQ(band.corrCoefEDT, version >= 2 ? Int1000::fromRaw(14) : Int1000());
        EXPECT_EQ(band.nonlinearParamRTUser, version >= 2 ? Perm::fromRaw(21) : Perm());
        EXPECT_EQ(band.curvaParam, version >= 2 ? Perc::fromRaw(22) : Perc());
        EXPECT_EQ(band.bRTResultUserDef, version >= 3);
        if (version == 3) {
            EXPECT_EQ(BinaryKind::save(make_nvp("band", band)), bandBytes(3));
        }
    }
    // The placeholders are dropped: nonzero ones change nothing.
    std::string withJunk = bandBytes(3);
    withJunk[36 + 5 + 4 + 1 + 5 + 40 + 32 + 7] = '\x7F';  // high byte of the first "d"
    RT60OctaveResult band;
    BinaryKind::load(withJunk, make_nvp("band", band));
    EXPECT_EQ(band, [] {
        RT60OctaveResult expected;
        BinaryKind::load(bandBytes(3), make_nvp("band", expected));
        return expected;
    }());
}

TEST(ResultRecordsGolden, HistogramVersion0CountsAreSignExtended) {
    Bytes b;
    b.header().classInfo(0).classInfo(0);
    b.classInfo(2).i32(0).classInfo(0).i32(70).i32(0).i32(0).i32(-1).u8(0).i32(0);
    b.classInfo(1).u8(0).i32(-1).i32(-1).i32(-1).classInfo(1).u8(0).classInfo(1).u8(0).units(u"");
    b.classInfo(1).u8(0);
    b.classInfo(1).i32(2).classInfo(0).i32(4550).i32(250);  // histInfo
    b.u32(2).i32(3).i32(-1);                                // "vec": 32-bit counts
    HistogramResults h;
    BinaryKind::load(b.str(), make_nvp("h", h));
    EXPECT_EQ(h.histogram, (std::vector<std::int64_t>{3, -1}));
    EXPECT_EQ(h.histInfo.bottomClass, Db100::fromRaw(4550));

    // Written again: version 1 with the 64-bit counts.
    HistogramResults again;
    BinaryKind::load(BinaryKind::save(make_nvp("h", h)), make_nvp("h", again));
    EXPECT_EQ(again.histogram, h.histogram);
}

// Writes a record at an older class version, as that version's serialize body does.
template <class T, unsigned V>
struct AsVersion {
    const T* value;
};
template <class Archive, class T, unsigned V>
void serialize(Archive& ar, AsVersion<T, V>& form, const unsigned) {
    serialize(ar, const_cast<T&>(*form.value), V);
}
template <unsigned V, class T>
T readAsVersion(const T& value) {
    const AsVersion<T, V> form{&value};
    T read;
    BinaryKind::load(BinaryKind::save(make_nvp("v", form)), make_nvp("v", read));
    return read;
}

}  // namespace
}  // namespace vm::archive::test

namespace boost::serialization {
template <class T, unsigned V>
struct version<vm::archive::test::AsVersion<T, V>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<V> type;
    BOOST_STATIC_CONSTANT(int, value = V);
};
}  // namespace boost::serialization

namespace vm::archive::test {
namespace {

TEST(ResultRecordsOlderVersions, LaterMembersKeepTheirDefaults) {
    const OctaveFreqInfo layout0 = readAsVersion<0>(fullLayout());
    EXPECT_EQ(layout0.base, 2);
    EXPECT_EQ(layout0.freqAgregLevel, 3);
    EXPECT_EQ(layout0.totalFilters, fullLayout().totalFilters);

    const SpectrumInfo spectrum2 = readAsVersion<2>(fullSpectrumInfo());
    EXPECT_EQ(spectrum2.rmsDetector, SpectrumInfo::slow);
    EXPECT_EQ(spectrum2.timeConst, DateTimeSpan(125));
    EXPECT_FALSE(spectrum2.winParam.has_value());
    EXPECT_FALSE(spectrum2.bandBase.has_value());

    const RT60OctaveResult band1 = readAsVersion<1>(fullBand(0));
    EXPECT_EQ(band1.nofRTUser, 13);
    EXPECT_EQ(band1.corrCoefRTUser, Int1000());
    EXPECT_FALSE(band1.bRTResultUserDef);
    const RT60OctaveResult band2 = readAsVersion<2>(fullBand(0));
    EXPECT_EQ(band2.curvaParam, Perc::fromRaw(22));
    EXPECT_FALSE(band2.bRTResultUserDef);
}

TEST(ResultRecordsOlderVersions, RealSpectraKeepTheirRealValuesAndAnOlderOneHasNoPartnerChannel) {
    OctaveRealResults octave;
    static_cast<OctaveResults&>(octave) = fullOctave();
    octave.realOctaves = {0.1, -2.5e-12, 3.0};
    OctaveRealResults octave2;
    BinaryKind::load(BinaryKind::save(make_nvp("o", octave)), make_nvp("o", octave2));
    expectSame(octave2, octave);
    EXPECT_EQ(octave2.realOctaves, octave.realOctaves);

    FFTRealResults fft;
    static_cast<FFTResults&>(fft) = fullFFT();
    fft.realFFT = {1.5, 2.5};
    fft.csChannelNo = 3;
    FFTRealResults fft2;
    WideTextStringKind::load(WideTextStringKind::save(make_nvp("f", fft)), make_nvp("f", fft2));
    expectSame(fft2, fft);
    EXPECT_EQ(fft2.realFFT, fft.realFFT);
    EXPECT_EQ(fft2.csChannelNo, 3);
    const FFTRealResults fft0 = readAsVersion<0>(fft);
    EXPECT_EQ(fft0.realFFT, fft.realFFT);
    EXPECT_FALSE(fft0.csChannelNo.has_value());
}

TEST(ResultRecordsOddValues, PeaksAreReadInOrderAndRt60TypesOtherThanThirdsReadAsOctaves) {
    PeaksResults<OctaveResults> p(fullOctave());
    p.peaks = {4, 0, 3, 3};
    PeaksResults<OctaveResults> read;
    BinaryKind::load(BinaryKind::save(make_nvp("p", p)), make_nvp("p", read));
    EXPECT_EQ(read.peaks, (std::vector<std::int32_t>{0, 3, 4}));
    EXPECT_EQ(read.findPeakIndex(4), 2);

    RT60Results r = fullRT60();
    r.oct1_3 = 2;
    RT60Results r2;
    BinaryKind::load(BinaryKind::save(make_nvp("r", r)), make_nvp("r", r2));
    EXPECT_EQ(r2.oct1_3, 0);
    r.oct1_3 = 1;
    RT60Results r3;
    BinaryKind::load(BinaryKind::save(make_nvp("r", r)), make_nvp("r", r3));
    EXPECT_EQ(r3.oct1_3, 1);
}

template <class Kind>
class ResultRecordsDamaged : public ::testing::Test {};
TYPED_TEST_SUITE(ResultRecordsDamaged, Kinds);

TYPED_TEST(ResultRecordsDamaged, EveryTruncatedPrefixFailsAndChangesNothing) {
    PeaksResults<OctaveResults> peaks(fullOctave());
    peaks.peaks = {1, 2};
    const RT60Results rt60 = fullRT60();
    const OctaveHistogramResults hist = fullOctaveHistogram();
    // A counted text last: a text archive cut inside a final number would read a shorter number.
    const std::wstring tail = L"end";
    const auto whole = TypeParam::save(make_nvp("peaks", peaks), make_nvp("rt60", rt60),
                                       make_nvp("hist", hist), make_nvp("tail", tail));
    std::size_t end = whole.size();
    if constexpr (!std::is_same_v<TypeParam, BinaryKind>)
        end -= std::is_same_v<TypeParam, WideTextFileKind> ? 2 : 1;  // the closing line break
    for (std::size_t n = 0; n < end; ++n) {
        SCOPED_TRACE(n);
        PeaksResults<OctaveResults> p;
        p.peaks = {9};
        RT60Results r;
        OctaveHistogramResults h;
        h.octHistInfo.nofHistograms = 77;
        std::wstring t;
        EXPECT_THROW(TypeParam::load(whole.substr(0, n), make_nvp("peaks", p), make_nvp("rt60", r),
                                     make_nvp("hist", h), make_nvp("tail", t)),
                     archive_exception);
        EXPECT_EQ(p.peaks, std::vector<std::int32_t>{9});
        EXPECT_TRUE(r.rt60.empty());
        EXPECT_EQ(h.octHistInfo.nofHistograms, 77);
    }
}

TEST(ResultRecordsDamaged, BitCountsAndCountsThatTheDataCannotBackFail) {
    // A bit count that its blocks do not hold, either way.
    for (const std::uint32_t bits : {32u, 65u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(bits);
        const std::string bytes = Bytes().header().classInfo(0).u32(bits).u32(2).u32(1).u32(1).str();
        BitMask m;
        EXPECT_THROW(BinaryKind::load(bytes, make_nvp("m", m)), archive_exception);
        EXPECT_EQ(m.size(), 0u);
    }
    // Bits past the count are dropped.
    BitMask m;
    BinaryKind::load(Bytes().header().classInfo(0).u32(3).u32(1).u32(0xFFFFFFFFu).str(), make_nvp("m", m));
    EXPECT_EQ(m.words, std::vector<std::uint32_t>{7});

    // One histogram per band, 2^27 of them claimed in a few bytes: fails before a vector that size exists.
    const OctaveHistogramResults full = fullOctaveHistogram();
    std::string bytes = BinaryKind::save(make_nvp("h", full));
    // The count of octHistogram, its item version and the first histogram's class information.
    const std::string countAt = Bytes().u32(2).u32(1).classInfo(1).str();
    const auto pos = bytes.rfind(countAt, bytes.size() - 1);
    ASSERT_NE(pos, std::string::npos);
    bytes.replace(pos, 4, Bytes().u32(1u << 27).str());
    OctaveHistogramResults h;
    EXPECT_THROW(BinaryKind::load(bytes, make_nvp("h", h)), archive_exception);
}

}  // namespace
}  // namespace vm::archive::test
