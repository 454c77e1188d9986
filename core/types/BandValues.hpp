#pragma once

// Value operations that octave and FFT spectra share. A spectrum's values hold the bands (or lines)
// first and the totals after them; the undefined level passes through every operation unchanged.

#include <functional>
#include <optional>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/BitMask.hpp"
#include "core/types/FilterType.hpp"

struct ReferenceLevels;
class BandReduction;

namespace vm::spectrum {

// Status of a value: valid, or no value at that position.
constexpr int statusValid = 0;
constexpr int statusNoValue = 3;

// Vibration quantities.
constexpr int acceleration = 0;
constexpr int velocity = 1;
constexpr int displacement = 2;

// Converts the band levels (all values but the last `nofTotals`) from one vibration quantity to
// another: each level moves by m·(20·log10(1/(2πf)) + 60) dB less the target quantity's reference
// level. A band of frequency 0 gets 0 dB. False for a pair of quantities that is not a conversion.
bool convertBands(std::vector<Db100>& values, int nofTotals, int from, int to,
                  const ReferenceLevels& refLevels, const std::function<double(int)>& bandFreq);

// One bit per total, set when the total's filter measures `quantity`.
BitMask makeTotalsMask(int nofTotals, const std::vector<FilterType>& totalFilters, int quantity);

// Joins groups of `level` bands with the reduction, less the window correction (a last group of one
// band is kept as it is), and appends the totals. Groups of undefined levels give an undefined band.
std::vector<Db100> aggregateBands(const std::vector<Db100>& values, int nofBands, int newBands, int level,
                                  Db100 winFactor, BandReduction& reduction, bool overload);

// Marks of joined bands: a band is marked when any band of its group is.
std::optional<BitMask> aggregateMarks(const std::optional<BitMask>& marks, int newBands, int level);
// Marks of the bands first .. first + count - 1.
std::optional<BitMask> cutMarks(const std::optional<BitMask>& marks, int first, int count);

// Index of the highest defined level among the first `n` values; ties keep the lowest index.
int maxLevelIndex(const std::vector<Db100>& values, int n);

}  // namespace vm::spectrum
