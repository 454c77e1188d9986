#pragma once

// The state of one entry of a view's configurator, kept with the view's stored state.

namespace utilities {

struct ConfiguratorItemState {
    static constexpr unsigned int classVersion = 0;

    bool checked = false;  // the entry is ticked

    friend bool operator==(const ConfiguratorItemState&, const ConfiguratorItemState&) = default;
};

}  // namespace utilities
