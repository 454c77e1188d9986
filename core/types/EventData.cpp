#include "core/types/EventData.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/base/ProgressHandler.hpp"
#include "core/types/EventInfo.hpp"

namespace event_format {

std::int64_t wholeHertz(const EventInfo& format) {
    const std::int64_t tenths = format.samplingRate.f10;
    return tenths <= 0 ? 0 : (tenths + 5) / 10;
}

}  // namespace event_format

namespace {

using event_format::wholeHertz;

// (from, to) pairs of a flat list; an odd last value is no pair.
std::size_t pairCount(const std::vector<DateTimeSpan>& ranges) {
    return ranges.size() / 2;
}

}  // namespace

void EventData::addFrame(std::int64_t ofs, std::int64_t count) {
    const std::int64_t start = frames.empty() ? 0 : frames.back().startSample + frames.back().nofSamples;
    frames.push_back(EventFrame{ofs, count, start});
    nofSamples += count;
}

void EventData::reset() {
    startTime = DateTimeSpan();
    frames.clear();
    nofSamples = 0;
}

DateTimeSpan EventData::getDuration(const EventInfo& format) const {
    const std::int64_t hz = wholeHertz(format);
    return DateTimeSpan(hz == 0 ? 0 : nofSamples * 1000 / hz);
}

DateTimeSpan EventData::getEndTime(const EventInfo& format) const {
    return startTime + getDuration(format);
}

bool EventData::containsTime(DateTimeSpan t, const EventInfo& format) const {
    return startTime <= t && t < getEndTime(format);
}

std::int64_t EventData::sampleToFilePosition(const EventInfo& format, std::int64_t s, int& frameIndex) const {
    frameIndex = -1;
    if (s < 0 || s >= nofSamples || frames.empty())
        return -1;
    int lo = 0;
    int hi = static_cast<int>(frames.size()) - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const EventFrame& f = frames[static_cast<std::size_t>(mid)];
        if (s < f.startSample) {
            hi = mid - 1;
        } else if (s >= f.startSample + f.nofSamples) {
            lo = mid + 1;
        } else {
            frameIndex = mid;
            return f.ofs + (s - f.startSample) * format.getFrameSize();
        }
    }
    return -1;
}

std::int64_t EventData::timeToFilePosition(const EventInfo& format, DateTimeSpan t, int& frameIndex) const {
    const std::int64_t d = (t - startTime).GetTotalMilliseconds();
    if (d >= 0 && d < getDuration(format).GetTotalMilliseconds())
        return sampleToFilePosition(format, d * wholeHertz(format) / 1000, frameIndex);
    frameIndex = -1;
    return -1;
}

bool EventData::readSamples(std::istream& in, void* buffer, std::int64_t first, std::int64_t count,
                            const EventInfo& format, EventReadError* error) const {
    auto fail = [error](EventReadError e) {
        if (error != nullptr)
            *error = e;
        return false;
    };
    const std::int64_t frameSize = format.getFrameSize();
    int i = -1;
    std::int64_t pos = sampleToFilePosition(format, first, i);
    if (pos < 0 || i < 0 || count < 0 || frameSize < 1 ||
        count > std::numeric_limits<std::int64_t>::max() / frameSize)
        return fail(EventReadError::invalidData);

    std::int64_t remaining = count * frameSize;
    in.clear();  // an earlier read that ran into the end must not stop this one
    in.seekg(pos);
    if (!in.good())
        return fail(in.eof() ? EventReadError::handleEof : EventReadError::seekOnDevice);

    char* out = static_cast<char*>(buffer);
    const int n = static_cast<int>(frames.size());
    while (remaining > 0 && in.good() && i < n) {
        const EventFrame& f = frames[static_cast<std::size_t>(i)];
        const std::int64_t available = f.nofSamples * frameSize - (pos - f.ofs);
        if (available > 0) {
            const std::int64_t want = std::min(remaining, available);
            in.read(out, static_cast<std::streamsize>(want));
            const std::int64_t got = in.gcount();
            out += got;
            remaining -= got;
            if (got != want)
                break;
        }
        ++i;
        if (i < n && remaining > 0) {
            pos = frames[static_cast<std::size_t>(i)].ofs;
            in.seekg(pos);
        }
    }
    if (in.eof())
        return fail(EventReadError::handleEof);
    if (!in.good())
        return fail(EventReadError::seekOnDevice);
    if (remaining != 0)  // the frames ended before the samples asked for
        return fail(EventReadError::invalidData);
    return true;
}

