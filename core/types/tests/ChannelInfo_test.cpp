// Channel descriptions: construction, equality of the sub-records and the merge of the same channel
// from two measurements.

#include "core/types/ChannelInfo.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(ChannelInfo, ConstructorsGiveTheStoredDefaults) {
    const ChannelInfo d;
    EXPECT_EQ(d.channelNo, -1);
    EXPECT_EQ(d.featuresMask, 0u);
    EXPECT_EQ(d.mode, 1);
    EXPECT_EQ(d.range, 2);
    EXPECT_EQ(d.measInput, 2);
    EXPECT_EQ(d.calibrationInfo.calibrationType, 0);
    EXPECT_FALSE(d.calibrationInfo.calibrationLevel);
    EXPECT_EQ(d.calibrationInfo.calibrationDateTime, DateTime());
    EXPECT_TRUE(d.profilesInfo.empty());
    EXPECT_TRUE(d.totalValues.empty());
    EXPECT_FALSE(d.octaves1_1InChannel || d.octaves1_3InChannel || d.octaves1_6InChannel ||
                 d.octaves1_12InChannel || d.fftInChannel);
    EXPECT_EQ(d.spectrumInfo, SpectrumInfo());
    EXPECT_EQ(d.envelopingInfo.envFilterFreq, 0.0);
    EXPECT_FALSE(d.waveInfo.filter);

    const ChannelInfo three(3);
    EXPECT_EQ(three.channelNo, 3);
    ChannelInfo expected;
    expected.channelNo = 3;
    EXPECT_EQ(three, expected);
}

TEST(ChannelInfo, SubRecordEqualityTreatsAbsentOptionalsAlike) {
    CalibrationInfo a, b;
    EXPECT_EQ(a, b);  // both levels absent
    b.calibrationLevel = Db100(94.0);
    EXPECT_NE(a, b);  // absent against present
    a.calibrationLevel = Db100(94.0);
    EXPECT_EQ(a, b);
    a.calibrationLevel = Db100(114.0);
    EXPECT_NE(a, b);  // present, different values

    MicInfo m, n;
    EXPECT_EQ(m, n);
    n.outdoorDirection = MicInfo::OutdoorType{0};
    EXPECT_NE(m, n);
    m.outdoorDirection = MicInfo::OutdoorType{0};
    EXPECT_EQ(m, n);

    // The recorded signal's filter takes no part; its level references do.
    WaveInfo w, v;
    v.filter = FilterType(0, true, 5);
    EXPECT_EQ(w, v);
    v.refLev.vel = Db100(-120.0);
    EXPECT_NE(w, v);

    // Totals compare element by element, in order.
    const TotalInfo t1{FilterType(0, false, 2), 0, Db10(), Db100(70.0)};
    const TotalInfo t2{FilterType(0, false, 3), 0, Db10(), Db100(72.0)};
    EXPECT_EQ((std::vector{t1, t2}), (std::vector{t1, t2}));
    EXPECT_NE((std::vector{t1, t2}), (std::vector{t2, t1}));
    EXPECT_NE((std::vector{t1}), (std::vector{t1, t2}));
}

TEST(CalibrationInfo, ValidOnlyForKindsOneToSevenWithoutTheInvalidBit) {
    CalibrationInfo c;
    for (int type : {-2, 0, 8})
        EXPECT_FALSE((c.calibrationType = type, c.isValid())) << type;
    for (int type : {1, 3, 7})
        EXPECT_TRUE((c.calibrationType = type, c.isValid())) << type;
    c.featuresMask = CalibrationInfo::invalidBit;
    EXPECT_FALSE(c.isValid());
}

