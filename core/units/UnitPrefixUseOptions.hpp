#pragma once
// The application options saying, per unit kind, whether a view's stored unit prefix of that kind is
// used (UnitsDimensionsOptions). Only the kinds with a stored prefix have a flag.

class UnitPrefixUseOptions {
public:
    // False for a kind without a stored prefix.
    bool isOn(int unitKind) const;
    // Ignored for a kind without a stored prefix.
    void set(int unitKind, bool on);

    bool operator==(const UnitPrefixUseOptions&) const = default;

    bool pressure = false;  // kind 1
    bool acc = false;       // kind 2
    bool vel = false;       // kind 3
    bool dil = false;       // kind 4
    bool si = false;        // kind 9
    bool dose = false;      // kind 12
    bool time = false;      // kind 14

private:
    using Flag = bool UnitPrefixUseOptions::*;
    static Flag flag(int unitKind);
};
