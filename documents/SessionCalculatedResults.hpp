#pragma once
// The calculated results of a session's Results as the document edits them.
//
// removeSessionResult takes one calculated result or marker out, wherever it is kept: the
// container's own calculated lists and markers, and the calculated lists of its channels and
// profiles. A calculated sequence that owns a temporary data file lets the file go with it (the last
// copy of a sequence deletes its file), so nothing is left behind on disk. Measured data is never
// touched here.

#include <cstdint>

class Results;
class SeqInfo;

// Removes the first element whose descriptor equals `info`; false when none does.
bool removeSessionResult(Results& results, const SeqInfo& info);

// Whether the latest calculations left anything to take back. With `markersOnly` set, marker
// sequences of a marker kind (the instrument's or the program's own markers) do not count.
bool hasLatestCalculated(const Results& results, bool markersOnly);

// The marker kind of a marker number: 0 (a user marker) up to 12 and above 65535; 13 to 28 map to
// 1 to 16, 29 to 255 to 18 to 244, and 256 to 65535 are their own kind.
std::int32_t markerTypeOfNumber(std::int32_t markerNo);
