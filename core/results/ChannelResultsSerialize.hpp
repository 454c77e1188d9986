#pragma once
// Stored forms of one channel's results, in two parts written by different owners.
//
// The channel's own records (SimpleChannelResultsSerializer, class version 1): from version 1
// "nofProfiles", then "profileResults" (one profile item per profile), "resultsMask",
// "octave1_1Histograms" to "octave1_12Histograms", "loudnessResults", "tonalityResults", "rt60Results",
// "avgRT60Results", "mireResults", "octave1_1ResultsList" to "octave1_12ResultsList", "fftResultsList".
//
// What was calculated from them (CalcChannelResultsSerializer, class version 13): from version 5
// "nofProfiles", "profileResults", "calcOctave1_1ResultsList", "calcOctave1_3ResultsList" (1/6 and 1/12
// from 3), the four calculated histogram lists (likewise), "calcOctavePeaksResultsList",
// "calcFFTResultsList", "calcFFTPeaksResultsList", "calcRT60ResultsList", the four calculated octave
// sequence lists (likewise), "calcOctave1_1LNSequences", "calcOctave1_3LNSequences", from 1
// "calcOctaveHistogramSequences", "calcFFTSequences", "impulseSequences", "calcRT60Sequences", from 2
// "calcTonalitySequences", from 4 "calcLoggerSequences", from 6 "calcTonalityNordicSequences", from 13
// "calcDoubleSequences". The descriptors of the sequences are collected into the owner's list.
//
// "profileResults" is a bare run of profile items, as many as the channel has profiles: no count and
// no item version of its own. Without "nofProfiles" (older archives) that is the number of profiles the
// channel holds before the load; with it, the channel takes the stored number (new profiles numbered
// 0 and 0, surplus ones removed from the end). The stored number is checked against the bytes left and
// a cap before any profile is made.
//
// A load reads into fresh objects and changes the channel only when everything was read: a damaged
// archive leaves it as it was. Lists that an older archive lacks are left as they are.

#include <cstdint>
#include <list>
#include <stdexcept>

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/types/SimpleChannelResultsSerializer.hpp"

class Results;

// Most profiles a stored channel may announce.
inline constexpr std::int32_t maxStoredProfiles = 1024;

using SimpleChannelSerializer = SimpleChannelResultsSerializer<Results, ChannelResults>;

class CalcChannelResultsSerializer {
public:
    static constexpr unsigned classVersion = 13;

    CalcChannelResultsSerializer(Results* results, ChannelResults* channel, std::list<SeqInfo>* seqInfos)
        : results(results), channel(channel), seqInfos(seqInfos) {}
    CalcChannelResultsSerializer(const CalcChannelResultsSerializer&) = default;
    CalcChannelResultsSerializer& operator=(const CalcChannelResultsSerializer&) = default;
    virtual ~CalcChannelResultsSerializer() = default;

    void checkReferences() const {
        if (!results || !channel || !seqInfos)
            throw std::runtime_error("CalcChannelResultsSerializer: NULL pointer");
    }

    Results* results;
    ChannelResults* channel;
    std::list<SeqInfo>* seqInfos;
};

VM_DECLARE_SERIALIZE(SimpleChannelSerializer)
BOOST_CLASS_VERSION(SimpleChannelSerializer, 1)
VM_DECLARE_SERIALIZE(CalcChannelResultsSerializer)
BOOST_CLASS_VERSION(CalcChannelResultsSerializer, CalcChannelResultsSerializer::classVersion)
