// Result readers of the G3x parser for everything beside the main results and the logger: octave
// and FFT spectra, the profile and band histograms, statistical levels, loudness, RPM and tonality.

#include <bit>
#include <iterator>
#include <stdexcept>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"
#include "parsers/models/UnitFileParser_RPMSeqConvFunc.hpp"

namespace {

constexpr std::size_t octave1_1Bit = 128;
constexpr std::size_t octave1_3Bit = 129;
constexpr std::size_t octave1_1HistogramBit = 132;
constexpr std::size_t octave1_3HistogramBit = 133;
constexpr std::size_t fftBit = 136;
constexpr std::size_t loudnessBit = 137;
constexpr std::size_t tonalityBit = 138;
constexpr std::size_t shortBandFftBit = 139;
constexpr std::size_t fullBandFftBit = 140;
constexpr std::size_t rpmBit = 260;

constexpr std::int32_t spectrumSeqType = 1;
constexpr std::int32_t valueSeqType = 0;
constexpr std::int32_t vectorSeqType = 2;

void setBit(Results& results, ChannelResults& channel, std::size_t bit) {
    results.resultsMask.set(bit);
    channel.resultsMask.set(bit);
}

std::uint16_t readWord(std::istream& in) {
    unsigned char b[2];
    if (!in.read(reinterpret_cast<char*>(b), 2))
        throw std::ios_base::failure("file ends inside a record");
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

// A histogram record's classes: its first word N counts the record's words with its header, the
// (N - 2) / 2 class counts of 32 bits follow. The record header's length byte does not count them,
// so they are read from the stream; the answer is the payload bytes, 2 x N - 2.
std::uint32_t readHistogramCounts(std::istream& in, HistogramResults& histogram) {
    const std::uint16_t n = readWord(in);
    // Below 2 the record would hold a negative number of classes and end before it began.
    if (n < 2)
        throw InvalidFileFormatException(4, n, 2, -1);
    std::vector<std::uint8_t> rest;
    UnitFileParser::readPayload(in, static_cast<std::uint16_t>(n - 2), rest);
    PayloadReader r(rest, -1);
    const std::size_t classes = (n - 2u) / 2u;
    histogram.histogram.clear();
    histogram.histogram.reserve(classes);
    for (std::size_t i = 0; i < classes; ++i)
        histogram.histogram.push_back(r.u32());
    return 2u * n - 2u;
}

}  // namespace

void UnitFileParserG3x_ver514::readOctaveSpectrum(std::istream& in, std::uint16_t words, int kind) {
    std::int32_t simple = 0;
    switch (kind) {
        case 0:
        case 1:
            simple = mainKind();
            break;
        case 4:
        case 5:
            simple = 3;
            break;
        case 8:
        case 9:
            simple = 2;
            break;
        case 12:
        case 13:
            simple = 1;
            break;
        default:
            return;
    }
    const bool oneThird = kind != 0 && kind != 4 && kind != 8 && kind != 12;

    ChannelInfo& c = channel();
    OctaveResults spectrum(SeqInfo(spectrumSeqType, ComplexResultType(simple, oneThird ? 6 : 4), settings, &c,
                                   nullptr, spectraAreSimpleResults()));
    spectrum.spectInfo = c.spectrumInfo;
    spectrum.octFreqInfo.base = state.octBandBase;
    if (words < 4)
        throw InvalidFileFormatException(1, words, 4, -1);
    readOctaveBands(in, words, spectrum, true);

    if (c.totalValues.empty()) {
        for (int i = 0; i < spectrum.octFreqInfo.nofTotals; ++i)
            c.totalValues.push_back(defaultTotal(i, c, settings->unitInfo));
    }
    if (inSRBlock)
        return;
    ChannelResults& cr = channelResults();
    (oneThird ? cr.octave1_3ResultsList : cr.octave1_1ResultsList).push_back(spectrum);
    (oneThird ? c.octaves1_3InChannel : c.octaves1_1InChannel) = true;
    setBit(*results, cr, oneThird ? octave1_3Bit : octave1_1Bit);
}

void UnitFileParserG3x_ver514::readOctaveBands(std::istream& in, std::uint16_t words, OctaveResults& result,
                                               bool check) {
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    PayloadReader r(p, -1);
    r.u16();
    OctaveFreqInfo& layout = result.octFreqInfo;
    layout.lowestFreq = Int100::fromRaw(r.u16());
    layout.nofOctaves = r.u16();
    layout.nofTotals = r.u16();
    // The totals' filters are those the channel reports, or its defaults where it reports none yet.
    const ChannelInfo& c = channel();
    layout.totalFilters.clear();
    for (int i = 0; i < layout.nofTotals; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        layout.totalFilters.push_back(k < c.totalValues.size()
                                          ? c.totalValues[k].filter
                                          : defaultTotal(i, c, settings->unitInfo).filter);
    }
    const int needed = layout.nofOctaves + layout.nofTotals + 4;
    if (check && words < needed)
        throw InvalidFileFormatException(1, words, needed, -1);
    result.octaves.clear();
    const int bands = layout.nofOctaves + layout.nofTotals;
    result.octaves.reserve(static_cast<std::size_t>(bands));
    for (int i = 0; i < bands; ++i)
        result.octaves.push_back(Db100::fromRaw(10 * r.i16()));
}

void UnitFileParserG3x_ver514::readFftSpectrum(std::istream& in, std::uint16_t words, int analysis) {
    ChannelInfo& c = channel();
    const std::int32_t main = mainKind();
    FFTResults spectrum(SeqInfo(spectrumSeqType, ComplexResultType(main, 15), settings, &c, nullptr, true));
    for (const auto& list : fftSetupWords) {
        if (list.empty())
            throw InvalidFileFormatException(4, words, 0, -1);
    }
    spectrum.spectInfo = c.spectrumInfo;
    FFTFreqInfo& layout = spectrum.fftFreqInfo;
    layout.lowestLineNo = fftSetupWords[0].front();
    layout.nofLines = fftSetupWords[1].front();
    layout.nofTotals = fftSetupWords[2].front();
    layout.setDeltaFreq(spectrum.spectInfo);
    layout.setTotalFilter(c.spectrumInfo.filter);

    const int needed = layout.nofLines + layout.nofTotals;
    if (words < needed)
        throw InvalidFileFormatException(1, words, needed, -1);
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    PayloadReader r(p, -1);
    spectrum.fft.reserve(static_cast<std::size_t>(needed));
    for (int i = 0; i < needed; ++i)
        spectrum.fft.push_back(Db100::fromRaw(10 * r.i16()));
    if (inSRBlock)
        return;

    ChannelResults& cr = channelResults();
    if (analysis == 0) {
        layout.setDeltaFreq(c.spectrumInfo);
        cr.fftResultsList.push_back(spectrum);
        setBit(*results, cr, fftBit);
        return;
    }
    if (analysis != 1 && analysis != 2)
        return;
    const bool fullBand = analysis == 1;
    spectrum.getInfo()->resultType = ComplexResultType(main, fullBand ? 17 : 16);
    spectrum.spectInfo = fullBand ? c.tonalityInfo.fullBandInfo : c.tonalityInfo.shortBandInfo;
    layout.setDeltaFreq(spectrum.spectInfo);
    if (cr.tonalityResults.empty())
        cr.tonalityResults.emplace_back();
    TonalityResults& t = cr.tonalityResults.back();
    (fullBand ? t.fullBandFFT : t.shortBandFFT) = spectrum;
    setBit(*results, cr, fullBand ? fullBandFftBit : shortBandFftBit);
}

std::uint32_t UnitFileParserG3x_ver514::readProfileHistogram(std::istream& in, std::uint16_t words) {
    // The header's length byte selects the profile: 1, 2, 4 and 8 stand for profiles 1 to 4.
    const unsigned selector = words + 1u;
    const std::size_t index = static_cast<std::size_t>(std::bit_width(selector) - 1);
    ChannelResults& cr = channelResults();
    if (index >= cr.profileResults.size())
        throw InvalidFileFormatException(5, static_cast<int>(index),
                                         static_cast<int>(cr.profileResults.size()), -1);
    const ChannelInfo& c = channel();
    const ProfileInfo* profile = c.getProfile(static_cast<int>(index));
    if (profile == nullptr)
        throw InvalidFileFormatException(5, static_cast<int>(index), static_cast<int>(c.profilesInfo.size()),
                                         -1);
    const std::size_t channels = histogramTable.size();
    if (profile->parentChannelNo < 1 || static_cast<std::size_t>(profile->parentChannelNo) > channels)
        throw InvalidFileFormatException(4, profile->parentChannelNo, static_cast<int>(channels), -1);
    const auto& row = histogramTable[static_cast<std::size_t>(profile->parentChannelNo - 1)];
    if (profile->profileNo < 1 || static_cast<std::size_t>(profile->profileNo) > row.size())
        throw InvalidFileFormatException(5, profile->profileNo, static_cast<int>(row.size()), -1);

    HistogramResults histogram(SeqInfo(valueSeqType, ComplexResultType(6, 1), settings, &c, profile, true));
    histogram.histInfo = row[static_cast<std::size_t>(profile->profileNo - 1)];
    const std::uint32_t bytes = readHistogramCounts(in, histogram);
    if (!inSRBlock && histogram.histInfo.nofClasses > 0) {
        ProfileResults& pr = *std::next(cr.profileResults.begin(), static_cast<std::ptrdiff_t>(index));
        pr.histogramResults.clear();
        pr.histogramResults.push_back(histogram);
        pr.resultsMask.set(ProfileResults::histogramResultsBit);
        setBit(*results, cr, ProfileResults::histogramResultsBit);
    }
    return bytes;
}

std::uint32_t UnitFileParserG3x_ver514::readOctaveHistogram(std::istream& in, std::uint16_t) {
    const bool oneThird = isOctave1_3Function();
    ChannelInfo& c = channel();
    HistogramResults histogram(SeqInfo(valueSeqType, ComplexResultType(6, 1), settings, &c, nullptr, true));
    const std::uint32_t bytes = readHistogramCounts(in, histogram);
    if (inSRBlock)
        return bytes;

    ChannelResults& cr = channelResults();
    auto& histograms = oneThird ? cr.octave1_3Histograms : cr.octave1_1Histograms;
    if (histograms.empty())
        histograms.emplace_back();
    OctaveHistogramResults& o = histograms.back();
    const auto& spectra = oneThird ? cr.octave1_3ResultsList : cr.octave1_1ResultsList;
    if (!spectra.empty()) {
        o.octFreqInfo = spectra.front().octFreqInfo;
        o.octHistInfo = c.octaveHistogramInfo;
        *o.getInfo() =
            SeqInfo(valueSeqType, ComplexResultType(6, oneThird ? 12 : 9), settings, &c, nullptr, true);
    }
    const auto count = static_cast<std::int32_t>(o.octHistogram.size()) + 1;
    c.octaveHistogramInfo.nofHistograms = count;
    o.octHistInfo.nofHistograms = count;
    histogram.histInfo = static_cast<const HistogramInfo&>(o.octHistInfo);
    o.octHistogram.push_back(histogram);
    setBit(*results, cr, oneThird ? octave1_3HistogramBit : octave1_1HistogramBit);
    return bytes;
}

void UnitFileParserG3x_ver514::readStatisticsRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 2);
    PayloadReader r(p, -1);
    const std::uint16_t head = r.u16();
    const unsigned mask = head & 0xFF;
    const int present = head >> 8;
    const int levels = r.u16();
    const int needed = levels + present * levels + 2;
    if (words < needed)
        throw InvalidFileFormatException(1, words, needed, -1);

    ChannelInfo& c = channel();
    ChannelResults& cr = channelResults();
    const bool store = !inSRBlock && keepsStatisticsResults();
    // Every masked profile must exist before anything is stored.
    if (store && mask != 0) {
        const auto highest = static_cast<std::size_t>(std::bit_width(mask) - 1);
        if (highest >= cr.profileResults.size())
            throw InvalidFileFormatException(5, static_cast<int>(highest),
                                             static_cast<int>(cr.profileResults.size()), -1);
    }
    StatInfo& numbers = measureInfo->statInfo;
    numbers.statN.clear();
    for (int i = 0; i < levels; ++i) {
        numbers.statN.push_back(r.u16());
        auto profile = cr.profileResults.begin();
        for (unsigned j = 0; j < 8; ++j) {
            if ((mask & (1u << j)) == 0)
                continue;
            const std::int16_t level = r.i16();
            if (!store)
                continue;
            ProfileResults& pr = *std::next(profile, static_cast<std::ptrdiff_t>(j));
            if (pr.statResults.empty()) {
                pr.statResults.emplace_back(SeqInfo(valueSeqType, ComplexResultType(77, 0), settings, &c,
                                                    c.getProfile(static_cast<int>(j)), true));
            }
            StatResults& s = pr.statResults.back();
            s.statInfo = numbers;
            s.stats.push_back(Db100::fromRaw(10 * level));
            pr.resultsMask.set(ProfileResults::statResultsBit);
        }
    }
    if (store)
        setBit(*results, cr, ProfileResults::statResultsBit);
}

