#pragma once
// The setup file (".trt") of a unit whose setup is text: a file-header record, a unit record and one
// text block ("M", record id 77) that holds the setup's text records as lines. Built from the records
// of a setup, or from a unit's replies to the setup queries; the lines of a text block read back.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"

struct UnitInfo;

// Writes the file into `out` (emptied first). The unit's identity comes from the first records that
// carry it; a given `unit` gives the sub-type. Firmware below 4.05 gets the records of the fixed
// layout, later firmware the header records of its model's parser (405 to 500 as 4.05, above as 5.01).
void BuildSetupFile(const std::vector<std::string>& records, std::vector<std::uint8_t>& out,
                    const UnitInfo* unit);
// The same with the creation time given (BuildSetupFile takes the local time now).
void BuildSetupFile(const std::vector<std::string>& records, std::vector<std::uint8_t>& out,
                    const UnitInfo* unit, const DateTime& created);
// The file from the replies to the setup queries, in query order: a parameter reply ("#1,") is sorted
// and cut into its pieces first.
void BuildSetupFileFromReplies(const std::vector<std::string>& replies, std::vector<std::uint8_t>& out,
                               const UnitInfo& unit);
// Reads the lines of a text block from `in` (behind the block's six-byte head), the "#7,IM" record first;
// with a unit and a warnings vector, one warning for an input that firmware below 3.35 does not offer.
// False on a read failure (the records read so far stay, unordered).
bool ReadSetupFileRecords(std::istream& in, std::vector<std::string>& records, const UnitInfo* unit,
                          std::vector<std::wstring>* warnings);
