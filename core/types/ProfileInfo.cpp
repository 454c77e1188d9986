#include "core/types/ProfileInfo.hpp"

#include <array>
#include <string_view>

bool ProfileInfo::hasPeakFilter() const {
    return peakFilter.has_value() || filter.filter == peakWeightingCode;
}

bool ProfileInfo::isMtvvProfile() const {
    return detector == 4 && filter.isWholeBodyWeighting();
}

bool ProfileInfo::restrictToCommon(const ProfileInfo& o) {
    if (filter != o.filter || detector != o.detector) {
        return false;
    }
    buffer |= o.buffer;
    if (peakFilter != o.peakFilter) {
        return false;
    }
    if (profileName != o.profileName) {
        profileName.clear();
    }
    return true;
}

std::wstring ProfileInfo::getDetectorName(std::int32_t detector, bool soundChannel) {
    static constexpr std::array<std::wstring_view, 3> soundDetectors = {L"Impulse", L"Fast", L"Slow"};
    static constexpr std::array<std::wstring_view, 8> averagingTimes = {
        L"100 ms", L"125 ms", L"200 ms", L"500 ms", L"1 s", L"2 s", L"5 s", L"10 s"};
    if (detector == linDetector) {
        return L"Lin";
    }
    if (detector >= 0) {
        const auto index = static_cast<std::size_t>(detector);
        if (soundChannel && index < soundDetectors.size()) {
            return std::wstring(soundDetectors[index]);
        }
        if (!soundChannel && index < averagingTimes.size()) {
            return std::wstring(averagingTimes[index]);
        }
    }
    return L"???";
}
