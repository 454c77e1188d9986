#pragma once
// Tracking files (".trmt"): the notes a companion mobile application writes beside the instrument
// files, one record per measurement (where, when, the weather, the file names the instrument wrote,
// photo, audio and video attachments). The reader scans blank-separated words and attributes; the
// attachments are Base64 texts it skips by their declared size and leaves in the file.
//
//   ReadTrackingFolder(folder, list)   every "*.trmt" file of a folder (name order)
//   FindFileTrackingRecords(...)       the records that belong to one measurement file

#include <cstdint>
#include <string>
#include <vector>

#include "core/types/MeasureTracking.hpp"

using MeasureTrackingList = std::vector<MeasureTracking>;

// Appends each record of the tracking file that `list` does not hold yet (compared by
// MeasureTracking::operator==). True when the file was read to its end; false when it could not be
// opened or reading failed (what was appended before stays).
bool ReadTrackingFile(const std::wstring& path, MeasureTrackingList& list);
// ReadTrackingFile on every regular file of `folder` whose extension is ".trmt" (any case), in name
// order. Always true: a missing folder adds nothing.
bool ReadTrackingFolder(const std::wstring& folder, MeasureTrackingList& list);

bool ContainsTrackingRecord(const MeasureTrackingList& list, const MeasureTracking& record);

// Whether `record` belongs to a measurement file: the same unit type and unit number; when the
// file's start is valid, the record's unit time within 5 minutes of the measured span; when a file
// name is given, the record naming it as its result file (or, for a logger file, its logger file),
// at the end or at the start of the measurement.
bool IsTrackingRecordOfFile(const UnitInfo& unit, const DateTime& start, DateTimeSpan duration,
                            const std::wstring& fileName, bool loggerFile, const MeasureTracking& record);
// Empties `out`, then appends a copy of every record of `records` that belongs to the file.
void FindFileTrackingRecords(const MeasureTrackingList& records, const UnitInfo& unit, const DateTime& start,
                             DateTimeSpan duration, const std::wstring& fileName, bool loggerFile,
                             MeasureTrackingList& out);
