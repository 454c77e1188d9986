#pragma once
// The unit prefixes of the linear quantities that have one (the unit kinds of GetUnitsConverterType:
// 1 pressure, 2 acceleration, 3 velocity, 4 displacement, 12 dose, 9 sound intensity, 14 time), and
// per quantity whether the application's prefix also applies outside the logger views. The main
// options keep one (stored in the settings as the prefixes' table indexes); each results view keeps a
// copy in its state as "unitsDimensions" (the seven prefixes only).

#include <string>

#include "core/units/PrefixInfo.hpp"

class SettingsStream;

class UnitsDimensionsOptions {
public:
    UnitsDimensionsOptions() = default;
    UnitsDimensionsOptions(const UnitsDimensionsOptions&) = default;
    UnitsDimensionsOptions& operator=(const UnitsDimensionsOptions&) = default;
    virtual ~UnitsDimensionsOptions() = default;

    // The unit kinds with a prefix of their own.
    static bool hasPrefix(int unitKind);
    // The prefix of the kind; for a kind without one, `defaultPrefix` (no prefix).
    const PrefixInfo& prefixFor(int unitKind) const;
    // Stores the prefix of a kind; false (and nothing changed) for a kind without a prefix.
    bool setPrefix(int unitKind, const PrefixInfo& prefix);
    // Every prefix back to no prefix.
    void resetPrefixes();

    // Whether the kind's prefix applies to views other than the logger views (false for a kind
    // without a prefix); setting it is ignored for such a kind.
    bool appliesBeyondLogger(int unitKind) const;
    void setAppliesBeyondLogger(int unitKind, bool on);

    // Loads or saves the prefixes ("PressurePrefix" ... "TimePrefix", table indexes; an index outside
    // the table loads as no prefix) and the switches ("PressureRes" ... "TimeRes") in section `path`,
    // of the system-wide defaults when `defaultUser` is set.
    bool serialize(SettingsStream* stream, const std::wstring& path, bool defaultUser = false);

    bool operator==(const UnitsDimensionsOptions&) const = default;

    PrefixInfo defaultPrefix;   // not stored
    PrefixInfo pressurePrefix;  // kind 1
    PrefixInfo accPrefix;       // kind 2
    PrefixInfo velPrefix;       // kind 3
    PrefixInfo dilPrefix;       // kind 4
    PrefixInfo dosePrefix;      // kind 12
    PrefixInfo siPrefix;        // kind 9
    PrefixInfo timePrefix;      // kind 14
    bool pressureRes = false;
    bool accRes = false;
    bool velRes = false;
    bool dilRes = false;
    bool doseRes = false;
    bool siRes = false;
    bool timeRes = false;

private:
    using Slot = PrefixInfo UnitsDimensionsOptions::*;
    using Flag = bool UnitsDimensionsOptions::*;
    static Slot slot(int unitKind);
    static Flag flag(int unitKind);
};
