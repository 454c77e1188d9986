#pragma once
// One recorded event of a measurement: its number, its start on the measurement's time line and the
// runs of sample frames in one audio file that make up its sound. The event does not name the file
// (its owner knows it) nor the recording format: every conversion between times, samples and bytes
// takes the format (EventInfo) as an argument.
//
// Invariants kept by every operation: the first frame starts at sample 0, each further frame starts
// where the one before it ends, and nofSamples is the sum of the frames' counts.
//
// Times are milliseconds; a sample frame is one sample of every recorded channel
// (EventInfo::getFrameSize bytes); the rate in whole hertz is the stored tenths rounded half up.
// Divisions truncate.

#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

#include "core/base/DateTimeSpan.hpp"

class EventInfo;
class ProgressHandler;

// Why readSamples failed, as the system error codes that callers turn into text.
enum class EventReadError : std::int32_t {
    none = 0,
    invalidData = 13,    // the first sample is not in the event, or the request cannot be met
    handleEof = 38,      // the file ended before the samples did
    seekOnDevice = 132,  // the stream could not be positioned or read for another reason
};

class EventData {
public:
    struct EventFrame {
        std::int64_t ofs = 0;          // byte offset of the run's first sample frame in the audio file
        std::int64_t nofSamples = 0;   // sample frames in the run, stored back to back
        std::int64_t startSample = 0;  // index inside the event of the run's first sample frame

        friend bool operator==(const EventFrame&, const EventFrame&) = default;
    };
    using Frames = std::vector<EventFrame>;

    EventData() = default;
    EventData(std::int32_t eventNo, DateTimeSpan startTime) : eventNo(eventNo), startTime(startTime) {}
    EventData(const EventData&) = default;
    EventData(EventData&&) = default;
    EventData& operator=(const EventData&) = default;
    EventData& operator=(EventData&&) = default;
    virtual ~EventData() = default;

    bool operator==(const EventData& o) const {
        return eventNo == o.eventNo && startTime == o.startTime && frames == o.frames &&
               nofSamples == o.nofSamples;
    }

    std::int32_t getEventNo() const { return eventNo; }
    DateTimeSpan getStartTime() const { return startTime; }
    const Frames& getFrames() const { return frames; }
    std::int64_t getNofSamples() const { return nofSamples; }
    int frameCount() const { return static_cast<int>(frames.size()); }
    void setEventNo(std::int32_t no) { eventNo = no; }
    void setStartTime(DateTimeSpan t) { startTime = t; }

    // Appends a run that starts where the last one ends.
    void addFrame(std::int64_t ofs, std::int64_t count);
    // Start 0, no frames, no samples; the number stays.
    void reset();

    // Length of the sound; 0 without a rate in whole hertz.
    DateTimeSpan getDuration(const EventInfo& format) const;
    DateTimeSpan getEndTime(const EventInfo& format) const;
    // start <= t < end.
    bool containsTime(DateTimeSpan t, const EventInfo& format) const;
    // Byte position in the audio file of the sample at time t (or of sample s) and the index of the
    // frame holding it; -1 and index -1 when the event does not hold it.
    std::int64_t timeToFilePosition(const EventInfo& format, DateTimeSpan t, int& frameIndex) const;
    std::int64_t sampleToFilePosition(const EventInfo& format, std::int64_t s, int& frameIndex) const;
    // Reads `count` sample frames from the event's sample `first` on into `buffer` (count × frame
    // size bytes), following the frames through the file. True only when all of them were read; a
    // file that ends early is a failure. On failure `error`, when given, gets the reason.
    bool readSamples(std::istream& in, void* buffer, std::int64_t first, std::int64_t count,
                     const EventInfo& format, EventReadError* error = nullptr) const;
    // Offset of the first frame; 0 without frames.
    std::int64_t getFirstFrameOffset() const { return frames.empty() ? 0 : frames.front().ofs; }

    // ---- Editing -----------------------------------------------------------------------------
    // Ranges are flat (from, to) pairs in time order; a range removes from `from` up to `to` + step
    // (the step being the length of one record of the data cut); an odd last value is ignored.

    // Removes the sound inside the ranges; the event moves earlier by the ranges before it (one that
    // covers its start makes it begin at that range's start). True when no sample is left. Without a
    // usable recording format (no rate, no frame size) the sound cannot be placed: it stays whole
    // and only the start moves.
    bool removeRanges(const std::vector<DateTimeSpan>& ranges, const EventInfo& format, DateTimeSpan step,
                      ProgressHandler* progress = nullptr);
    // The parts of the event before and after [from, to], in whole frames: the frames that hold the
    // range's ends go with it. False (both parts empty) when the range does not touch the event.
    bool splitAround(DateTimeSpan from, DateTimeSpan to, const EventInfo& format,
                     std::optional<EventData>& before, std::optional<EventData>& after) const;
    // Lays the frames back to back from `ofs` on, advancing it by the sound's bytes.
    void relocateFrames(std::int64_t& ofs, const EventInfo& format);
    // Joins frames that follow each other without a gap in the file.
    void mergeContiguousFrames(const EventInfo& format);

private:
    template <class Archive>
    friend void serialize(Archive& ar, EventData& value, const unsigned version);

    std::int32_t eventNo = -1;  // -1 while the event belongs to no manager
    DateTimeSpan startTime;
    Frames frames;
    std::int64_t nofSamples = 0;
};

namespace event_format {
// The rate in whole hertz (stored tenths rounded half up); 0 for a rate that rounds to nothing or is
// negative.
std::int64_t wholeHertz(const EventInfo& format);
}  // namespace event_format
