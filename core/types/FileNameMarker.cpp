#include "core/types/FileNameMarker.hpp"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <iterator>
#include <optional>

namespace {

bool isPresentPart(const FileNameMarker& m) {
    return m.wave && !m.missingWave;
}

bool isPlaceholder(const FileNameMarker& m) {
    return m.wave && m.missingWave;
}

bool holds(const FileNameMarker& m, std::int64_t t) {
    return t >= m.startTime && t < m.startTime + m.duration;
}

// Binary search over markers in order of start time; `accept` decides whether a marker holding t
// is the answer, and otherwise the search goes on to the left when the marker before also holds t.
template <class It, class Accept>
It searchAt(It first, It last, std::int64_t t, Accept accept) {
    std::ptrdiff_t low = 0;
    std::ptrdiff_t high = (last - first) - 1;
    while (low <= high) {
        const std::ptrdiff_t middle = low + (high - low) / 2;
        const FileNameMarker& m = first[middle];
        if (t < m.startTime) {
            high = middle - 1;
        } else if (t < m.startTime + m.duration) {
            if (accept(m))
                return first + middle;
            if (middle > 0 && holds(first[middle - 1], t))
                high = middle - 1;
            else
                low = middle + 1;
        } else {
            low = middle + 1;
        }
    }
    return last;
}

bool sameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towupper(static_cast<std::wint_t>(x)) ==
                      std::towupper(static_cast<std::wint_t>(y));
           });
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

bool FileNameMarker::overlaps(std::int64_t a, std::int64_t b) const {
    const std::int64_t after = startTime + duration;
    return (a >= startTime && a < after) || (b >= startTime && b < after) || (a < startTime && b >= after);
}

bool FileNameMarker::cut(const std::vector<std::int64_t>& ranges, std::vector<FileNameMarker>& out,
                         CutMode mode) const {
    out.clear();
    const std::int64_t s = startTime;
    const std::int64_t e = getEndTime();
    const std::size_t count = ranges.size() / 2;
    auto b = [&](std::size_t i) { return ranges[2 * i]; };
    auto en = [&](std::size_t i) { return ranges[2 * i + 1]; };
    std::size_t i = 0;
    while (i < count && en(i) < s)
        ++i;
    if (i == count || b(i) > e) {
        out.push_back(*this);
    } else {
        for (; i < count && b(i) <= e; ++i) {
            if (b(i) > s && out.empty()) {
                FileNameMarker& head = out.emplace_back(*this);
                head.duration = b(i) - s;
            }
            if (en(i) >= e)
                break;
            const bool nextInside = i + 1 < count && b(i + 1) <= e;
            const std::int64_t length = (nextInside ? b(i + 1) - 1 : e) - en(i);
            // Ranges that touch leave nothing between them.
            if (length < 1)
                continue;
            FileNameMarker& piece = out.emplace_back(*this);
            piece.startTime = en(i) + 1;
            piece.duration = length;
            piece.startTimeOfs += en(i) + 1 - s;
        }
    }
    if (mode == CutMode::collapsing) {
        for (FileNameMarker& piece : out) {
            std::int64_t removed = 0;
            for (std::size_t j = 0; j < count && en(j) < piece.startTime; ++j)
                removed += en(j) - b(j) + 1;
            piece.startTime -= removed;
        }
    }
    return out.empty();
}

FileNameMarkersManager::iterator FileNameMarkersManager::findAt(std::int64_t t) {
    return searchAt(begin(), end(), t, [](const FileNameMarker&) { return true; });
}

FileNameMarkersManager::const_iterator FileNameMarkersManager::findAt(std::int64_t t) const {
    return searchAt(begin(), end(), t, [](const FileNameMarker&) { return true; });
}

FileNameMarkersManager::iterator FileNameMarkersManager::findPartAt(std::int64_t t, bool missing) {
    return searchAt(begin(), end(), t,
                    [missing](const FileNameMarker& m) { return m.wave && m.missingWave == missing; });
}

FileNameMarkersManager::const_iterator FileNameMarkersManager::findPartAt(std::int64_t t,
                                                                          bool missing) const {
    return searchAt(begin(), end(), t,
                    [missing](const FileNameMarker& m) { return m.wave && m.missingWave == missing; });
}

FileNameMarkersManager::iterator FileNameMarkersManager::findByName(const std::wstring& name) {
    return std::find_if(begin(), end(),
                        [&](const FileNameMarker& m) { return sameNameIgnoringCase(m.fileName, name); });
}

FileNameMarkersManager::const_iterator FileNameMarkersManager::findByName(const std::wstring& name) const {
    return std::find_if(begin(), end(),
                        [&](const FileNameMarker& m) { return sameNameIgnoringCase(m.fileName, name); });
}

