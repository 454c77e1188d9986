#pragma once

// Visiting what a measurement's results hold. A visitor is any object callable with a reference to
// each element type it meets, answering true to go on and false to end the current group. It is
// passed by reference throughout and never copied, so what it gathers on one level is there on the
// next.
//
// Every level has two groups, walked in a fixed order that callers rely on: the results group
// (single records gated by a bit of the level's mask, lists of records, the child records) and the
// sequences group. A false ends only its own group; a visitor that wants the whole walk to stop keeps
// answering false.

#include "core/results/ChannelResults.hpp"
#include "core/results/ProfileResults.hpp"
#include "core/results/ResultsWalk.hpp"

// Results group of a profile: the meter, vibration meter and dosimeter records under bits 0 to 2,
// then its statistics and histograms; sequences group: its sequence lists (ProfileResultsMembers.def).
template <class V>
void forEachOwnResult(ProfileResults& walked, V& visitor) {
    (void)(true VM_PROFILE_MEMBERS(VM_MEMBER_WALK_RESULTS));
}

template <class V>
void forEachOwnSequence(ProfileResults& walked, V& visitor) {
    (void)(true VM_PROFILE_MEMBERS(VM_MEMBER_WALK_SEQUENCES));
}

// Both groups; the sequences group runs however the results group ended.
template <class V>
void forEachOwn(ProfileResults& p, V& visitor) {
    forEachOwnResult(p, visitor);
    forEachOwnSequence(p, visitor);
}

// The own groups of a channel: its profiles (handed over whole) and result lists, then its sequence
// lists, in the channel's own walk order.
template <class V>
void forEachOwnResult(ChannelResults& c, V& visitor) {
    c.forEachResult(visitor);
}

template <class V>
void forEachOwnSequence(ChannelResults& c, V& visitor) {
    c.forEachSequence(visitor);
}

template <class V>
void forEachOwn(ChannelResults& c, V& visitor) {
    forEachOwnResult(c, visitor);
    forEachOwnSequence(c, visitor);
}

// Descending forms: every profile's groups first (however the visit of one ended), then the channel's
// own, so a profile reaches the visitor after everything it holds.
template <class V>
void forEach(ChannelResults& c, V& visitor) {
    for (ProfileResults& p : c.profileResults)
        forEachOwn(p, visitor);
    forEachOwn(c, visitor);
}

template <class V>
void forEachResult(ChannelResults& c, V& visitor) {
    for (ProfileResults& p : c.profileResults)
        forEachOwnResult(p, visitor);
    forEachOwnResult(c, visitor);
}

template <class V>
void forEachSequence(ChannelResults& c, V& visitor) {
    for (ProfileResults& p : c.profileResults)
        forEachOwnSequence(p, visitor);
    forEachOwnSequence(c, visitor);
}
