#pragma once
// The description of a vector result, a result combined from several measurement axes: which axes
// take part and with which weights.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/base/FixedPoint.hpp"

// What the vector's quantity test reads of the channel description of one axis.
struct VectorAxisChannel {
    std::wstring name;  // a named channel measures a quantity of the user's own
    std::vector<int>
        quantityClasses;  // class of each measured quantity: 0 acceleration, 1 velocity, 2 displacement
};

struct VectorInfo {
    std::uint32_t features = 0;  // bit 0 and bit 1: special vector kinds, see isSpecialVector
    std::int32_t vectorBuffer = 0;
    std::vector<Int100> vectorCoefs;  // weight of each axis, 100 = 1.00
    std::vector<bool> vectorOn;       // whether each axis is selected
    std::int32_t vectorType = 0;

    VectorInfo() = default;
    VectorInfo(const VectorInfo&) = default;
    VectorInfo& operator=(const VectorInfo&) = default;
    virtual ~VectorInfo() = default;

    bool operator==(const VectorInfo&) const = default;

    // No axis selected (also when there is no selection at all).
    bool isNoAxisSelected() const;
    bool isSpecialVector() const;
    // The axis is in both lists, selected and weighted above 0.
    bool isAxisUsed(std::size_t axis) const;
    // Axes 0-2 (or 3-5 when `second`) all selected with weight exactly 1.00.
    bool isUnitTriple(bool second) const;
    // The quantity class the used axes agree on: 1 for a special vector, 0 with no axis selected, empty
    // when the axes disagree or none of them tells. `channels` holds the description of each axis by
    // index; unnamed channels with at least one quantity take part, by their first quantity.
    std::optional<int> getCommonQuantityClass(std::span<const VectorAxisChannel> channels) const;
};
