#pragma once
// How the unit rules read the mode of a channel description (0 vibration channel, 1 acoustic channel).
// The channel record belongs to the measurement model above this library, which installs the reader
// at start-up.

#include <optional>

class ChannelInfo;

using ChannelModeAccess = int (*)(const ChannelInfo& channel);

void setChannelModeAccess(ChannelModeAccess access);

// Empty for no channel; -1 (neither vibration nor acoustic) while no reader is installed.
std::optional<int> channelModeOf(const ChannelInfo* channel);
