// Closing steps of a logger body that concern markers: alarms, breaks and pauses, marker sequences
// and the merged-logger parts.

#include "parsers/LoggerBodyReader.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"

void LoggerBodyReader::closeAlarms(Body&) {}

void LoggerBodyReader::closeMarkers(Body&, SeqCommon&, const RangeList&) {
    // Breaks and pauses become markers 14 and 15, broken event data marker 18.
    markers.addRanges(14, 0, breakRanges);
    markers.addRanges(15, 0, pauseRanges);
    markers.addRanges(18, 6, eventRanges);
}

void LoggerBodyReader::closeMergedLogger(Body&) {}
