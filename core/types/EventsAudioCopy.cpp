#include "core/types/EventsAudioCopy.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/types/EventData.hpp"
#include "core/types/EventInfo.hpp"
#include "core/types/EventsManager.hpp"

namespace {

constexpr std::int64_t chunkFrames = 16384;
// A damaged format may claim huge sample frames: the buffer stays within this however large they are.
constexpr std::int64_t maxChunkBytes = std::int64_t{4} << 20;

std::int64_t framesPerChunk(std::int64_t frameSize) {
    return frameSize < 1 ? chunkFrames : std::clamp<std::int64_t>(maxChunkBytes / frameSize, 1, chunkFrames);
}

// Copies the whole sound of `e` from `in` to the end of what `out` holds; false when a read or a
// write fails.
bool copySound(const EventData& e, std::istream& in, std::ostream& out, const EventInfo& format,
               std::vector<char>& buffer) {
    const std::int64_t frameSize = format.getFrameSize();
    const std::int64_t chunk = framesPerChunk(frameSize);
    const std::int64_t n = e.getNofSamples();
    for (std::int64_t s = 0; s < n;) {
        const std::int64_t count = std::min(chunk, n - s);
        const auto bytes = static_cast<std::size_t>(count * frameSize);
        if (buffer.size() < bytes)
            buffer.resize(bytes);
        if (!e.readSamples(in, buffer.data(), s, count, format))
            return false;
        out.write(buffer.data(), static_cast<std::streamsize>(bytes));
        if (!out)
            return false;
        s += count;
    }
    out.flush();
    return static_cast<bool>(out);
}

// Bytes of sound an event whose sound was copied whole added to the target.
std::int64_t soundBytes(const EventData& e, const EventInfo& format) {
    return std::max<std::int64_t>(0, e.getNofSamples()) * std::max(0, format.getFrameSize());
}

// Cuts a target file back to the sound of the events that point into it. Closed first, so that no
// buffered write lands after the cut.
template <class FileStream>
void cutBack(FileStream& out, const std::filesystem::path& path, std::int64_t length) {
    out.close();
    std::error_code ec;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(length), ec);
}

}  // namespace

bool copyEventsAudio(const EventsManager& source, EventsManager& target,
                     const std::filesystem::path& sourcePath, const std::filesystem::path& targetPath,
                     const EventInfo& format, DateTimeSpan shift) {
    target.clear();
    std::ifstream in(sourcePath, std::ios::binary);
    std::ofstream out(targetPath, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return false;
    std::vector<char> buffer;
    target = source;
    std::int64_t ofs = 0;
    int copied = 0;
    for (EventData& e : target) {
        if (!copySound(e, in, out, format, buffer)) {
            EventData dropped;
            while (target.getCount() > copied)
                target.takeLastEvent(dropped);
            cutBack(out, targetPath, ofs);
            return false;
        }
        e.setStartTime(e.getStartTime() + shift);
        std::int64_t at = ofs;
        e.relocateFrames(at, format);
        e.mergeContiguousFrames(format);
        ofs += soundBytes(e, format);
        ++copied;
    }
    return true;
}

bool appendEventAudio(const EventData& event, EventsManager& target, const std::filesystem::path& sourcePath,
                      const std::filesystem::path& targetPath, const EventInfo& format, DateTimeSpan shift) {
    std::ifstream in(sourcePath, std::ios::binary);
    std::fstream out(targetPath, std::ios::binary | std::ios::in | std::ios::out);
    if (!in || !out)
        return false;
    out.seekp(0, std::ios::end);
    const std::int64_t length = out.tellp();
    if (!out || length < 0)
        return false;
    std::vector<char> buffer;
    // Shifted first, so that the overlap with the target's last event is judged on the merged time
    // line, and only the frames the manager kept are copied.
    EventData shifted = event;
    shifted.setStartTime(event.getStartTime() + shift);
    EventData& added = target.addEvent(shifted, format);
    if (!copySound(added, in, out, format, buffer)) {
        EventData dropped;
        target.takeLastEvent(dropped);
        cutBack(out, targetPath, length);
        return false;
    }
    std::int64_t at = length;
    added.relocateFrames(at, format);
    added.mergeContiguousFrames(format);
    return true;
}

std::wstring numberToText(int value, bool hex) {
    if (!hex)
        return std::to_wstring(value);
    wchar_t text[16];
    std::swprintf(text, sizeof text / sizeof text[0], L"0x%08X", static_cast<unsigned>(value));
    return text;
}
