#pragma once
// H51K files (an H51 of unit sub-type 2, 3 or 4; file-format versions 104 to 113) for tests and the
// dump tool's sample. An H51K file is laid out as an H53 file of version 105 with the H51's unit type,
// so the H53 writer writes it and this writer adds what the H51K writes, from the layouts:
//
//   record 4    69 words: word 15 the spectrum logger flags (112), word 20 the setup mode code (110),
//               word 32 the day-time limits (108), words 33 and 34 the wind screen and compensation
//               filter type, words 67 and 68 the LEX,8h reference and kurtosis period (113)
//   record 113  the reverberation start-time offsets (from 106)
//   record 119  the reverberation measurement files (from 111)
//   records 27 and 28 (from 108) in the file body and in the summary cycles `rt60Cycles`
//   record 89   the H51 writer's summary counter, with the WELMEC value h51kWelmecValue(c) (from 112)
//   record 7    the kurtosis word behind the profiles (from 113): h51kKurtosisWord(c), 0xD000 in
//               `undefinedKurtosisCycle`

#include <cstdint>
#include <set>
#include <vector>

#include "parsers/testkit/H53FileWriter.hpp"

namespace vm::testkit {

struct H51KFileOptions {
    std::uint16_t fileSystemVersion = 113;
    std::uint16_t unitSubType = 3;
    H51FileOptions h51;  // the H51 layout below the H53's (its version is the writer's)
    std::uint16_t spectrumLoggerFlags = 0x5;
    std::uint16_t modeCode = 1;
    std::uint16_t dayTimeLimits = 2;
    std::uint16_t lex8hMode = 1;
    std::uint16_t kurtosisPeriodSeconds = 60;
    std::set<int> rt60Cycles{1, 2};
    int undefinedKurtosisCycle = -1;
};

// Record 113: base 2, 1/3 octaves from 100 Hz (band -10), three bands of 10, 20, 30 ms.
inline constexpr std::uint16_t h51kT0Offsets[] = {2, 3, static_cast<std::uint16_t>(-10), 3, 10, 20, 30};
// Record 119's names.
inline constexpr const char* h51kRt60Files[] = {"RT000001", "RT000002"};
std::uint16_t h51kKurtosisWord(int cycle);
std::int32_t h51kWelmecValue(int cycle);

std::vector<std::uint8_t> h51kSummaryFile(const H51KFileOptions& options = {});
std::vector<std::uint8_t> h51kLoggerFile(const H51KFileOptions& options = {});

}  // namespace vm::testkit
