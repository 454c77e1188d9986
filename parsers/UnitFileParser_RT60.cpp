// Reverberation-time (RT60) records, read alike by every parser version: the RT60 settings, the
// reverberation times per band of one measurement, the averaged times with their decay counts, and
// the instrument's decay-analysis table (parse log only).
//
// Results and averaged results records: an optional channel word, then reference frequency (hundredths
// of a Hz), band count as stored, number of totals, first and last band index, and one entry of nine
// words per band and per total: calculated, EDT, T20, T30, user range (ms, 0xFFFF none), then four
// correlation ratios (results) or four decay counts (averaged results).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <list>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/AppSettings.hpp"
#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/FrequencyBandTables.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/RT60Info.hpp"
#include "core/types/RT60Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/SpectrumInstrumentTests.hpp"
#include "core/types/UnitInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/UnitFileParser.hpp"

namespace {

constexpr std::size_t octave1_1Bit = 128;
constexpr std::size_t octave1_3Bit = 129;
constexpr std::size_t rt60Bit = 141;
constexpr std::size_t avgRt60Bit = 142;
constexpr std::size_t unitAvgRt60Bit = 256;
constexpr std::size_t unitAvgAvgRt60Bit = 257;

constexpr int bandHeaderWords = 5;
constexpr int entryWords = 9;
constexpr int debugEntryWords = 7;
constexpr std::uint16_t noTime = 0xFFFF;

// The four times, and for averaged results the four decay counts.
constexpr std::int32_t timesMask =
    RT60OctaveResult::EDT | RT60OctaveResult::RT20 | RT60OctaveResult::RT30 | RT60OctaveResult::RTUser;
constexpr std::int32_t countsMask = RT60OctaveResult::NofEDT | RT60OctaveResult::NofRT20 |
                                    RT60OctaveResult::NofRT30 | RT60OctaveResult::NofRTUser;

bool isModel(const UnitInfo& unit, std::wstring_view name) {
    const auto code = instrument_models::code(name);
    return code && GetUnitModelNumber(unit.unitType, unit.unitSubType) == *code;
}

// These units lead each RT60 record with the channel it belongs to.
bool hasChannelWord(const UnitInfo& unit) {
    return isModel(unit, L"G38") || isModel(unit, L"G45");
}

// These units give the reference frequency of the band indexes in the record; the others count from
// the first entry of the nominal band table.
bool referenceFromRecord(const UnitInfo& unit) {
    return isModel(unit, L"H53") || (isModel(unit, L"H51") && unit.unitSubType >= 2 && unit.unitSubType <= 4);
}

// Nominal frequency of band `index` above the reference, 0 outside the table.
double bandFrequency(const UnitInfo& unit, std::uint16_t referenceWord, int index, int oct1_3) {
    const double reference = referenceFromRecord(unit) ? referenceWord / 100.0 : (oct1_3 == 1 ? 0.8 : 1.0);
    return getNominalBandFreq(index, reference, oct1_3 == 1 ? 1 : 0, 2);
}

Int100 hundredths(double f) {
    return Int100::fromRaw(static_cast<std::int32_t>(std::floor(f * 100.0 + 0.5)));
}

// The payload whole; without check the words the stream still holds.
std::vector<std::uint8_t> payloadOf(std::istream& in, std::uint16_t words, bool check) {
    std::vector<std::uint8_t> bytes;
    if (check) {
        UnitFileParser::readPayload(in, words, bytes);
        return bytes;
    }
    bytes.resize(std::size_t{2} * words);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()) & ~std::size_t{1});
    return bytes;
}

// Words 0 to 4 of a band list, and the number of entries behind them.
struct BandHeader {
    std::uint16_t reference = 0;
    std::uint16_t nofTotals = 0;
    int first = 0;
    int last = 0;
    int bands() const { return last - first + 1; }
    int entries() const { return bands() + nofTotals; }
};

