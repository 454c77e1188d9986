#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Building type of a ground-vibration assessment and the intervals that belong to it.
class BuildingTypeInfo {
public:
    static constexpr unsigned int classVersion = 0;

    using Interval = std::pair<std::pair<double, double>, std::pair<double, double>>;

    BuildingTypeInfo() = default;
    BuildingTypeInfo(const BuildingTypeInfo&) = default;
    BuildingTypeInfo& operator=(const BuildingTypeInfo&) = default;
    virtual ~BuildingTypeInfo() = default;

    bool operator==(const BuildingTypeInfo&) const = default;

    std::int32_t type = 0;
    std::vector<Interval> intervals;  // in the order the instrument gave them
};