void UnitFileParserG3x_ver514::readHistogramValues(std::istream& in, std::uint16_t,
                                                   HistogramResults& result) {
    readHistogramCounts(in, result);
}

void UnitFileParserG3x_ver514::readStatisticsValues(std::istream& in, std::uint16_t, StatResults& result,
                                                    int scale) {
    const unsigned mask = readWord(in) & 0xFF;
    const std::uint16_t levels = readWord(in);
    result.stats.assign(levels, Db100());
    const std::int32_t own = result.getInfo()->prof;
    for (std::size_t i = 0; i < levels; ++i) {
        readWord(in);
        for (int j = 0; j < 8; ++j) {
            if ((mask & (1u << j)) == 0)
                continue;
            const auto level = static_cast<std::int16_t>(readWord(in));
            if (own == j)
                result.stats[i] = Db100::fromRaw(scale * level);
        }
    }
}

void UnitFileParserG3x_ver514::readLoudnessRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, -1);
    const std::uint16_t total = r.u16();
    if (inSRBlock)
        return;
    ChannelInfo& c = channel();
    ChannelResults& cr = channelResults();
    if (cr.loudnessResults.empty())
        cr.loudnessResults.emplace_back();
    LoudnessResults& l = cr.loudnessResults.back();
    l = LoudnessResults(SeqInfo(spectrumSeqType, ComplexResultType(72, 0), settings, &c, nullptr, true));
    l.overload = false;
    for (int i = 1; i < words; ++i)
        l.loudness.push_back(Int10::fromRaw(r.i16()));
    l.nofBarks = static_cast<std::int32_t>(l.loudness.size());
    l.nofTotals = 1;
    l.loudness.push_back(Int10::fromRaw(static_cast<std::int16_t>(total)));
    setBit(*results, cr, loudnessBit);
}