// Reads the header of a band list behind `leadWords` words and checks that the payload holds its
// entries. False (without check) or InvalidFileFormatException (with check) otherwise: kind 1 for a
// payload shorter than the header, kind 4 for counts the payload cannot hold.
bool readBandHeader(PayloadReader& r, int leadWords, int entrySize, bool check, BandHeader& h) {
    const int words = static_cast<int>(r.size() / 2);
    const int minimum = leadWords + bandHeaderWords;
    if (words < minimum) {
        if (check)
            throw InvalidFileFormatException(1, words, minimum, -1);
        return false;
    }
    r.skip(2u * static_cast<std::size_t>(leadWords));
    h.reference = r.u16();
    r.u16();  // the stored band count; the indexes give it
    h.nofTotals = r.u16();
    h.first = r.u16();
    h.last = r.u16();
    // A last index below first - 1 would be a negative band count.
    const std::int64_t needed = minimum + std::int64_t{entrySize} * h.entries();
    if (h.bands() < 0 || needed > words) {
        if (check)
            throw InvalidFileFormatException(4, words,
                                             static_cast<int>(std::max<std::int64_t>(needed, minimum)), -1);
        return false;
    }
    return true;
}

DateTimeSpan timeOf(std::uint16_t word) {
    return DateTimeSpan(word == noTime ? -1 : std::int64_t{word});
}

bool readBands(std::istream& in, std::uint16_t words, bool channelWord, bool averaged, const UnitInfo& unit,
               const RT60Info& settings, RT60Results& out, bool check) {
    const std::vector<std::uint8_t> payload = payloadOf(in, words, check);
    PayloadReader r(payload, -1);
    BandHeader h;
    if (!readBandHeader(r, channelWord ? 1 : 0, entryWords, check, h))
        return false;

    out.oct1_3 = settings.spectrum == 2 ? 1 : 0;
    OctaveFreqInfo& layout = out.octFreqInfo;
    // The totals' filters are those the channel reports; averaged results over all channels take the
    // first channel's.
    const SeqInfo* info = out.getInfo();
    const ChannelInfo* channel = info ? info->channelInfo : nullptr;
    if (!channel && averaged && info && info->settingsInfo &&
        !info->settingsInfo->measureInfo.channelsInfo.empty())
        channel = &info->settingsInfo->measureInfo.channelsInfo.front();
    if (channel)
        setDeviceTotalFilters(layout, channel, &unit);
    layout.lowestFreq = hundredths(bandFrequency(unit, h.reference, h.first, out.oct1_3));
    layout.nofOctaves = h.bands();
    layout.nofTotals = h.nofTotals;

    // Entries already there keep the members this record does not carry.
    out.rt60.resize(static_cast<std::size_t>(h.entries()));
    for (RT60OctaveResult& e : out.rt60) {
        e.calculated = r.u16() != 0;
        e.edt = timeOf(r.u16());
        e.rt20 = timeOf(r.u16());
        e.rt30 = timeOf(r.u16());
        e.rtUser = timeOf(r.u16());
        if (averaged) {
            e.nofEDT = r.u16();
            e.nofRT20 = r.u16();
            e.nofRT30 = r.u16();
            e.nofRTUser = r.u16();
            e.resultsMask = timesMask | countsMask;
            continue;
        }
        e.resultsMask = timesMask;
        const auto ratio = [&](std::int32_t& member, std::int32_t bit) {
            member = r.i16();
            if (member != 0)
                e.resultsMask |= bit;
        };
        ratio(e.corrRatioEDT, RT60OctaveResult::CorrRatioEDT);
        ratio(e.corrRatioRT20, RT60OctaveResult::CorrRatioRT20);
        ratio(e.corrRatioRT30, RT60OctaveResult::CorrRatioRT30);
        ratio(e.corrRatioRTUser, RT60OctaveResult::CorrRatioRTUser);
    }
    return true;
}

std::optional<UnitFileParser::Rt60BandLayout> layoutOf(const RT60Results& r) {
    return UnitFileParser::Rt60BandLayout{r.octFreqInfo, r.rt60.empty() ? 0 : r.rt60.front().resultsMask};
}

// "%.2f" with the user's decimal separator.
std::wstring fixed2(double v, wchar_t point) {
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.2f", v);
    std::wstring text = buf;
    for (wchar_t& c : text) {
        if (c == L'.')
            c = point;
    }
    return text;
}

}  // namespace

