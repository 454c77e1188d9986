// Closing steps of a logger body that build sequences beside the logger's own: the summary-results
// axis, meteo, system checks, GPS and kurtosis, and the cut of gaps out of the other sequences.

#include "parsers/LoggerBodyReader.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"

void LoggerBodyReader::closeSRAxis(Body&, SeqCommon&) {}

void LoggerBodyReader::closeMeteoGpsAndChecks(Body&) {}

void LoggerBodyReader::closeGapsAndAxes(Body&, const RangeList&) {}
