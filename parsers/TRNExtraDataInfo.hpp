#pragma once
// The extra data that a stored instrument file's extra-data block carries.

#include <cstdint>

#include "parsers/MergedLoggerInfo.hpp"

class TRNExtraDataInfo {
public:
    // `presentMask` bit: the merged-logger record was read (or is to be written).
    static constexpr std::uint32_t mergedLoggerPresent = 0x1;

    TRNExtraDataInfo() = default;
    TRNExtraDataInfo(const TRNExtraDataInfo&) = default;
    TRNExtraDataInfo& operator=(const TRNExtraDataInfo&) = default;
    virtual ~TRNExtraDataInfo() = default;

    std::uint32_t presentMask = 0;
    MergedLoggerInfo mergedLoggerInfo;

    bool operator==(const TRNExtraDataInfo& o) const {
        return presentMask == o.presentMask && mergedLoggerInfo == o.mergedLoggerInfo;
    }
};