// A channel with every mergeable part set.
ChannelInfo sampleChannel() {
    ChannelInfo c(1);
    c.featuresMask = ChannelInfo::rangeGainFactorBit | ChannelInfo::preCalibrationBit |
                     ChannelInfo::postCalibrationBit | ChannelInfo::waveRangeDbBit;
    c.calibrationInfo.calibrationType = 3;
    c.calibrationInfo.calibrationFactor = Db100(-0.5);
    c.calibrationInfo.calibrationDateTime.dt = 45000.25;
    c.calibrationInfo.calibrationDateTime.valid = true;
    c.preCalibrationInfo = c.calibrationInfo;
    c.postCalibrationInfo = c.calibrationInfo;
    c.range = 1;
    c.rangeGainFactor = Db100(20.0);
    c.waveRangeDb = Db100(130.0);
    c.micInfo.micFeatures = MicInfo::windScreenBit;
    c.micInfo.windScreen = true;
    c.profilesInfo.emplace_back(1, 1).filter = FilterType(0, false, 2);
    c.profilesInfo.front().buffer = 0x1;
    c.totalValues = {TotalInfo{FilterType(0, false, 2), 0, Db10(), Db100(70.0)}};
    c.envelopingInfo.envFilterFreq = 500.0;
    c.tonalityInfo.fullBandInfo.window = 2;
    c.waveInfo.range = Db100(120.0);
    c.spectrumInfo.loggerMask = SpectrumInfo::loggerRms;
    return c;
}

