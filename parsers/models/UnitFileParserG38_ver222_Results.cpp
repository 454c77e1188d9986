// The result records of the second lineage's root parser: summary results (record 13 with its
// nested records 14), statistics, RPM results, octave and FFT spectra (each record goes to the next
// channel that has its kind of spectrum), level histograms and octave-band histograms.
#include <iterator>
#include <optional>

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
#include "parsers/models/UnitFileParser_RPMSeqConvFunc.hpp"

namespace {

constexpr std::size_t slmBit = 0;
constexpr std::size_t vlmBit = 1;
constexpr std::size_t doseBit = 2;
constexpr std::size_t statBit = 4;
constexpr std::size_t histogramBit = 5;
constexpr std::size_t octave1_1Bit = 128;
constexpr std::size_t octave1_3Bit = 129;
constexpr std::size_t octaveHistogram1_1Bit = 132;
constexpr std::size_t octaveHistogram1_3Bit = 133;
constexpr std::size_t fftBit = 136;
constexpr std::size_t rpmBit = 260;

Db100 level(PayloadReader& r) {
    return Db100::fromRaw(r.i16());
}

std::int32_t mainKindOf(const ChannelInfo& c) {
    return c.isAcoustic() ? 6 : 4;
}

void mark(Results& results, ChannelResults& cr, std::size_t bit) {
    results.resultsMask.set(bit);
    cr.resultsMask.set(bit);
}

}  // namespace

// ---- Summary results ----------------------------------------------------------------------------------

void UnitFileParserG38_ver222::readSummaryResults(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 13);
    const int count = r.u16() & 0xFF;
    const std::uint32_t channels = deviceInfo->numberOfChannels;
    if (count > 0 && channels == 0)
        throw InvalidFileFormatException(4, -1, -1, -1);
    // Per channel: the first row's times are the measurement times, the second row's the overload
    // times; a record without a time of its own repeats the one before it.
    std::vector<DateTimeSpan> rows[2];
    for (int i = 0; i < count; ++i) {
        const std::uint32_t index = static_cast<std::uint32_t>(i) % channels;
        const std::uint32_t row = static_cast<std::uint32_t>(i) / channels;
        ChannelInfo& c = channelAt(index);
        ChannelResults& cr = channelResultsAt(index);
        std::optional<ProfileResults> scratch;
        ProfileResults* target = nullptr;
        if (row < cr.profileResults.size()) {
            target = &*std::next(cr.profileResults.begin(), row);
        } else {
            scratch.emplace(settings, &c, static_cast<std::int32_t>(row) + 1);
            target = &*scratch;
        }
        std::int32_t seconds = 0;
        readNested(r, 14, [&](std::istream& s, std::uint16_t& nested) {
            std::optional<std::size_t> bit;
            if (c.mode == ChannelInfo::acousticMode) {
                if (measureInfo->isDoseMeasurement(settings->unitInfo)) {
                    seconds = readDoseSummary(s, nested, *target);
                    bit = doseBit;
                } else {
                    seconds = readSlmSummary(s, nested, *target);
                    bit = slmBit;
                }
            } else if (c.mode == ChannelInfo::vibrationMode) {
                seconds = readVlmSummary(s, nested, *target);
                bit = vlmBit;
            }
            if (bit) {
                mark(*results, cr, *bit);
                target->resultsMask.set(*bit);
            }
        });
        if (row < 2) {
            std::vector<DateTimeSpan>& list = rows[row];
            if (seconds > 0 || list.empty())
                list.push_back(DateTimeSpan(std::int64_t{seconds} * 1000));
            else
                list.push_back(list.back());
        }
    }

    std::uint32_t k = 0;
    for (ChannelResults& cr : results->channelResults) {
        if (k >= rows[0].size() || k >= rows[1].size())
            throw InvalidFileFormatException(4, -1, -1, -1);
        const ChannelInfo& c = channelAt(k);
        int j = 0;
        for (ProfileResults& pr : cr.profileResults) {
            const ProfileInfo* pi = c.profilesInfo.itemAt(j++);
            if (pi == nullptr)
                break;
            pr.slmResults.measureTime = pr.doseMeterResults.measureTime = pr.vlmResults.measureTime =
                rows[0][k];
            pr.slmResults.overloadTime = pr.doseMeterResults.overloadTime = pr.vlmResults.overloadTime =
                rows[1][k];
            pr.slmResults.calcDerivedResults(*measureInfo, 0x7FFFFF);
            pr.doseMeterResults.calcDerivedResults(*measureInfo, *pi, 0x3FFFFFFF);
            pr.vlmResults.calcDerivedResults(*pi);
        }
        ++k;
    }
    readSummaryResultsTail(r);
}