bool FileNameMarkersManager::overlapsPresentPart(const FileNameMarker& m) const {
    return std::any_of(begin(), end(), [&](const FileNameMarker& p) {
        return isPresentPart(p) && p.overlaps(m.startTime, m.getEndTime());
    });
}

FileNameMarker* FileNameMarkersManager::insertSorted(const FileNameMarker& m) {
    const auto next = std::find_if(
        begin(), end(), [&](const FileNameMarker& r) { return r.wave && r.startTime > m.startTime; });
    FileNameMarker copy = m;
    // The new part ends where the next part begins...
    if (next != end() && copy.getEndTime() >= next->startTime)
        copy.duration = next->startTime - copy.startTime;
    // ...and the present part before it ends just before it.
    if (next != begin()) {
        FileNameMarker& previous = *std::prev(next);
        if (isPresentPart(previous) && copy.startTime <= previous.getEndTime())
            previous.duration =
                std::max<std::int64_t>(0, previous.duration - (previous.getEndTime() - (copy.startTime - 1)));
    }
    return &*insert(next, std::move(copy));
}

FileNameMarker* FileNameMarkersManager::addPart(const FileNameMarker& part, bool keepGivenStart) {
    const FileNameMarker m = part;  // `part` may be one of ours, which the changes below move
    if (overlapsPresentPart(m))
        return nullptr;
    const auto named = findByName(m.fileName);
    if (named == end()) {
        // A placeholder the new part falls on gives way to it.
        const auto placeholder = std::find_if(begin(), end(), [&](const FileNameMarker& p) {
            return p.missingWave && m.overlaps(p.startTime, p.getEndTime());
        });
        if (placeholder != end())
            erase(placeholder);
        return insertSorted(m);
    }
    if (!isPlaceholder(*named))
        return nullptr;
    const std::int64_t expected = named->startTime;
    *named = m;
    // A start within 2 s of the one expected is taken for clock drift, not a real difference.
    if (!keepGivenStart && std::abs(expected - m.startTime) <= startTolerance)
        named->startTime = expected;
    return &*named;
}

bool FileNameMarkersManager::insertShifted(const FileNameMarker& m, std::int64_t offset,
                                           const FileNameMarker* source, std::int64_t margin) {
    FileNameMarker copy = m;
    copy.startTime = m.startTime + offset;
    const std::int64_t start = copy.startTime;
    const std::int64_t end = copy.getEndTime();
    // Each overlap below is a negative gap; the neighbours are changed only once the copy fits.
    std::size_t position = 0;
    std::optional<std::size_t> trimmed;  // the neighbour before the copy, shortened by `cutBy`
    std::int64_t cutBy = 0;
    if (empty() || end < front().startTime + margin) {
        if (!empty())
            copy.duration += std::min<std::int64_t>(0, front().startTime - end - 1);
    } else if (start > back().getEndTime() - margin) {
        position = size();
        trimmed = size() - 1;
        cutBy = std::min<std::int64_t>(0, start - back().getEndTime() - 1);
    } else {
        const auto f = std::find_if(begin(), this->end(),
                                    [&](const FileNameMarker& x) { return end < x.startTime + margin; });
        // No room: the marker before would overlap the copy by more than the margin.
        const FileNameMarker& p = *std::prev(f);
        if (p.getEndTime() >= start + margin)
            return false;
        if (f != this->end())
            copy.duration += std::min<std::int64_t>(0, f->startTime - end - 1);
        position = static_cast<std::size_t>(f - begin());
        trimmed = position - 1;
        cutBy = std::min<std::int64_t>(0, start - p.getEndTime() - 1);
    }
    if (copy.duration < 1)
        return false;
    if (trimmed && cutBy < 0) {
        FileNameMarker& p = (*this)[*trimmed];
        p.duration += cutBy;
        if (p.duration < 1) {
            erase(begin() + static_cast<std::ptrdiff_t>(*trimmed));
            --position;
        }
    }
    copy.sourceMarker = source;
    insert(begin() + static_cast<std::ptrdiff_t>(position), std::move(copy));
    return true;
}

void FileNameMarkersManager::merge(const FileNameMarkersManager& other, std::int64_t offset,
                                   const FileNameMarker* source, std::int64_t margin) {
    // A copy keeps the walk safe when a list is merged into itself.
    const FileNameMarkersManager incoming = other;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const FileNameMarker& m : incoming)
        insertShifted(m, offset, source, margin);
}

void FileNameMarkersManager::cut(const std::vector<std::int64_t>& ranges, int mode) {
    const auto how = mode == 0 ? FileNameMarker::CutMode::collapsing : FileNameMarker::CutMode::absolute;
    FileNameMarkersManager kept;
    std::vector<FileNameMarker> pieces;
    for (const FileNameMarker& m : *this) {
        m.cut(ranges, pieces, how);
        kept.insert(kept.end(), pieces.begin(), pieces.end());
    }
    swap(kept);
}
