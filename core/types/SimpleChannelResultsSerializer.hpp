#pragma once

#include <stdexcept>

// Writes and reads one channel's results in the stored form of a results container: its profiles
// (each through a SimpleProfileResultsSerializer), its mask and the channel's own results. Holds
// references only, for the duration of one write or read.
template <class Results, class ChannelResults>
class SimpleChannelResultsSerializer {
public:
    SimpleChannelResultsSerializer(Results* owner, ChannelResults* channelResults)
        : owner(owner), channelResults(channelResults) {}
    SimpleChannelResultsSerializer(const SimpleChannelResultsSerializer&) = default;
    SimpleChannelResultsSerializer& operator=(const SimpleChannelResultsSerializer&) = default;
    virtual ~SimpleChannelResultsSerializer() = default;

    // Called before anything is written or read.
    void checkReferences() const {
        if (!owner || !channelResults)
            throw std::runtime_error("SimpleChannelResultsSerializer: NULL pointer");
    }

    Results* owner;
    ChannelResults* channelResults;
};
