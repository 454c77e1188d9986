// The setup records of the second lineage's root parser: unit, measurement setup (which creates the
// channels), channel and profile setups, spectrum and FFT setups, spectrum band setups, vector,
// vibration dose, spectrum channel counts and seat channels.
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/SpectrumInstrumentTests.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG38_ver222.hpp"

namespace {

constexpr std::uint32_t maxChannels = 100;
constexpr std::uint32_t vectorFeatureBit = 0x400;
constexpr std::size_t vectorResultsBit = 258;

// Filter words of the setups: 0 is the flat filter, 1 to 3 are taken as they come, others none.
std::int32_t setupFilterCode(std::uint16_t word) {
    if (word == 0)
        return 0x4000;
    if (word <= 3)
        return word;
    return FilterType::noFilter;
}

}  // namespace

void UnitFileParserG38_ver222::readUnitInfo(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 7);
    PayloadReader r(p, 2);
    UnitInfo& u = settings->unitInfo;
    u.unitNumber = r.u16();
    u.unitType = r.u16();
    u.softwareVersion = Int100::fromRaw(r.u16());
    u.softwareDate = DateTime(r.u16(), std::uint16_t{0});
    u.unitSubType = r.u16();
    u.fileSystemVersion = Int100::fromRaw(r.u16());
    u.levelMeterVersion = Int100::fromRaw(r.u16());
}

void UnitFileParserG38_ver222::readMeasureInfo(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, measureInfoMinWords());
    PayloadReader r(p, 4);
    MeasureInfo& m = *measureInfo;
    DeviceInfo& d = *deviceInfo;
    m.measureDateTime = r.packedDateTime();
    m.measureDateTimeEx.fromDateTime(m.measureDateTime);
    m.deviceFunction = mapDeviceFunction(r.u16());
    measureModeWord = r.u16();
    m.repCycle = r.u16();
    m.startDelayInfo.startDelay = DateTimeSpan(std::int64_t{r.u16()} * 1000);
    m.intTimeInfo.intTime = DateTimeSpan(std::int64_t{r.u32()} * 1000);

    TriggerInfo& t = d.triggerInfo;
    t.triggerChannel = r.u16() + 1;
    t.triggerMode = r.u16();
    const std::uint16_t source = r.u16();
    static constexpr std::int32_t sources[] = {2, 3, 1, 4};
    if (source <= 3) {
        t.triggerSource = sources[source];
    } else if (source > 7) {
        t.triggerSource = 0;
        t.triggerOctSource = source - 1;
    }
    t.triggerLevel = Db10::fromRaw(r.i16());
    t.vecTriggerLevel = Db10::fromRaw(r.i16());
    t.triggerPre = r.u16();
    t.triggerPost = r.u16();
    d.featuresMask |= DeviceInfo::triggerInfoBit;
    m.leqInt = r.u16();
    r.skip(2);
    d.refLev.acc = Db100::fromRaw(10 * r.i16());
    d.refLev.vel = Db100::fromRaw(10 * r.i16());
    d.refLev.dil = Db100::fromRaw(10 * r.i16());

    const std::uint16_t channels = r.u16();
    if (channels > maxChannels)
        throw InvalidFileFormatException(0, -1, -1, -1);
    d.numberOfChannels = channels;
    // A repeated setup record describes the channels anew rather than adding a second set.
    m.channelsInfo.clear();
    results->channelResults.clear();
    for (std::int32_t c = 1; c <= channels; ++c) {
        m.channelsInfo.push_back(ChannelInfo(c));
        results->channelResults.emplace_back(settings, c);
    }
    results->attachSettings(settings);
    if (t.triggerChannel < 1 || t.triggerChannel > static_cast<std::int32_t>(channels))
        throw InvalidFileFormatException(4, -1, -1, -1);
    d.numberOfProfiles = r.u16();
    histogramTable.assign(channels, std::vector<HistogramInfo>(d.numberOfProfiles));
    d.numberOfSpectrum = r.u16();
    r.skip(2);
    const std::int32_t calibrationType = r.u16();
    const DateTime calibrationTime = r.packedDateTime();
    for (ChannelInfo& c : m.channelsInfo) {
        c.calibrationInfo.calibrationType = calibrationType;
        c.calibrationInfo.calibrationDateTime = calibrationTime;
    }
    t.triggerGrad = r.u16();
    DoseMeterInfo& dose = m.doseMeterInfo;
    dose.doseExposureTime = DateTimeSpan(std::int64_t{r.u16()} * 60000);
    dose.doseCriterionLevel = Db100::fromRaw(10 * r.i16());
    dose.doseThresholdLevel = Db100::fromRaw(10 * r.i16());
    dose.doseExchangeRate = r.i16();
    m.rpmInfo.rpmOn = r.u16() != 0;
    m.rpmInfo.rpmPulse = r.u16();
    m.rpmInfo.rpmBuffer = r.u16() != 0;
    const std::uint16_t exactDate = r.u16();
    const std::uint32_t exactSeconds = r.u32();
    const auto kind = file->headerInfo.fileType.type;
    if (kind == FileInfo::FileType::Result || kind == FileInfo::FileType::Report) {
        m.measureDateTime.SetPacked(exactDate, exactSeconds);
        m.measureDateTimeEx.fromDateTime(m.measureDateTime);
    }
    readMeasureInfoTail(r);
}

