#pragma once
// What a merged logger file records in its extra-data block: one flag per profile (index = profile
// number - 1) and one further byte.

#include <cstddef>
#include <cstdint>
#include <vector>

class MergedLoggerInfo {
public:
    MergedLoggerInfo() = default;
    MergedLoggerInfo(const MergedLoggerInfo&) = default;
    MergedLoggerInfo& operator=(const MergedLoggerInfo&) = default;
    virtual ~MergedLoggerInfo() = default;

    std::vector<std::uint8_t> profileValues;  // 1 set, 0 clear
    std::uint8_t trailingValue = 0;

    // The value at a 0-based index; 0 outside the list.
    std::uint8_t profileValue(std::ptrdiff_t index) const {
        return index < 0 || static_cast<std::size_t>(index) >= profileValues.size()
                   ? std::uint8_t{0}
                   : profileValues[static_cast<std::size_t>(index)];
    }
    bool flag(std::ptrdiff_t index) const { return profileValue(index) != 0; }
    std::size_t flagCount() const { return profileValues.size(); }
    // New flags are clear.
    void resizeFlags(std::size_t count) { profileValues.resize(count, 0); }
    // Index must lie inside the list.
    void setFlag(std::size_t index, bool set) { profileValues.at(index) = set ? 1 : 0; }

    bool operator==(const MergedLoggerInfo& o) const {
        return profileValues == o.profileValues && trailingValue == o.trailingValue;
    }
};
