#pragma once
// The wave-name markers of a logger measurement: the audio parts recorded beside it, each a
// FileNameMarker with the wave flag; `flag2` marks a part whose audio file is missing.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "parsers/CompanionReader.hpp"
#include "parsers/LoggerBodyReader.hpp"

class SettingsInfo;

bool hasWave(const FileNameMarkers& markers);
bool hasMissingWave(const FileNameMarkers& markers);
bool hasPresentWave(const FileNameMarkers& markers);
// The first wave part whose audio is present; null when none.
const FileNameMarker* firstPresentWave(const FileNameMarkers& markers);
// (max(1, time), time + length - 1) of each present wave part; parts ending before 1 left out.
RangeList getWaveRanges(const FileNameMarkers& markers);
// (time, time + length - 1) of each missing wave part.
RangeList getMissingWaveRanges(const FileNameMarkers& markers);
// Appends the marker unless an equal one is listed; true when appended.
bool insertWaveMarker(FileNameMarkers& markers, const FileNameMarker& marker);

// Opens the audio part `name` beside the measurement file `fileName` (for a G45 of unit sub-type 7
// the instrument audio file named so, otherwise the wave file of that name with the extension
// ".wav"), checks that the same instrument (unit type and serial number) recorded it and appends a
// present wave part: its start on the measurement's time line, its length, `skip` kept. False, with
// nothing appended, when the file is not there, cannot be read, has no start time or comes from
// another instrument.
bool addFromWaveFile(FileNameMarkers& markers, const std::wstring& name, const std::wstring& fileName,
                     const SettingsInfo& settings, DateTimeSpan skip,
                     const InstrumentFileReader& reader = defaultInstrumentFileReader());

// The audio file of a wave part beside `fileName`; none when it is not there, the name is not a
// plain file name or `fileName` is empty.
std::optional<std::filesystem::path> waveFileOf(const std::wstring& name, const std::wstring& fileName,
                                                bool instrumentAudio);