void UnitFileParserG38_ver222::readChannelSetups(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 0);
    PayloadReader r(p, 5);
    for (std::uint32_t i = 0; i < deviceInfo->numberOfChannels; ++i) {
        ChannelInfo& c = channelAt(i);
        readNested(r, 6,
                   [&](std::istream& s, std::uint16_t& nested) { readChannelSetup(s, nested, c, words); });
    }
    readChannelSetupsTail(r);
}

void UnitFileParserG38_ver222::readChannelSetup(std::istream& in, std::uint16_t& words, ChannelInfo& c,
                                                std::uint16_t) {
    const auto p = readPayloadAtLeast(in, words, 6);
    PayloadReader r(p, 6);
    c.mode = r.u16();
    c.calibrationInfo.calibrationFactor = Db100::fromRaw(10 * r.i16());
    c.range = r.u16() == 1 ? 1 : 2;
    r.skip(2);
    c.micInfo.fieldCorr = r.u16();
    c.micInfo.outdoorFilter = r.u16() != 0;
    c.micInfo.micFeatures = 9;
    r.seek(0);
    readChannelSetupTail(r, words, c);
}

void UnitFileParserG38_ver222::readProfileSetups(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 7);
    const std::uint16_t head = r.u16();
    const std::uint32_t channels = deviceInfo->numberOfChannels;
    const int count = head & 0xFF;
    if ((head >> 8) > channels || (count > 0 && channels == 0))
        throw InvalidFileFormatException(4, -1, -1, -1);
    for (int i = 0; i < count; ++i)
        readNested(r, 8, [&](std::istream& s, std::uint16_t& nested) {
            readProfileSetup(s, nested, static_cast<int>(i / channels) + 1);
        });
}

void UnitFileParserG38_ver222::readProfileSetup(std::istream& in, std::uint16_t words, int profileNo) {
    const auto p = readPayloadAtLeast(in, words, 5);
    PayloadReader r(p, 8);
    const std::uint16_t index = r.u16();
    ChannelInfo& c = channelAt(index);
    ChannelResults& cr = channelResultsAt(index);
    const std::uint16_t filter = r.u16();
    const std::uint16_t detector = r.u16();
    const std::uint16_t buffer = r.u16();
    const std::uint16_t flags = r.u16();
    const FilterType type(0, c.isVibration(), filter == 0 ? 0x4000 : filter);
    if ((flags & 1) != 0) {
        ProfileInfo pi(c.channelNo, profileNo);
        pi.filter = type;
        pi.detector = detector;
        pi.buffer = buffer;
        c.profilesInfo.push_back(pi);
        cr.profileResults.emplace_back(settings, &c, profileNo);
    } else if (profileNo == 2 && isModel(L"M26")) {
        secondProfileFilters[c.channelNo] = type;
    }
    cr.attachSettings(settings);
}