namespace {

// The profile setup of a target, when the channel has that profile.
const ProfileInfo* profileOf(const ChannelInfo& c, const ProfileResults& target) {
    return c.profilesInfo.itemAt(target.profileNo - 1);
}

}  // namespace

std::int32_t UnitFileParserG38_ver222::readSlmSummary(std::istream& in, std::uint16_t words,
                                                      ProfileResults& target) {
    const auto p = readPayloadAtLeast(in, words, 11);
    PayloadReader r(p, 14);
    const ChannelInfo& c = channelAt(target.channelNo - 1);
    SLMResults& s = target.slmResults;
    if (const ProfileInfo* pi = profileOf(c, target))
        s.seqInfo = SeqInfo(0, ComplexResultType(74, 0), settings, &c, pi, true);
    const std::int32_t seconds = r.i32();
    s.peak = level(r);
    r.skip(2);
    s.min = level(r);
    s.spl = level(r);
    s.max = level(r);
    s.lden = level(r);
    s.leq = level(r);
    s.ltm3 = level(r);
    s.ltm5 = level(r);
    s.undefinedMask = 0;
    s.ldenType = (measureModeWord >> 3) & 7;
    s.slmResultsMask = 0x1DF;
    return seconds;
}

std::int32_t UnitFileParserG38_ver222::readVlmSummary(std::istream& in, std::uint16_t words,
                                                      ProfileResults& target) {
    const auto p = readPayloadAtLeast(in, words, 9);
    PayloadReader r(p, 14);
    const ChannelInfo& c = channelAt(target.channelNo - 1);
    const ProfileInfo* pi = profileOf(c, target);
    VLMResults& v = target.vlmResults;
    if (pi)
        v.seqInfo = SeqInfo(0, ComplexResultType(75, 0), settings, &c, pi, true);
    const std::int32_t seconds = r.i32();
    v.peak = level(r);
    v.p_p = level(r);
    r.skip(4);
    v.max = level(r);
    v.vdv = level(r);
    v.rms = level(r);
    // Bit 2 of the measurement mode switches the VDV off.
    v.isVDV =
        (measureModeWord & 0x4) == 0 && v.vdv.db100 != 0 && (!pi || isVibrationWeighting(pi->filter.filter));
    v.vlmResultsMask = 0x1F;
    if (pi)
        v.calcDerivedResults(*pi);
    return seconds;
}

std::int32_t UnitFileParserG38_ver222::readDoseSummary(std::istream& in, std::uint16_t words,
                                                       ProfileResults& target) {
    const auto p = readPayloadAtLeast(in, words, 13);
    PayloadReader r(p, 14);
    const ChannelInfo& c = channelAt(target.channelNo - 1);
    DoseMeterResults& d = target.doseMeterResults;
    if (const ProfileInfo* pi = profileOf(c, target))
        d.seqInfo = SeqInfo(0, ComplexResultType(76, 0), settings, &c, pi, true);
    const std::int32_t seconds = r.i32();
    d.peak = level(r);
    r.skip(2);
    d.min = level(r);
    d.spl = level(r);
    d.max = level(r);
    r.skip(2);
    d.leq = level(r);
    d.ltm3 = level(r);
    d.ltm5 = level(r);
    d.lav = level(r);
    d.tlav = level(r);
    d.doseMeterResultsMask = 0x1FF;
    return seconds;
}

