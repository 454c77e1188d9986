#include "core/types/SettingsCombine.hpp"

namespace {

bool isLogger(const FileInfo::FileType& t) {
    return t.type == FileInfo::FileType::Logger;
}

bool isResultOrReport(const FileInfo::FileType& t) {
    return t.type == FileInfo::FileType::Result || t.type == FileInfo::FileType::Report;
}

// The measure setups of two files can describe both when they ran the same function with the same
// channels; each channel then keeps what both files share.
bool combineMeasures(MeasureInfo& into, const MeasureInfo& other) {
    if (into.deviceFunction != other.deviceFunction || into.channelsInfo.size() != other.channelsInfo.size())
        return false;
    auto it = other.channelsInfo.begin();
    for (ChannelInfo& channel : into.channelsInfo) {
        if (!channel.merge(*it++))
            return false;
    }
    return true;
}

}  // namespace

bool combineSettings(SettingsInfo& into, const SettingsInfo& other) {
    for (const std::uint32_t bit : {0x1u, 0x2u, 0x4u}) {
        if ((into.features & bit) != (other.features & bit))
            into.features &= ~bit;
    }
    if (!(into.unitInfo == other.unitInfo) || !into.deviceInfo.restrictToCommon(other.deviceInfo) ||
        !combineMeasures(into.measureInfo, other.measureInfo))
        return false;
    if (into.fileType && other.fileType) {
        if (isLogger(*into.fileType) != isLogger(*other.fileType) ||
            isResultOrReport(*into.fileType) != isResultOrReport(*other.fileType))
            return false;
    } else {
        into.fileType.reset();
    }
    if (!into.sourceWaveName.empty() && !other.sourceWaveName.empty() &&
        into.sourceWaveName != other.sourceWaveName)
        into.sourceWaveName.clear();
    return true;
}