void UnitFileParserG38_ver222::readSpectrumSetups(std::istream& in, std::uint16_t words, bool secondForm) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, secondForm ? 34 : 9);
    const int count = r.u16() >> 8;
    if (secondForm)
        r.skip(2);
    const std::uint16_t nestedId = secondForm ? 35 : 10;
    for (int i = 0; i < count; ++i)
        readNested(r, nestedId,
                   [&](std::istream& s, std::uint16_t& nested) { readSpectrumSetup(s, nested); });
}

void UnitFileParserG38_ver222::readSpectrumSetup(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 3);
    PayloadReader r(p, 10);
    ChannelInfo& c = channelAt(r.u16());
    if (measureInfo->isOctaveAnalysis())
        c.octaves1_1InChannel = true;
    else if (measureInfo->isThirdOctaveAnalysis())
        c.octaves1_3InChannel = true;
    c.spectrumInfo.filter = FilterType(1, c.isVibration(), setupFilterCode(r.u16()));
    c.spectrumInfo.loggerMask = r.u16() == 4 ? 1 : 0;
}

void UnitFileParserG38_ver222::readFftSetups(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 11);
    const int count = r.u16() >> 8;
    for (int i = 0; i < count; ++i)
        readNested(r, 12, [&](std::istream& s, std::uint16_t& nested) { readFftSetup(s, nested); });
}

void UnitFileParserG38_ver222::readFftSetup(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 13);
    PayloadReader r(p, 12);
    const std::uint16_t index = r.u16();
    ChannelInfo& c = channelAt(index);
    for (auto& counts : fftCounts)
        counts.resize(deviceInfo->numberOfChannels);
    c.fftInChannel = true;
    SpectrumInfo& s = c.spectrumInfo;
    s.filter = FilterType(1, c.isVibration(), FilterType::noFilter);
    const std::int32_t filter = setupFilterCode(r.u16());
    if (filter != FilterType::noFilter)
        s.filter = FilterType(0, c.isVibration(), filter);
    s.loggerMask = r.u16() != 0 ? 1 : 0;
    for (auto& counts : fftCounts)
        counts[index] = r.u16();
    const std::uint16_t bandWord = r.u16();
    if (bandWord != 0) {
        const double divisor = std::ldexp(1.0, bandWord - 1);
        if (isModel(L"G38"))
            s.band = Frequency(20000.0 / divisor);
        else if (isModel(L"G45"))
            s.band = Frequency(22400.0 / divisor);
    }
    const std::uint16_t window = r.u16();
    s.window = window <= 3 ? window + 1 : 0;
    s.averaging = r.u16();
    s.samplingRate = Frequency(static_cast<double>(r.u32()));
    s.winFactor = Db100::fromRaw(r.u16());
}

void UnitFileParserG38_ver222::readSpectrumBandSetups(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 0);
    PayloadReader r(p, 26);
    std::uint32_t seen = 0;
    for (const ChannelInfo& c : measureInfo->channelsInfo) {
        if (!c.octaves1_1InChannel && !c.octaves1_3InChannel && !c.octaves1_6InChannel &&
            !c.octaves1_12InChannel)
            continue;
        const std::size_t headerAt = r.position();
        readNested(r, 27, [&](std::istream& s, std::uint16_t& nested) { readSpectrumBandSetup(s, nested); });
        seen += static_cast<std::uint32_t>((r.position() - headerAt) / 2);
        if (seen >= words)
            return;
    }
}

