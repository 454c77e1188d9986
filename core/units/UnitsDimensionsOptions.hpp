#pragma once
// A results view's stored unit prefixes, one per unit kind that has one (the kinds of
// GetUnitsConverterType). Kept in the view's state as "unitsDimensions".

#include "core/units/PrefixInfo.hpp"

class UnitsDimensionsOptions {
public:
    // The unit kinds with a stored prefix.
    static bool hasPrefix(int unitKind);
    // The stored prefix of the kind; for a kind without one, `defaultPrefix` (no prefix).
    const PrefixInfo& getPrefix(int unitKind) const;
    // Stores the prefix of a kind; false (and nothing changed) for a kind without a stored prefix.
    bool setPrefix(int unitKind, const PrefixInfo& prefix);

    bool operator==(const UnitsDimensionsOptions&) const = default;

    PrefixInfo defaultPrefix;  // not stored
    // Stored in this order.
    PrefixInfo pressurePrefix;  // kind 1
    PrefixInfo accPrefix;       // kind 2
    PrefixInfo velPrefix;       // kind 3
    PrefixInfo dilPrefix;       // kind 4
    PrefixInfo dosePrefix;      // kind 12
    PrefixInfo siPrefix;        // kind 9
    PrefixInfo timePrefix;      // kind 14

private:
    using Slot = PrefixInfo UnitsDimensionsOptions::*;
    static Slot slot(int unitKind);
};
