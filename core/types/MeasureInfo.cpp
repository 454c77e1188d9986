#include "core/types/MeasureInfo.hpp"

#include <algorithm>

const ChannelInfo* MeasureInfo::findChannel(std::int32_t channelNo) const {
    const auto it = std::find_if(channelsInfo.begin(), channelsInfo.end(),
                                 [&](const ChannelInfo& c) { return c.channelNo == channelNo; });
    return it == channelsInfo.end() ? nullptr : &*it;
}
