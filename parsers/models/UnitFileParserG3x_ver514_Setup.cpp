// Setup records of the G3x root parser: unit, user text, measurement setup, profiles, histogram
// classes, FFT setups, octave-band histogram classes, spectrum totals, user filters, envelope filter.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cwctype>
#include <string_view>

#include "core/base/ParserException.hpp"
#include "core/base/TextConv.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/SpectrumInstrumentTests.hpp"
#include "core/types/TotalInfo.hpp"
#include "core/types/UserFilterInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"

namespace {

bool isBlankOrNul(wchar_t c) {
    return c == L'\0' || std::iswspace(static_cast<wint_t>(c));
}

std::wstring trimmed(const std::wstring& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlankOrNul);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlankOrNul).base();
    return first < last ? std::wstring(first, last) : std::wstring();
}

Db100 tenths(std::int16_t w) {
    return Db100::fromRaw(10 * static_cast<std::int32_t>(w));
}

}  // namespace

TotalInfo UnitFileParserG3x_ver514::defaultTotal(int index, const ChannelInfo& channel,
                                                 const UnitInfo& unit) {
    // The instrument's own totals: flat (vibration) or code 2 (sound) first, then the profiles'
    // filters (vibration) or the sound totals; none beyond them.
    return defaultChannelTotal(index, &channel, &unit);
}

void UnitFileParserG3x_ver514::readUnitRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 8);
    PayloadReader r(p, 2);
    UnitInfo& u = settings->unitInfo;
    u.unitNumber = r.u16();
    u.unitType = r.u16();
    u.softwareVersion = Int100::fromRaw(r.u16());
    u.softwareDate = DateTime(r.u16(), std::uint16_t{0});
    const std::int32_t mode = r.u16();
    for (ChannelInfo& c : measureInfo->channelsInfo)
        c.mode = mode;
    u.unitSubType = r.u16();
    u.fileSystemVersion = Int100::fromRaw(r.u16());
    const std::uint16_t levelMeter = r.u16();
    if (readsLevelMeterVersion())
        u.levelMeterVersion = Int100::fromRaw(levelMeter);
}

void UnitFileParserG3x_ver514::readUserTextRecord(std::istream& in, std::uint16_t words) {
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    const std::string_view narrow(reinterpret_cast<const char*>(p.data()), p.size());
    deviceInfo->userText = trimmed(AnsiToWide(narrow));
}

void UnitFileParserG3x_ver514::readSetupHead(PayloadReader& r) {
    MeasureInfo& m = *measureInfo;
    m.measureDateTime = r.packedDateTime();
    m.measureDateTimeEx.fromDateTime(m.measureDateTime);
    m.deviceFunction = mapDeviceFunction(r.u16());
    const std::uint16_t input = r.u16();
    applySetupInputAndRange(input, r.u16());
    setupFlags = setupFlagsOf(r.u16());
    m.repCycle = r.u16();
    const SetupChannelWord channels = setupChannelWord();
    if (channels != SetupChannelWord::None) {
        const std::uint16_t count = r.u16();
        if (channels == SetupChannelWord::Count)
            deviceInfo->numberOfChannels = count;
    }
    const std::uint16_t profiles = r.u16();
    if (profiles > maxProfiles())
        throw InvalidFileFormatException(0, profiles, maxProfiles(), -1);
    deviceInfo->numberOfProfiles = profiles;
    makeSetupProfiles(profiles);
    m.startDelayInfo.startDelay = DateTimeSpan(std::int64_t{r.u16()} * 1000);
    m.intTimeInfo.intTime = DateTimeSpan(std::int64_t{r.u32()} * 1000);
}

void UnitFileParserG3x_ver514::applySetupInputAndRange(std::uint16_t input, std::uint16_t range) {
    ChannelInfo& c = channel();
    c.measInput = input;
    c.range = range == 1 ? 1 : 2;
}

void UnitFileParserG3x_ver514::makeSetupProfiles(std::uint16_t count) {
    ChannelInfo& c = channel();
    // A repeated setup record describes the profiles anew rather than adding a second set.
    c.profilesInfo.clear();
    ChannelResults& cr = channelResults();
    cr.profileResults.clear();
    for (std::int32_t i = 1; i <= count; ++i)
        c.profilesInfo.push_back(ProfileInfo(c.channelNo, i));
    for (const ProfileInfo& pi : c.profilesInfo)
        cr.profileResults.emplace_back(settings, &c, pi.profileNo);
    // A row per channel the file describes (a file that states no channels still has the first one);
    // a larger stated count reaches no channel and must not size the table.
    std::uint32_t described = 1;
    for (const ChannelInfo& ci : measureInfo->channelsInfo)
        described = std::max(described, static_cast<std::uint32_t>(std::max(ci.channelNo, 1)));
    histogramTable.assign(std::clamp<std::uint32_t>(deviceInfo->numberOfChannels, 1, described),
                          std::vector<HistogramInfo>(count));
}

