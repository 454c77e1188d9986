// Stored forms of the derived sequence descriptors: every member through each archive kind, the inline
// version-0 form of the reverberation descriptor, and the base part under its own class information.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/archive/FFTSeqInfoSerialize.hpp"
#include "core/archive/OctaveSeqInfoSerialize.hpp"
#include "core/archive/RT60SeqInfoSerialize.hpp"
#include "core/archive/StatSeqInfoSerialize.hpp"
#include "core/archive/TonalityNordicSeqInfoSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace vm::archive::test {
namespace {

using boost::serialization::make_nvp;

template <class I>
I withBase(std::int32_t simple) {
    I info;
    info.seqType = 5;
    info.resultType = ComplexResultType(simple, 6, 1);
    info.resSubType = 4;
    info.chan = 2;
    info.prof = 1;
    info.resFlags = 0x8;
    info.userName = L"d\u00e9";
    return info;
}

SpectrumInfo someSpectrum() {
    SpectrumInfo s;
    s.filter = FilterType(2, true, 7);
    s.window = 3;
    s.timeConst = DateTimeSpan(125);
    return s;
}

OctaveFreqInfo someLayout() {
    OctaveFreqInfo l;
    l.lowestFreq = Int100::fromRaw(1250);
    l.nofOctaves = 30;
    l.nofTotals = 1;
    l.totalFilters = {FilterType(2, false, 1)};
    l.base = 10;
    return l;
}

void expectSameBase(const SeqInfo& a, const SeqInfo& b) {
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.resSubType, b.resSubType);
    EXPECT_EQ(a.resFlags, b.resFlags);
    EXPECT_EQ(a.userName, b.userName);
}

template <class Kind>
class SequenceDescriptors : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(SequenceDescriptors, Kinds);

