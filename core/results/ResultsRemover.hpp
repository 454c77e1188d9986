#pragma once

// Takes one result out of a Results container, named by its descriptor: finds the collection that holds it
// (dispatchBySeqInfo), erases the element there (a result kept as a fixed member stays: only its kind is
// dropped), records the result kind of what it removed and brings the masks of the container, and of the
// channel and profile the descriptor names, up to date. The mirror of ResultsAdder.

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>

#include "core/results/Results.hpp"

class ResultsRemover {
public:
    explicit ResultsRemover(Results& results) : results(results) {}
    ResultsRemover(const ResultsRemover&) = delete;
    ResultsRemover& operator=(const ResultsRemover&) = delete;

    // True when a kind has been recorded, by this call or an earlier one on the same remover; the masks are
    // then updated with that kind. A descriptor nothing holds changes nothing.
    bool remove(const SeqInfo& info);

    // The operations the dispatch calls: a list with the position of the element, or a fixed member.
    // `context` is passed through and not read.
    template <class T>
    void remove(std::list<T>& list, std::size_t position, void* context);
    template <class T>
    void remove(T& member, void* context);

    Results& results;
    // The result kind (a bit of ResultsMask) of the last thing removed.
    std::optional<std::int32_t> removedKind;

private:
    void updateMasks(const SeqInfo& info, std::int32_t kind);
};

// Finds the one place of the container's tree that holds what `info` describes and calls the visitor's
// `remove` for it: (list, position, context) for an element of a list, (member, context) for a fixed member,
// the container, a tonality result's FFT or a vibration dose derived for the descriptor. Calls nothing
// when nothing matches.
void dispatchBySeqInfo(Results& results, const SeqInfo& info, ResultsRemover& visitor, void* context);
