#include "core/results/SeqInfoLookupTables.hpp"

#include <algorithm>

namespace {

using Field = LookupTest::Field;

constexpr bool next = false;  // a miss goes on with the following step
constexpr bool end = true;    // a miss ends the look-up

// Kind sets of the tests.
constexpr std::int32_t loggerTypes[] = {39, 84, 85, 192, 243, 229};
constexpr std::int32_t rpmTypes[] = {48, 128, 129, 251, 252, 257};
constexpr std::int32_t rt60Types[] = {63, 64, 65, 66};
constexpr std::int32_t waveTypes[] = {68, 193, 218};
constexpr std::int32_t vibDoseTypes[] = {148, 149, 150, 151};
constexpr std::int32_t vibDose1_3Types[] = {148, 150};
constexpr std::int32_t vibDose4_6Types[] = {149, 151};
constexpr std::int32_t forceExTypes[] = {156, 182, 187};
constexpr std::int32_t forceTypes[] = {157, 158, 181, 183, 184, 185, 186, 188, 189, 190, 191};
constexpr std::int32_t tonalityTypes[] = {16385, 16386, 16387, 16388};
constexpr std::int32_t elcTypes[] = {69, 70};
constexpr std::int32_t octaveSpectra[] = {4, 5, 6, 7, 8, 28, 29, 33, 34};
constexpr std::int32_t octaveBandKinds[] = {9, 11, 12, 14, 30, 31, 35, 36};
constexpr std::int32_t histogramKinds[] = {9, 12, 30, 35};
constexpr std::int32_t fftSpectra[] = {15, 16, 17, 21};
constexpr std::int32_t fftListKinds[] = {15, 21};
constexpr std::int32_t octavePeaks[] = {23, 24, 32, 37};
constexpr std::int32_t fftPeaks[] = {18, 19, 20};
constexpr std::int32_t band1_1[] = {4, 5, 9, 11};
constexpr std::int32_t band1_3[] = {6, 7, 8, 12, 14};
constexpr std::int32_t band1_6[] = {28, 29, 30, 31};
constexpr std::int32_t band1_12[] = {33, 34, 35, 36};
constexpr std::int32_t fileLevels[] = {2, 5, 6};
constexpr std::int32_t calcFileLevels[] = {5, 6};

constexpr LookupTest simple(std::int32_t code) {
    return {Field::simpleType, false, code, {}};
}
constexpr LookupTest simple(std::span<const std::int32_t> codes) {
    return {Field::simpleType, false, 0, codes};
}
constexpr LookupTest notSimple(std::span<const std::int32_t> codes) {
    return {Field::simpleType, true, 0, codes};
}
constexpr LookupTest complex(std::int32_t code) {
    return {Field::complexType, false, code, {}};
}
constexpr LookupTest complex(std::span<const std::int32_t> codes) {
    return {Field::complexType, false, 0, codes};
}
constexpr LookupTest plain(std::int32_t code) {
    return {Field::plainType, false, code, {}};
}
constexpr LookupTest seqType(std::int32_t code) {
    return {Field::seqType, false, code, {}};
}
constexpr LookupTest seqType(std::span<const std::int32_t> codes) {
    return {Field::seqType, false, 0, codes};
}
constexpr LookupTest notSeqType(std::span<const std::int32_t> codes) {
    return {Field::seqType, true, 0, codes};
}
constexpr LookupTest maskBit(std::int32_t bit) {
    return {Field::maskBit, false, bit, {}};
}
constexpr LookupTest always{};

// ---- profile ----
using P = ProfileList;
using PStep = LookupStep<ProfileList>;

constexpr PStep profileSequence0[] = {
    {{always}, {P::loggerSequences, P::doubleSequences, P::statSequences, P::histogramSequences}, next},
    {{plain(74)}, {P::slmSequences}, end},
    {{plain(75)}, {P::vlmSequences}, end},
    {{plain(76)}, {P::doseMeterSequences}, end},
};
constexpr PStep profileSequence3[] = {
    {{always},
     {P::calcLoggerSequences, P::calcDoubleSequences, P::calcStatSequences, P::calcHistogramSequences},
     end},
};
// Calculated and measured profile descriptors are searched alike; no kind is tested.
constexpr PStep profileResult[] = {
    {{maskBit(0)}, {P::slmResults}, next},
    {{maskBit(1)}, {P::vlmResults}, next},
    {{maskBit(2)}, {P::doseMeterResults}, next},
    {{always}, {P::statResults, P::histogramResults, P::calcHistogramResultsList}, end},
};

// ---- channel ----
using C = ChannelList;
using CStep = LookupStep<ChannelList>;

constexpr CStep channelSequence1[] = {
    {{complex(octaveSpectra)},
     {C::octave1_1Sequences, C::octave1_3Sequences, C::octave1_6Sequences, C::octave1_12Sequences},
     end},
    {{complex(fftSpectra)}, {C::fftSequences}, end},
    {{always}, {C::octaveStatSequences}, next},
    {{complex(histogramKinds)}, {C::octaveHistogramSequences}, next},
    {{simple(rt60Types)}, {C::rt60Sequences}, next},
    {{simple(waveTypes)},
     {C::waveSequences, C::eventsWaveSequences, C::wavesWaveSequences, C::oscilloscopeWaveSequences},
     next},
    {{plain(83)}, {C::mireSequences}, end},
    {{simple(219)}, {C::tonalityNordicSequences}, next},
    {{always}, {C::loggerSequences, C::doubleSequences}, end},
};
constexpr CStep channelSequence4[] = {
    // The calculated tonality kinds are tried after the four octave lists.
    {{complex(octaveSpectra), simple(tonalityTypes)},
     {C::calcOctave1_1Sequences, C::calcOctave1_3Sequences, C::calcOctave1_6Sequences,
      C::calcOctave1_12Sequences, C::calcTonalitySequences},
     end},
    {{complex(octaveSpectra)},
     {C::calcOctave1_1Sequences, C::calcOctave1_3Sequences, C::calcOctave1_6Sequences,
      C::calcOctave1_12Sequences},
     end},
    {{complex(fftSpectra)}, {C::calcFFTSequences}, end},
    {{simple(62)}, {C::impulseSequences}, end},
    {{complex(octaveBandKinds)},
     {C::calcOctave1_1LNSequences, C::calcOctave1_3LNSequences, C::calcOctaveHistogramSequences},
     end},
    {{simple(rt60Types)}, {C::calcRT60Sequences}, next},
    {{simple(219)}, {C::calcTonalityNordicSequences}, next},
    {{always}, {C::calcLoggerSequences, C::calcDoubleSequences}, end},
};
constexpr CStep channelResult1[] = {
    // A whole profile, found by its own descriptor.
    {{plain(79)}, {C::profileResults}, next},
    {{complex(octaveSpectra)},
     {C::octave1_1ResultsList, C::octave1_3ResultsList, C::octave1_6ResultsList, C::octave1_12ResultsList},
     end},
    {{complex(26)}, {C::tonalityResults}, next},
    {{complex(16)}, {C::tonalityShortBandFFT}, end},
    {{complex(17)}, {C::tonalityFullBandFFT}, end},
    {{complex(fftListKinds)}, {C::fftResultsList}, end},
    {{complex(9)}, {C::octave1_1Histograms}, end},
    {{complex(12)}, {C::octave1_3Histograms}, end},
    {{complex(30)}, {C::octave1_6Histograms}, end},
    {{complex(35)}, {C::octave1_12Histograms}, end},
    {{plain(72)}, {C::loudnessResults}, end},
    {{simple(63)}, {C::rt60Results}, end},
    {{simple(64)}, {C::avgRT60Results}, next},
    {{always}, {C::mireResults}, end},
};
constexpr CStep channelResult4[] = {
    {{complex(octaveSpectra)},
     {C::calcOctave1_1ResultsList, C::calcOctave1_3ResultsList, C::calcOctave1_6ResultsList,
      C::calcOctave1_12ResultsList},
     end},
    {{complex(octavePeaks)}, {C::calcOctavePeaksResultsList}, end},
    {{complex(fftSpectra)}, {C::calcFFTResultsList}, end},
    {{complex(fftPeaks)}, {C::calcFFTPeaksResultsList}, end},
    {{complex(9)}, {C::calcOctave1_1HistogramResultsList}, end},
    {{complex(12)}, {C::calcOctave1_3HistogramResultsList}, end},
    {{complex(30)}, {C::calcOctave1_6HistogramResultsList}, end},
    {{complex(35)}, {C::calcOctave1_12HistogramResultsList}, end},
    {{simple(rt60Types)}, {C::calcRT60ResultsList}, end},
};

// ---- file ----
using F = FileList;
using FStep = LookupStep<FileList>;

constexpr FStep fileSequence[] = {
    {{notSeqType(fileLevels)}, {}, end},
    {{simple(loggerTypes)}, {F::loggerSequences}, next},
    {{simple(rpmTypes)}, {F::rpmSequences}, next},
    {{simple(143)}, {F::rpmExSequences}, next},
    {{simple(50)}, {F::meteoSequences}, next},
    {{simple(99)}, {F::measureTrackingSequences}, end},
    {{simple(forceTypes)}, {F::forceSequences}, next},
    {{simple(forceExTypes)}, {F::forceExSequences}, next},
    {{simple(vibDoseTypes)}, {F::vibDoseSequences}, end},
    {{simple(194)}, {F::systemCheckSequences}, end},
    {{simple(215)}, {F::gpsSequences}, next},
    {{simple(134)}, {F::seatSequences}, next},
    {{seqType(6)}, {F::calcTimeSequences}, end},
    {{always}, {F::calcLoggerSequences}, next},
    {{simple(50)}, {F::calcMeteoSequences}, end},
    {{simple(rt60Types)}, {F::calcRT60Sequences}, next},
    {{simple(rpmTypes)}, {F::calcRPMSequences}, end},
    {{simple(143)}, {F::calcRPMExSequences}, end},
    {{simple(forceTypes)}, {F::calcForceSequences}, end},
    {{simple(forceExTypes)}, {F::calcForceExSequences}, end},
    {{simple(215)}, {F::calcGPSSequences}, end},
    {{simple(134)}, {F::calcSeatSequences}, end},
    {{simple(61)}, {F::markerSequences}, end},
    {{simple(rt60Types)}, {F::rt60Sequences}, end},
    {{complex(25)}, {F::soundIntensitySequences}, end},
    {{simple(98)}, {F::mergedSequences}, end},
    {{simple(282)}, {F::calcSoundClassSequences}, end},
};

constexpr FStep fileResult[] = {
    {{notSeqType(fileLevels)}, {}, end},
    // The container itself and whole channels, found by their own descriptors.
    {{plain(49)}, {F::self}, next},
    {{plain(78)}, {F::channelResults}, end},
    // Calculated results of the file; the ELC kinds are kept with the measured ones.
    {{seqType(calcFileLevels), notSimple(elcTypes), complex(octaveSpectra)},
     {F::calcOctaveResultsList, F::calcOctaveRealResultsList},
     end},
    {{seqType(calcFileLevels), notSimple(elcTypes), complex(fftSpectra)},
     {F::calcFFTResultsList, F::calcFFTRealResultsList},
     end},
    {{seqType(calcFileLevels), notSimple(elcTypes), complex(27)}, {F::calcFFTRealResultsList}, end},
    {{seqType(calcFileLevels), notSimple(elcTypes), plain(82)}, {F::calcFFTRealResultsList}, end},
    {{seqType(calcFileLevels), notSimple(elcTypes), simple(rt60Types)}, {F::calcRT60Results}, end},
    {{seqType(calcFileLevels), notSimple(elcTypes)}, {}, end},
    {{simple(65)}, {F::avgRT60ChanResults}, end},
    {{simple(66)}, {F::avgRT60AvgChanResults}, next},
    {{maskBit(258)}, {F::vectorResults}, next},
    {{maskBit(259)}, {F::vec1_3Results, F::vec4_6Results}, next},
    {{simple(vibDose1_3Types)}, {F::vibDose1_3}, end},
    {{simple(vibDose4_6Types)}, {F::vibDose4_6}, end},
    {{maskBit(260)}, {F::rpmResults}, next},
    {{maskBit(265)}, {F::seatResults}, next},
    {{maskBit(267)}, {F::stipaResults}, next},
    {{plain(242)}, {F::stipaExResults}, next},
    {{maskBit(268)}, {F::force1_3Results}, next},
    {{maskBit(269)}, {F::force4_6Results}, next},
    {{simple(50)}, {F::meteoResults}, end},
    {{simple(99)}, {F::measureTrackings}, end},
    {{complex(22)}, {F::crossSpectrumResultsList}, end},
    {{complex(25)}, {F::soundIntensityResultsList}, end},
    {{complex(band1_1)}, {F::elcOctave1_1ResultsList, F::elcGridOctave1_1ResultsList}, end},
    {{complex(band1_3)}, {F::elcOctave1_3ResultsList, F::elcGridOctave1_3ResultsList}, end},
    {{complex(band1_6)}, {F::elcOctave1_6ResultsList, F::elcGridOctave1_6ResultsList}, end},
    {{complex(band1_12)}, {F::elcOctave1_12ResultsList, F::elcGridOctave1_12ResultsList}, end},
};

#define VM_LOOKUP_LIST_NAME(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_MEMBER_IF_REACHED(shape_, #lookup_, )
#define VM_LOOKUP_FILE_EXTRA_NAME(level_, lookup_, type_, visitor_) \
    VM_LOOKUP_IF_LEVEL_file_##level_(#lookup_, )
#define VM_LOOKUP_CHANNEL_EXTRA_NAME(level_, lookup_, type_, visitor_) \
    VM_LOOKUP_IF_LEVEL_channel_##level_(#lookup_, )
// clang-format off
constexpr std::string_view profileListNames[] = {
    "none",
    VM_PROFILE_MEMBERS(VM_LOOKUP_LIST_NAME)
    VM_PROFILE_PLANNED_MEMBERS(VM_LOOKUP_LIST_NAME)
};
constexpr std::string_view channelListNames[] = {
    "none",
    VM_CHANNEL_MEMBERS(VM_LOOKUP_LIST_NAME)
    VM_CHANNEL_PLANNED_MEMBERS(VM_LOOKUP_LIST_NAME)
    VM_RESULTS_LOOKUP_EXTRAS(VM_LOOKUP_CHANNEL_EXTRA_NAME)
};
constexpr std::string_view fileListNames[] = {
    "none",
    VM_RESULTS_MEMBERS(VM_LOOKUP_LIST_NAME)
    VM_RESULTS_PLANNED_MEMBERS(VM_LOOKUP_LIST_NAME)
    VM_RESULTS_LOOKUP_EXTRAS(VM_LOOKUP_FILE_EXTRA_NAME)
};
// clang-format on
#undef VM_LOOKUP_LIST_NAME
#undef VM_LOOKUP_FILE_EXTRA_NAME
#undef VM_LOOKUP_CHANNEL_EXTRA_NAME

template <std::size_t N>
std::string_view nameAt(const std::string_view (&names)[N], std::size_t index) {
    return index < N ? names[index] : std::string_view("?");
}

}  // namespace

