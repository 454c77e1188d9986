#pragma once

#include <string>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/FilterType.hpp"

// One user-defined filter of an instrument.
struct UserFilterInfo {
    static constexpr unsigned int classVersion = 0;

    FilterType filterType;
    std::wstring filterName;
    std::vector<Db10> filterCoefs;

    friend bool operator==(const UserFilterInfo&, const UserFilterInfo&) = default;
};
