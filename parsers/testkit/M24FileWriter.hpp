#pragma once
// M24 dose-meter files (file-format versions 101 to 117) for tests, benchmarks and the dump tool's
// sample, written from the record layouts with RecordStreamWriter (records 1 to 7, 71, 88 and the
// logger body); no reader code is used. The unit sub-type picks a variant with its own version
// numbers: 2 M24RS, 5, 6 and 17 M24K, 7, 8, 12, 13, 15, 16, 19 and 20 M24LRS (up to four profiles);
// their files are laid out as M24 109 with the words each adds.
//
//   m24SummaryFile(options)  a result file: record 1, unit record 2, the names record 88 (from 102),
//                            measurement setup 4, profile setups 5, main results 7 (one 19-word dose
//                            block per profile), calibration 71
//   m24LoggerFile(options)   the same with record 15 and a logger body of `loggerRecords` records with
//                            a summary-results block (main results, statistics, a 1/1-octave spectrum)
//                            every `summaryEvery` records
//   writeLargeM24LoggerFile(path, bytes, options)   a logger file of about `bytes`, written in
//                            blocks, never whole in memory
//
// Values, closed-form: profile p (1-based), level k (0 peak, 1 sel, 2 max, 3 min, 4 spl, 5 leq,
// 6 Lc-a, 7 ltm3, 8 ltm5, 9 lav, 10 tlav) of summary cycle c (0 for the file's own results) holds the
// word m24LevelWord(p, k, c) in hundredths of a dB; profile 1's leading time is the cycle's length in
// seconds, profile 2's (the overload time) c, profile 3's (the idle time) m24IdleSeconds(c); the
// upper-limit time is m24UltSeconds(p, c), the peak count m24PeakCount(p, c). Logger record r holds
// the flags word m24LoggerFlags(r), then per profile and buffer bit the level m24LoggerWord(p, r).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vm::testkit {

struct M24FileOptions {
    std::uint16_t fileSystemVersion = 101;
    std::uint16_t unitSubType = 0;
    std::uint32_t unitNumber = 0x12424;  // the high half is written from version 102
    std::int32_t microphoneSN = 424242;
    int profiles = 3;                     // 1 to 3
    std::uint16_t profileBuffer = 0x1;    // logger buffer bits of every profile
    std::uint16_t lex8hMode = 1;          // record 4 word 59 (117; M24K and M24RS 109)
    std::uint16_t exposureMinutes = 480;  // record 4 word 16
    std::uint16_t compFilterWord = 1;     // record 4 word 37 (M24K from 107)
    std::uint16_t dateWord = 0;           // record 4's date word; 0: the kit's date
    std::uint32_t loggerRecords = 10;
    std::uint32_t loggerStepMs = 1000;
    std::uint32_t summaryEvery = 5;  // 0: no summary-results blocks
    bool summaryStatistics = true;   // record 23 in each summary block
    bool summarySpectrum = true;     // record 14 in each summary block
    // Records written as given at the end of every summary-results block.
    std::vector<std::uint8_t> summaryRecords;
    std::vector<std::string> names{"M24 UNIT", "SETUP A", "P1", "P2", "P3", "P4"};  // record 88
    // Each summary block ends with a counter record 89: the count m24CounterBase + c, then the WELMEC
    // value m24WelmecValue(c).
    bool summaryCounter = false;
    // M24LRS from 111: the kurtosis word of this cycle's record 7 is 0xD000 (-1: none).
    int undefinedKurtosisCycle = -1;
};

std::int16_t m24LevelWord(int profile, int level, int cycle);
std::uint32_t m24UltSeconds(int profile, int cycle);
std::uint32_t m24PeakCount(int profile, int cycle);
std::uint32_t m24IdleSeconds(int cycle);
// M24LRS: record 4's fourth dose channel (words 54 to 58: upper-limit and peak thresholds and
// criterion and threshold levels in tenths, exchange rate), its kurtosis period (111), the kurtosis
// word of cycle c's record 7, and the counter records' values.
inline constexpr std::uint16_t m24FourthChannelWords[] = {1380, 1430, 880, 780, 4};
inline constexpr std::uint16_t m24KurtosisPeriodSeconds = 60;
std::uint16_t m24KurtosisWord(int cycle);
inline constexpr std::uint32_t m24CounterBase = 1000;
std::int32_t m24WelmecValue(int cycle);
std::uint16_t m24LoggerWord(int profile, std::uint32_t record);
// Bit 0 (overload) in records 2 to 4 of every ten, bit 1 (high vibration) in record 6, bit 2 (no
// motion) in record 8.
std::uint16_t m24LoggerFlags(std::uint32_t record);
// The statistics written in summary cycle c: two levels (L1, L90), profile p's value of level i.
std::int16_t m24StatWord(int profile, int level, int cycle);
// The 1/1-octave spectrum of cycle c: three bands and one total, band i.
std::int16_t m24OctaveWord(int band, int cycle);
// The summary records' raw length of record 7 with `profiles` profiles.
constexpr int m24MainRecordBytes(int profiles) {
    return 2 + 40 * profiles;
}

std::vector<std::uint8_t> m24SummaryFile(const M24FileOptions& options = {});
std::vector<std::uint8_t> m24LoggerFile(const M24FileOptions& options = {});
std::uint64_t writeLargeM24LoggerFile(const std::filesystem::path& path, std::uint64_t bytes,
                                      M24FileOptions options = {});

}  // namespace vm::testkit