std::string_view lookupListName(ProfileList list) {
    return nameAt(profileListNames, static_cast<std::size_t>(list));
}
std::string_view lookupListName(ChannelList list) {
    return nameAt(channelListNames, static_cast<std::size_t>(list));
}
std::string_view lookupListName(FileList list) {
    return nameAt(fileListNames, static_cast<std::size_t>(list));
}

bool LookupTest::matchesValue(std::int32_t value) const {
    if (codes.empty())
        return value == code;
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}

LookupLevel lookupLevelOf(std::int32_t seqType) {
    switch (seqType) {
        case 1:
        case 4:
            return LookupLevel::channel;
        case 0:
        case 3:
            return LookupLevel::profile;
        default:
            return LookupLevel::file;
    }
}

std::span<const LookupStep<ProfileList>> profileSequenceSteps(std::int32_t seqType) {
    if (seqType == 0)
        return profileSequence0;
    if (seqType == 3)
        return profileSequence3;
    return {};
}
std::span<const LookupStep<ProfileList>> profileResultSteps(std::int32_t seqType) {
    if (seqType == 0 || seqType == 3)
        return profileResult;
    return {};
}
std::span<const LookupStep<ChannelList>> channelSequenceSteps(std::int32_t seqType) {
    if (seqType == 1)
        return channelSequence1;
    if (seqType == 4)
        return channelSequence4;
    return {};
}
std::span<const LookupStep<ChannelList>> channelResultSteps(std::int32_t seqType) {
    if (seqType == 1)
        return channelResult1;
    if (seqType == 4)
        return channelResult4;
    return {};
}
std::span<const LookupStep<FileList>> fileSequenceSteps() {
    return fileSequence;
}
std::span<const LookupStep<FileList>> fileResultSteps() {
    return fileResult;
}
