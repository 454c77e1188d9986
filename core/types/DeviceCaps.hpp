#pragma once
// What an instrument can do, from its unit description: the command forms the instrument layers choose
// by model and firmware. Bound to a UnitInfo that the caller keeps alive.

#include "core/types/UnitInfo.hpp"

class DeviceCaps {
public:
    explicit DeviceCaps(const UnitInfo& unit) : unit_(&unit) {}
    virtual ~DeviceCaps() = default;

    // The instrument answers ";#D,M,?;" with the memory and folder it records into.
    bool supportsDMQuery() const;
    // File reads are sent as ";#D,R," rather than ";#D,r,".
    bool usesUpperCaseDR() const;

private:
    const UnitInfo* unit_;
};
