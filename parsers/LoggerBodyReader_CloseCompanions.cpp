// Closing steps of a logger body that concern the events and the files beside the logger file:
// comment files and wave files.

#include "parsers/LoggerBodyReader.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"

void LoggerBodyReader::closeEventsAndCompanions(Body&, SeqCommon&) {}