void UnitFileParserG38_ver222::readStatResults(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 2);
    PayloadReader r(p, 25);
    const std::uint16_t head = r.u16();
    const unsigned mask = head & 0xFF;
    const int blocks = head >> 8;
    const int n = r.u16();
    const int needed = 2 + n + blocks * n;
    if (words < needed)
        throw InvalidFileFormatException(1, words, needed, -1);
    StatInfo& info = measureInfo->statInfo;
    for (int i = 0; i < n; ++i)
        info.statN.push_back(r.u16());
    for (unsigned k = 0; k < 8; ++k) {
        if ((mask & (1u << k)) == 0)
            continue;
        ChannelInfo& c = channelAt(k);
        ChannelResults& cr = channelResultsAt(k);
        if (cr.profileResults.empty())
            throw InvalidFileFormatException(5, -1, -1, -1);
        ProfileResults& pr = cr.profileResults.front();
        if (pr.statResults.empty())
            pr.statResults.emplace_back(
                SeqInfo(0, ComplexResultType(77, 0), settings, &c, c.profilesInfo.itemAt(0), true));
        StatResults& s = pr.statResults.back();
        s.statInfo = info;
        s.stats.clear();
        for (int i = 0; i < n; ++i)
            s.stats.push_back(Db100::fromRaw(10 * r.i16()));
        mark(*results, cr, statBit);
        pr.resultsMask.set(statBit);
    }
}

void UnitFileParserG38_ver222::readRpmResults(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 6);
    PayloadReader r(p, 42);
    RPMResults rpm(SeqInfo(2, ComplexResultType(48, 0), settings, nullptr, nullptr, true));
    UnitFileParser_RPMSeqConvFunc::readFigures(r, rpm);
    results->rpmResults = rpm;
    results->resultsMask.set(rpmBit);
}

// ---- Spectra ----------------------------------------------------------------------------------------

std::pair<ChannelInfo*, ChannelResults*> UnitFileParserG38_ver222::spectrumChannel(int count,
                                                                                   bool fft) const {
    int seen = 0;
    std::int64_t index = 0;
    for (ChannelInfo& c : measureInfo->channelsInfo) {
        const bool has = fft ? c.fftInChannel
                             : c.octaves1_1InChannel || c.octaves1_3InChannel || c.octaves1_6InChannel ||
                                   c.octaves1_12InChannel;
        if (has && ++seen == count)
            return {&channelAt(index), &channelResultsAt(index)};
        ++index;
    }
    throw InvalidFileFormatException(4, -1, -1, -1);
}

void UnitFileParserG38_ver222::readOctaveResults(std::istream& in, std::uint16_t words, int kind) {
    const int count = ++octaveRecordCounts[kind];
    const int simple = kind == 12 || kind == 13 ? 1 : 0;
    readOctaveSpectrum(in, words, count,
                       ComplexResultType(simple, measureInfo->isThirdOctaveAnalysis() ? 6 : 4),
                       measureInfo->isThirdOctaveAnalysis(), true);
}

void UnitFileParserG38_ver222::readExtraOctaveResults(std::istream& in, std::uint16_t words, bool is1_3,
                                                      bool kind3) {
    const int count = kind3 ? ++octaveRecordCountKind3 : ++octaveRecordCountKind2;
    readOctaveSpectrum(in, words, count, ComplexResultType(kind3 ? 3 : 2, is1_3 ? 6 : 4), is1_3, false);
}

