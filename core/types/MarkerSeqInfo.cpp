#include "core/types/MarkerSeqInfo.hpp"

#include "core/base/StringCodec.hpp"
#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<MarkerSeqInfo>;

MarkerSeqInfo::MarkerSeqInfo(const SettingsInfo* settings, const MarkerInfo& marker, bool calculated)
    : SeqInfo(calculated ? calcChannelLevel : channelLevel, ComplexResultType(markerKind, 0, 0), settings,
              nullptr, nullptr, false),
      markerInfo(marker) {
    resSubType = marker.markerNo;
}

bool MarkerSeqInfo::isCompatible(const MarkerSeqInfo& other, bool /*loose*/) const {
    return markerInfo.markerNo == other.markerInfo.markerNo;
}

const std::wstring& MarkerSeqInfo::getName(std::wstring_view baseName, unsigned flags, const SeqInfo* other,
                                           string_codec& codec) const {
    if (!userName.empty())
        return codec.append(userName);
    if (resultType.simple_type == markerKind)
        return markerInfo.getName(this, baseName, codec);
    return SeqInfo::getName(baseName, flags, other, codec);
}

const std::wstring& MarkerSeqInfo::getText(unsigned flags, const SeqDescriptionInfo* context,
                                           const int* quantity, const SeqInfo* other,
                                           string_codec& codec) const {
    if (!userName.empty())
        return codec.append(userName);
    if (resultType.simple_type == markerKind)
        return markerInfo.getName(this, {}, codec);
    return SeqInfo::getText(flags, context, quantity, other, codec);
}
