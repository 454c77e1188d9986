#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/DateTime.hpp"
#include "core/base/FixedPoint.hpp"

// The instrument that made a file: model code and variant, serial numbers, firmware and names.
// `unitType` is the code as the file gives it, before any mapping of maker or alias codes.
struct UnitInfo {
    static constexpr unsigned int classVersion = 6;

    // `featMask` bit: `softwareSubVersion` is valid.
    static constexpr std::uint32_t subVersionValidBit = 0x2;

    std::uint32_t featMask = 0;
    std::int32_t unitNumber = -1;  // serial number; -1 when not known
    std::int32_t unitType = 0;
    Int100 softwareVersion;
    DateTime softwareDate;
    std::int32_t unitSubType = 0;
    Int100 fileSystemVersion;
    Int100 levelMeterVersion;
    std::int32_t softwareSubVersion = 0;
    std::int32_t microphoneSN = -1;  // version 1; -1 when absent
    std::wstring password;
    std::wstring unitName;                  // version 2
    std::wstring setupName;                 // version 2
    std::wstring questUnitType;             // version 3
    std::wstring questUnitNumber;           // version 3
    std::int32_t softwareBetaSubVer = 0;    // version 4
    std::optional<std::int32_t> geoSN_x;    // version 5
    std::optional<std::int32_t> geoSN_y;    // version 5
    std::optional<std::int32_t> geoSN_z;    // version 5
    std::int32_t softwareMinorVersion = 0;  // version 6

    bool operator==(const UnitInfo&) const = default;

    // Model tests: the unit type (maker's and alias codes mapped) is the model's number.
    bool isM24() const;
    // The M24 model with sub-type 1, 14 or 18.
    bool isM24SubType1or14or18() const;
    bool isM26() const;
    bool isH51() const;
    // The H51 model with sub-type 3, or 4 (H51K variants whose counter records carry WELMEC values).
    bool isH51SubType3() const { return isH51() && unitSubType == 3; }
    bool isH51SubType4() const { return isH51() && unitSubType == 4; }
    // The unit's model is the named one of the model table.
    bool isModel(std::wstring_view model) const;
    // The tens digit of the unit's model number is the named family's.
    bool isInFamily(std::wstring_view family) const;
    // The M26 designations: K is sub-type 2, N sub-type 3.
    bool isM26K() const { return isM26() && unitSubType == 2; }
    bool isM26N() const { return isM26() && unitSubType == 3; }
};
