#pragma once
// The format of the main results views' profile values: a unit format of its own type, so that the
// views can tell their profile columns apart.

#include "core/units/UnitResultsFormat.hpp"

class ProfileResultsFormat : public UnitResultsFormat {
public:
    using UnitResultsFormat::UnitResultsFormat;
    ~ProfileResultsFormat() override = default;
};
