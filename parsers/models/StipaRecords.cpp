#include "parsers/models/StipaRecords.hpp"

#include <string_view>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/base/TextConv.hpp"
#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/UnitFileParser.hpp"

namespace {

void requireWords(std::uint16_t words, std::size_t needed) {
    if (words < needed)
        throw InvalidFileFormatException(1, words, static_cast<int>(needed), -1);
}

std::wstring text(PayloadReader& r, std::size_t words) {
    const auto bytes = r.bytes(2 * words);
    return AnsiFieldToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The band layout of the STIPA records: n octave bands from 125 Hz on a base-ten band ratio.
OctaveFreqInfo stipaBands(std::uint16_t bands) {
    OctaveFreqInfo f;
    f.lowestFreq = Int100::fromRaw(12500);
    f.nofOctaves = bands;
    f.nofTotals = 0;
    f.base = 10;
    return f;
}

std::vector<std::uint8_t> payloadOf(std::istream& in, std::uint16_t words) {
    std::vector<std::uint8_t> bytes;
    UnitFileParser::readPayload(in, words, bytes);
    return bytes;
}

}  // namespace

StipaRecords::StipaRecords() {
    stipaInfo.standard = -1;
    stipaInfo.averaging = 0;
}

void StipaRecords::readSetupRecord(std::istream& in, std::uint16_t words, bool signedPointNumber) {
    requireWords(words, 3);
    const std::vector<std::uint8_t> bytes = payloadOf(in, words);
    PayloadReader r(bytes, -1);
    stipaInfo.standard = r.u16();
    stipaInfo.averaging = r.u16();
    const std::size_t project = r.u16();
    requireWords(words, project + 4);
    stipaProjectName = text(r, project);
    const std::size_t area = r.u16();
    requireWords(words, project + area + 5);
    stipaAreaName = text(r, area);
    const std::uint16_t point = r.u16();
    stipaPointName = L"P" + std::to_wstring(signedPointNumber ? static_cast<std::int16_t>(point) : point);
    const std::size_t source = r.u16();
    requireWords(words, project + area + source + 6);
    stipaSourceName = text(r, source);
    if (words >= project + area + source + 7)
        stipaGain = r.i16();
}

void StipaRecords::readMeasurementRecord(std::istream& in, std::uint16_t words, const SettingsInfo& settings,
                                         const std::wstring& fileName, Results& results) {
    stipa_ex::STIPAMeasResult m;
    m.measDateTimeEx = settings.measureInfo.measureDateTimeEx;
    m.measTime = settings.measureInfo.measTime;
    requireWords(words, 4);
    const std::vector<std::uint8_t> bytes = payloadOf(in, words);
    PayloadReader r(bytes, -1);
    m.sti = Int100::fromRaw(r.i16());
    m.laeq = Db100::fromRaw(r.i16());
    m.lceq = Db100::fromRaw(r.i16());
    const std::uint16_t bands = r.u16();
    m.octFreqInfo = stipaBands(bands);
    m.freqRes.resize(bands);
    requireWords(words, 5 * std::size_t{bands} + 6);
    for (stipa_ex::STIPAFreqResult& band : m.freqRes) {
        band.lzeq = Db100::fromRaw(r.i16());
        band.err1 = r.u16();
        band.mf1 = Int100::fromRaw(r.i16());
        band.err2 = r.u16();
        band.mf2 = Int100::fromRaw(r.i16());
    }
    const std::uint16_t flags = r.u16();
    r.u16();  // not used
    m.fileName = fileName;
    m.flags = ((flags & 0x1) ? 0x02 : 0) | ((flags & 0x2) ? 0x04 : 0);
    if (stipaGain)
        m.gain = Db100::fromRaw(*stipaGain);

    stipa_ex::STIPAProjectResults& tree = results.stipaExResults;
    tree.seqInfo = SeqInfo(2, ComplexResultType(242, 0), &settings, nullptr, nullptr, true);
    stipa_ex::STIPAProjectResult& project = tree[stipaProjectName];
    project.info = stipaInfo;
    stipa_ex::STIPAPointResult& point = project.areaResults[stipaAreaName][stipaSourceName][stipaPointName];
    std::int32_t number = 0;
    if (!point.empty())
        number = point.rbegin()->first + 1;
    point.emplace(number, std::move(m));
    results.resultsMask.set(Results::stipaExBit);
}

void StipaRecords::readBackgroundNoiseRecord(std::istream& in, std::uint16_t words,
                                             const SettingsInfo& settings, Results& results) {
    requireWords(words, 1);
    const std::vector<std::uint8_t> bytes = payloadOf(in, words);
    PayloadReader r(bytes, -1);
    const std::uint16_t bands = r.u16();
    requireWords(words, std::size_t{bands} + 1);
    const ChannelInfo* first = settings.measureInfo.getChannel(0);
    if (first == nullptr)
        throw InvalidFileFormatException(4);
    OctaveResults noise;
    noise.seqInfo = SeqInfo(2, ComplexResultType(6, 4, 0), &settings, nullptr, nullptr, true);
    noise.spectInfo = first->spectrumInfo;
    noise.octFreqInfo = stipaBands(bands);
    for (std::uint16_t i = 0; i < bands; ++i)
        noise.octaves.push_back(Db100::fromRaw(r.i16()));
    backgroundNoise = std::move(noise);

    const auto project = results.stipaExResults.find(stipaProjectName);
    if (project == results.stipaExResults.end())
        return;
    for (auto& [areaName, area] : project->second.areaResults)
        for (auto& [sourceName, source] : area)
            for (auto& [pointName, point] : source)
                point.noise = backgroundNoise;
}
