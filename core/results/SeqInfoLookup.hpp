#pragma once

// The descriptor look-up of a Results container: finds the one sequence, single result, channel,
// profile or container that a SeqInfo names and hands it to a visitor.
//
// The seqType picks the level (1 and 4 a channel, 0 and 3 a profile of a channel, anything else the
// container, whose lists serve only 2, 5 and 6); chan and prof pick the channel and profile by
// position; a channel or profile number outside its list finds nothing. At the level reached the
// decision lists (SeqInfoLookupTables) choose the lists to search; each is walked from the front
// and the first element whose descriptor equals the wanted one is visited, once. A miss visits
// nothing. The look-up changes nothing, allocates nothing (but for the vibration-dose results it
// computes), takes no lock and lets what a visitor throws pass through.
//
// The answers tell whether the visitor was called.

#include "core/results/SeqInfoVisitor.hpp"

// Descriptors with simpleResult set go to the single results, the others to the sequences.
bool applyToResultOrSequence(Results& results, const SeqInfo& info, SeqInfoVisitor& visitor);
bool applyToSequence(Results& results, const SeqInfo& info, SeqInfoVisitor& visitor);
bool applyToResult(Results& results, const SeqInfo& info, SeqInfoVisitor& visitor);

// One level, for a caller that has already chosen the container: the descriptor's chan and prof
// are not read, its seqType must belong to the level.
bool applyToOwnSequence(Results& results, const SeqInfo& info, SeqInfoVisitor& visitor);
bool applyToOwnResult(Results& results, const SeqInfo& info, SeqInfoVisitor& visitor);
bool applyToSequence(ChannelResults& channel, const SeqInfo& info, SeqInfoVisitor& visitor);
bool applyToResult(ChannelResults& channel, const SeqInfo& info, SeqInfoVisitor& visitor);
bool applyToSequence(ProfileResults& profile, const SeqInfo& info, SeqInfoVisitor& visitor);
bool applyToResult(ProfileResults& profile, const SeqInfo& info, SeqInfoVisitor& visitor);

// The same with a functor and its argument (see VisitItemFunc).
template <class F, class A>
bool applyBySeqInfo(Results& results, const SeqInfo& info, F& func, A& arg) {
    VisitItemFunc<F, A> visitor(func, arg);
    return applyToResultOrSequence(results, info, visitor);
}
template <class F, class A>
bool applyToSequence(Results& results, const SeqInfo& info, F& func, A& arg) {
    VisitItemFunc<F, A> visitor(func, arg);
    return applyToSequence(results, info, static_cast<SeqInfoVisitor&>(visitor));
}
template <class F, class A>
bool applyToResult(Results& results, const SeqInfo& info, F& func, A& arg) {
    VisitItemFunc<F, A> visitor(func, arg);
    return applyToResult(results, info, static_cast<SeqInfoVisitor&>(visitor));
}
