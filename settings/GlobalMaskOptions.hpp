#pragma once
// The four "displayed results" masks: per application kind whether a mask is on and which result
// kinds it lets through. Stored in "\\GlobalMask", each group as the archive text of its pair.

#include <string>
#include <utility>
#include <vector>

class SettingsStream;

// One entry of a mask: a result code, dimension flags, a filter code and a detector code.
struct GlobalMaskEntry {
    int result = 0;
    int dimension = 0;
    int filter = 0;
    int detector = 0;
    bool operator==(const GlobalMaskEntry&) const = default;
};

// Whether the mask is on, and its entries.
using GlobalMask = std::pair<bool, std::vector<GlobalMaskEntry>>;

// The text of a mask (empty when it cannot be archived), and the mask of a text: false, and `mask`
// unchanged, when the text is not a whole archive of a mask.
std::wstring maskToText(const GlobalMask& mask);
bool maskFromText(const std::wstring& text, GlobalMask& mask);

struct GlobalMaskOptions {
    GlobalMaskOptions() = default;
    GlobalMaskOptions(const GlobalMaskOptions&) = default;
    GlobalMaskOptions& operator=(const GlobalMaskOptions&) = default;
    virtual ~GlobalMaskOptions() = default;
    bool operator==(const GlobalMaskOptions&) const = default;

    // A missing or unreadable group keeps its value; the routine reports false only without a
    // stream or section.
    bool serialize(SettingsStream* stream, const std::wstring& path);

    GlobalMask SLMMask{false, {}};
    GlobalMask NoiseMask{false, {}};
    GlobalMask HAMask{false, {}};
    GlobalMask WBMask{false, {}};
};
