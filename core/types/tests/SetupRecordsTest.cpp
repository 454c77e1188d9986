#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/types/DeviceInfo.hpp"
#include "core/types/EventInfo.hpp"
#include "core/types/FilterType.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/TriggerInfo.hpp"

namespace {

TEST(EventInfoTest, DefaultDescribes48kHz24BitMono) {
    const EventInfo info;
    vm::platform::WaveFormatExtensible wf;
    info.getWaveFormat(wf);
    EXPECT_EQ(wf.wFormatTag, 0xFFFE);
    EXPECT_EQ(wf.nChannels, 1);
    EXPECT_EQ(wf.nSamplesPerSec, 48000U);
    EXPECT_EQ(wf.wBitsPerSample, 24);
    EXPECT_EQ(wf.wValidBitsPerSample, 24);
    EXPECT_EQ(wf.nBlockAlign, 3);
    EXPECT_EQ(wf.nAvgBytesPerSec, 144000U);
    EXPECT_EQ(wf.cbSize, 22);
    EXPECT_EQ(wf.dwChannelMask, 0xFFFFFFFFU);
    EXPECT_EQ(wf.SubFormat, vm::platform::pcmSubFormat);
    EXPECT_EQ(info.recTime.GetTotalMilliseconds(), 1);
}

TEST(EventInfoTest, ChannelCountFrameSizeAndRate) {
    struct Case {
        std::int32_t channelsMask;
        std::int32_t bits;
        std::int32_t rateTenths;
        int channels;
        int frameSize;
        std::uint32_t samplesPerSec;
    };
    const Case cases[] = {
        {0, 24, 480000, 0, 0, 48000},       // no channel recorded
        {0b1011, 16, 441000, 3, 6, 44100},  // three channels
        {-1, 32, 480005, 32, 128, 48001},   // every bit; 48000.5 Hz rounds up
        {1, 0, 480004, 1, 0, 48000},        // no sample size
        {1, -8, -10, 1, 0, 0},              // damaged values give nothing, not a wrapped size
    };
    for (const Case& c : cases) {
        EventInfo info;
        info.channelsMask = c.channelsMask;
        info.bitsPerSample = c.bits;
        info.samplingRate = Frequency10::fromRaw(c.rateTenths);
        vm::platform::WaveFormatExtensible wf;
        info.getWaveFormat(wf);
        EXPECT_EQ(info.getChannelCount(), c.channels) << c.channelsMask;
        EXPECT_EQ(info.getFrameSize(), c.frameSize) << c.channelsMask;
        EXPECT_EQ(wf.nSamplesPerSec, c.samplesPerSec) << c.rateTenths;
    }
}

TEST(EventInfoTest, RecordingModePredicatesFallBackToTriggerMode) {
    struct Case {
        std::optional<int> recordingMode;
        std::int32_t triggerMode;
        bool on, mode2, mode2or3;
    };
    const Case cases[] = {
        {std::nullopt, 0, false, false, true},
        {std::nullopt, 8, true, true, false},
        {std::nullopt, 3, true, true, true},
        {0, 5, false, false, false},
        {1, 0, true, false, false},
        {2, 0, true, true, true},
        {3, 8, true, false, true},
    };
    for (const Case& c : cases) {
        EventInfo info;
        info.trigInfo.triggerMode = c.triggerMode;
        if (c.recordingMode) {
            info.trigInfo.recordingMode = static_cast<TriggerInfo::RecordingMode>(*c.recordingMode);
        }
        EXPECT_EQ(info.isRecordingOn(), c.on) << c.recordingMode.value_or(-1) << "/" << c.triggerMode;
        EXPECT_EQ(info.isRecordingMode2(), c.mode2) << c.recordingMode.value_or(-1) << "/" << c.triggerMode;
        EXPECT_EQ(info.isRecordingMode2or3(), c.mode2or3)
            << c.recordingMode.value_or(-1) << "/" << c.triggerMode;
    }
}

TEST(EventInfoTest, RestrictToCommonClearsDifferingFeatures) {
    EventInfo a;
    a.features = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x40;
    a.recTime = DateTimeSpan(5000);
    a.preTrigTime = DateTimeSpan(1000);
    EventInfo b = a;
    b.range_y = Db100(120.0);   // x, y, z ranges differ
    b.signalGain = Db100(6.0);  // gain differs
    b.features &= ~0x8U;        // other lacks the single range
    b.recTime = DateTimeSpan(6000);
    b.samplingRate = Frequency10(44100.0);

    ASSERT_TRUE(a.restrictToCommon(b));
    EXPECT_EQ(a.features, 0x2U | 0x4U | 0x10U);
    EXPECT_EQ(a.recTime, DateTimeSpan());
    EXPECT_EQ(a.preTrigTime, DateTimeSpan(1000));
    EXPECT_EQ(a.samplingRate.f10, 480000);  // the rate is kept as it is
}

TEST(TriggerInfoTest, EqualityIgnoresRealTimeClockAndReductionNeutralisesDifferences) {
    TriggerInfo a;
    TriggerInfo b;
    b.rtcStart = DateTimeSpan(1000);
    b.rtcStop = DateTimeSpan(2000);
    EXPECT_EQ(a, b);
    b.triggerDecay = Db100(3.0);
    EXPECT_NE(a, b);

    a.triggerChannel = 2;
    a.triggerSource = 4;
    a.triggerLevel = Db10(90.0);
    a.triggerGrad = 5;
    a.recordingMode = TriggerInfo::RecordingMode::OnTrigger;
    a.gvEventName = L"blast";
    TriggerInfo same = a;
    same.triggerMode = 3;
    b = same;
    b.triggerMode = 3;
    b.triggerLevel = Db10(80.0);
    b.recordingMode.reset();

    EXPECT_TRUE(a.restrictToCommon(b));
    EXPECT_EQ(a.triggerChannel, 2);  // equal members stay
    EXPECT_EQ(a.triggerSource, 4);
    EXPECT_EQ(a.triggerGrad, 5);
    EXPECT_EQ(a.gvEventName, std::optional<std::wstring>(L"blast"));
    EXPECT_EQ(a.triggerMode, 0);
    EXPECT_EQ(a.triggerLevel, Db10());
    EXPECT_FALSE(a.recordingMode.has_value());

    TriggerInfo c;
    c.triggerChannel = 3;
    c.triggerSource = 7;
    TriggerInfo d;
    c.restrictToCommon(d);
    EXPECT_EQ(c.triggerChannel, 1);
    EXPECT_EQ(c.triggerSource, -1);
}

// Two measurements of one instrument whose setups may be combined.
DeviceInfo makeDevice() {
    DeviceInfo d;
    d.numberOfProfiles = 2;
    d.numberOfChannels = 1;
    d.numberOfSpectrum = 1;
    d.featuresMask = DeviceInfo::triggerInfoBit | DeviceInfo::measureTriggerInfoBit |
                     DeviceInfo::mireInfoBit | DeviceInfo::extIOInfoBit | DeviceInfo::gpsInfoStartBit |
                     DeviceInfo::gpsLastSyncTimeBit | DeviceInfo::sharedFeatureBit;
    d.triggerInfo.triggerMode = 2;
    d.triggersPerProfile = 1;
    d.profileTriggers.resize(2);
    d.userFilters.push_back({FilterType(0, false, 4), L"User 1", {Db10(1.0), Db10(-2.0)}});
    d.userText = L"Site A";
    d.gpsLastSyncTime = 7;
    return d;
}

TEST(DeviceInfoTest, RestrictToCommon) {
    struct Case {
        const char* name;
        void (*change)(DeviceInfo& other);
        bool combinable;
        void (*check)(const DeviceInfo& result);
    };
    const Case cases[] = {
        {"identical setups stay as they are", [](DeviceInfo&) {}, true,
         [](const DeviceInfo& r) { EXPECT_EQ(r, makeDevice()); }},
        {"more profiles and channels are taken over",
         [](DeviceInfo& o) {
             o.numberOfProfiles = 4;
             o.numberOfChannels = 3;
         },
         true,
         [](const DeviceInfo& r) {
             EXPECT_EQ(r.numberOfProfiles, 4U);
             EXPECT_EQ(r.numberOfChannels, 3U);
             EXPECT_EQ(r.numberOfSpectrum, 1U);
         }},
        {"differing triggers, texts and lists are dropped",
         [](DeviceInfo& o) {
             o.triggerInfo.triggerMode = 5;
             o.featuresMask &= ~DeviceInfo::measureTriggerInfoBit;
             o.profileTriggers[1].triggerLevel = Db10(50.0);
             o.userFilters.clear();
             o.userText = L"Site B";
             o.gpsLastSyncTime = 8;
             o.featuresMask &= ~DeviceInfo::sharedFeatureBit;
             o.featuresMask |= DeviceInfo::anyFeatureBit;
         },
         true,
         [](const DeviceInfo& r) {
             EXPECT_EQ(r.featuresMask, DeviceInfo::mireInfoBit | DeviceInfo::extIOInfoBit |
                                           DeviceInfo::gpsInfoStartBit | DeviceInfo::anyFeatureBit);
             EXPECT_EQ(r.triggersPerProfile, 0U);
             EXPECT_TRUE(r.profileTriggers.empty());
             EXPECT_TRUE(r.userFilters.empty());
             EXPECT_TRUE(r.userText.empty());
         }},
        {"an event setup of the other is taken over",
         [](DeviceInfo& o) {
             o.featuresMask |= DeviceInfo::eventInfoBit;
             o.eventInfo.bitsPerSample = 16;
         },
         true,
         [](const DeviceInfo& r) {
             EXPECT_NE(r.featuresMask & DeviceInfo::eventInfoBit, 0U);
             EXPECT_EQ(r.eventInfo.bitsPerSample, 16);
         }},
        {"different reference levels cannot be combined",
         [](DeviceInfo& o) {
             o.refLev.acc = Db100(3.0);
             o.numberOfProfiles = 3;
             o.userText = L"Other";
         },
         false,
         [](const DeviceInfo& r) {
             EXPECT_EQ(r.numberOfProfiles, 3U);  // only the counts have changed
             EXPECT_EQ(r.userText, L"Site A");
             EXPECT_EQ(r.featuresMask, makeDevice().featuresMask);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceInfo mine = makeDevice();
        DeviceInfo other = makeDevice();
        c.change(other);
        EXPECT_EQ(mine.restrictToCommon(other), c.combinable);
        c.check(mine);
    }
}

TEST(DeviceInfoTest, OwnEventSetupIsReducedNotReplaced) {
    DeviceInfo mine = makeDevice();
    mine.featuresMask |= DeviceInfo::eventInfoBit | DeviceInfo::waveInfoBit;
    mine.eventInfo.features = EventInfo::signalSourceBit;
    mine.eventInfo.signalSource = 1;
    mine.waveInfo.recTime = DateTimeSpan(3000);
    DeviceInfo other = mine;
    other.eventInfo.signalSource = 2;
    other.waveInfo.recTime = DateTimeSpan(4000);

    ASSERT_TRUE(mine.restrictToCommon(other));
    EXPECT_EQ(mine.eventInfo.signalSource, 1);
    EXPECT_EQ(mine.eventInfo.features, 0U);
    EXPECT_EQ(mine.waveInfo.recTime, DateTimeSpan());
    EXPECT_NE(mine.featuresMask & DeviceInfo::waveInfoBit, 0U);
}

TEST(ProfileInfoTest, RestrictToCommon) {
    struct Case {
        const char* name;
        void (*change)(ProfileInfo& other);
        bool combinable;
        std::uint32_t buffer;
        const wchar_t* profileName;
    };
    const Case cases[] = {
        {"same settings, buffers are joined", [](ProfileInfo& o) { o.buffer = 0x4; }, true, 0x5, L"P1"},
        {"different names are dropped", [](ProfileInfo& o) { o.profileName = L"P2"; }, true, 0x1, L""},
        {"numbers, rolling time and integration are not compared",
         [](ProfileInfo& o) {
             o.profileNo = 3;
             o.rollingTime = DateTimeSpan(1000);
             o.leqInt = 5;
         },
         true, 0x1, L"P1"},
        {"different weighting", [](ProfileInfo& o) { o.filter.filter = 2; }, false, 0x1, L"P1"},
        {"different detector", [](ProfileInfo& o) { o.detector = 2; }, false, 0x1, L"P1"},
        {"peak filter on one side only",
         [](ProfileInfo& o) {
             o.peakFilter = FilterType(0, false, 3);
             o.buffer = 0x2;
         },
         false, 0x3, L"P1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileInfo mine(1, 1);
        mine.buffer = 0x1;
        mine.detector = 1;
        mine.profileName = L"P1";
        ProfileInfo other = mine;
        c.change(other);
        EXPECT_EQ(mine.restrictToCommon(other), c.combinable);
        EXPECT_EQ(mine.buffer, c.buffer);
        EXPECT_EQ(mine.profileName, c.profileName);
        EXPECT_EQ(mine.profileNo, 1);
    }
}

TEST(ProfileInfoTest, PeakFilterAndMtvvProfile) {
    ProfileInfo p(1, 2);
    EXPECT_FALSE(p.hasPeakFilter());
    p.filter.filter = 3;  // C weighting counts as a peak filter
    EXPECT_TRUE(p.hasPeakFilter());
    p.filter.filter = 2;
    p.peakFilter = FilterType(0, false, 0);
    EXPECT_TRUE(p.hasPeakFilter());

    ProfileInfo v(1, 1);
    v.filter = FilterType(0, true, 17);  // Wd
    v.detector = 4;
    EXPECT_TRUE(v.isMtvvProfile());
    v.filter.filter = 13;  // hand-arm
    EXPECT_FALSE(v.isMtvvProfile());
}

TEST(SetupNamesTest, FilterAndDetectorNames) {
    struct FilterCase {
        std::int32_t code;
        bool vib;
        const wchar_t* name;
    };
    const FilterCase filters[] = {
        {0, false, L"Z"},        {2, false, L"A"},        {9, false, L""},        {10, false, L"???"},
        {9, true, L"Dil3"},      {10, true, L"Dil10"},    {24, true, L"Wf"},      {28, true, L"Wz"},
        {29, true, L"???"},      {41, true, L"HP05"},     {41, false, L"???"},    {116, true, L"BL Wk"},
        {124, true, L"BL Wf"},   {125, true, L"???"},     {126, true, L"BL We"},  {153, true, L"BL DIN315"},
        {-3, false, L"R3"},      {0x4004, true, L"None"}, {0x4005, true, L"???"}, {0x4007, false, L"HPE"},
        {0xFFFF, false, L"???"},
    };
    for (const FilterCase& c : filters) {
        EXPECT_EQ(FilterType(0, c.vib, c.code).getName(), c.name) << c.code << " vib " << c.vib;
    }

    EXPECT_EQ(ProfileInfo::getDetectorName(2, true), L"Slow");
    EXPECT_EQ(ProfileInfo::getDetectorName(3, true), L"???");
    EXPECT_EQ(ProfileInfo::getDetectorName(3, false), L"500 ms");
    EXPECT_EQ(ProfileInfo::getDetectorName(7, false), L"10 s");
    EXPECT_EQ(ProfileInfo::getDetectorName(8, false), L"???");
    EXPECT_EQ(ProfileInfo::getDetectorName(0x10000, false), L"Lin");
    EXPECT_EQ(ProfileInfo::getDetectorName(-1, true), L"???");
}

TEST(SetupNamesTest, VibrationQuantityOfWeighting) {
    EXPECT_EQ(FilterType(0, true, 5).vibQuantity(), 1);
    EXPECT_EQ(FilterType(0, true, 152).vibQuantity(), 1);
    EXPECT_EQ(FilterType(0, true, 9).vibQuantity(), 2);
    EXPECT_EQ(FilterType(0, true, 17).vibQuantity(), 0);
    EXPECT_EQ(FilterType(0, false, 5).vibQuantity(), 0);  // a sound weighting
}

}  // namespace
