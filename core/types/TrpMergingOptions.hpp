#pragma once
// Which main results take part when results of several files are merged into a project view, how
// the files are combined and whether dates are corrected. Copied into each merging adder; the
// settings keep it in "\\TrpMerging".

#include <cstdint>
#include <string>

class SettingsStream;

struct TrpMergingOptions {
    // `mergeMode` codes, those of the project's add operation.
    static constexpr int absoluteMode = 1;   // each measurement keeps its own time stamps
    static constexpr int multifileMode = 3;  // consecutive measurements joined into single runs

    TrpMergingOptions() = default;
    TrpMergingOptions(const TrpMergingOptions&) = default;
    TrpMergingOptions& operator=(const TrpMergingOptions&) = default;
    virtual ~TrpMergingOptions() = default;
    bool operator==(const TrpMergingOptions&) const = default;

    // "SLMMask", "VLMMask", "DoseMask", "MergeMode" (a stored 2 reads as 3), "MergeCorrectDates". A
    // section that cannot be opened counts as loaded.
    bool serialize(SettingsStream* stream, const std::wstring& path);

    std::uint32_t slmMask = 0x7FFFFF;     // all 23 sound level meter main results
    std::uint32_t vlmMask = 0x7FF;        // all 11 vibration meter main results
    std::uint32_t doseMask = 0x3FFFFFFF;  // all 30 dose meter main results
    int mergeMode = absoluteMode;
    bool correctDates = true;
};