void UnitFileParserG38_ver222::readSpectrumBandSetup(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 27);
    const std::uint16_t index = r.u16();
    ChannelInfo& c = channelAt(index);
    const ChannelResults& cr = channelResultsAt(index);
    int bands = 0;
    if (measureInfo->isOctaveAnalysis() && !cr.octave1_1ResultsList.empty())
        bands = cr.octave1_1ResultsList.front().octFreqInfo.nofOctaves;
    else if (measureInfo->isThirdOctaveAnalysis() && !cr.octave1_3ResultsList.empty())
        bands = cr.octave1_3ResultsList.front().octFreqInfo.nofOctaves;
    bands = std::max(bands, 0);
    if (words < 4 * bands + 1)
        throw InvalidFileFormatException(1, words, 4 * bands + 1, -1);
    if (c.totalValues.size() < static_cast<std::size_t>(bands))
        c.totalValues.resize(static_cast<std::size_t>(bands));
    for (int i = 0; i < bands; ++i) {
        TotalInfo& t = c.totalValues[static_cast<std::size_t>(i)];
        t.filter = FilterType(0, false, FilterType::noFilter);
        const std::uint16_t code = r.u16();
        if (code <= 2)
            t = defaultChannelTotal(code, &c, &settings->unitInfo);
        else if (code <= 5)
            t.filter.filter = 0x4001 + (code - 3);
        const std::uint16_t mode = r.u16();
        t.vibFilter = mode == 1 || mode == 2 ? 1 : 0;
        t.calFactor = Db10::fromRaw(r.i16());
        t.totalValue = Db100::fromRaw(r.i16());
    }
}

void UnitFileParserG38_ver222::readVectorInfo(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 10);
    PayloadReader r(p, 30);
    VectorInfo& v = measureInfo->vectorInfo;
    v.vectorBuffer = r.u16() != 0 ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        v.vectorCoefs.push_back(Int100::fromRaw(r.u16()));
    for (int i = 0; i < 4; ++i)
        v.vectorOn.push_back(r.u16() != 0);
    measureInfo->featuresMask |= vectorFeatureBit;
    results->vectorResults =
        VectorResults(SeqInfo(2, ComplexResultType(39, 0), settings, nullptr, nullptr, true));
    const std::uint16_t count = r.u16();
    if (count != 0) {
        results->vectorResults.vector = Db100::fromRaw(count);
        results->resultsMask.set(vectorResultsBit);
    }
}

void UnitFileParserG38_ver222::readVibDoseInfo(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 4);
    PayloadReader r(p, 31);
    VibDoseInfo& v = measureInfo->vibDoseInfo;
    const std::uint16_t axes = r.u16();
    v.xAxisChannel = (axes >> 8) + 1;
    v.yAxisChannel = (axes & 0xFF) + 1;
    const std::uint16_t second = r.u16();
    v.zAxisChannel = (second & 0xFF) + 1;
    v.vibDoseType = second >> 8;
    v.exposureTime = DateTimeSpan(std::int64_t{r.u16()} * 60000);
    v.vibDoseStandard = r.u16();
    measureInfo->featuresMask |= 0x1;
}

void UnitFileParserG38_ver222::readSpectrumChannelCounts(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 0);
    PayloadReader r(p, 33);
    int logged = 0;
    for (std::uint32_t i = 0; i < deviceInfo->numberOfChannels; ++i) {
        for (auto& counts : spectrumCounts)
            counts.push_back(0);
        if (channelAt(i).spectrumInfo.loggerMask != 0)
            ++logged;
    }
    for (int g = 0; g < logged; ++g) {
        // An index beyond the channels is damaged contents, refused as such.
        const std::uint16_t index = r.u16();
        if (index >= spectrumCounts[0].size())
            throw InvalidFileFormatException(4, -1, -1, -1);
        for (auto& counts : spectrumCounts)
            counts[index] = r.u16();
    }
}

void UnitFileParserG38_ver222::readSeatChannels(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 2);
    PayloadReader r(p, 44);
    SeatInfo& s = measureInfo->seatInfo;
    s.baseChannel = r.u16() + 1;
    s.seatChannel = r.u16() + 1;
    measureInfo->featuresMask |= MeasureInfo::seatInfoBit;
}