void UnitFileParserG38_ver222::readOctaveSpectrum(std::istream& in, std::uint16_t words, int count,
                                                  ComplexResultType kind, bool oneThird, bool defaultTotals) {
    const auto p = readPayloadAtLeast(in, words, 3);
    PayloadReader r(p, -1);
    auto [c, cr] = spectrumChannel(count, false);
    // Simple type 0 stands for the channel's own kind.
    if (kind.simple_type == 0)
        kind = ComplexResultType(mainKindOf(*c), kind.complex_type);
    OctaveResults o(SeqInfo(1, kind, settings, c, nullptr, true));
    OctaveFreqInfo& layout = o.octFreqInfo;
    layout.lowestFreq = Int100::fromRaw(r.u16());
    layout.nofOctaves = r.u16();
    layout.nofTotals = r.u16();
    o.spectInfo = c->spectrumInfo;
    layout.base = state.octBandBase;
    setDeviceTotalFilters(layout, c, &settings->unitInfo);
    if (defaultTotals)
        for (int i = 0; i < layout.nofTotals; ++i)
            c->totalValues.push_back(defaultChannelTotal(i, c, &settings->unitInfo));
    const int needed = layout.nofOctaves + layout.nofTotals + 3;
    if (words < needed)
        throw InvalidFileFormatException(1, words, needed, -1);
    for (int i = 3; i < needed; ++i)
        o.octaves.push_back(level(r));
    if (oneThird) {
        cr->octave1_3ResultsList.push_back(o);
        c->octaves1_3InChannel = true;
    } else {
        cr->octave1_1ResultsList.push_back(o);
        c->octaves1_1InChannel = true;
    }
    mark(*results, *cr, oneThird ? octave1_3Bit : octave1_1Bit);
}

void UnitFileParserG38_ver222::readFftResults(std::istream& in, std::uint16_t words) {
    auto [c, cr] = spectrumChannel(++fftRecordCount, true);
    const std::int64_t index = c->channelNo - 1;
    for (const auto& counts : fftCounts)
        if (index < 0 || index >= static_cast<std::int64_t>(counts.size()))
            throw InvalidFileFormatException(4, -1, -1, -1);
    std::int32_t simple = mainKindOf(*c);
    const std::int32_t f = measureInfo->deviceFunction;
    if ((f == 18 || f == -6 || f == -8) && measureInfo->gvFFTMode &&
        static_cast<std::int32_t>(*measureInfo->gvFFTMode) == 2)
        simple = 1;
    FFTResults fft(SeqInfo(1, ComplexResultType(simple, 15), settings, c, nullptr, true));
    FFTFreqInfo& layout = fft.fftFreqInfo;
    const auto at = static_cast<std::size_t>(index);
    layout.lowestLineNo = fftCounts[0][at];
    layout.nofLines = fftCounts[1][at];
    layout.nofTotals = fftCounts[2][at];
    fft.spectInfo = c->spectrumInfo;
    layout.setDeltaFreq(c->spectrumInfo);
    setDeviceTotalFilters(layout, c, &settings->unitInfo);
    const int needed = layout.nofLines + layout.nofTotals;
    if (words < needed)
        throw InvalidFileFormatException(1, words, needed, -1);
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    PayloadReader r(p, 17);
    std::vector<Db100> values;
    values.reserve(static_cast<std::size_t>(needed));
    for (int i = 0; i < needed; ++i)
        values.push_back(level(r));
    fft.setFFT(values);
    cr->fftResultsList.push_back(fft);
    mark(*results, *cr, fftBit);
}

// ---- Histograms -------------------------------------------------------------------------------------

void UnitFileParserG38_ver222::readHistogramSetups(std::istream& in, std::uint16_t words, bool) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 18);
    const unsigned mask = r.u16() & 0xFF;
    for (unsigned k = 0; k < 8; ++k) {
        if ((mask & (1u << k)) == 0)
            continue;
        const ChannelInfo& c = channelAt(k);
        readNested(r, 19, [&](std::istream& s, std::uint16_t& nested) { readHistogramSetup(s, nested, c); });
    }
}

void UnitFileParserG38_ver222::readHistogramSetup(std::istream& in, std::uint16_t words,
                                                  const ChannelInfo& c) {
    if (c.channelNo < 1 || histogramTable.size() < static_cast<std::size_t>(c.channelNo))
        throw InvalidFileFormatException(4, -1, -1, -1);
    std::vector<HistogramInfo>& row = histogramTable[static_cast<std::size_t>(c.channelNo - 1)];
    if (row.empty())
        throw InvalidFileFormatException(5, -1, -1, -1);
    const auto p = readPayloadAtLeast(in, words, 3);
    PayloadReader r(p, 19);
    HistogramInfo& h = row.front();
    h.nofClasses = r.u16();
    h.bottomClass = Db100::fromRaw(10 * r.i16());
    h.classWidth = Db100::fromRaw(10 * r.u16());
}

