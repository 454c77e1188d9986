#include "instrument/StorageInfo.hpp"

#include <initializer_list>

#include "core/types/UnitInfo.hpp"

namespace {

// F: version x 10 + sub-version.
std::int32_t firmware(const UnitInfo& unit) {
    return unit.softwareVersion.int100 * 10 + unit.softwareSubVersion;
}
std::int32_t version(const UnitInfo& unit) {
    return unit.softwareVersion.int100;
}

bool subTypeIn(const UnitInfo& unit, std::initializer_list<std::int32_t> subTypes) {
    for (std::int32_t s : subTypes) {
        if (unit.unitSubType == s)
            return true;
    }
    return false;
}

bool is(const UnitInfo& unit, const wchar_t* model) {
    return unit.isModel(model);
}
bool isOldFamily(const UnitInfo& unit) {
    return unit.isInFamily(L"G3x") || unit.isInFamily(L"G4x");
}

}  // namespace

bool StorageInfo::hasStorage2() const {
    return presentStorages != 0 ? (presentStorages & 0x04) != 0 : code != 0;
}

bool StorageInfo::hasStorage1() const {
    return presentStorages != 0 ? (presentStorages & 0x02) != 0 : (code != 0 && code != 1 && code != 7);
}

bool StorageInfo::hasStorage0(const UnitInfo& unit) const {
    if (is(unit, L"M26") && !subTypeIn(unit, {2, 3}))
        return firmware(unit) >= 3302;
    if (is(unit, L"M20") && !subTypeIn(unit, {2, 3}))
        return false;
    if (is(unit, L"M22") && !subTypeIn(unit, {3, 4}))
        return false;
    if (is(unit, L"M21") || isOldFamily(unit))
        return false;
    return presentStorages != 0 ? (presentStorages & 0x01) != 0 : code == 7;
}

bool StorageDescriptor::isCatalogueRead() const {
    if (selector == 3)
        return true;
    if (storage.presentStorages != 0)
        return selector == 0;
    if (storage.code == 3 || storage.code == 7)
        return !storage.legacyFlag;
    return selector == 0;
}

bool unitKeepsSetupsInFolder(const UnitInfo& unit) {
    if (is(unit, L"H59"))
        return version(unit) > 300;
    if (is(unit, L"M40") && !subTypeIn(unit, {2, 3, 4, 5}))
        return version(unit) > 120;
    if (is(unit, L"M20") && !subTypeIn(unit, {2, 3}))
        return false;
    if (is(unit, L"M22") && !subTypeIn(unit, {3, 4}))
        return false;
    if (is(unit, L"M26") && unit.unitSubType == 3)
        return version(unit) > 502;
    if (is(unit, L"M21"))
        return false;
    if ((is(unit, L"M24") && unit.unitSubType == 2) || is(unit, L"M26") || isOldFamily(unit))
        return false;
    return true;
}

bool unitSupportsLastFileQuery(const UnitInfo& unit) {
    if ((is(unit, L"G45") && unit.unitSubType == 7) || is(unit, L"H58"))
        return true;
    if (is(unit, L"M40") && !subTypeIn(unit, {2, 3, 4, 5}))
        return firmware(unit) >= 1155;
    if (is(unit, L"H59"))
        return version(unit) >= 137;
    if (is(unit, L"H57"))
        return firmware(unit) >= 1043;
    if (is(unit, L"M24") && !subTypeIn(unit, {2, 5, 6, 7, 8, 12, 13, 15, 16, 17, 19, 20}))
        return firmware(unit) >= 1051;
    if (is(unit, L"M20") && !subTypeIn(unit, {2, 3}))
        return false;
    if (is(unit, L"M22") && !subTypeIn(unit, {3, 4}))
        return false;
    if (is(unit, L"M21") || is(unit, L"M26") || isOldFamily(unit))
        return false;
    return true;
}

bool unitCanDeleteAnyFile(const StorageInfo& storage, const UnitInfo& unit) {
    if (is(unit, L"M26"))
        return subTypeIn(unit, {2, 3}) || firmware(unit) >= 3302;
    if (is(unit, L"M20") && !subTypeIn(unit, {2, 3}))
        return false;
    if (is(unit, L"M22") && !subTypeIn(unit, {3, 4}))
        return false;
    if (is(unit, L"H59"))
        return version(unit) >= 137;
    if (is(unit, L"M21") || isOldFamily(unit))
        return false;
    return storage.presentStorages != 0 && (storage.code == 7 || storage.code == 3);
}
