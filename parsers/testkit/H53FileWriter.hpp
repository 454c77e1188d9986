#pragma once
// H53 instrument files (file-format versions 101 to 106) for tests and the dump tool's sample. An H53
// file is laid out as an H51 file of version 112 (meter blocks of 21 words, record 4 of 63 words), so
// the H51 writer writes it and this writer changes what the H53 writes differently, from the layouts:
//
//   record 2    the H53 parser's own header-record writer: 13 words, the microphone serial number
//   record 4    from 102 word 18 (compensation filter) and word 33 (wind screen); from 105 67 words:
//               word 31 (start synchronisation), 34 (compensation filter type), 63-64 (start time of
//               day in ms), 65 and 66 (rolling times of LR1 and LR2 in s)
//   record 71   the H53 layout: per calibration type, date, time, factor, level (10 words)
//   triggers    from 105 every trigger record has 14 words; the event trigger (49) is written with
//               eventTriggerFilter, the wave trigger (45) with its range and gain (words 11, 12)
//   STIPA       from 105 records 99, 97 and 98 in that order (stipa), before the logger data
//   summary     records 27 and 28 (reverberation times) in the summary cycles `rt60Cycles` (from 103)
//
// Values: the H51 writer's (h51LevelWord ...; LR1 and LR2 are the level words at 22 and 24, k = 9 and
// 10); the STIPA records and reverberation times below.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "parsers/testkit/H51FileWriter.hpp"

namespace vm::testkit {

struct H53FileOptions {
    std::uint16_t fileSystemVersion = 101;
    // The file's H51 layout (its version is set to 112 and its unit record replaced).
    H51FileOptions h51;
    std::uint32_t microphoneSN = 0x12345678;
    std::uint16_t compensationFilter = 1;  // record 4 word 18: 0 off, 1 on, 2 and 3 the filter types
    std::uint16_t windScreen = 1;          // word 33
    std::uint16_t startSyncWord = 0xFFFF;  // word 31: 0xFFFF one second, else minutes
    std::uint16_t compFilterType = 2;      // word 34
    std::uint32_t startMs = 34200500;      // words 63-64: 09:30:00.500
    std::int16_t rollingTime1 = 1;         // s
    std::int16_t rollingTime2 = 60;
    bool stipa = true;
    std::uint16_t unitType = 0;  // record 2's unit type; 0: the H53's code
    std::set<int> rt60Cycles;
};

// Record 71 (H53 layout): the instrument's type codes 2 and 4 (read as 7 and 5), factors and levels
// in hundredths of a dB; the pre-calibration has no time (0xFFFF).
inline constexpr std::uint16_t h53PreCalibrationType = 2;
inline constexpr std::int16_t h53PreCalibrationFactor = -10;
inline constexpr std::int16_t h53PreCalibrationLevel = 9400;
inline constexpr std::uint16_t h53PostCalibrationType = 4;
inline constexpr std::int16_t h53PostCalibrationFactor = 25;
inline constexpr std::int16_t h53PostCalibrationLevel = 9410;
// From 105 the wave trigger (record 45): range (hundredths of a dB) and gain words.
inline constexpr std::int16_t h53WaveRange = 11800;
inline constexpr std::uint16_t h53WaveGain = 2;

// The STIPA records the kit writes.
inline constexpr std::uint16_t h53StipaStandard = 2;
inline constexpr std::uint16_t h53StipaAveraging = 1;
inline constexpr const char* h53StipaProject = "Hall A";
inline constexpr const char* h53StipaArea = "North";
inline constexpr std::int16_t h53StipaPoint = 7;
inline constexpr const char* h53StipaSource = "Speaker 1";
inline constexpr std::int16_t h53StipaGain = 3;
inline constexpr std::int16_t h53Sti = 620;
inline constexpr std::int16_t h53Laeq = 6543;
inline constexpr std::int16_t h53Lceq = 7012;
inline constexpr std::uint16_t h53StipaBands = 7;
inline constexpr std::uint16_t h53StipaFlags = 0x3;
// Band b of the measurement: lzeq, err1, mf1, err2, mf2 (field f = 0 to 4).
std::int16_t h53StipaBandWord(int band, int field);
// Band b of the background noise.
std::int16_t h53NoiseWord(int band);

// The reverberation-time records: four 1/3-octave bands from 100 Hz and one total, each entry's
// times (EDT, T20, T30, user; ms) h53Rt60Time(entry, k, cycle); record 27 carries correlation ratios,
// record 28 decay counts, both h53Rt60Tail(entry, k).
inline constexpr std::uint16_t h53Rt60Reference = 10000;  // hundredths of a Hz
inline constexpr int h53Rt60Entries = 5;
std::uint16_t h53Rt60Time(int entry, int k, int cycle);
std::uint16_t h53Rt60Tail(int entry, int k);

// Records 27 and 28 as summary cycle c stores them.
std::vector<std::uint8_t> h53Rt60Records(int cycle);

// Rewrites the records in front of the logger data (record 15) or the end marker: `edit` answers a
// record's new payload (none keeps it), and `before` is written in front of that record or marker;
// the rest is copied as it is.
using RecordEdit = std::function<std::optional<std::vector<std::uint16_t>>(
    std::uint8_t id, const std::vector<std::uint16_t>& payload)>;
std::vector<std::uint8_t> rewriteRecords(const std::vector<std::uint8_t>& in, const RecordEdit& edit,
                                         const std::vector<std::uint8_t>& before);

std::vector<std::uint8_t> h53SummaryFile(const H53FileOptions& options = {});
std::vector<std::uint8_t> h53LoggerFile(const H53FileOptions& options = {});

}  // namespace vm::testkit