bool readRT60Bands(std::istream& in, std::uint16_t words, const UnitInfo& unit, const RT60Info& settings,
                   RT60Results& out, bool check) {
    // Decoded into a copy: a record that fails leaves `out` as it was.
    RT60Results decoded(out);
    if (!readBands(in, words, hasChannelWord(unit), false, unit, settings, decoded, check))
        return false;
    out = std::move(decoded);
    return true;
}

bool readAvgRT60Bands(std::istream& in, std::uint16_t words, int type, const UnitInfo& unit,
                      const RT60Info& settings, RT60Results& out, bool check) {
    RT60Results decoded(out);
    if (!readBands(in, words, type == 0 && hasChannelWord(unit), true, unit, settings, decoded, check))
        return false;
    out = std::move(decoded);
    return true;
}

bool UnitFileParser::readRt60Values(std::istream& in, std::uint16_t words, const UnitInfo& unit,
                                    const RT60Info& settings, RT60Results& out, bool check) {
    return readRT60Bands(in, words, unit, settings, out, check);
}

bool UnitFileParser::readAvgRt60Values(std::istream& in, std::uint16_t words, int extra, const UnitInfo& unit,
                                       const RT60Info& settings, RT60Results& out, bool check) {
    return readAvgRT60Bands(in, words, extra, unit, settings, out, check);
}

namespace {

struct Rt60Channel {
    ChannelResults* results = nullptr;
    const ChannelInfo* info = nullptr;
};

// The channel an RT60 record belongs to: the one its channel word names, or the first. The stream is
// left where it was.
Rt60Channel selectRt60Channel(std::istream& in, std::uint16_t words, bool channelWord, Results& results,
                              MeasureInfo& measure) {
    if (!channelWord) {
        if (results.channelResults.empty() || measure.channelsInfo.empty())
            throw InvalidFileFormatException(0);
        return {&results.channelResults.front(), &measure.channelsInfo.front()};
    }
    if (words < 1)
        throw InvalidFileFormatException(1, words, 1 + bandHeaderWords, -1);
    const std::streampos at = in.tellg();
    unsigned char b[2];
    if (!in.read(reinterpret_cast<char*>(b), 2))
        throw std::ios_base::failure("file ends inside a record");
    in.seekg(at);
    const std::size_t index = static_cast<std::size_t>(b[0] | (b[1] << 8));
    // The settings must know the channel as well as the results.
    if (index >= results.channelResults.size() || index >= measure.channelsInfo.size())
        throw InvalidFileFormatException(4, static_cast<int>(index),
                                         static_cast<int>(results.channelResults.size()), -1);
    return {&*std::next(results.channelResults.begin(), static_cast<std::ptrdiff_t>(index)),
            &*std::next(measure.channelsInfo.begin(), static_cast<std::ptrdiff_t>(index))};
}

void setBit(Results& results, ChannelResults* channel, std::size_t bit) {
    results.resultsMask.set(bit);
    if (channel)
        channel->resultsMask.set(bit);
}

}  // namespace

void UnitFileParser::readRt60SetupRecord(std::istream& in, std::uint16_t words) {
    if (words < 10)
        throw InvalidFileFormatException(1, words, 10, -1);
    std::vector<std::uint8_t> payload;
    readPayload(in, words, payload);
    PayloadReader r(payload, -1);
    RT60Info& s = measureInfo->rt60Info;
    s.saveMode = r.u16();
    s.method = r.u16();
    s.spectrum = r.u16();
    s.bufferStep = DateTimeSpan(std::int64_t{r.u16()});
    s.responseTime = DateTimeSpan(std::int64_t{1000} * r.u16());
    s.minTrigLevel = Db10::fromRaw(r.i16());
    s.dispSmooth = r.u16();
    s.noiseMargin = Db100::fromRaw(10 * r.i16());
    s.averaging = r.u16() != 0;
    s.measureNo = r.u16();
}

