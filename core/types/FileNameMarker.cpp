#include "core/types/FileNameMarker.hpp"

#include <algorithm>

namespace {

bool isPresentPart(const FileNameMarker& m) {
    return m.wave && !m.missingWave;
}

bool isPlaceholder(const FileNameMarker& m) {
    return m.wave && m.missingWave;
}

}  // namespace

bool FileNameMarkersManager::hasWaveParts() const {
    return std::any_of(begin(), end(), [](const FileNameMarker& m) { return m.wave; });
}

bool FileNameMarkersManager::hasMissingParts() const {
    return std::any_of(begin(), end(), isPlaceholder);
}

bool FileNameMarkersManager::hasPresentParts() const {
    return firstPresentPart() != nullptr;
}

const FileNameMarker* FileNameMarkersManager::firstPresentPart() const {
    const auto it = std::find_if(begin(), end(), isPresentPart);
    return it == end() ? nullptr : &*it;
}

void FileNameMarkersManager::getMissingRanges(std::vector<std::int64_t>& out) const {
    out.clear();
    for (const FileNameMarker& m : *this) {
        if (isPlaceholder(m)) {
            out.push_back(m.startTime);
            out.push_back(m.getEndTime());
        }
    }
}

void FileNameMarkersManager::getPresentRanges(std::vector<std::int64_t>& out) const {
    out.clear();
    for (const FileNameMarker& m : *this) {
        if (!isPresentPart(m) || m.getEndTime() < 1)
            continue;
        out.push_back(std::max<std::int64_t>(1, m.startTime));
        out.push_back(m.getEndTime());
    }
}

FileNameMarker& FileNameMarkersManager::append(std::int64_t startTime, const std::wstring& fileName,
                                               std::int64_t duration, bool wave, bool missingWave,
                                               std::int64_t startTimeOfs) {
    return emplace_back(startTime, fileName, duration, wave, missingWave, startTimeOfs);
}
