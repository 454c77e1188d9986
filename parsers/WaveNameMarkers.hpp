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

// Adds the part file `name` found beside `location` (a folder, or a file whose folder is meant),
// looked up among the folder's own files. For a G45 of unit sub-type 7 the part is a measurement file
// of its own (not `location` itself); otherwise it is the wave file of that name with the extension
// ".wav", and the first part of a list is aligned with the measurement's clock (continuous recording
// within 60 s, a G46 recording started by the measurement within 2 s once the start delay is added)
// and a part within 2 s of `expectedStart` (when given and positive) starts there. The part must come
// from the same instrument (unit type and serial number) and have a start time; it is inserted in
// start order (FileNameMarkersManager::insertSorted) as a present part at `startTimeOfs`. False, with
// nothing changed, when the file is not there, cannot be read or does not fit; never throws.
bool addFilePart(FileNameMarkersManager& markers, const std::wstring& name, const std::wstring& location,
                 const SettingsInfo& settings, const std::int64_t* expectedStart,
                 std::int64_t startTimeOfs = 0,
                 const InstrumentFileReader& reader = defaultInstrumentFileReader());

// The file of a part beside `fileName` (a folder, or a file whose folder is meant); none when it is
// not there, the name is not a plain file name or `fileName` is empty.
std::optional<std::filesystem::path> waveFileOf(const std::wstring& name, const std::wstring& fileName,
                                                bool instrumentAudio);
