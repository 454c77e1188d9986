#include "parsers/models/UnitFileParserM20_ver111.hpp"

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

namespace {

constexpr std::int32_t spectrumSeqType = 1;
constexpr std::size_t octave1_1Bit = 128;
constexpr std::size_t octave1_3Bit = 129;

}  // namespace

void UnitFileParserM20_ver111::resetFileResults() {
    axisFilters.clear();
    UnitFileParserM20_ver110::resetFileResults();
}

void UnitFileParserM20_ver111::readSetupExtension(PayloadReader& r) {
    UnitFileParserM20_ver110::readSetupExtension(r);
    axisFilters.clear();
    for (int i = 0; i < 3; ++i)
        axisFilters.emplace_back(0, true, r.i16());
}

void UnitFileParserM20_ver111::readOctaveSpectrum(std::istream& in, std::uint16_t words, int kind) {
    std::int32_t simple = 0;
    switch (kind) {
        case 0:
        case 1:
            simple = 4;
            break;
        case 4:
        case 5:
            simple = 3;
            break;
        case 8:
        case 9:
            simple = 2;
            break;
        default:
            return;
    }
    const bool oneThird = (kind & 1) != 0;
    auto& channels = measureInfo->channelsInfo;
    if (channels.size() < 3 || results->channelResults.size() < 3)
        throw InvalidFileFormatException(4, -1, -1, -1);
    const auto p = readPayloadAtLeast(in, words, 4);
    PayloadReader r(p, 14);
    r.skip(2);
    OctaveFreqInfo layout;
    layout.lowestFreq = Int100::fromRaw(r.u16());
    layout.nofOctaves = r.u16();
    layout.nofTotals = r.u16();
    layout.base = state.octBandBase;
    layout.totalFilters.assign(axisFilters.begin(),
                               axisFilters.begin() + std::min<std::size_t>(axisFilters.size(), 3));
    ChannelInfo& first = *channels.itemAt(0);
    if (first.totalValues.empty()) {
        for (int t = 0; t < layout.nofTotals; ++t)
            for (int i = 0; i < 3; ++i)
                channels.itemAt(i)->totalValues.push_back(
                    defaultTotal(t, *channels.itemAt(i), settings->unitInfo));
    }
    const int perChannel = layout.nofOctaves + layout.nofTotals;
    const int needed = perChannel * 3 + 4;
    if (words < needed)
        throw InvalidFileFormatException(1, words, needed, -1);
    auto cr = results->channelResults.begin();
    for (int i = 0; i < 3; ++i, ++cr) {
        ChannelInfo& c = *channels.itemAt(i);
        OctaveResults spectrum(SeqInfo(spectrumSeqType, ComplexResultType(simple, oneThird ? 6 : 4), settings,
                                       &c, nullptr, true));
        spectrum.spectInfo = c.spectrumInfo;
        spectrum.octFreqInfo = layout;
        spectrum.octaves.reserve(static_cast<std::size_t>(perChannel));
        for (int k = 0; k < perChannel; ++k)
            spectrum.octaves.push_back(Db100::fromRaw(10 * r.i16()));
        if (inSRBlock)
            continue;
        (oneThird ? cr->octave1_3ResultsList : cr->octave1_1ResultsList).push_back(spectrum);
        (oneThird ? c.octaves1_3InChannel : c.octaves1_1InChannel) = true;
        cr->resultsMask.set(oneThird ? octave1_3Bit : octave1_1Bit);
    }
    if (!inSRBlock)
        results->resultsMask.set(oneThird ? octave1_3Bit : octave1_1Bit);
}