void UnitFileParserG3x_ver514::readRpmRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 6);
    PayloadReader r(p, -1);
    RPMResults rpm(SeqInfo(vectorSeqType, ComplexResultType(48, 0), settings, nullptr, nullptr, true));
    UnitFileParser_RPMSeqConvFunc::readFigures(r, rpm);
    results->rpmResults = rpm;
    if (!inSRBlock)
        results->resultsMask.set(rpmBit);
}

void UnitFileParserG3x_ver514::readTonalityRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 11);
    PayloadReader r(p, -1);
    ChannelInfo& c = channel();
    ChannelResults& cr = channelResults();
    if (cr.tonalityResults.empty())
        cr.tonalityResults.emplace_back();
    TonalityResults& t = cr.tonalityResults.back();
    t.maxToneBand = Perc::fromRaw(r.i16());
    t.toneSeekCriteria = Db10::fromRaw(r.i16());
    t.regressionRange = Perc::fromRaw(r.i16());
    t.toneBand = Db10::fromRaw(r.i16());
    t.deltaFreq = r.i16() / 1000.0;
    t.tonePenalty = Db10::fromRaw(r.i16());
    t.toneLevel = Db10::fromRaw(r.i16());
    t.noiseLevel = Db10::fromRaw(r.i16());
    t.tonalAudibility = Db10::fromRaw(r.i16());
    t.cbCenterLine = r.u16();
    t.toneCount = r.u16();
    const int needed = t.toneCount + 11;
    if (words < needed)
        throw InvalidFileFormatException(1, words, needed, -1);
    // The list is the record's: a record read again (a summary copy) does not add its tones twice.
    t.tones.clear();
    for (int i = 0; i < t.toneCount; ++i)
        t.tones.push_back(r.u16());
    *t.getInfo() = SeqInfo(spectrumSeqType, ComplexResultType(mainKind(), 26), settings, &c, nullptr, true);
    setBit(*results, cr, tonalityBit);
}