void UnitFileParserG38_ver222::readHistogramResults(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 20);
    const std::uint16_t index = r.u16();
    ChannelInfo& c = channelAt(index);
    ChannelResults& cr = channelResultsAt(index);
    if (histogramTable.size() <= index)
        throw InvalidFileFormatException(4, -1, -1, -1);
    const ProfileInfo* first = c.profilesInfo.itemAt(0);
    const std::vector<HistogramInfo>& row = histogramTable[index];
    if (first == nullptr || first->profileNo < 1 || row.size() < static_cast<std::size_t>(first->profileNo) ||
        cr.profileResults.empty())
        throw InvalidFileFormatException(5, -1, -1, -1);
    const HistogramInfo& info = row[static_cast<std::size_t>(first->profileNo - 1)];
    const int n = info.nofClasses;
    if (words < 2 * n + 1)
        throw InvalidFileFormatException(1, words, 2 * n + 1, -1);
    if (n <= 0)
        return;
    HistogramResults h(SeqInfo(0, ComplexResultType(mainKindOf(c), 1), settings, &c, first, true));
    h.histInfo = info;
    for (int i = 0; i < n; ++i)
        h.histogram.push_back(r.u32());
    ProfileResults& pr = cr.profileResults.front();
    pr.histogramResults.push_back(h);
    mark(*results, cr, histogramBit);
    pr.resultsMask.set(histogramBit);
}

void UnitFileParserG38_ver222::readOctaveHistograms(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 21);
    const unsigned mask = r.u16() & 0xFF;
    const bool oneThird = measureInfo->isThirdOctaveAnalysis();
    for (unsigned k = 0; k < 8; ++k) {
        if ((mask & (1u << k)) == 0)
            continue;
        ChannelResults& cr = channelResultsAt(k);
        readNested(r, 22, [&](std::istream& s, std::uint16_t& nested) {
            readChannelOctaveHistograms(s, nested, cr);
            mark(*results, cr, oneThird ? octaveHistogram1_3Bit : octaveHistogram1_1Bit);
        });
    }
}

void UnitFileParserG38_ver222::readChannelOctaveHistograms(std::istream& in, std::uint16_t words,
                                                           ChannelResults& cr) {
    const auto p = readPayloadAtLeast(in, words, 4);
    PayloadReader r(p, 22);
    ChannelInfo& c = channelAt(cr.channelNo - 1);
    const bool oneThird = measureInfo->isThirdOctaveAnalysis();
    const std::int32_t kind = mainKindOf(c);
    OctaveHistogramResults oh(
        SeqInfo(0, ComplexResultType(kind, oneThird ? 12 : 9), settings, &c, nullptr, true));
    const std::list<OctaveResults>& spectra = oneThird ? cr.octave1_3ResultsList : cr.octave1_1ResultsList;
    if (!spectra.empty())
        oh.octFreqInfo = spectra.front().octFreqInfo;
    OctaveHistogramInfo& info = c.octaveHistogramInfo;
    info.nofHistograms = r.u16();
    info.nofClasses = r.u16();
    info.bottomClass = Db100::fromRaw(10 * r.i16());
    info.classWidth = Db100::fromRaw(10 * r.u16());
    oh.octHistInfo = info;
    // The four setup words come before the counts.
    const std::int64_t needed = 4 + std::int64_t{info.nofHistograms} * 2 * info.nofClasses;
    if (words < needed)
        throw InvalidFileFormatException(1, words, static_cast<int>(needed), -1);
    for (int band = 0; band < info.nofHistograms; ++band) {
        HistogramResults h(SeqInfo(0, ComplexResultType(kind, 1), settings, &c, nullptr, true));
        h.histInfo = info;
        for (int i = 0; i < info.nofClasses; ++i)
            h.histogram.push_back(r.u32());
        oh.octHistogram.push_back(h);
    }
    (oneThird ? cr.octave1_3Histograms : cr.octave1_1Histograms).push_back(oh);
    mark(*results, cr, oneThird ? octaveHistogram1_3Bit : octaveHistogram1_1Bit);
}
