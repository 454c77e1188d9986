// Stored forms of the instrument settings records: full round trips through every archive kind, the
// members older class versions lack, the forms older versions used, hand-written fixtures and damaged
// input.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <boost/archive/archive_exception.hpp>
#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/CalibrationInfoSerialize.hpp"
#include "core/archive/ChannelInfoSerialize.hpp"
#include "core/archive/CrossSpectrumInfoSerialize.hpp"
#include "core/archive/DateTimeExSerialize.hpp"
#include "core/archive/DeviceInfoSerialize.hpp"
#include "core/archive/DoseMeterInfoSerialize.hpp"
#include "core/archive/EventInfoSerialize.hpp"
#include "core/archive/ExtendedIOInfoSerialize.hpp"
#include "core/archive/ForceInfoSerialize.hpp"
#include "core/archive/HistogramInfoSerialize.hpp"
#include "core/archive/MeasureInfoSerialize.hpp"
#include "core/archive/MicInfoSerialize.hpp"
#include "core/archive/RT60InfoSerialize.hpp"
#include "core/archive/SettingsInfoSerialize.hpp"
#include "core/archive/TriggerInfoSerialize.hpp"
#include "core/archive/UnitInfoSerialize.hpp"
#include "core/archive/VibDoseInfoSerialize.hpp"
#include "core/archive/WaveFormatSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/archive/tests/SetupRecordsSample.hpp"
#include "core/types/InstrumentModels.hpp"

namespace vm::archive::test {

// A record written as an older class version would have written it: the same member list run with
// that version.
template <class T, unsigned V>
struct Older {
    T* value;
};

template <class Archive, class T, unsigned V>
void serialize(Archive& ar, Older<T, V>& o, const unsigned /*version*/) {
    serialize(ar, *o.value, V);
}

}  // namespace vm::archive::test

namespace boost::serialization {
template <class T, unsigned V>
struct version<vm::archive::test::Older<T, V>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<V> type;
    BOOST_STATIC_CONSTANT(int, value = V);
};
}  // namespace boost::serialization

