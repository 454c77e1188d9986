#pragma once
// The part files of a split recording: each marker places one part (an audio part, or a measurement
// file of its own) on the measurement's time axis, and says whether the part is present or only
// expected. All times are milliseconds on the measurement's time axis, which starts at 1.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FileNameMarker {
public:
    FileNameMarker() = default;
    FileNameMarker(std::int64_t startTime, std::wstring fileName, std::int64_t duration, bool wave,
                   bool missingWave, std::int64_t startTimeOfs = 0)
        : startTime(startTime),
          fileName(std::move(fileName)),
          duration(duration),
          wave(wave),
          missingWave(missingWave),
          startTimeOfs(startTimeOfs) {}
    FileNameMarker(const FileNameMarker&) = default;
    FileNameMarker(FileNameMarker&&) = default;
    FileNameMarker& operator=(const FileNameMarker&) = default;
    FileNameMarker& operator=(FileNameMarker&&) = default;
    virtual ~FileNameMarker() = default;

    // The marker covers [startTime, getEndTime()].
    std::int64_t getEndTime() const { return startTime + duration - 1; }

    // The link to another marker is bookkeeping, not part of the marker's value.
    friend bool operator==(const FileNameMarker& a, const FileNameMarker& b) {
        return a.startTime == b.startTime && a.fileName == b.fileName && a.duration == b.duration &&
               a.wave == b.wave && a.missingWave == b.missingWave && a.startTimeOfs == b.startTimeOfs;
    }

    std::int64_t startTime = 0;
    std::wstring fileName;
    std::int64_t duration = 0;
    bool wave = false;              // the marker names a recorded part
    bool missingWave = false;       // the part is expected but not there
    std::int64_t startTimeOfs = 0;  // where in the part file the marker's range begins
    // The marker this one was merged from; not owned, not stored.
    const FileNameMarker* sourceMarker = nullptr;
};

// The markers of one measurement. A present part has `wave` set and `missingWave` clear; a
// placeholder has both set.
class FileNameMarkersManager : public std::vector<FileNameMarker> {
public:
    using std::vector<FileNameMarker>::vector;
    FileNameMarkersManager() = default;
    FileNameMarkersManager(const FileNameMarkersManager&) = default;
    FileNameMarkersManager(FileNameMarkersManager&&) = default;
    FileNameMarkersManager& operator=(const FileNameMarkersManager&) = default;
    FileNameMarkersManager& operator=(FileNameMarkersManager&&) = default;
    virtual ~FileNameMarkersManager() = default;

    bool hasWaveParts() const;
    bool hasMissingParts() const;
    bool hasPresentParts() const;
    // The first present part in list order; null when none.
    const FileNameMarker* firstPresentPart() const;
    // (start, end) of each placeholder, flat, in list order.
    void getMissingRanges(std::vector<std::int64_t>& out) const;
    // (max(1, start), end) of each present part that ends at 1 or later, flat, in list order.
    void getPresentRanges(std::vector<std::int64_t>& out) const;

    // Adds a marker at the end, whatever its time.
    FileNameMarker& append(std::int64_t startTime, const std::wstring& fileName, std::int64_t duration,
                           bool wave, bool missingWave, std::int64_t startTimeOfs);
};
