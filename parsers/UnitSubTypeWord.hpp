#pragma once
// Where the unit record (record 2) keeps the unit sub-type. Word 1 of its payload is the instrument
// code; the sub-type sits in word 0, 4, 5 or 6 depending on the model. The parse routine needs both
// before it can choose the parser of the file's model.

#include <cstddef>
#include <cstdint>

// The unit record's payload is at least this many words long.
inline constexpr std::size_t unitRecordMinWords = 6;

// Index of the payload word that holds the sub-type of a unit with this instrument code (the code as
// the file gives it, before maker's codes are mapped); `word0` is the payload's first word. Codes the
// model table does not hold take word 5.
std::size_t unitSubTypeWordIndex(std::uint16_t instrumentCode, std::uint16_t word0);