namespace vm::archive::test {
namespace {

using boost::archive::archive_exception;
using boost::serialization::make_nvp;

// Writes `value` as class version V and loads it back as a current record.
template <unsigned V, class T>
T throughVersion(T value) {
    Older<T, V> older{&value};
    const std::string bytes = BinaryKind::save(make_nvp("record", older));
    T loaded;
    BinaryKind::load(bytes, make_nvp("record", loaded));
    return loaded;
}

// Every stored member of the vibration-dose settings: their equality leaves out the per-axis values and
// the crest-factor triples, which decide nothing about combining sequences but are stored all the same.
void expectSameStored(const VibDoseInfo& a, const VibDoseInfo& b) {
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.features, b.features);
    const auto values = [](const VibDoseInfo& d) {
        return std::vector<double>{d.haEAV,   d.haELV,   d.wbEAV,   d.wbELV,   d.ndn8,    d.wbEAV_X,
                                   d.wbELV_X, d.wbEAV_Y, d.wbELV_Y, d.wbEAV_Z, d.wbELV_Z, d.haEAV_X,
                                   d.haELV_X, d.haEAV_Y, d.haELV_Y, d.haEAV_Z, d.haELV_Z};
    };
    const auto units = [](const VibDoseInfo& d) {
        return std::vector<bool>{d.wbEAVs2,   d.wbELVs2,   d.wbEAV_Xs2, d.wbELV_Xs2, d.wbEAV_Ys2,
                                 d.wbELV_Ys2, d.wbEAV_Zs2, d.wbELV_Zs2, d.haEAV_Xs2, d.haELV_Xs2,
                                 d.haEAV_Ys2, d.haELV_Ys2, d.haEAV_Zs2, d.haELV_Zs2};
    };
    EXPECT_EQ(values(a), values(b));
    EXPECT_EQ(units(a), units(b));
    EXPECT_EQ(a.wbCrfEAVaw, b.wbCrfEAVaw);
    EXPECT_EQ(a.wbCrfEAVvdv, b.wbCrfEAVvdv);
    EXPECT_EQ(a.wbCrfELVaw, b.wbCrfELVaw);
    EXPECT_EQ(a.wbCrfELVvdv, b.wbCrfELVvdv);
    EXPECT_EQ(a.xyzCoefs, b.xyzCoefs);
    EXPECT_EQ(a.axesOrientation, b.axesOrientation);
    EXPECT_EQ(a.orientation, b.orientation);
}

template <class Kind>
class SetupRoundTrip : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(SetupRoundTrip, Kinds);

TYPED_TEST(SetupRoundTrip, SettingsWithEveryMemberSet) {
    const SettingsInfo sample = sampleSettings();
    SettingsInfo loaded;
    TypeParam::load(TypeParam::save(make_nvp("settInfo", sample)), make_nvp("settInfo", loaded));
    // Record by record first, for a readable failure.
    EXPECT_EQ(loaded.unitInfo, sample.unitInfo);
    EXPECT_EQ(loaded.deviceInfo, sample.deviceInfo);
    EXPECT_EQ(loaded.measureInfo.channelsInfo, sample.measureInfo.channelsInfo);
    EXPECT_EQ(loaded.measureInfo.doseMeterInfo, sample.measureInfo.doseMeterInfo);
    expectSameStored(loaded.measureInfo.vibDoseInfo, sample.measureInfo.vibDoseInfo);
    expectSameStored(loaded.measureInfo.vibDoseInfo4_6, sample.measureInfo.vibDoseInfo4_6);
    EXPECT_EQ(loaded.measureInfo.crossSpectInfo, sample.measureInfo.crossSpectInfo);
    EXPECT_EQ(loaded.measureInfo.measureDateTimeEx, sample.measureInfo.measureDateTimeEx);
    EXPECT_TRUE(loaded.measureInfo == sample.measureInfo);
    EXPECT_TRUE(loaded == sample);
}

TYPED_TEST(SetupRoundTrip, EmptyAndSpecialValues) {
    // A never-filled wave format, an empty profile list and a date-time that is not one.
    MeasureInfo m;
    m.channelsInfo.emplace_back(1);
    m.measureDateTimeEx = DateTimeEx();
    ASSERT_TRUE(m.measureDateTimeEx.is_not_a_date_time());
    MeasureInfo loaded = sampleMeasure();
    TypeParam::load(TypeParam::save(make_nvp("m", m)), make_nvp("m", loaded));
    EXPECT_EQ(loaded.waveFormat, vm::platform::WaveFormatExtensible());
    EXPECT_TRUE(loaded.channelsInfo.front().profilesInfo.empty());
    EXPECT_TRUE(loaded.measureDateTimeEx.is_not_a_date_time());
    EXPECT_TRUE(loaded == m);
}

TEST(SetupVersions, SettingsOfVersionZeroRunTheFeatureRule) {
    for (const auto& [fsv, expected] : {std::pair{100, 0x0u}, std::pair{101, 0x2u}}) {
        SettingsInfo s = sampleSettings();
        s.unitInfo.unitType = *instrument_models::code(L"H57");
        s.unitInfo.fileSystemVersion = Int100::fromRaw(fsv);
        const SettingsInfo loaded = throughVersion<0>(s);
        EXPECT_FALSE(loaded.fileType);
        EXPECT_TRUE(loaded.sourceWaveName.empty());
        EXPECT_EQ(loaded.features, expected) << fsv;
        EXPECT_EQ(loaded.measureInfo.channelsInfo, s.measureInfo.channelsInfo);
    }
    // A stored bit stays whatever the model.
    SettingsInfo s = sampleSettings();
    s.unitInfo.unitType = *instrument_models::code(L"H54");
    EXPECT_EQ(throughVersion<3>(s).features, s.features);
}

TEST(SetupVersions, DeviceOfVersionOneHasNoWaveSetupNorLaterTriggers) {
    const DeviceInfo sample = sampleDevice();
    const DeviceInfo d = throughVersion<1>(sample);
    EXPECT_EQ(d.waveInfo, EventInfo());
    EXPECT_EQ(d.mireInfo, sample.mireInfo);
    EXPECT_EQ(d.gpsInfoStop, sample.gpsInfoStop);
    EXPECT_EQ(d.gpsLastSyncTime, sample.gpsLastSyncTime);
    EXPECT_TRUE(d.profileTriggers.empty());
    EXPECT_EQ(d.triggersPerSpectrum, 0u);
    EXPECT_EQ(throughVersion<0>(sample).gpsLastSyncTime, 0);
    const DeviceInfo three = throughVersion<3>(sample);
    EXPECT_EQ(three.critLineTriggers, sample.critLineTriggers);
    EXPECT_TRUE(three.vectorTriggers.empty());
}

TEST(SetupVersions, MeasurementChannelsFromTheVectorForm) {
    MeasureInfo sample = sampleMeasure();
    sample.channelsInfo.back().channelNo = 7;
    const MeasureInfo m = throughVersion<17>(sample);
    EXPECT_EQ(m.channelsInfo, sample.channelsInfo);  // three channels, same order
    EXPECT_EQ(m.startSync, sample.startSync);
    EXPECT_FALSE(m.gvStandard);
    // Written again it is the current version with the list form, and nothing is lost.
    MeasureInfo again;
    BinaryKind::load(BinaryKind::save(make_nvp("m", m)), make_nvp("m", again));
    EXPECT_TRUE(again == m);
}

TEST(SetupVersions, CalendarStartDerivedBeforeVersion22) {
    const MeasureInfo sample = sampleMeasure();
    ASSERT_NE(sample.measureDateTimeEx, DateTimeEx(sample.measureDateTime));
    EXPECT_EQ(throughVersion<21>(sample).measureDateTimeEx, DateTimeEx(sample.measureDateTime));
    EXPECT_EQ(throughVersion<22>(sample).measureDateTimeEx, sample.measureDateTimeEx);
}

TEST(SetupVersions, MeasurementMembersByVersion) {
    const MeasureInfo sample = sampleMeasure();
    const MeasureInfo zero = throughVersion<0>(sample);
    EXPECT_EQ(zero.channelsInfo, sample.channelsInfo);
    EXPECT_EQ(zero.trM22ChannelMode, sample.trM22ChannelMode);
    EXPECT_EQ(zero.measTime, DateTimeSpan());
    EXPECT_FALSE(zero.voltageInput);
    EXPECT_FALSE(zero.realMeasDateTime);
    EXPECT_EQ(zero.forceInfo, ForceInfo());
    EXPECT_EQ(zero.pauseInfo, PauseInfo());
    EXPECT_FALSE(zero.kurtosisSampling);

    const MeasureInfo v31 = throughVersion<31>(sample);
    EXPECT_EQ(v31.splitCycles, sample.splitCycles);
    EXPECT_FALSE(v31.dayTimeLimits);
    const MeasureInfo v34 = throughVersion<34>(sample);
    EXPECT_EQ(v34.dayTimeLimits, sample.dayTimeLimits);
    EXPECT_FALSE(v34.kurtosisPeriod);
    EXPECT_FALSE(throughVersion<35>(sample).fileTimeZone);
}

TEST(SetupVersions, ChannelOfVersionZero) {
    const ChannelInfo sample = sampleChannel(2);
    const ChannelInfo c = throughVersion<0>(sample);
    EXPECT_EQ(c.calibrationInfo, sample.calibrationInfo);
    EXPECT_EQ(c.preCalibrationInfo, CalibrationInfo());
    EXPECT_EQ(c.postCalibrationInfo, CalibrationInfo());
    EXPECT_EQ(c.waveRangeDb, Db100());
    EXPECT_FALSE(c.octaves1_6InChannel || c.octaves1_12InChannel);
    EXPECT_TRUE(c.octaves1_3InChannel);
    EXPECT_EQ(c.profilesInfo, sample.profilesInfo);  // from the vector form
    EXPECT_EQ(c.waveInfo, sample.waveInfo);
}

TEST(SetupVersions, OlderSubRecords) {
    CalibrationInfo cal = sampleCalibration(3);
    cal.featuresMask = CalibrationInfo::invalidBit;
    const CalibrationInfo cal0 = throughVersion<0>(cal);
    EXPECT_EQ(cal0.featuresMask, 0u);
    EXPECT_TRUE(cal0.isValid());
    EXPECT_FALSE(cal0.calibrationLevel);

    // The logger mask was a bool before version 2.
    ForceInfo force = sampleForce(0);
    ForceInfo f0 = throughVersion<0>(force);
    EXPECT_EQ(f0.loggerMask, ForceInfo::forceLoggerBit);
    EXPECT_EQ(f0.featuresMask, 0u);
    EXPECT_EQ(f0.flplusThreshold, Int100());
    EXPECT_EQ(f0.postCalibrationInfo, CalibrationInfo());
    EXPECT_EQ(f0.preCalibrationInfo, force.preCalibrationInfo);
    force.loggerMask = 0;
    EXPECT_EQ(throughVersion<1>(force).loggerMask, 0u);

    const VibDoseInfo vib = throughVersion<0>(sampleVibDose(1.0));
    EXPECT_EQ(vib.haEAV_X, 0.0);
    EXPECT_FALSE(vib.haELV_Zs2);
    EXPECT_EQ(vib.eavLimit, VibDoseInfo().eavLimit);
    EXPECT_EQ(vib.ndn8, sampleVibDose(1.0).ndn8);

    DoseMeterInfo dose = sampleMeasure().doseMeterInfo;
    const DoseMeterInfo d0 = throughVersion<0>(dose);
    EXPECT_EQ(d0.ultThresholdLevel, Db100::fromRaw(7000));
    EXPECT_EQ(d0.peakcThresholdLevel_3, Db100::fromRaw(7000));
    EXPECT_EQ(d0.country, dose.country);  // read right after the peak-count level
    EXPECT_TRUE(d0.criterionLevelEx.empty());
    EXPECT_EQ(throughVersion<1>(dose).ultThresholdLevel, dose.ultThresholdLevel);

    const EventInfo e0 = throughVersion<0>(sampleEvent(0));
    EXPECT_EQ(e0.signalSource, 0);
    EXPECT_EQ(e0.freqFilter, -1);
    EXPECT_EQ(throughVersion<3>(sampleEvent(0)).freqFilter, -1);

    const TriggerInfo t0 = throughVersion<0>(sampleTrigger(0));
    EXPECT_EQ(t0.triggerPeriod, sampleTrigger(0).triggerPeriod);
    EXPECT_EQ(t0.rtcStart, DateTimeSpan());
    EXPECT_FALSE(t0.triggerFilter);

    HistogramInfo h;
    h.nofClasses = 40;
    h.bottomClass = Db100::fromRaw(-3000);
    h.classWidth = Db100::fromRaw(250);
    EXPECT_EQ(throughVersion<0>(h), h);  // written in tenths, read back in hundredths
}

// The stored unit record of sampleUnit(), written by hand from its member table.
std::string unitBytes(unsigned version) {
    Bytes b;
    b.header().classInfo(version).u32(0x80000002u).i32(12345).i32(257);
    b.classInfo(0).i32(312);            // softwareVersion
    b.classInfo(0).f64(44927.0).u8(1);  // softwareDate
    b.i32(2).i32(101).i32(205).i32(4);  // sub-type, file system, level meter, sub-version
    if (version >= 1)
        b.i32(98765);  // microphoneSN
    b.units(u"pw");    // password, there since version 0
    if (version >= 2)
        b.units(u"Meter \u00B5").units(u"Setup A");
    if (version >= 3)
        b.units(u"257").units(u"12345");
    if (version >= 4)
        b.i32(3);
    if (version >= 5)
        b.classInfo(1).u8(1).i32(0).u8(1).i32(-1).u8(1).i32(77);  // geophone serial numbers
    if (version >= 6)
        b.i32(9);
    return b.str();
}

TEST(SetupFixtures, UnitRecordCurrentAndVersionZero) {
    const UnitInfo sample = sampleUnit();
    EXPECT_EQ(BinaryKind::save(make_nvp("unitInfo", sample)), unitBytes(6));
    UnitInfo loaded;
    BinaryKind::load(unitBytes(6), make_nvp("unitInfo", loaded));
    EXPECT_EQ(loaded, sample);

    UnitInfo zero;
    BinaryKind::load(unitBytes(0), make_nvp("unitInfo", zero));
    UnitInfo expected;
    expected.featMask = sample.featMask;
    expected.unitNumber = sample.unitNumber;
    expected.unitType = sample.unitType;
    expected.softwareVersion = sample.softwareVersion;
    expected.softwareDate = sample.softwareDate;
    expected.unitSubType = sample.unitSubType;
    expected.fileSystemVersion = sample.fileSystemVersion;
    expected.levelMeterVersion = sample.levelMeterVersion;
    expected.softwareSubVersion = sample.softwareSubVersion;
    expected.password = sample.password;
    EXPECT_EQ(zero, expected);
    EXPECT_EQ(zero.microphoneSN, -1);
    // Saved again, every member in the current version.
    EXPECT_EQ(BinaryKind::save(make_nvp("unitInfo", zero)).substr(36, 5), Bytes().classInfo(6).str());
}

TEST(SetupFixtures, MicrophonePlaceholderIsIgnored) {
    // Version 3: the placeholder holds true and changes nothing.
    Bytes b;
    b.header().classInfo(3).i32(0x23).i32(1).u8(1).i32(2).u8(1).i32(3).u8(0).u8(1).i32(4).u8(1);
    MicInfo m;
    BinaryKind::load(b.str(), make_nvp("mic", m));
    MicInfo expected;
    expected.micFeatures = 0x23;
    expected.fieldCorr = 1;
    expected.compFilter = true;
    expected.polar = 2;
    expected.outdoorFilter = true;
    expected.outdoorType = 3;
    expected.windScreen = true;
    expected.compFilterType = 4;
    EXPECT_EQ(m, expected);
    // Written again: the placeholder false, then the later members.
    Bytes current;
    current.header().classInfo(5).i32(0x23).i32(1).u8(1).i32(2).u8(1).i32(3).u8(0).u8(1).i32(4).u8(0);
    current.u8(0).classInfo(1).u8(0).classInfo(1).u8(0);  // noise compensation, two absent optionals
    EXPECT_EQ(BinaryKind::save(make_nvp("mic", m)), current.str());
}

TEST(SetupFixtures, AlarmLevelInTenthsBeforeVersion3) {
    Bytes b;
    b.header().classInfo(2).i32(0x8).i32(2).i32(1).i32(0).i32(3);
    b.classInfo(0).i32(125);  // "al", 12.5 dB
    b.i32(1).i32(2).i32(3).i32(4).i32(5).i32(6);
    ExtendedIOInfo io;
    BinaryKind::load(b.str(), make_nvp("io", io));
    EXPECT_EQ(io.alarmLevel, Db100::fromRaw(1250));
    EXPECT_EQ(io.device, 6);
    EXPECT_FALSE(io.alarmTime);
}

TEST(SetupFixtures, NoiseMarginInTenthsBeforeVersion2) {
    Bytes b;
    b.header().classInfo(0).i32(2).i32(1).i32(3);
    b.classInfo(0).i64(10).i64(35);  // buffer step, response time
    b.classInfo(0).i32(450).i32(4);  // minimum trigger level, smoothing
    b.i32(35);                       // "nm": 3.5 dB
    b.u8(1).i32(6);
    RT60Info r;
    r.featuresMask = 0x55;
    BinaryKind::load(b.str(), make_nvp("rt60", r));
    EXPECT_EQ(r.noiseMargin, Db100::fromRaw(350));
    EXPECT_EQ(r.featuresMask, 0u);  // a fresh record: the version lacks the mask
    EXPECT_EQ(r.minTrigLevel, Db10::fromRaw(450));
    EXPECT_EQ(r.measureNo, 6);
    EXPECT_TRUE(r.t0Offsets.empty());
    EXPECT_TRUE(r.filesList.empty());
}

TEST(SetupFixtures, CrossSpectrumBitSetInBlocks) {
    CrossSpectrumInfo c;
    c.refChannel = 1;
    c.nofLines = 400;
    c.enabledChannels.assign(40, false);
    c.enabledChannels[0] = c.enabledChannels[31] = c.enabledChannels[32] = c.enabledChannels[39] = true;
    Bytes b;
    b.header().classInfo(0).i32(1).i32(400);
    b.classInfo(0).i32(40).u32(2).u32(0x80000001u).u32(0x81u);  // bit set: size, two blocks
    // Two empty level vectors; a vector of records carries class information of its own, once.
    b.classInfo(0).u32(0).u32(0).u32(0).u32(0);
    EXPECT_EQ(BinaryKind::save(make_nvp("cs", c)), b.str());
    CrossSpectrumInfo loaded;
    BinaryKind::load(b.str(), make_nvp("cs", loaded));
    EXPECT_EQ(loaded, c);
}

TEST(SetupDamaged, BitSetLargerThanItsBlocksIsRefused) {
    for (std::int32_t size : {65, -1, 0x7FFFFFFF}) {
        Bytes b;
        b.header().classInfo(0).i32(1).i32(400);
        b.classInfo(0).i32(size).u32(2).u32(1).u32(1);
        b.classInfo(0).u32(0).u32(0).u32(0).u32(0);
        CrossSpectrumInfo loaded;
        EXPECT_THROW(BinaryKind::load(b.str(), make_nvp("cs", loaded)), archive_exception) << size;
        EXPECT_TRUE(loaded.enabledChannels.empty());
    }
}

TEST(SetupDamaged, FixedArrayLongerThanTheRecordIsRefused) {
    Bytes b;
    b.header().classInfo(0).u32(0xFFFFFFFEu).i16(1).i16(2);
    b.u32(9);  // "guid.Data4" claims nine bytes
    for (int i = 0; i < 9; ++i)
        b.u8(static_cast<std::uint8_t>(i));
    vm::platform::Guid g;
    EXPECT_THROW(BinaryKind::load(b.str(), make_nvp("guid", g)), archive_exception);
}

TEST(SetupDamaged, EveryTruncationFailsAndChangesNothing) {
    const SettingsInfo sample = sampleSettings();
    const std::string whole = BinaryKind::save(make_nvp("settInfo", sample));
    // Every length would take long; cuts spread over the whole record are enough.
    for (std::size_t cut = 0; cut < whole.size(); cut += 97) {
        SettingsInfo target;
        target.sourceWaveName = L"kept";
        EXPECT_THROW(BinaryKind::load(whole.substr(0, cut), make_nvp("settInfo", target)), archive_exception)
            << cut;
        EXPECT_EQ(target.sourceWaveName, L"kept");
        EXPECT_TRUE(target.measureInfo.channelsInfo.empty());
    }
}

TEST(SetupDamaged, NewerClassVersionIsRefused) {
    const std::string bytes = Bytes().header().classInfo(ChannelInfo::classVersion + 1).i32(1).str();
    ChannelInfo c;
    EXPECT_THROW(BinaryKind::load(bytes, make_nvp("channel", c)), archive_exception);
}

}  // namespace
}  // namespace vm::archive::test
