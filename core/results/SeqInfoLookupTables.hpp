#pragma once

// The decision lists of the descriptor look-up, kept as data: for each level of a Results container
// (file, channel, profile) and each family (sequences, single results) an ordered list of steps. A
// step holds up to three kind tests that must all pass, the lists it searches in order and whether a
// miss ends the look-up. The first hit ends it; a step whose tests fail is skipped.
//
// The walker only decides which lists are searched; what a list is and how it is searched belongs
// to the caller's context (SeqInfoLookup over the real containers, a recorder in tests).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/types/SeqInfo.hpp"

// The collections a step can name, one enum per level, under the containers' member names (a second
// name is another name the container may give the same list). A few entries are not lists: single
// members, the container itself, the FFT members of the tonality results and the vibration-dose
// results computed on the spot.
// clang-format off
#define VM_PROFILE_LOOKUP_LISTS(X) \
    X(slmResults) X(vlmResults) X(doseMeterResults) \
    X(statResults) X(histogramResults) X(calcHistogramResultsList) \
    X(loggerSequences) X(doubleSequences) X(statSequences) X(histogramSequences) \
    X(slmSequences, extraSequences5) X(vlmSequences, extraSequences6) X(doseMeterSequences, extraSequences7) \
    X(calcLoggerSequences) X(calcDoubleSequences) X(calcStatSequences) X(calcHistogramSequences)

#define VM_CHANNEL_LOOKUP_LISTS(X) \
    X(profileResults) \
    X(octave1_1Histograms) X(octave1_3Histograms) X(octave1_6Histograms) X(octave1_12Histograms) \
    X(loudnessResults) X(tonalityResults) X(tonalityShortBandFFT) X(tonalityFullBandFFT) \
    X(rt60Results) X(avgRT60Results) X(mireResults) X(mireSequences) \
    X(octave1_1ResultsList) X(octave1_3ResultsList) X(octave1_6ResultsList) X(octave1_12ResultsList) \
    X(fftResultsList) \
    X(octave1_1Sequences) X(octave1_3Sequences) X(octave1_6Sequences) X(octave1_12Sequences) \
    X(octaveStatSequences, octaveLNSequences) X(octaveHistogramSequences) X(fftSequences) \
    X(calcOctave1_1ResultsList) X(calcOctave1_3ResultsList) X(calcOctave1_6ResultsList) \
    X(calcOctave1_12ResultsList) X(calcFFTResultsList) \
    X(calcOctave1_1Sequences) X(calcOctave1_3Sequences) X(calcOctave1_6Sequences) \
    X(calcOctave1_12Sequences) X(calcFFTSequences) X(impulseSequences) \
    X(rt60Sequences) X(tonalityNordicSequences) \
    X(calcOctave1_1HistogramResultsList) X(calcOctave1_3HistogramResultsList) \
    X(calcOctave1_6HistogramResultsList) X(calcOctave1_12HistogramResultsList) \
    X(calcFFTPeaksResultsList) X(calcOctavePeaksResultsList) \
    X(waveSequences, waveEnvelopeSequences) X(eventsWaveSequences) X(wavesWaveSequences) X(oscilloscopeWaveSequences) \
    X(loggerSequences) X(doubleSequences) \
    X(calcOctave1_1LNSequences) X(calcOctave1_3LNSequences) X(calcOctaveHistogramSequences) \
    X(calcRT60Sequences) X(calcRT60ResultsList) X(calcTonalitySequences) \
    X(calcLoggerSequences) X(calcDoubleSequences) X(calcTonalityNordicSequences)

#define VM_FILE_LOOKUP_LISTS(X) \
    X(self) X(channelResults) \
    X(avgRT60ChanResults) X(avgRT60AvgChanResults) \
    X(vectorResults) X(vec1_3Results) X(vec4_6Results) X(vibDose1_3) X(vibDose4_6) \
    X(rpmResults) X(seatResults) X(stipaResults) X(force1_3Results) X(force4_6Results) X(stipaExResults) \
    X(meteoResults) X(measureTrackings) \
    X(loggerSequences) X(rpmSequences) X(rpmExSequences) X(meteoSequences) X(measureTrackingSequences) \
    X(forceSequences) X(forceExSequences) X(vibDoseSequences) X(systemCheckSequences) X(gpsSequences) \
    X(seatSequences) \
    X(calcTimeSequences) X(calcLoggerSequences) X(calcMeteoSequences) X(calcRT60Sequences) \
    X(calcRPMSequences) X(calcRPMExSequences) X(calcForceSequences) X(calcForceExSequences) \
    X(calcGPSSequences) X(calcSeatSequences) X(markerSequences) X(rt60Sequences) \
    X(crossSpectrumResultsList) X(calcOctaveResultsList) X(calcFFTResultsList) \
    X(calcOctaveRealResultsList) X(calcFFTRealResultsList) X(calcRT60Results) \
    X(soundIntensityResultsList) X(soundIntensitySequences) X(mergedSequences) X(calcSoundClassSequences) \
    X(elcOctave1_1ResultsList) X(elcOctave1_3ResultsList) X(elcOctave1_6ResultsList) \
    X(elcOctave1_12ResultsList) \
    X(elcGridOctave1_1ResultsList) X(elcGridOctave1_3ResultsList) X(elcGridOctave1_6ResultsList) \
    X(elcGridOctave1_12ResultsList)