std::optional<std::int32_t> UnitFileParserG3x_ver514::filterCodeOf(std::uint16_t word) const {
    if (word == 0)
        return SpectrumInfo::highPassFilter;
    if (word <= 9 && word != 4)
        return word;
    return std::nullopt;
}

void UnitFileParserG3x_ver514::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 32);
    PayloadReader r(p, 4);
    readSetupHead(r);
    MeasureInfo& m = *measureInfo;
    ChannelInfo& c = channel();
    const bool sound = c.mode == ChannelInfo::acousticMode;
    TriggerInfo& t = deviceInfo->triggerInfo;
    t.triggerMode = r.u16();
    const std::uint16_t source = r.u16();
    t.triggerSource = -1;
    if (source == 0) {
        t.triggerSource = 1;
    } else if (source == 1 && t.triggerMode == 1) {
        t.triggerSource = 4;
    } else if ((source >= 8 && isOctave1_1Function()) || (source >= 23 && isOctave1_3Function())) {
        t.triggerSource = 0;
        t.triggerOctSource = source - 1;
    }
    t.triggerLevel = Db10::fromRaw(r.i16());
    t.triggerPre = r.u16();
    t.triggerPost = r.u16();
    t.triggerChannel = 1;
    deviceInfo->featuresMask |= DeviceInfo::triggerInfoBit;

    const std::uint16_t comp = r.u16();
    const std::uint16_t field = r.u16();
    const std::uint16_t polar = r.u16();
    if (sound) {
        c.micInfo.compFilter = comp != 0;
        c.micInfo.fieldCorr = field & 1;
        c.micInfo.polar = polar != 0 ? 200 : 0;
        c.micInfo.micFeatures = 7;
    }
    m.leqInt = r.u16();
    c.spectrumInfo.filter =
        FilterType(1, c.isVibration(), filterCodeOf(r.u16()).value_or(FilterType::noFilter));
    c.spectrumInfo.loggerMask = r.u16() != 0 ? 1 : 0;
    r.skip(2);
    const std::int16_t acc = r.i16();
    const std::int16_t vel = r.i16();
    const std::int16_t dil = r.i16();
    if (!sound) {
        deviceInfo->refLev.acc = tenths(acc);
        deviceInfo->refLev.vel = tenths(vel);
        deviceInfo->refLev.dil = tenths(dil);
    }
    c.calibrationInfo.calibrationType = r.u16();
    c.calibrationInfo.calibrationDateTime = r.packedDateTime();
    const bool rpm = r.u16() != 0;
    m.rpmInfo.rpmOn = rpm;
    m.rpmInfo.rpmBuffer = rpm;
    m.rpmInfo.rpmPulse = r.u16();
    t.triggerGrad = r.u16();
}

std::uint32_t UnitFileParserG3x_ver514::profileBufferOf(std::uint16_t word, std::uint32_t current) const {
    switch (word) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
            return 4;
        case 4:
            return 8;
        default:
            return current;
    }
}

std::optional<std::int32_t> UnitFileParserG3x_ver514::profileFilterCodeOf(std::uint16_t word) const {
    return static_cast<std::int16_t>(word);
}

std::optional<std::int32_t> UnitFileParserG3x_ver514::peakFilterCodeOf(std::uint16_t) const {
    return std::nullopt;
}

void UnitFileParserG3x_ver514::onSurplusProfileSetup(int) {
    throw InvalidFileFormatException(5);
}

void UnitFileParserG3x_ver514::readProfilesRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 5);
    ChannelInfo& c = channel();
    const int count = r.u16() >> 8;
    std::optional<std::int16_t> calibration;
    for (int i = 0; i < count; ++i) {
        const NestedRecord n = readNestedHeader(r);
        if (n.id == 6) {
            if (n.words < 5)
                throw InvalidFileFormatException(1, n.words, 5, -1);
            ProfileInfo* pi = c.profilesInfo.itemAt(i);
            if (pi == nullptr) {
                onSurplusProfileSetup(i);
                r.seek(n.end());
                continue;
            }
            pi->detector = r.u16();
            if (const auto code = profileFilterCodeOf(r.u16()))
                pi->filter = FilterType(0, c.isVibration(), *code);
            pi->buffer = profileBufferOf(r.u16(), pi->buffer);
            const std::uint16_t fourth = r.u16();
            if (i == 0)
                calibration = static_cast<std::int16_t>(fourth);
            if (const auto code = peakFilterCodeOf(fourth))
                pi->peakFilter = FilterType(0, c.isVibration(), *code);
        } else {
            file->skippedRecordIds.insert(n.id);
        }
        r.seek(n.end());
    }
    if (profileSetupsCarryCalibration())
        c.calibrationInfo.calibrationFactor = tenths(calibration.value_or(0));
}