TYPED_TEST(SequenceDescriptors, EveryMemberComesBack) {
    auto octave = withBase<OctaveSeqInfo>(61);
    octave.spectInfo = someSpectrum();
    octave.octFreqInfo = someLayout();
    auto tonality = withBase<TonalitySeqInfo>(99);
    tonality.octFreqInfo = someLayout();
    auto fft = withBase<FFTSeqInfo>(62);
    fft.spectInfo = someSpectrum();
    fft.fftFreqInfo.nofLines = 400;
    fft.fftFreqInfo.deltaFreq = 1.25;
    auto stat = withBase<StatSeqInfo>(63);
    stat.statInfo.statN = {1, 10, 90};
    auto octStat = withBase<OctaveStatSeqInfo>(64);
    octStat.statInfo.statN = {5};
    octStat.octHistInfo.nofClasses = 120;
    octStat.octHistInfo.nofHistograms = 31;
    octStat.spectInfo = someSpectrum();
    octStat.octFreqInfo = someLayout();
    auto hist = withBase<HistogramSeqInfo>(65);
    hist.histInfo.nofClasses = 12;
    hist.histInfo.classWidth = Db100::fromRaw(50);
    auto rt60 = withBase<RT60SeqInfo>(134);
    rt60.octFreqInfo = someLayout();
    rt60.rt60ResMask = 0x80000014u;
    rt60.spectType = 1;
    auto nordic = withBase<TonalityNordicSeqInfo>(229);
    nordic.info = TonalityNordicInfo{25, -300, 75, 150};
    nordic.mask = 0x3;
    nordic.tonesLimit = 6;
    const ResultBaseEx<OctaveSeqInfo> record(octave);

    const auto stored =
        TypeParam::save(make_nvp("octave", octave), make_nvp("tonality", tonality), make_nvp("fft", fft),
                        make_nvp("stat", stat), make_nvp("octStat", octStat), make_nvp("hist", hist),
                        make_nvp("rt60", rt60), make_nvp("nordic", nordic), make_nvp("record", record));
    OctaveSeqInfo octave2;
    TonalitySeqInfo tonality2;
    FFTSeqInfo fft2;
    StatSeqInfo stat2;
    OctaveStatSeqInfo octStat2;
    HistogramSeqInfo hist2;
    RT60SeqInfo rt602;
    TonalityNordicSeqInfo nordic2;
    ResultBaseEx<OctaveSeqInfo> record2;
    TypeParam::load(stored, make_nvp("octave", octave2), make_nvp("tonality", tonality2),
                    make_nvp("fft", fft2), make_nvp("stat", stat2), make_nvp("octStat", octStat2),
                    make_nvp("hist", hist2), make_nvp("rt60", rt602), make_nvp("nordic", nordic2),
                    make_nvp("record", record2));
    expectSameBase(octave2, octave);
    EXPECT_EQ(octave2.spectInfo, octave.spectInfo);
    EXPECT_EQ(octave2.octFreqInfo, octave.octFreqInfo);
    expectSameBase(tonality2, tonality);
    EXPECT_EQ(tonality2.octFreqInfo, tonality.octFreqInfo);
    expectSameBase(fft2, fft);
    EXPECT_EQ(fft2.spectInfo, fft.spectInfo);
    EXPECT_EQ(fft2.fftFreqInfo.nofLines, 400);
    EXPECT_EQ(fft2.fftFreqInfo.deltaFreq, 1.25);
    expectSameBase(stat2, stat);
    EXPECT_EQ(stat2.statInfo, stat.statInfo);
    expectSameBase(octStat2, octStat);
    EXPECT_EQ(octStat2.statInfo, octStat.statInfo);
    EXPECT_EQ(octStat2.octHistInfo, octStat.octHistInfo);
    EXPECT_EQ(octStat2.spectInfo, octStat.spectInfo);
    EXPECT_EQ(octStat2.octFreqInfo, octStat.octFreqInfo);
    expectSameBase(hist2, hist);
    EXPECT_EQ(hist2.histInfo, hist.histInfo);
    expectSameBase(rt602, rt60);
    EXPECT_EQ(rt602.octFreqInfo, rt60.octFreqInfo);
    EXPECT_EQ(rt602.rt60ResMask, rt60.rt60ResMask);
    EXPECT_EQ(rt602.spectType, 1);
    expectSameBase(nordic2, nordic);
    EXPECT_EQ(nordic2.info, nordic.info);
    EXPECT_EQ(nordic2.mask, 0x3u);
    EXPECT_EQ(nordic2.tonesLimit, 6);
    expectSameBase(*record2.getInfo(), octave);
    EXPECT_EQ(record2.getInfo()->octFreqInfo, octave.octFreqInfo);
}

TEST(SequenceDescriptorsGolden, BasePartCarriesItsOwnClassInformation) {
    // An FFT descriptor: its class information, then the SeqInfo part with SeqInfo's.
    FFTSeqInfo fft;
    const std::string bytes = BinaryKind::save(make_nvp("fft", fft));
    EXPECT_EQ(bytes.substr(0, 46), Bytes().header().classInfo(0).classInfo(2).str());
}

TEST(SequenceDescriptorsGolden, ReverberationVersion0HoldsOnlyTheDescriptorInline) {
    // SeqInfo members of version 0 (no flags, no filter/detector pair) right after the class information.
    Bytes b;
    b.header().classInfo(0).i32(5).classInfo(0).i32(134).i32(6).i32(0).i32(3).u8(1);
    b.classInfo(1).u8(0).i32(-1).i32(0).i32(-1).classInfo(1).u8(0).classInfo(1).u8(0).units(u"r");
    RT60SeqInfo info;
    info.spectType = 7;  // kept: version 0 does not hold it
    BinaryKind::load(b.str(), make_nvp("info", info));
    EXPECT_EQ(info.seqType, 5);
    EXPECT_EQ(info.resultType, ComplexResultType(134, 6, 0));
    EXPECT_EQ(info.resSubType, 3);
    EXPECT_EQ(info.userName, L"r");
    EXPECT_EQ(info.resFlags, 0u);
    EXPECT_EQ(info.spectType, RT60SeqInfo().spectType) << "a fresh record is loaded";
    EXPECT_EQ(info.octFreqInfo, OctaveFreqInfo());
}

}  // namespace
}  // namespace vm::archive::test