// clang-format on

#define VM_LOOKUP_LIST_ENUMERATOR(name, ...) name,
enum class ProfileList : std::uint8_t { none, VM_PROFILE_LOOKUP_LISTS(VM_LOOKUP_LIST_ENUMERATOR) };
enum class ChannelList : std::uint8_t { none, VM_CHANNEL_LOOKUP_LISTS(VM_LOOKUP_LIST_ENUMERATOR) };
enum class FileList : std::uint8_t { none, VM_FILE_LOOKUP_LISTS(VM_LOOKUP_LIST_ENUMERATOR) };
#undef VM_LOOKUP_LIST_ENUMERATOR

// The member name of a collection ("none" for none).
std::string_view lookupListName(ProfileList list);
std::string_view lookupListName(ChannelList list);
std::string_view lookupListName(FileList list);

// One test of a step on the wanted descriptor (or, for maskBit, on the searched container).
struct LookupTest {
    enum class Field : std::uint8_t {
        always,
        simpleType,   // resultType.simple_type
        complexType,  // resultType.complex_type
        plainType,    // complex_type 0 and simple_type = code
        seqType,
        maskBit,  // bit `code` of the searched container's result mask
    };
    Field field = Field::always;
    bool negate = false;
    std::int32_t code = 0;
    std::span<const std::int32_t> codes;  // when not empty, the value must be one of these

    bool matchesValue(std::int32_t value) const;
};

// One step: all tests pass, then the lists are searched in order until one hits.
template <class List>
struct LookupStep {
    std::array<LookupTest, 3> tests{};
    std::array<List, 5> lists{};  // List::none ends the row
    bool endOnMiss = true;
};

// Where a descriptor's seqType sends it. Any seqType that is neither channel nor profile goes to the
// file level, whose lists then refuse anything but 2, 5 and 6.
enum class LookupLevel : std::uint8_t { file, channel, profile };
LookupLevel lookupLevelOf(std::int32_t seqType);

// Position of the container a descriptor addresses, or none. Out-of-range channel or profile
// numbers address nothing: the caller never walks past a list's end.
struct LookupRoute {
    LookupLevel level = LookupLevel::file;
    bool found = false;
    std::size_t channel = 0;
    std::size_t profile = 0;
};
// `profileCount` answers the number of profiles of a channel already checked against
// `channelCount`; it is asked only for profile descriptors.
template <class ProfileCount>
LookupRoute routeSeqInfo(const SeqInfo& info, std::size_t channelCount, ProfileCount&& profileCount) {
    LookupRoute route;
    route.level = lookupLevelOf(info.seqType);
    if (route.level == LookupLevel::file) {
        route.found = true;
        return route;
    }
    if (info.chan < 0 || static_cast<std::size_t>(info.chan) >= channelCount)
        return route;
    route.channel = static_cast<std::size_t>(info.chan);
    if (route.level == LookupLevel::profile) {
        if (info.prof < 0 || static_cast<std::size_t>(info.prof) >= profileCount(route.channel))
            return route;
        route.profile = static_cast<std::size_t>(info.prof);
    }
    route.found = true;
    return route;
}

// The decision lists. A seqType that the level does not serve gives an empty list.
std::span<const LookupStep<ProfileList>> profileSequenceSteps(std::int32_t seqType);
std::span<const LookupStep<ProfileList>> profileResultSteps(std::int32_t seqType);
std::span<const LookupStep<ChannelList>> channelSequenceSteps(std::int32_t seqType);
std::span<const LookupStep<ChannelList>> channelResultSteps(std::int32_t seqType);
std::span<const LookupStep<FileList>> fileSequenceSteps();
std::span<const LookupStep<FileList>> fileResultSteps();

// Walks `steps` for `info`. The context answers ctx.maskBit(bit) and ctx.search(list), the latter
// true on a hit (after it has handed the element on). Answers whether a list hit.
template <class List, class Context>
bool runLookupSteps(std::span<const LookupStep<List>> steps, const SeqInfo& info, Context& ctx) {
    for (const LookupStep<List>& step : steps) {
        bool pass = true;
        for (const LookupTest& test : step.tests) {
            bool holds = true;
            switch (test.field) {
                case LookupTest::Field::always:
                    break;
                case LookupTest::Field::simpleType:
                    holds = test.matchesValue(info.resultType.simple_type);
                    break;
                case LookupTest::Field::complexType:
                    holds = test.matchesValue(info.resultType.complex_type);
                    break;
                case LookupTest::Field::plainType:
                    holds =
                        info.resultType.complex_type == 0 && test.matchesValue(info.resultType.simple_type);
                    break;
                case LookupTest::Field::seqType:
                    holds = test.matchesValue(info.seqType);
                    break;
                case LookupTest::Field::maskBit:
                    holds = ctx.maskBit(static_cast<std::size_t>(test.code));
                    break;
            }
            if (holds == test.negate) {
                pass = false;
                break;
            }
        }
        if (!pass)
            continue;
        for (List list : step.lists) {
            if (list == List::none)
                break;
            if (ctx.search(list))
                return true;
        }
        if (step.endOnMiss)
            return false;
    }
    return false;
}
