#pragma once
// Audio recorded beside a logger measurement without wave-name markers, found by looking at the
// recordings in the logger file's folder, and the refresh of a measurement's wave-name markers from
// what lies on disk.

#include <string>

#include "parsers/CompanionReader.hpp"
#include "parsers/WaveNameMarkers.hpp"

class Results;
class SeqCommon;
class SettingsInfo;

// Scans the folder of `fileName` (not its subfolders) for recordings of the same instrument (unit
// type and serial number) that start within the measurement (the logger's start time to that plus the
// duration of `dataAxis`; a G46's recordings, moved by the logger's start delay, may start up to 2 s
// either side) and adds a wave part for each through addFilePart. The recordings are wave files
// (".wav", case ignored), for a G45 of unit sub-type 7 instrument audio files (".trl"). True when
// `waveNameMarkers` holds an entry afterwards.
bool discoverWaveFiles(FileNameMarkersManager& waveNameMarkers, const SettingsInfo& settings,
                       const SeqCommon& dataAxis, const std::wstring& fileName,
                       const InstrumentFileReader& reader = defaultInstrumentFileReader());

// What the refresh says about where audio is present and where it is missing, for the marker owner
// to show (markers 33 and 36).
struct WaveMarkerRanges {
    RangeList present;
    RangeList missing;
};

// Looks again for the audio parts beside `fileName` and adds those found to `waveNameMarkers` (an
// equal entry is not added twice). `added`, when given, counts the entries added. With `markerUpdate`
// and `ranges` given, `ranges` receives the present and missing ranges of the whole list. False when
// nothing was found beside the file.
bool UpdateWaveMarkersFromDisk(FileNameMarkersManager& waveNameMarkers, const SettingsInfo& settings,
                               const SeqCommon& dataAxis, const std::wstring& fileName, bool markerUpdate,
                               int* added, WaveMarkerRanges* ranges = nullptr,
                               const InstrumentFileReader& reader = defaultInstrumentFileReader());

// The same for a measurement's results: with `markerUpdate`, the marker of missing audio (36) is
// removed when no part is missing any more or else shows the missing parts, and the marker of present
// audio (33) shows the present parts, made when the results have none, and the results take the
// markers (Results::setWaveNameMarkers), so that their wave-file sequences lay out the parts anew.
bool UpdateWaveMarkersFromDisk(Results& results, FileNameMarkersManager& waveNameMarkers,
                               const SettingsInfo& settings, const SeqCommon& dataAxis,
                               const std::wstring& fileName, bool markerUpdate, int* added,
                               const InstrumentFileReader& reader = defaultInstrumentFileReader());
