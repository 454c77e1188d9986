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

    // How cutting ranges out treats what lies after them: kept at its times, or moved earlier by the
    // length of every range removed before it.
    enum class CutMode { absolute, collapsing };

    // The marker covers [startTime, getEndTime()].
    std::int64_t getEndTime() const { return startTime + duration - 1; }

    // Whether the range [a, b] meets the marker.
    bool overlaps(std::int64_t a, std::int64_t b) const;
    // The pieces of the marker left once the closed ranges [b0, e0, b1, e1, ...] (in time order) are
    // cut out, into `out`; each piece's `startTimeOfs` still points at its place in the part file.
    // True when nothing is left.
    bool cut(const std::vector<std::int64_t>& ranges, std::vector<FileNameMarker>& out, CutMode mode) const;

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

    // The marker holding time t (binary search over a list in start order); end() when none.
    iterator findAt(std::int64_t t);
    const_iterator findAt(std::int64_t t) const;
    // As findAt, but only a part (`wave` set) whose `missingWave` equals `missing` is the answer.
    iterator findPartAt(std::int64_t t, bool missing);
    const_iterator findPartAt(std::int64_t t, bool missing) const;
    // The first marker of that file name, letter case ignored.
    iterator findByName(const std::wstring& name);
    const_iterator findByName(const std::wstring& name) const;
    // Whether the marker's range meets a present part.
    bool overlapsPresentPart(const FileNameMarker& m) const;

    // Adds a marker at the end, whatever its time.
    FileNameMarker& append(std::int64_t startTime, const std::wstring& fileName, std::int64_t duration,
                           bool wave, bool missingWave, std::int64_t startTimeOfs);
    // Inserts a copy before the first part that starts later, shortening the copy to end before that
    // part and a present part before it to end before the copy.
    FileNameMarker* insertSorted(const FileNameMarker& m);
    // Adds a part that has come to hand: a placeholder of its name takes it (keeping its own start
    // when the two lie within `startTolerance` ms, unless `keepGivenStart`); a new name replaces the
    // first placeholder it falls on. Null, with nothing changed, when the part meets a present part
    // or its name is a present part already.
    FileNameMarker* addPart(const FileNameMarker& part, bool keepGivenStart);
    // Inserts a copy moved by `offset` where it fits between its neighbours, which may overlap it by
    // less than `margin` ms (they are then shortened). False, with nothing changed, when there is no
    // room or the copy is left shorter than 1 ms. The copy's `sourceMarker` becomes `source`.
    bool insertShifted(const FileNameMarker& m, std::int64_t offset, const FileNameMarker* source,
                       std::int64_t margin);
    // Inserts every marker of `other` through insertShifted.
    void merge(const FileNameMarkersManager& other, std::int64_t offset, const FileNameMarker* source,
               std::int64_t margin);
    // Cuts the ranges out of every marker (FileNameMarker::cut); mode 0 collapses the time axis,
    // any other keeps the times.
    void cut(const std::vector<std::int64_t>& ranges, int mode);
    // Every part starts `ms` later.
    void shift(std::int64_t ms) {
        for (FileNameMarker& m : *this)
            m.startTime += ms;
    }

    static constexpr std::int64_t startTolerance = 2000;
};
