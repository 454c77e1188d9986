#pragma once

#include <stdexcept>

// Writes and reads one profile's results in the stored form of a results container: its mask, its
// meter records, statistics and histograms. Holds references only, for the duration of one write or
// read.
template <class Results, class ChannelResults, class ProfileResults>
class SimpleProfileResultsSerializer {
public:
    SimpleProfileResultsSerializer(Results* owner, ChannelResults* channelResults,
                                   ProfileResults* profileResults)
        : owner(owner), channelResults(channelResults), profileResults(profileResults) {}
    SimpleProfileResultsSerializer(const SimpleProfileResultsSerializer&) = default;
    SimpleProfileResultsSerializer& operator=(const SimpleProfileResultsSerializer&) = default;
    virtual ~SimpleProfileResultsSerializer() = default;

    // Called before anything is written or read.
    void checkReferences() const {
        if (!owner || !channelResults || !profileResults)
            throw std::runtime_error("SimpleProfileResultsSerializer: NULL pointer");
    }

    Results* owner;
    ChannelResults* channelResults;
    ProfileResults* profileResults;
};
