#pragma once

// The adder's visit operations as data: for every type of result object, in declaration order, its group
// and where storing it leads on each level of a container (the list or fixed member and the result-kind
// bit), as modes 0, 1 and 4 store; the merging modes set no bit. The visit-table test drives every row
// through a real visit on each level it names and checks it against what the visit does.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class VisitGroup { sequence, calculatedResult, singleValue, markerAndEvent, container };

// Where a stored object goes on one level. `list` is empty when the operation does not store on that level.
struct VisitTarget {
    // The bit depends on more than the level: the result's kind, its level or whether it is calculated.
    static constexpr int variableBit = -2;
    // No kind bit is set.
    static constexpr int noBit = -1;

    std::string_view list;
    int bit = noBit;
    bool plusBandIndex = false;  // bit + band index (0 to 3 for 1/1, 1/3, 1/6, 1/12 octaves)

    bool used() const { return !list.empty(); }
};

struct VisitTableRow {
    int op;
    std::string_view objectType;
    VisitGroup group;
    VisitTarget profile;
    VisitTarget channel;
    VisitTarget container;
    int pairedOp;    // the measured or calculated twin of a sequence operation; -1 for none
    int forwardsTo;  // the operation a calculated-result visit hands its object to; -1 for none
};

inline constexpr std::size_t visitOperationCount = 88;

const std::array<VisitTableRow, visitOperationCount>& resultsAdderVisitTable();
