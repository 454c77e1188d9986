#pragma once
// Instrument settings records with every stored member away from its default, for the archive tests.

#include <cstdint>

#include "core/types/SettingsInfo.hpp"

namespace vm::archive::test {

inline DateTime sampleTime(double day) {
    DateTime t;
    t.dt = day;
    return t;
}

inline TriggerInfo sampleTrigger(std::int32_t seed) {
    TriggerInfo t;
    t.triggerChannel = 2 + seed;
    t.triggerMode = 3;
    t.triggerSource = -4;
    t.triggerOctSource = 5;
    t.triggerLevel = Db10::fromRaw(-123);
    t.vecTriggerLevel = Db10::fromRaw(456);
    t.triggerPre = 7;
    t.triggerPost = 8;
    t.triggerGrad = -1;
    t.triggerOnMarker = false;
    t.triggerPeriod = 0.125;
    t.triggerFilter = FilterType(1, true, 9);
    t.recordingMode = TriggerInfo::RecordingMode::OnTrigger;
    t.triggerDecay = Db100::fromRaw(-250);
    t.rtcStart = DateTimeSpan(3600000);
    t.rtcStop = DateTimeSpan(-7200000);
    t.conditionFlags1 = 0xF0000001u;
    t.conditionFlags2 = 0u;
    t.triggerProfile = 3;
    t.gvEventDuration = DateTimeSpan(1500);
    t.gvReductionFactor = Db100::fromRaw(300);
    t.gvEventNo = 11;
    t.gvTriggerNo = 12;
    t.gvEventName = L"Ereignis \u00E4";
    return t;
}

inline EventInfo sampleEvent(std::int32_t seed) {
    EventInfo e;
    e.trigInfo = sampleTrigger(seed);
    e.samplingRate = Frequency10::fromRaw(441000);
    e.recTime = DateTimeSpan(30000);
    e.bitsPerSample = 16;
    e.channelsMask = 0x5;
    e.preTrigTime = DateTimeSpan(2000);
    e.features = 0x80000057u;
    e.range_x = Db100::fromRaw(1);
    e.range_y = Db100::fromRaw(2);
    e.range_z = Db100::fromRaw(3);
    e.range_left = Db100::fromRaw(4);
    e.range_right = Db100::fromRaw(5);
    e.range = Db100::fromRaw(6);
    e.signalSource = 2;
    e.freqFilter = 7;
    e.signalGain = Db100::fromRaw(-600);
    return e;
}

inline GPSInfo sampleGps(std::int32_t seed) {
    GPSInfo g;
    g.signalQuality = GPSInfo::dgpsFix;
    g.dateTime = sampleTime(45000.5 + seed);
    g.latitude = {50, 3, 21, 456, 1};
    g.longitude = {19, 56, 2, 7, 2};
    g.altitude = 219.75;
    g.speed = Int100::fromRaw(1234);
    g.heading = Int10::fromRaw(2705);
    g.hdop = Int10::fromRaw(12);
    return g;
}

inline UnitInfo sampleUnit() {
    UnitInfo u;
    u.featMask = 0x80000002u;
    u.unitNumber = 12345;
    u.unitType = 257;
    u.softwareVersion = Int100::fromRaw(312);
    u.softwareDate = sampleTime(44927.0);
    u.unitSubType = 2;
    u.fileSystemVersion = Int100::fromRaw(101);
    u.levelMeterVersion = Int100::fromRaw(205);
    u.softwareSubVersion = 4;
    u.microphoneSN = 98765;
    u.password = L"pw";
    u.unitName = L"Meter \u00B5";
    u.setupName = L"Setup A";
    u.questUnitType = L"257";
    u.questUnitNumber = L"12345";
    u.softwareBetaSubVer = 3;
    u.geoSN_x = 0;  // present and 0: distinct from absent
    u.geoSN_y = -1;
    u.geoSN_z = 77;
    u.softwareMinorVersion = 9;
    return u;
}

inline DeviceInfo sampleDevice() {
    DeviceInfo d;
    d.featuresMask = 0xFFFFu;
    d.numberOfProfiles = 3;
    d.numberOfChannels = 4;
    d.numberOfSpectrum = 2;
    d.refLev.sound = Db100::fromRaw(-9000);
    d.refLev.acc = Db100::fromRaw(-12000);
    d.refLev.vel = Db100::fromRaw(-18000);
    d.refLev.dil = Db100::fromRaw(-24000);
    d.triggerInfo = sampleTrigger(0);
    d.measureTriggerInfo = sampleTrigger(1);
    d.recorderTriggerInfo = sampleTrigger(2);
    d.loggerTriggerInfo = sampleTrigger(3);
    d.triggersPerProfile = 2;
    d.profileTriggers = {sampleTrigger(4), TriggerInfo()};
    d.triggersPerSpectrum = 1;
    d.spectrumTriggers = {sampleTrigger(5)};
    d.critLineTriggers = {sampleTrigger(6)};
    d.octCritLineTriggers = {sampleTrigger(7)};
    d.vectorTriggers = {sampleTrigger(8)};
    d.userFilters = {
        UserFilterInfo{FilterType(2, false, 0x100), L"User 1", {Db10::fromRaw(-5), Db10::fromRaw(7)}}};
    d.userText = L"Notes\nsecond line";
    d.eventInfo = sampleEvent(9);
    d.waveInfo = sampleEvent(10);
    d.mireInfo = MIREInfo{30, 2};
    d.extIOInfo.featuresMask = 0x3FF;
    d.extIOInfo.mode = 2;
    d.extIOInfo.function = 3;
    d.extIOInfo.activeLevel = 1;
    d.extIOInfo.source = 4;
    d.extIOInfo.alarmLevel = Db100::fromRaw(8555);
    d.extIOInfo.aoDirect = 1;
    d.extIOInfo.aoDA = 2;
    d.extIOInfo.aoSource = 3;
    d.extIOInfo.polarisation = 1;
    d.extIOInfo.sourceType = 5;
    d.extIOInfo.device = 6;
    d.extIOInfo.alarmTime = DateTimeSpan(5000);
    d.gpsInfoStart = sampleGps(0);
    d.gpsInfoStop = sampleGps(1);
    d.gpsLastSyncTime = 1700000000;
    return d;
}

inline CalibrationInfo sampleCalibration(std::int32_t type) {
    CalibrationInfo c;
    c.featuresMask = 0x1;
    c.calibrationType = type;
    c.calibrationDateTime = sampleTime(45001.25);
    c.calibrationFactor = Db100::fromRaw(-37);
    c.calibrationLevel = Db100::fromRaw(11400);
    return c;
}

inline SpectrumInfo sampleSpectrum(std::int32_t window) {
    SpectrumInfo s;
    s.filter = FilterType(0, true, 12);
    s.window = window;
    s.winFactor = Db100::fromRaw(176);
    s.winParam = 0.5;
    s.loggerMask = SpectrumInfo::loggerRms | SpectrumInfo::loggerMax;
    s.band = Frequency(3.125);
    s.bandPreset = 1;
    s.averaging = 1;
    s.samplingRate = Frequency(48000.0);
    s.rmsDetector = SpectrumInfo::slow;
    s.timeConst = DateTimeSpan(125);
    s.bandBase = 10.0;
    return s;
}

inline ChannelInfo sampleChannel(std::int32_t no) {
    ChannelInfo c(no);
    c.featuresMask = 0xF;
    c.mode = 0;
    c.calibrationInfo = sampleCalibration(1);
    c.preCalibrationInfo = sampleCalibration(2);
    c.postCalibrationInfo = sampleCalibration(3);
    c.range = 1;
    c.rangeGainFactor = Db100::fromRaw(2000);
    c.waveRangeDb = Db100::fromRaw(13000);
    c.measInput = 4;
    c.micInfo = MicInfo{
        0xFB, 1, true, 200, true, 2, true, true, 3, true, MicInfo::OutdoorTypeEx{4}, MicInfo::OutdoorType{5}};
    ProfileInfo p(no, 1);
    p.filter = FilterType(0, false, 2);
    p.detector = ProfileInfo::linDetector;
    p.buffer = 0x80000003u;
    p.peakFilter = FilterType(0, false, 3);
    p.profileName = L"Profile 1";
    p.rollingTime = DateTimeSpan(60000);
    p.leqInt = 4000000000u;
    c.profilesInfo.push_back(p);
    c.profilesInfo.emplace_back(no, 2);
    c.octaves1_1InChannel = true;
    c.octaves1_3InChannel = true;
    c.octaves1_6InChannel = true;
    c.octaves1_12InChannel = true;
    c.spectrumInfo = sampleSpectrum(2);
    c.octaveHistogramInfo.nofClasses = 120;
    c.octaveHistogramInfo.bottomClass = Db100::fromRaw(-3000);
    c.octaveHistogramInfo.classWidth = Db100::fromRaw(250);
    c.octaveHistogramInfo.nofHistograms = 31;
    c.fftInChannel = true;
    c.totalValues = {TotalInfo{FilterType(0, false, 2), 3, Db10::fromRaw(-12), Db100::fromRaw(7012)},
                     TotalInfo{FilterType(0, true, 0x4000), 1, Db10::fromRaw(4), Db100::fromRaw(-5)}};
    c.envelopingInfo.envFilterFreq = 1234.5;
    c.tonalityInfo.shortBandInfo = sampleSpectrum(3);
    c.tonalityInfo.fullBandInfo = sampleSpectrum(4);
    c.waveInfo.vibFilter = 6;
    c.waveInfo.range = Db100::fromRaw(12000);
    c.waveInfo.refLev.acc = Db100::fromRaw(-600);
    c.waveInfo.filter = FilterType(1, false, 1);
    return c;
}

inline ForceInfo sampleForce(std::int32_t seed) {
    ForceInfo f;
    f.featuresMask = 0x7;
    f.preCalibrationInfo = sampleCalibration(4 + seed);
    f.postCalibrationInfo = sampleCalibration(5 + seed);
    f.loggerMask = 0x8 | 0x1;
    f.flplusThreshold = Int100::fromRaw(2500);
    f.flags = 0x3;
    f.strapType = ForceInfo::StrapTypes{2};
    return f;
}

inline VectorInfo sampleVector(std::int32_t type) {
    VectorInfo v;
    v.features = 0x3;
    v.vectorBuffer = 1;
    v.vectorCoefs = {Int100::fromRaw(100), Int100::fromRaw(140)};
    v.vectorOn = {true, false, true};
    v.vectorType = type;
    return v;
}

inline VibDoseInfo sampleVibDose(double base) {
    VibDoseInfo d;
    d.xAxisChannel = 4;
    d.yAxisChannel = 5;
    d.zAxisChannel = 6;
    d.vibDoseType = VibDoseInfo::wholeBody;
    d.exposureTime = DateTimeSpan(14400000);
    d.vibDoseStandard = 2;
    d.eavLimit = VibDoseInfo::crestFactorRule;
    d.elvLimit = VibDoseInfo::shorterTimeRule;
    d.features = 0x3FF;
    double x = base;
    for (double* value :
         {&d.haEAV, &d.haELV, &d.wbEAV, &d.wbELV, &d.ndn8, &d.wbEAV_X, &d.wbELV_X, &d.wbEAV_Y, &d.wbELV_Y,
          &d.wbEAV_Z, &d.wbELV_Z, &d.haEAV_X, &d.haELV_X, &d.haEAV_Y, &d.haELV_Y, &d.haEAV_Z, &d.haELV_Z})
        *value = (x += 0.25);
    for (bool* flag :
         {&d.wbEAVs2, &d.wbELVs2, &d.wbEAV_Xs2, &d.wbELV_Xs2, &d.wbEAV_Ys2, &d.wbELV_Ys2, &d.wbEAV_Zs2,
          &d.wbELV_Zs2, &d.haEAV_Xs2, &d.haELV_Xs2, &d.haEAV_Ys2, &d.haELV_Ys2, &d.haEAV_Zs2, &d.haELV_Zs2})
        *flag = true;
    d.wbCrfEAVaw = {1.1, 1.2, 1.3};
    d.wbCrfEAVvdv = {2.1, 2.2, 2.3};
    d.wbCrfELVaw = {3.1, 3.2, 3.3};
    d.wbCrfELVvdv = {4.1, 4.2, 4.3};
    d.xyzCoefs = {1.4, 1.4, 1.0};
    d.axesOrientation = VibDoseInfo::AxesOrientation::SeatBack;
    d.orientation = VibDoseInfo::Orientation::XyzToZxy;
    return d;
}

inline MeasureInfo sampleMeasure() {
    MeasureInfo m;
    m.featuresMask = 0x8001F387u;
    m.measureDateTime = sampleTime(45100.75);
    m.deviceFunction = -6;
    m.repCycle = 4;
    m.startDelayInfo.startDelay = DateTimeSpan(10000);
    m.intTimeInfo.intTime = DateTimeSpan(60000);
    m.bufStep = DateTimeSpan(100);
    m.loggerMeteo = true;
    m.leqInt = 2;
    m.statInfo.statN = {1, 10, 50, 90, 99};
    m.doseMeterInfo.featuresMask = 0x5FF;
    m.doseMeterInfo.doseExposureTime = DateTimeSpan(3600000);
    m.doseMeterInfo.doseCriterionLevel = Db100::fromRaw(8500);
    m.doseMeterInfo.doseThresholdLevel = Db100::fromRaw(7500);
    m.doseMeterInfo.doseExchangeRate = 5;
    m.doseMeterInfo.doseCriterionLevel_2 = Db100::fromRaw(8400);
    m.doseMeterInfo.doseThresholdLevel_2 = Db100::fromRaw(7400);
    m.doseMeterInfo.doseExchangeRate_2 = 4;
    m.doseMeterInfo.doseCriterionLevel_3 = Db100::fromRaw(8300);
    m.doseMeterInfo.doseThresholdLevel_3 = Db100::fromRaw(7300);
    m.doseMeterInfo.doseExchangeRate_3 = 6;
    m.doseMeterInfo.peakcThresholdLevel = Db100::fromRaw(13500);
    m.doseMeterInfo.ultThresholdLevel = Db100::fromRaw(11500);
    m.doseMeterInfo.peakcThresholdLevel_2 = Db100::fromRaw(13600);
    m.doseMeterInfo.ultThresholdLevel_2 = Db100::fromRaw(11600);
    m.doseMeterInfo.peakcThresholdLevel_3 = Db100::fromRaw(13700);
    m.doseMeterInfo.ultThresholdLevel_3 = Db100::fromRaw(11700);
    m.doseMeterInfo.country = 3;
    m.doseMeterInfo.criterionLevelEx = {{4, Db100::fromRaw(8000)}, {5, Db100::fromRaw(8200)}};
    m.doseMeterInfo.thresholdLevelEx = {{4, Db100::fromRaw(7000)}};
    m.doseMeterInfo.exchangeRateEx = {{4, 3}, {5, 5}};
    m.doseMeterInfo.peakcThresholdLevelEx = {{4, Db100::fromRaw(14000)}};
    m.doseMeterInfo.ultThresholdLevelEx = {{5, Db100::fromRaw(11000)}};
    m.doseMeterInfo.lex8hMode = DoseMeterInfo::LEX8hMode::MeasureTime;
    m.rpmInfo = RPMInfo{true, 4, true};
    m.vibDoseInfo = sampleVibDose(0.0);
    m.vibDoseInfo4_6 = sampleVibDose(10.0);
    m.vectorInfo = sampleVector(1);
    m.vec1_3Info = sampleVector(2);
    m.vec4_6Info = sampleVector(3);
    m.rt60Info.featuresMask = 0x1;
    m.rt60Info.saveMode = 2;
    m.rt60Info.method = 2;
    m.rt60Info.spectrum = 1;
    m.rt60Info.bufferStep = DateTimeSpan(10);
    m.rt60Info.responseTime = DateTimeSpan(35);
    m.rt60Info.minTrigLevel = Db10::fromRaw(450);
    m.rt60Info.dispSmooth = 3;
    m.rt60Info.noiseMargin = Db100::fromRaw(355);
    m.rt60Info.averaging = true;
    m.rt60Info.measureNo = 5;
    m.rt60Info.t0Offsets = {{Frequency100::fromRaw(100000), DateTimeSpan(12)},
                            {Frequency100::fromRaw(3150), DateTimeSpan(-3)}};
    m.rt60Info.filesList = {L"a.wav", L"b \u00E9.wav"};
    m.meteoInfo = MeteoInfo();
    m.meteoInfo.unitNumber = 77;
    m.meteoInfo.unitType = 2;
    m.meteoInfo.softwareVersion = Int100::fromRaw(105);
    m.meteoInfo.intTime = DateTimeSpan(60000);
    m.meteoInfo.softwareSubVersion = 3;
    m.channelsInfo.push_back(sampleChannel(1));
    m.channelsInfo.push_back(sampleChannel(2));
    m.channelsInfo.emplace_back(3);
    m.waveFormat = {0xFFFE, 2, 48000, 288000, 6, 24, 22, 24, 0x3, vm::platform::pcmSubFormat};
    m.crossSpectInfo.refChannel = 2;
    m.crossSpectInfo.nofLines = 1600;
    m.crossSpectInfo.enabledChannels = {true,  false, true,  true,  false, false, false, false, false,
                                        false, false, false, false, false, false, false, false, false,
                                        false, false, false, false, false, false, false, false, false,
                                        false, false, false, false, false, true,  false, true};
    m.crossSpectInfo.corrValues = {Db100::fromRaw(1), Db100::fromRaw(-2)};
    m.crossSpectInfo.minValues = {Db100::fromRaw(-3000)};
    m.soundIntensityInfo.channelA = 3;
    m.soundIntensityInfo.channelB = 4;
    m.soundIntensityInfo.distance = 12;
    m.soundIntensityInfo.nofLines = 800;
    m.trM22ProfileMode = 1;
    m.trM22ChannelMode = 2;
    m.realMeasDateTime = sampleTime(45100.5);
    m.measTime = DateTimeSpan(86400000);
    m.summaryResLoggerMask = 0xFFFFFFFFu;
    m.voltageInput = true;
    m.seatInfo.baseChannel = 1;
    m.seatInfo.seatChannel = 0;
    m.seatInfo.baseZChannel = 4;
    m.forceInfo = sampleForce(0);
    m.loggerSplitInfo.mode = 2;
    m.loggerSplitInfo.times = {DateTimeSpan(3600000), DateTimeSpan(7200000)};
    m.statDet = MeasureInfo::LeqInt{1};
    m.gvFFTMode = MeasureInfo::GVFFTMode{2};
    m.gvFFTPretrigger = DateTimeSpan(250);
    m.stipaInfo.gender = 2;
    m.stipaInfo.nofMeasurements = 3;
    m.stipaInfo.nofBands = 7;
    m.stipaInfo.nofMf = 14;
    m.stipaInfo.correction = true;
    m.stipaInfo.source = 1;
    m.pauseInfo.pauses = {{1, true, DateTimeSpan(1000), DateTimeSpan(2000)},
                          {2, false, DateTimeSpan(5000), DateTimeSpan(6000)}};
    m.forceInfo4_6 = sampleForce(1);
    m.statCycles = 10;
    m.rollingTime1 = DateTimeSpan(300000);
    m.rollingTime2 = DateTimeSpan(900000);
    m.pressForceMode = MeasureInfo::PressForceMode{1};
    m.leqLFFreqRange = std::make_pair(Frequency(10.0), Frequency(160.0));
    m.oscilloscopeInfo.workMode = 1;
    m.oscilloscopeInfo.repetitionTime = DateTimeSpan(500);
    m.oscilloscopeInfo.samplingFreq = Frequency(24000.0);
    m.oscilloscopeInfo.triggerMode = 2;
    m.oscilloscopeInfo.triggerProfile = 1;
    m.oscilloscopeInfo.triggerFilter = FilterType(0, false, 2);
    m.oscilloscopeInfo.triggerLevel = Db100::fromRaw(9000);
    m.oscilloscopeInfo.triggerOffset = -10;
    m.oscilloscopeInfo.averMode = 1;
    m.oscilloscopeInfo.averCount = 8;
    m.oscilloscopeInfo.waveInfo.range = Db100::fromRaw(11000);
    m.oscilloscopeInfo.bitsPerSample = 24;
    m.oscilloscopeInfo.channelsMask = 0x3;
    m.startSync = DateTimeSpan(42);
    m.measureDateTimeEx = DateTimeEx(sampleTime(45100.25));  // stored, not derived
    m.gvDominantFreqLogger = true;
    m.gvStandard = MeasureInfo::GVStandard{3};
    m.gvBuildingType = MeasureInfo::GVBuildingType{1};
    BuildingTypeInfo building;
    building.type = 2;
    building.intervals = {{{1.0, 2.0}, {3.0, 4.0}}, {{-1.5, 0.0}, {8.0, 16.0}}};
    m.gvBuildingTypeInfo = building;
    m.gvSoundEnabled = false;
    m.splitCycles = 6;
    m.dayTimeLimits = MeasureInfo::DayTimeLimits{1};
    m.kurtosisPeriod = DateTimeSpan(1000);
    m.fileTimeZone = DateTimeSpan(-3600000);
    m.kurtosisSampling = 2048;
    return m;
}

inline SettingsInfo sampleSettings() {
    SettingsInfo s;
    s.features = 0x80000006u;
    s.unitInfo = sampleUnit();
    s.deviceInfo = sampleDevice();
    s.measureInfo = sampleMeasure();
    s.textSetupInfo = SetupVerInfo{Int100::fromRaw(203), 7};
    s.fileType = FileInfo::FileType{FileInfo::FileType::CommentedLogger};
    s.sourceWaveName = L"R001.wav";
    return s;
}

}  // namespace vm::archive::test
