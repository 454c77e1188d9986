#pragma once
// Stands in for the plot engine's settings of the main options ("\\Plot", "\\Plot3d") until the plot
// engine comes: it keeps every stored value of its section tree as it was read and writes it back
// unchanged, so no stored plot setting is lost meanwhile.

#include <string>
#include <utility>
#include <vector>

#include "platform/SettingsStore.hpp"

class SettingsStream;

namespace plot::settings::templates {

template <class = void>
class MainSplitterSettings {
public:
    MainSplitterSettings() = default;
    MainSplitterSettings(const MainSplitterSettings&) = default;
    MainSplitterSettings& operator=(const MainSplitterSettings&) = default;
    virtual ~MainSplitterSettings() = default;
    bool operator==(const MainSplitterSettings&) const = default;

    // Reading takes the values of the section and every section below it; writing puts them back.
    virtual bool serialize(SettingsStream* stream, const std::wstring& path);

    std::vector<
        std::pair<std::wstring, std::vector<std::pair<std::wstring, vm::platform::SettingsStore::Value>>>>
        stored;
};

extern template class MainSplitterSettings<>;

}  // namespace plot::settings::templates