void UnitFileParserG3x_ver514::readHistogramSetupRecord(std::istream& in, std::uint16_t words,
                                                        bool swapBytes) {
    const auto p = readPayloadAtLeast(in, words, 13);
    PayloadReader r(p, 9);
    ChannelInfo& c = channel();
    const std::uint16_t first = r.u16();
    const int count = swapBytes ? first >> 8 : first & 0xFF;
    const unsigned mask = swapBytes ? first & 0xFF : first >> 8;
    for (int i = 0; i < count; ++i) {
        // The mask is one byte: a count beyond it names no further profile.
        if (i >= 8 || (mask & (1u << i)) == 0)
            continue;
        if (static_cast<std::size_t>(i) >= c.profilesInfo.size())
            throw InvalidFileFormatException(0, i, static_cast<int>(c.profilesInfo.size()), -1);
        const ProfileInfo& pi = *c.profilesInfo.itemAt(i);
        if (c.channelNo < 1 || static_cast<std::size_t>(c.channelNo) > histogramTable.size())
            throw InvalidFileFormatException(4, c.channelNo, static_cast<int>(histogramTable.size()), -1);
        auto& row = histogramTable[static_cast<std::size_t>(c.channelNo - 1)];
        if (pi.profileNo < 1 || static_cast<std::size_t>(pi.profileNo) > row.size())
            throw InvalidFileFormatException(5, pi.profileNo, static_cast<int>(row.size()), -1);
        HistogramInfo& h = row[static_cast<std::size_t>(pi.profileNo - 1)];
        const NestedRecord n = readNestedHeader(r);
        if (n.id == 10) {
            if (n.words < 3)
                throw InvalidFileFormatException(1, n.words, 3, -1);
            h.nofClasses = r.u16();
            h.bottomClass = tenths(r.i16());
            h.classWidth = Db100::fromRaw(10 * static_cast<std::int32_t>(r.u16()));
        } else {
            file->skippedRecordIds.insert(n.id);
        }
        r.seek(n.end());
    }
}

void UnitFileParserG3x_ver514::readFftSetupRecord(std::istream& in, std::uint16_t words, int analysis) {
    const auto p = readPayloadAtLeast(in, words, 11);
    PayloadReader r(p, 17);
    ChannelInfo& c = channel();
    SpectrumInfo& s = analysis == 1   ? c.tonalityInfo.fullBandInfo
                      : analysis == 2 ? c.tonalityInfo.shortBandInfo
                                      : c.spectrumInfo;
    r.skip(2);
    for (auto& l : fftSetupWords)
        l.assign(1, r.u16());
    const std::uint16_t exponent = r.u16();
    if (exponent > 0) {
        const double base = analysis == 1 ? 18750.0 : analysis == 2 ? 3125.0 : 20000.0;
        s.band = Frequency(std::ldexp(base, 1 - static_cast<int>(exponent)));
    }
    const std::uint16_t window = r.u16();
    s.window = window <= 3 ? window + 1 : 0;
    s.averaging = r.u16();
    s.samplingRate = Frequency(static_cast<double>(r.u32()));
    s.winFactor = Db100::fromRaw(r.u16());
    c.fftInChannel = true;
}

Db100 UnitFileParserG3x_ver514::readOctaveHistogramSetup(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 4);
    PayloadReader r(p, 19);
    OctaveHistogramInfo& h = channel().octaveHistogramInfo;
    h.nofHistograms = r.u16();
    h.nofClasses = r.u16();
    h.bottomClass = tenths(r.i16());
    h.classWidth = Db100::fromRaw(10 * static_cast<std::int32_t>(r.u16()));
    return h.classWidth;
}

void UnitFileParserG3x_ver514::readTextSetupVersionRecord(std::istream&, std::uint16_t) {}

void UnitFileParserG3x_ver514::readReservedRecord(std::istream&, std::uint16_t) {}

void UnitFileParserG3x_ver514::readEnvelopeFilterRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 34);
    const double n = r.u16();
    const double f = std::pow(10.0, (n - 1.0066) / 10.0) * 1000.0;
    const double step = f < 6300.0 ? 50.0 : 500.0;
    channel().envelopingInfo.envFilterFreq = std::floor(f / step + 0.5) * step;
}

void UnitFileParserG3x_ver514::readSpectrumTotalsRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 12);
    PayloadReader r(p, 24);
    ChannelInfo& c = channel();
    if (c.totalValues.size() < 3)
        c.totalValues.resize(3);
    for (int i = 0; i < 3; ++i) {
        TotalInfo& t = c.totalValues[static_cast<std::size_t>(i)];
        const std::uint16_t selector = r.u16();
        if (selector <= 2) {
            t = defaultTotal(selector, c, settings->unitInfo);
        } else {
            t.filter = FilterType(0, c.isVibration(), FilterType::noFilter);
            if (selector <= 5)
                t.filter = FilterType(0, false, 0x4001 + (selector - 3));
        }
        const std::uint16_t vib = r.u16();
        t.vibFilter = vib == 1 || vib == 2 ? 1 : 0;
        t.calFactor = Db10::fromRaw(r.u16());
        t.totalValue = Db100::fromRaw(10 * static_cast<std::int32_t>(r.u16()));
    }
}