TEST(ChannelInfoMerge, DifferencesThatOnlyReduceTheDescription) {
    struct Case {
        const char* what;
        std::function<void(ChannelInfo&)> change;             // applied to the other channel
        std::function<void(const ChannelInfo&)> expectation;  // on the merged channel
    };
    const ChannelInfo base = sampleChannel();
    const std::vector<Case> cases = {
        {"same", [](ChannelInfo&) {}, [&](const ChannelInfo& m) { EXPECT_EQ(m, base); }},
        {"calibration dates",
         [](ChannelInfo& o) {
             o.calibrationInfo.calibrationDateTime.dt += 1;
             o.preCalibrationInfo.calibrationDateTime.dt += 1;
             o.postCalibrationInfo.calibrationDateTime.dt += 1;
         },
         [&](const ChannelInfo& m) {
             EXPECT_EQ(m.featuresMask, base.featuresMask);
             EXPECT_EQ(m.calibrationInfo.calibrationType, CalibrationInfo::noCalibration);
             EXPECT_EQ(m.preCalibrationInfo.calibrationType, CalibrationInfo::noCalibration);
             EXPECT_EQ(m.postCalibrationInfo.calibrationType, CalibrationInfo::noCalibration);
             EXPECT_EQ(m.calibrationInfo.calibrationDateTime, base.calibrationInfo.calibrationDateTime);
         }},
        {"pre-calibration only in one",
         [](ChannelInfo& o) { o.featuresMask &= ~ChannelInfo::preCalibrationBit; },
         [&](const ChannelInfo& m) {
             EXPECT_FALSE(m.hasFeature(ChannelInfo::preCalibrationBit));
             EXPECT_EQ(m.preCalibrationInfo.calibrationType, 3);  // the record itself stays
             EXPECT_TRUE(m.hasFeature(ChannelInfo::postCalibrationBit));
         }},
        {"post-calibration differs",
         [](ChannelInfo& o) { o.postCalibrationInfo.calibrationFactor = Db100(0.25); },
         [&](const ChannelInfo& m) {
             EXPECT_TRUE(m.hasFeature(ChannelInfo::postCalibrationBit));
             EXPECT_EQ(m.postCalibrationInfo.calibrationType, CalibrationInfo::noCalibration);
             EXPECT_EQ(m.preCalibrationInfo.calibrationType, 3);
         }},
        {"range", [](ChannelInfo& o) { o.range = 2; }, [](const ChannelInfo& m) { EXPECT_EQ(m.range, 0); }},
        {"range gain absent in the other",
         [](ChannelInfo& o) { o.featuresMask &= ~ChannelInfo::rangeGainFactorBit; },
         [](const ChannelInfo& m) { EXPECT_FALSE(m.hasFeature(ChannelInfo::rangeGainFactorBit)); }},
        {"range gain value", [](ChannelInfo& o) { o.rangeGainFactor = Db100(40.0); },
         [](const ChannelInfo& m) { EXPECT_FALSE(m.hasFeature(ChannelInfo::rangeGainFactorBit)); }},
        {"wave range", [](ChannelInfo& o) { o.waveRangeDb = Db100(140.0); },
         [](const ChannelInfo& m) {
             EXPECT_FALSE(m.hasFeature(ChannelInfo::waveRangeDbBit));
             EXPECT_TRUE(m.hasFeature(ChannelInfo::rangeGainFactorBit));
         }},
        {"microphone", [](ChannelInfo& o) { o.micInfo.windScreen = false; },
         [](const ChannelInfo& m) { EXPECT_EQ(m.micInfo, MicInfo()); }},
        {"more profiles in the other",
         [](ChannelInfo& o) {
             o.profilesInfo.front().buffer = 0x4;
             o.profilesInfo.emplace_back(1, 2).filter = FilterType(0, false, 3);
             o.profilesInfo.emplace_back(1, 3).filter = FilterType(0, false, 0);
         },
         [](const ChannelInfo& m) {
             ASSERT_EQ(m.profilesInfo.size(), 3u);
             EXPECT_EQ(m.profilesInfo.front().buffer, 0x5u);  // buffers joined
             EXPECT_EQ(m.getProfile(1)->profileNo, 2);
             EXPECT_EQ(m.getProfile(2)->filter, FilterType(0, false, 0));
         }},
        {"fewer profiles in the other", [](ChannelInfo& o) { o.profilesInfo.clear(); },
         [](const ChannelInfo& m) { EXPECT_EQ(m.profilesInfo.size(), 1u); }},
        {"octave and FFT flags",
         [](ChannelInfo& o) {
             o.octaves1_3InChannel = true;
             o.fftInChannel = true;
         },
         [](const ChannelInfo& m) {
             EXPECT_TRUE(m.octaves1_3InChannel);
             EXPECT_TRUE(m.fftInChannel);
             EXPECT_FALSE(m.octaves1_1InChannel);
         }},
        {"spectrum logger mask and detector",
         [](ChannelInfo& o) {
             o.spectrumInfo.loggerMask = SpectrumInfo::loggerMax;
             o.spectrumInfo.rmsDetector = SpectrumInfo::fast;
         },
         [](const ChannelInfo& m) {
             EXPECT_EQ(m.spectrumInfo.loggerMask, SpectrumInfo::loggerRms | SpectrumInfo::loggerMax);
             EXPECT_FALSE(m.spectrumInfo.rmsDetector);
         }},
        {"totals", [](ChannelInfo& o) { o.totalValues.front().totalValue = Db100(71.0); },
         [](const ChannelInfo& m) { EXPECT_TRUE(m.totalValues.empty()); }},
        {"envelope, tonality and wave",
         [](ChannelInfo& o) {
             o.envelopingInfo.envFilterFreq = 1000.0;
             o.tonalityInfo.fullBandInfo.window = 1;
             o.waveInfo.range = Db100(110.0);
         },
         [](const ChannelInfo& m) {
             EXPECT_EQ(m.envelopingInfo, EnvelopingInfo());
             EXPECT_EQ(m.tonalityInfo, TonalityInfo());
             EXPECT_EQ(m.waveInfo, WaveInfo());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelInfo other = sampleChannel();
        c.change(other);
        ChannelInfo merged = sampleChannel();
        ASSERT_TRUE(merged.merge(other));
        c.expectation(merged);
    }
}

TEST(ChannelInfoMerge, IncompatibleChannelsFailAndStayAsTheyWere) {
    struct Case {
        const char* what;
        std::function<void(ChannelInfo&)> change;
    };
    const std::vector<Case> cases = {
        {"mode", [](ChannelInfo& o) { o.mode = ChannelInfo::vibrationMode; }},
        // Everything else equal but the input.
        {"input", [](ChannelInfo& o) { o.measInput = 3; }},
        {"input after reducible differences",
         [](ChannelInfo& o) {
             o.range = 2;
             o.calibrationInfo.calibrationFactor = Db100(1.0);
             o.measInput = 3;
         }},
        {"first profile's filter",
         [](ChannelInfo& o) {
             o.profilesInfo.front().filter = FilterType(0, false, 3);
             o.profilesInfo.emplace_back(1, 2);
         }},
        {"spectrum window", [](ChannelInfo& o) { o.spectrumInfo.window = 3; }},
        {"octave histogram", [](ChannelInfo& o) { o.octaveHistogramInfo.nofHistograms = 31; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelInfo other = sampleChannel();
        other.octaves1_1InChannel = true;  // a change a successful merge would have made
        c.change(other);
        ChannelInfo merged = sampleChannel();
        EXPECT_FALSE(merged.merge(other));
        EXPECT_EQ(merged, sampleChannel());
    }
}

}  // namespace
