#pragma once
// The part files beside a measurement file: looking them up in its folder and adding them to its
// markers.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "parsers/CompanionReader.hpp"
#include "parsers/LoggerBodyReader.hpp"

class SettingsInfo;

// Appends the marker unless an equal one is listed; true when appended.
bool insertWaveMarker(FileNameMarkersManager& markers, const FileNameMarker& marker);

// Opens the audio part `name` beside the measurement file `fileName` (for a G45 of unit sub-type 7
// the instrument audio file named so, otherwise the wave file of that name with the extension
// ".wav"), checks that the same instrument (unit type and serial number) recorded it and appends a
// present part: its start on the measurement's time line, its length, `startTimeOfs` kept. False,
// with nothing appended, when the file is not there, cannot be read, has no start time or comes from
// another instrument. `expectedStart` is not used yet.
bool addFilePart(FileNameMarkersManager& markers, const std::wstring& name, const std::wstring& fileName,
                 const SettingsInfo& settings, const std::int64_t* expectedStart,
                 std::int64_t startTimeOfs = 0,
                 const InstrumentFileReader& reader = defaultInstrumentFileReader());

// The audio file of a wave part beside `fileName`; none when it is not there, the name is not a
// plain file name or `fileName` is empty.
std::optional<std::filesystem::path> waveFileOf(const std::wstring& name, const std::wstring& fileName,
                                                bool instrumentAudio);
