#pragma once
// A unit preset of the setup editor: a named set of setup parameter values for one instrument type.

#include <string>
#include <vector>

struct UnitPreset {
    struct Setting {
        bool operator==(const Setting&) const = default;
        int alphaCode = 0;  // the setup parameter's code
        std::wstring value;
    };

    bool operator==(const UnitPreset&) const = default;

    std::wstring name;
    std::wstring userName;
    int index = 0;
    int unitType = 0;
    std::vector<Setting> settings;
};
