#include <gtest/gtest.h>

#include "core/types/FFTSeqInfo.hpp"
#include "core/types/ForceExSeqInfo.hpp"
#include "core/types/ForceSeqInfo.hpp"
#include "core/types/GPSSeqInfo.hpp"
#include "core/types/HistogramSeqInfo.hpp"
#include "core/types/ImpulseSeqInfo.hpp"
#include "core/types/MainResSeqInfo.hpp"
#include "core/types/MeasureTrackingSeqInfo.hpp"
#include "core/types/MeteoSeqInfo.hpp"
#include "core/types/OctaveSeqInfo.hpp"
#include "core/types/OctaveStatSeqInfo.hpp"
#include "core/types/RT60SeqInfo.hpp"
#include "core/types/SoundIntensitySeqInfo.hpp"
#include "core/types/StatSeqInfo.hpp"
#include "core/types/SystemCheckSeqInfo.hpp"
#include "core/types/TonalitySeqInfo.hpp"
#include "core/types/VibDoseSeqInfo.hpp"
#include "core/types/WaveSeqInfo.hpp"

namespace {

// A descriptor part that differs from a default one in everything compared by SeqInfo equality.
SeqInfo otherDescriptor() {
    SeqInfo s;
    s.seqType = SeqInfo::calcChannelLevel;
    s.resultType = ComplexResultType(61, 3, ComplexResultType::extraRunning);
    s.chan = 4;
    s.prof = 2;
    s.resFlags = SeqInfo::timeHistoryFlag;
    return s;
}

// For each descriptor class: the added members decide compatibility, the descriptor part never does.
template <class Info, class Mutate>
void expectMemberDecides(Mutate mutate, const char* what) {
    const Info a;
    Info b{otherDescriptor()};
    EXPECT_TRUE(a.isCompatible(b, false)) << what << ": descriptor parts are not compared";
    EXPECT_TRUE(b.isCompatible(a, true)) << what;
    mutate(b);
    EXPECT_FALSE(a.isCompatible(b, false)) << what;
    EXPECT_FALSE(a.isCompatible(b, true)) << what;
}

TEST(ExtendedSeqInfoTest, AddedMembersDecideCompatibility) {
    expectMemberDecides<GPSSeqInfo>([](GPSSeqInfo& i) { i.mask = 7; }, "GPS mask");
    expectMemberDecides<ForceExSeqInfo>([](ForceExSeqInfo& i) { i.mask = 1; }, "force mask");
    expectMemberDecides<SystemCheckSeqInfo>([](SystemCheckSeqInfo& i) { i.mask = 2; }, "system check mask");
    expectMemberDecides<WaveSeqInfo>([](WaveSeqInfo& i) { i.waveParam = 3; }, "wave");
    expectMemberDecides<MainResSeqInfo>([](MainResSeqInfo& i) { i.mainResValue1 = 1; }, "main 1");
    expectMemberDecides<MainResSeqInfo>([](MainResSeqInfo& i) { i.mainResValue2 = 1; }, "main 2");
    expectMemberDecides<MeasureTrackingSeqInfo>([](MeasureTrackingSeqInfo& i) { i.trackingParam1 = 1; },
                                                "tracking 1");
    expectMemberDecides<MeasureTrackingSeqInfo>([](MeasureTrackingSeqInfo& i) { i.trackingParam2 = 1; },
                                                "tracking 2");
    expectMemberDecides<HistogramSeqInfo>([](HistogramSeqInfo& i) { i.histInfo.initFromClassWidth(50); },
                                          "histogram classes");
    expectMemberDecides<StatSeqInfo>([](StatSeqInfo& i) { i.statInfo.statN = {10}; }, "statistics");
    expectMemberDecides<MeteoSeqInfo>([](MeteoSeqInfo& i) { i.meteoResMask = 1; }, "meteo mask");
    expectMemberDecides<MeteoSeqInfo>([](MeteoSeqInfo& i) { i.vecResCount = 8; }, "meteo sectors");
    expectMemberDecides<VibDoseSeqInfo>([](VibDoseSeqInfo& i) { i.doseParam1 = 1; }, "dose 1");
    expectMemberDecides<VibDoseSeqInfo>([](VibDoseSeqInfo& i) { i.doseParam2 = 1; }, "dose 2");

    expectMemberDecides<OctaveSeqInfo>([](OctaveSeqInfo& i) { i.octFreqInfo.nofOctaves = 36; },
                                       "octave bands");
    expectMemberDecides<TonalitySeqInfo>([](TonalitySeqInfo& i) { i.octFreqInfo.nofTotals = 3; },
                                         "tonality bands");
    expectMemberDecides<FFTSeqInfo>([](FFTSeqInfo& i) { i.fftFreqInfo.nofLines = 400; }, "FFT lines");
    expectMemberDecides<SoundIntensitySeqInfo>([](SoundIntensitySeqInfo& i) { i.fftFreqInfo.nofLines = 400; },
                                               "intensity lines");
    expectMemberDecides<SoundIntensitySeqInfo>(
        [](SoundIntensitySeqInfo& i) { i.soundIntensityInfo.distance = 25; }, "intensity probe");
    expectMemberDecides<RT60SeqInfo>([](RT60SeqInfo& i) { i.octFreqInfo.nofOctaves = 10; }, "RT60 bands");
    expectMemberDecides<RT60SeqInfo>([](RT60SeqInfo& i) { i.rt60ResMask = 4; }, "RT60 mask");
    expectMemberDecides<RT60SeqInfo>([](RT60SeqInfo& i) { i.spectType = 1; }, "RT60 spectrum");
    expectMemberDecides<OctaveStatSeqInfo>([](OctaveStatSeqInfo& i) { i.statInfo.statN = {50}; },
                                           "octave stats");
    expectMemberDecides<OctaveStatSeqInfo>([](OctaveStatSeqInfo& i) { i.octHistInfo.nofHistograms = 31; },
                                           "octave histograms");
    expectMemberDecides<OctaveStatSeqInfo>([](OctaveStatSeqInfo& i) { i.octFreqInfo.nofOctaves = 31; },
                                           "octave stat bands");

    EXPECT_TRUE(ForceSeqInfo().isCompatible(ForceSeqInfo(otherDescriptor()), false));
    EXPECT_TRUE(ImpulseSeqInfo().isCompatible(ImpulseSeqInfo(otherDescriptor()), false));
}

TEST(ExtendedSeqInfoTest, MeteoIgnoresTheWindSpeedOption) {
    MeteoSeqInfo a, b;
    a.meteoResMask = b.meteoResMask = 0x3F;
    a.vecResCount = b.vecResCount = 16;
    b.ignoreWindDirForWindSpeed = true;
    EXPECT_TRUE(a.isCompatible(b, false));
}

TEST(ExtendedSeqInfoTest, StatisticsInAnotherOrderAreNotCompatible) {
    StatSeqInfo a, b;
    a.statInfo.statN = {1, 10, 90};
    b.statInfo.statN = {1, 90, 10};
    EXPECT_FALSE(a.isCompatible(b, true));
}

TEST(ExtendedSeqInfoTest, DoseSettingsCountOnlyWhenNotLoose) {
    VibDoseSeqInfo a, b;
    b.doseInfo.exposureTime = DateTimeSpan(std::int64_t{4} * 3600 * 1000);
    EXPECT_TRUE(a.isCompatible(b, true));
    EXPECT_FALSE(a.isCompatible(b, false));
    b.doseInfo = a.doseInfo;
    EXPECT_TRUE(a.isCompatible(b, false));
}

// Settings of the analysis matter only for a strict comparison.
template <class Info>
void expectSpectrumSettingsCountOnlyWhenNotLoose(const char* what) {
    Info a, b;
    b.spectInfo.window = 2;
    EXPECT_TRUE(a.isCompatible(b, true)) << what;
    EXPECT_FALSE(a.isCompatible(b, false)) << what;
}

TEST(ExtendedSeqInfoTest, SpectrumSettingsCountOnlyWhenNotLoose) {
    expectSpectrumSettingsCountOnlyWhenNotLoose<OctaveSeqInfo>("octave");
    expectSpectrumSettingsCountOnlyWhenNotLoose<TonalitySeqInfo>("tonality");
    expectSpectrumSettingsCountOnlyWhenNotLoose<FFTSeqInfo>("FFT");
    expectSpectrumSettingsCountOnlyWhenNotLoose<SoundIntensitySeqInfo>("intensity");
    expectSpectrumSettingsCountOnlyWhenNotLoose<OctaveStatSeqInfo>("octave statistics");
}

TEST(ExtendedSeqInfoTest, ConstructionFromADescriptorKeepsItAndClearsTheRest) {
    const VibDoseSeqInfo dose{otherDescriptor()};
    EXPECT_EQ(static_cast<const SeqInfo&>(dose), otherDescriptor());
    EXPECT_EQ(dose.doseInfo, VibDoseInfo());
    EXPECT_EQ(dose.doseParam1, 0);
    EXPECT_EQ(dose.doseParam2, 0);
    const MeteoSeqInfo meteo{otherDescriptor()};
    EXPECT_EQ(meteo.meteoResMask, 0u);
    EXPECT_EQ(meteo.vecResCount, 0);
    EXPECT_FALSE(meteo.ignoreWindDirForWindSpeed);
}

TEST(ExtendedSeqInfoTest, CopiesTakeTheDescriptorAndTheAddedMembers) {
    StatSeqInfo source{otherDescriptor()};
    source.statInfo.statN = {5, 50, 95};
    source.userName = L"my stats";
    StatSeqInfo copy(source);
    EXPECT_EQ(static_cast<const SeqInfo&>(copy), otherDescriptor());
    EXPECT_EQ(copy.statInfo, source.statInfo);
    EXPECT_EQ(copy.userName, L"my stats");

    StatSeqInfo assigned;
    assigned = source;
    EXPECT_EQ(static_cast<const SeqInfo&>(assigned), otherDescriptor());
    EXPECT_EQ(assigned.statInfo, source.statInfo);
    source.statInfo.statN.clear();
    EXPECT_EQ(assigned.statInfo.statN.size(), 3u);
}

// A holder of a descriptor whose own operations are overridden, to see that assignment keeps them.
class TaggedGPSHolder : public ResultBaseEx<GPSSeqInfo> {
public:
    bool checkHook(const void*, const void*) const override { return false; }
};

TEST(ExtendedSeqInfoTest, HolderAssignmentCopiesOnlyTheDescriptor) {
    ResultBaseEx<GPSSeqInfo> source(GPSSeqInfo{otherDescriptor()});
    source.seqInfo.mask = 0x21;
    TaggedGPSHolder target;
    static_cast<ResultBaseEx<GPSSeqInfo>&>(target) = source;
    EXPECT_EQ(target.seqInfo.mask, 0x21u);
    EXPECT_EQ(static_cast<const SeqInfo&>(target.seqInfo), otherDescriptor());
    // The target stays what it was.
    const ResultBaseEx<GPSSeqInfo>& asBase = target;
    EXPECT_FALSE(asBase.checkHook(nullptr, nullptr));
    EXPECT_EQ(target.getInfo()->mask, 0x21u);
}

}  // namespace