RT60Results* UnitFileParser::readRt60Results(std::istream& in, std::uint16_t words) {
    const UnitInfo& unit = settings->unitInfo;
    const Rt60Channel channel = selectRt60Channel(in, words, hasChannelWord(unit), *results, *measureInfo);
    if (inSRBlock) {
        RT60Results scratch;
        readRT60Bands(in, words, unit, measureInfo->rt60Info, scratch, true);
        rt60BandLayout = layoutOf(scratch);
        return nullptr;
    }
    std::list<RT60Results>& list = channel.results->rt60Results;
    RT60Results filled = list.empty() ? RT60Results() : list.back();
    *filled.getInfo() = SeqInfo(1, ComplexResultType(63, 0), settings, channel.info, nullptr, true);
    filled.octFreqInfo.base = state.octBandBase;
    readRT60Bands(in, words, unit, measureInfo->rt60Info, filled, true);
    if (list.empty())
        list.push_back(std::move(filled));
    else
        list.back() = std::move(filled);
    RT60Results& r = list.back();
    setBit(*results, channel.results, rt60Bit);
    setBit(*results, channel.results, r.oct1_3 == 1 ? octave1_3Bit : octave1_1Bit);
    return &r;
}

RT60Results* UnitFileParser::readAvgRt60Results(std::istream& in, std::uint16_t words, int type) {
    if (type < 0 || type > 2)
        return nullptr;
    const UnitInfo& unit = settings->unitInfo;
    // Unit-level kinds carry no channel word, yet need a channel in the file.
    const Rt60Channel channel =
        selectRt60Channel(in, words, type == 0 && hasChannelWord(unit), *results, *measureInfo);
    if (inSRBlock) {
        RT60Results scratch;
        readAvgRT60Bands(in, words, type, unit, measureInfo->rt60Info, scratch, true);
        avgRt60BandLayout = layoutOf(scratch);
        return nullptr;
    }
    struct Target {
        std::list<RT60Results>* list;
        SeqInfo info;
        std::size_t bit;
        ChannelResults* channel;
    };
    const Target target =
        type == 0   ? Target{&channel.results->avgRT60Results,
                           SeqInfo(1, ComplexResultType(64, 0), settings, channel.info, nullptr, true),
                           avgRt60Bit, channel.results}
        : type == 1 ? Target{&results->avgRT60ChanResults,
                             SeqInfo(2, ComplexResultType(65, 0), settings, nullptr, nullptr, true),
                             unitAvgRt60Bit, nullptr}
                    : Target{&results->avgRT60AvgChanResults,
                             SeqInfo(2, ComplexResultType(66, 0), settings, nullptr, nullptr, true),
                             unitAvgAvgRt60Bit, nullptr};
    std::list<RT60Results>& list = *target.list;
    RT60Results filled = list.empty() ? RT60Results() : list.back();
    *filled.getInfo() = target.info;
    filled.octFreqInfo.base = state.octBandBase;
    readAvgRT60Bands(in, words, type, unit, measureInfo->rt60Info, filled, true);
    if (list.empty())
        list.push_back(std::move(filled));
    else
        list.back() = std::move(filled);
    setBit(*results, target.channel, target.bit);
    return &list.back();
}

void UnitFileParser::readRt60DebugInfo(std::istream& in, std::uint16_t words) {
    if (!state.logger)
        return;
    const std::int64_t position = static_cast<std::int64_t>(in.tellg());
    const UnitInfo& unit = settings->unitInfo;
    const int oct1_3 = measureInfo->rt60Info.spectrum == 2 ? 1 : 0;
    std::vector<std::uint8_t> payload;
    readPayload(in, words, payload);
    PayloadReader r(payload, -1);
    BandHeader h;
    readBandHeader(r, hasChannelWord(unit) ? 1 : 0, debugEntryWords, true, h);

    const wchar_t point = appSettings()->decimalPoint;
    std::wstring text = L"Debug info\n";
    text += L"Freq [Hz]\ttop_index\tnoise_idx\tedt_idx\trt20_idx\trt30_idx\ttop_level\tnoise_level\n";
    // Totals get the frequencies of the bands that would follow the last one.
    for (int i = 0; i < h.entries(); ++i) {
        text += fixed2(hundredths(bandFrequency(unit, h.reference, h.first + i, oct1_3)).toDouble(), point);
        for (int k = 0; k < 5; ++k)
            text += L"\t" + std::to_wstring(r.u16());
        text += L"\t" + fixed2(r.u16() / 100.0, point);
        text += L"\t" + fixed2(r.u16() / 100.0, point);
        text += L"\n";
    }
    logText(text, position);
}
