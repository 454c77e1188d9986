#pragma once
// Copying the sound of events from the audio file they point into to another file (the events data
// file of merged measurements), re-pointing the events at the copy.
//
// Both copies keep the target file and the events consistent: an event is in the target manager only
// when its whole sound was read and written. A read or write that fails part-way stops the copy,
// cuts the target file back to what the events held before, and answers false.

#include <filesystem>
#include <string>

#include "core/base/DateTimeSpan.hpp"

class EventData;
class EventInfo;
class EventsManager;

// Makes `target` the events of `source`, their sound copied one event after the other from the start
// of `targetPath` (created or emptied), each left with one frame, their starts moved by `shift`.
bool copyEventsAudio(const EventsManager& source, EventsManager& target,
                     const std::filesystem::path& sourcePath, const std::filesystem::path& targetPath,
                     const EventInfo& format, DateTimeSpan shift);

// Adds `event`, moved by `shift`, to `target` (EventsManager::addEvent, which may drop leading frames
// that overlap the last event) and appends the sound of the frames it kept to the existing file
// `targetPath`; the added event then points at that sound with one frame.
bool appendEventAudio(const EventData& event, EventsManager& target, const std::filesystem::path& sourcePath,
                      const std::filesystem::path& targetPath, const EventInfo& format, DateTimeSpan shift);

// Decimal text without leading zeros; with `hex`, "0x" and eight upper-case hexadecimal digits.
std::wstring numberToText(int value, bool hex);
