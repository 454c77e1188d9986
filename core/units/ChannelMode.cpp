#include "core/units/ChannelMode.hpp"

#include <atomic>

namespace {
std::atomic<ChannelModeAccess> modeAccess{nullptr};
}

void setChannelModeAccess(ChannelModeAccess access) {
    modeAccess.store(access);
}

std::optional<int> channelModeOf(const ChannelInfo* channel) {
    if (!channel) {
        return std::nullopt;
    }
    const ChannelModeAccess access = modeAccess.load();
    return access ? access(*channel) : -1;
}
