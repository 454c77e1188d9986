#pragma once
// Stored forms of one profile's results, in two parts written by different owners.
//
// The profile's own records (SimpleProfileResultsSerializer, class version 0): "resultsMask",
// "slmResults", "vlmResults", "doseMeterResults", "statResults", "histogramResults".
//
// What was calculated from them (CalcProfileResultsSerializer, class version 1):
// "calcHistogramResultsList", "calcLoggerSequences", "calcStatSequences", "calcHistogramSequences", from
// version 1 "calcDoubleSequences". The descriptor of every sequence of the calculated lists is appended
// to the owner's list of collected descriptors, in archive order.
//
// Both read in place into the profile they are given; the channel's stored form hands them fresh profiles
// and moves what they read into its own only when the whole channel was read.

#include <cstdint>
#include <list>
#include <stdexcept>

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/results/ProfileResults.hpp"
#include "core/types/SimpleProfileResultsSerializer.hpp"

class Results;
class ChannelResults;

using SimpleProfileSerializer = SimpleProfileResultsSerializer<Results, ChannelResults, ProfileResults>;

class CalcProfileResultsSerializer {
public:
    static constexpr unsigned classVersion = 1;

    CalcProfileResultsSerializer(Results* results, ChannelResults* channel, ProfileResults* profile,
                                 std::list<SeqInfo>* seqInfos)
        : results(results), channel(channel), profile(profile), seqInfos(seqInfos) {}
    CalcProfileResultsSerializer(const CalcProfileResultsSerializer&) = default;
    CalcProfileResultsSerializer& operator=(const CalcProfileResultsSerializer&) = default;
    virtual ~CalcProfileResultsSerializer() = default;

    void checkReferences() const {
        if (!results || !channel || !profile || !seqInfos)
            throw std::runtime_error("CalcProfileResultsSerializer: NULL pointer");
    }

    Results* results;
    ChannelResults* channel;
    ProfileResults* profile;
    std::list<SeqInfo>* seqInfos;
    // The stored class version of the last load: which lists it read.
    unsigned loadedVersion = classVersion;
};

VM_DECLARE_SERIALIZE(SimpleProfileSerializer)
BOOST_CLASS_VERSION(SimpleProfileSerializer, 0)
VM_DECLARE_SERIALIZE(CalcProfileResultsSerializer)
BOOST_CLASS_VERSION(CalcProfileResultsSerializer, CalcProfileResultsSerializer::classVersion)

// Moves what the two stored forms read from one profile into another (the lists the calculated form read
// at `calcVersion`; none with a negative one, all of the own records with `simple`).
void takeStoredProfile(ProfileResults& target, ProfileResults& read, bool simple, int calcVersion);
