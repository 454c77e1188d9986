#pragma once
// The setup of a text-setup instrument (the M26 family) as records of its command language: parameter
// records of ";#1" (main records: every field but "I"; input records: the "I" fields), the name record
// ";#7,AN,name;" and the mode record ";#7,IM,value;". Conversions between them and the setup editor's
// items, all driven by the setup-parameter dictionary.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "instrument/SetupData.hpp"

struct UnitInfo;

// The records of a setup: the main pieces, the input pieces, the name record, the mode record. Throws
// SetupFileDataException 3 when a record holds a field too long to be cut into pieces.
void WriteSetupTextRecords(const SetupData& setup, std::vector<std::string>& records);
// Cuts a parameter record into pieces of at most `maximum` characters, each starting with the record's
// prefix (";#1," or "#1,"), holding whole fields and ending with ",S?;". False (and no piece) when the
// record is too long and has no comma, or holds a field that no piece can take.
bool SplitSetupRecord(const std::string& record, std::vector<std::string>& pieces, int maximum);
// Reads a setup text into setup items; true when the end of the text was reached and the setup holds
// at least one item.
bool ReadSetupText(const UnitInfo& unit, std::istream& in, SetupData& setup);
// Adds one item for every dictionary entry that a token (letters, value, indices; -1: none) reaches.
void AddSetupItemsForToken(const UnitInfo& unit, SetupData& setup, const std::string& letters,
                           std::int32_t value, std::int32_t index1, std::int32_t index2);
// The queries that read a setup from an instrument, in the order they are sent.
void GetSetupQueries(std::vector<std::string>& queries);
// Sorts the reply to ";#1;": returns the main parameter record and puts the input-record pieces into
// `inputPieces`. Throws SetupFileDataException 3 when the input record cannot be cut.
std::string SplitReplyParameters(const std::string& reply, std::vector<std::string>& inputPieces);
