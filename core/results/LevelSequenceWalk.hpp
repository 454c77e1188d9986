#pragma once
// Walks over the level sequences of a results container, in the container's visiting order: for each
// channel, the lists of each of its profiles, then the channel's own lists; last the container's own.
// f gets each plain level sequence as a Sequence<Db100, SeqInfo> and each calculated one as a
// CalcSequence<Db100, SeqInfo>, and answers false to end the walk.

#include "core/results/Results.hpp"

namespace vm::level_walk {

template <class List, class F>
bool walkList(List& list, F& f) {
    for (auto& element : list) {
        if (!f(element))
            return false;
    }
    return true;
}

template <class Owner, class F>
bool walkOwner(Owner& owner, F& f) {
    return walkList(owner.loggerSequences, f) && walkList(owner.calcLoggerSequences, f);
}

template <class R, class F>
bool walkChannels(R& results, F& f) {
    if constexpr (requires { results.channelResults; }) {
        for (auto& channel : results.channelResults) {
            for (auto& profile : channel.profileResults) {
                if (!walkOwner(profile, f))
                    return false;
            }
            if (!walkOwner(channel, f))
                return false;
        }
    }
    return true;
}

// The profile record of a channel and profile index; null when the container has none.
template <class R>
ProfileResults* findProfile(R& results, std::int32_t chan, std::int32_t prof) {
    if constexpr (requires { results.channelResults; }) {
        if (chan < 0 || prof < 0)
            return nullptr;
        std::int32_t c = 0;
        for (auto& channel : results.channelResults) {
            if (c++ != chan)
                continue;
            std::int32_t p = 0;
            for (auto& profile : channel.profileResults) {
                if (p++ == prof)
                    return &profile;
            }
            return nullptr;
        }
    }
    (void)results;
    (void)chan;
    (void)prof;
    return nullptr;
}

}  // namespace vm::level_walk

template <class F>
void forEachLevelSequence(Results& results, F&& f) {
    (void)(vm::level_walk::walkChannels(results, f) && vm::level_walk::walkOwner(results, f));
}