bool EventData::removeRanges(const std::vector<DateTimeSpan>& ranges, const EventInfo& format,
                             DateTimeSpan step, ProgressHandler* progress) {
    const std::size_t n = pairCount(ranges);
    const std::int64_t frameSize = format.getFrameSize();
    const bool placeable = wholeHertz(format) > 0 && frameSize > 0;
    if (progress != nullptr)
        progress->setPos(0);

    if (placeable) {
        const DateTimeSpan end = getEndTime(format);
        const int last = static_cast<int>(frames.size()) - 1;
        Frames kept;
        auto keep = [&kept](std::int64_t ofs, std::int64_t count, std::int64_t start) {
            if (count > 0)  // a run cut down to nothing is no frame
                kept.push_back(EventFrame{ofs, count, start});
        };
        auto keepWhole = [&](int from, int to) {
            for (int k = std::max(from, 0); k <= std::min(to, last); ++k)
                kept.push_back(frames[static_cast<std::size_t>(k)]);
        };
        auto frame = [this](int k) -> const EventFrame& { return frames[static_cast<std::size_t>(k)]; };

        DateTimeSpan s = startTime;
        std::size_t k = 0;
        while (k < n && ranges[2 * k + 1] < startTime)
            ++k;
        for (; k < n; ++k) {
            const DateTimeSpan from = ranges[2 * k];
            const DateTimeSpan to = ranges[2 * k + 1];
            if (from >= end)
                break;
            if (from > s) {
                int j = -1;
                int m = -1;
                const std::int64_t a = timeToFilePosition(format, s, j);
                const std::int64_t b = timeToFilePosition(format, from, m);
                if (a >= 0) {
                    bool complete = false;
                    if (a > frame(j).ofs) {
                        const std::int64_t u = frame(j).startSample + (a - frame(j).ofs) / frameSize;
                        if (m == j) {
                            keep(a, (b - a) / frameSize, u);
                            complete = true;
                        } else {
                            keep(a, frame(j).startSample + frame(j).nofSamples - u, u);
                            ++j;
                        }
                    }
                    if (!complete) {
                        if (b < 0) {
                            keepWhole(j, last);
                        } else {
                            keepWhole(j, m - 1);
                            if (b > frame(m).ofs)
                                keep(frame(m).ofs, (b - frame(m).ofs) / frameSize, frame(m).startSample);
                        }
                    }
                }
            }
            s = to + step;
            if (progress != nullptr)
                progress->setPos(static_cast<int>(k * 100 / n));
        }
        if (s < end) {
            int j = -1;
            const std::int64_t a = timeToFilePosition(format, s, j);
            if (a >= 0) {
                if (a > frame(j).ofs) {
                    const std::int64_t d = (a - frame(j).ofs) / frameSize;
                    keep(a, frame(j).nofSamples - d, frame(j).startSample + d);
                    ++j;
                }
                keepWhole(j, last);
            }
        }
        frames = std::move(kept);
    }

    DateTimeSpan removed;
    for (std::size_t k = 0; k < n; ++k) {
        const DateTimeSpan from = ranges[2 * k];
        const DateTimeSpan to = ranges[2 * k + 1];
        if (to < startTime) {
            removed += (to - from) + step;
        } else if (from < startTime) {
            startTime = from;
            break;
        }
    }
    startTime -= removed;

    nofSamples = 0;
    for (EventFrame& f : frames) {
        f.startSample = nofSamples;
        nofSamples += f.nofSamples;
    }
    return nofSamples <= 0;
}

bool EventData::splitAround(DateTimeSpan from, DateTimeSpan to, const EventInfo& format,
                            std::optional<EventData>& before, std::optional<EventData>& after) const {
    before.reset();
    after.reset();
    const DateTimeSpan end = getEndTime(format);
    if (to < startTime || from >= end || to < from)
        return false;
    const DateTimeSpan a = std::max(from, startTime);
    const DateTimeSpan b = std::min(to, end - DateTimeSpan(1));
    int i1 = -1;
    int i2 = -1;
    timeToFilePosition(format, a, i1);
    timeToFilePosition(format, b, i2);
    if (i1 < 0 || i2 < 0)
        return false;
    if (i1 > 0) {
        before.emplace(-1, startTime);
        for (int k = 0; k < i1; ++k)
            before->addFrame(frames[static_cast<std::size_t>(k)].ofs,
                             frames[static_cast<std::size_t>(k)].nofSamples);
    }
    if (i2 + 1 < static_cast<int>(frames.size())) {
        const EventFrame& next = frames[static_cast<std::size_t>(i2) + 1];
        after.emplace(-1, startTime + DateTimeSpan(next.startSample * 1000 / wholeHertz(format)));
        for (std::size_t k = static_cast<std::size_t>(i2) + 1; k < frames.size(); ++k)
            after->addFrame(frames[k].ofs, frames[k].nofSamples);
    }
    return true;
}

void EventData::relocateFrames(std::int64_t& ofs, const EventInfo& format) {
    const std::int64_t frameSize = format.getFrameSize();
    for (EventFrame& f : frames) {
        f.ofs = ofs;
        ofs += f.nofSamples * frameSize;
    }
}

void EventData::mergeContiguousFrames(const EventInfo& format) {
    if (frames.empty())
        return;
    const std::int64_t frameSize = format.getFrameSize();
    Frames merged;
    EventFrame held = frames.front();
    for (std::size_t k = 1; k < frames.size(); ++k) {
        const EventFrame& f = frames[k];
        if (held.ofs + held.nofSamples * frameSize == f.ofs) {
            held.nofSamples += f.nofSamples;
        } else {
            merged.push_back(held);
            held = f;
        }
    }
    merged.push_back(held);
    frames = std::move(merged);
}
