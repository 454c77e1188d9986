#pragma once

#include <cstdint>
#include <map>
#include <utility>

// Labels of level results spell the frequency weighting and, for many kinds, the time-weighting
// detector into the name ("LApeak", "LAImax", "LASeq"). A label table maps a weighting code, or a
// pair of weighting and detector codes, to the number of the label text in the string table; the
// maps below tie a result type code to its table or tables.
//
// Every table is built on first use and never changes afterwards, so no start-up order matters.

// Weighting codes.
namespace weighting_code {
inline constexpr std::int32_t Z = 0;
inline constexpr std::int32_t A = 2;
inline constexpr std::int32_t C = 3;
inline constexpr std::int32_t G = 4;
inline constexpr std::int32_t B = 5;
inline constexpr std::int32_t LF = 6;
inline constexpr std::int32_t U = 7;
inline constexpr std::int32_t AU = 8;
inline constexpr std::int32_t D = 9;
inline constexpr std::int32_t HP = 16384;
inline constexpr std::int32_t HPE = 16391;
}  // namespace weighting_code

// Detector codes.
namespace detector_code {
inline constexpr std::int32_t I = 0;
inline constexpr std::int32_t F = 1;
inline constexpr std::int32_t S = 2;
}  // namespace detector_code

using WeightingLabelTable = std::map<std::int32_t, std::int32_t>;
using WeightingDetectorLabelTable = std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t>;
// First by weighting (a result without a detector setting), second by weighting and detector.
using PairedLabelTables = std::pair<const WeightingLabelTable*, const WeightingDetectorLabelTable*>;

// Result type code to its table. A code is a key of at most one of the three maps; naming looks in
// them in this order.
const std::map<std::int32_t, const WeightingLabelTable*>& singleLabelTables();
const std::map<std::int32_t, const WeightingDetectorLabelTable*>& detectorLabelTables();
const std::map<std::int32_t, PairedLabelTables>& pairedLabelTables();

// The label text number of a result type code for a weighting and, where the result has one, a
// detector; false when the code has no label table or the table has no entry. A code of the paired
// map uses its first table without a detector and its second with one.
bool findResultLabel(std::int32_t resultTypeCode, std::int32_t weighting, const std::int32_t* detector,
                     std::int32_t& textNo);
