#pragma once
// H51 instrument files (file-format versions 101 to 114) for tests, benchmarks, the dump tool's sample and
// the fuzz target. Records 1 and 2 come from the parser's own header-record writers; the rest is
// written from the record layouts with RecordStreamWriter.
//
//   h51SummaryFile(options)    a result file: setup (records 4, 5), main results (record 7 with one
//                              nested record 8 per profile), a 1/3-octave spectrum (record 16) and
//                              the calibration record 71
//   h51LoggerFile(options)     a logger file: the same setup and main results, then record 15 and a body of
//                              `loggerRecords` records with a summary-results block (main results
//                              and the 1/3-octave spectrum) every `summaryEvery` records
//   writeLargeH51LoggerFile(path, bytes, options)   a logger file of about `bytes`, written in
//                              blocks, never whole in memory
//
// Values: profile p (1-based) of main results holds level words (tenths of a dB) 600 + 10 p + k for
// the k-th level (peak k = 0 ... ltm5 k = 8); summary cycle c (0-based) adds c; from version 103 the
// same words stand for hundredths of a dB. From 107 the meter blocks are 19 words (the peak count at
// 32, the Lden word at 36), record 4 has 48 words and every summary block begins with record 89. Logger
// record r holds for profile p the level word h51LoggerWord(p, r, version), from version 103 behind the flags
// word h51LoggerFlags(r).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vm::testkit {

struct H51FileOptions {
    std::uint16_t fileSystemVersion = 101;
    std::uint16_t unitSubType = 0;
    std::uint32_t unitNumber = 5151;    // from version 111 all 32 bits are written
    bool dose = false;                  // device function 4 (dose meter), else 1 (sound level meter)
    std::int16_t deviceFunction = 0;    // when not 0, the device function word in place of 4 or 1
    int profiles = 2;                   // 1 to 3
    std::uint16_t profileBuffer = 0x1;  // logger buffer bits of every profile
    std::uint32_t loggerRecords = 10;
    std::uint32_t loggerStepMs = 1000;
    std::uint32_t summaryEvery = 5;  // 0: no summary-results blocks
    bool undefinedLeq = false;       // profile 1's leq word is 0xD000
    // Further level words of profile 1 written as 0xD000: (level k, summary cycle), cycle -1 for the
    // file's own main results.
    std::vector<std::pair<int, int>> undefinedLevels;
    // Histogram classes of every profile (record 9) and, in each summary block, one histogram copy
    // (record 11) per profile.
    bool summaryHistograms = false;
    // Records written as given at the end of every summary-results block, then those of the cycle.
    std::vector<std::uint8_t> summaryRecords;
    std::function<std::vector<std::uint8_t>(int cycle)> cycleRecords;
    // When set, the result file ends with an event trigger (record 49) of this filter word.
    std::optional<std::uint16_t> eventTriggerFilter;
    // From version 111: record 4's word 19, the spectrum's RMS detector.
    std::uint16_t rmsDetector = 2;
    // From version 112: the words of a profile's meter block (21 in the instrument's files; more
    // words are written as zeros behind Ex and SD).
    std::uint16_t blockWords = 21;
    // Overload seconds in profile 2's main results of summary cycle c (-1: the file's own results);
    // unset: c seconds (0 for the file's own).
    std::function<std::uint32_t(int cycle)> overloadSeconds;
    // Words written into the logger body behind logger record r (control words, markers, blocks).
    std::function<std::vector<std::uint16_t>(std::uint32_t record)> afterRecord;
    // When set, the second value of every counter record (record 89, from 107; else 0).
    std::function<std::int32_t(int cycle)> counterValue;
    // When set, a word written behind the profiles of every record 7 (cycle 0: the file's own results).
    std::function<std::uint16_t(int cycle)> mainResultsTail;
    // Added to the logger body's length in bytes that record 15 declares.
    std::int32_t declaredBodyDelta = 0;
};

// Main-results level word of profile p, level k, summary cycle c (0 for the file's own results).
std::int16_t h51LevelWord(int profile, int level, int cycle);
// Histogram classes written with summaryHistograms: h51HistogramClasses classes from
// h51HistogramBottom (tenths of a dB) wide h51HistogramWidth tenths; class k of profile p in summary
// cycle c counts h51HistogramCount(p, k, c).
constexpr std::uint16_t h51HistogramClasses = 3;
constexpr std::int16_t h51HistogramBottom = 300;
constexpr std::uint16_t h51HistogramWidth = 10;
std::uint32_t h51HistogramCount(int profile, int cls, int cycle);
// From version 107: the peak count of profile p in cycle c (the meter block's 32-bit value at 32),
// and the summary-record count of cycle c (record 89, which heads each summary block).
std::uint32_t h51PeakCount(int profile, int cycle);
std::uint32_t h51SummaryCount(int cycle);
// Versions 109 to 111: the low-frequency Leq word of cycle c behind the profile blocks of record 7.
std::int16_t h51LowFrequencyLeq(int cycle);
// From version 112: the Ex and SD words of profile p in cycle c (block offsets 38 and 40).
std::int16_t h51ExWord(int profile, int cycle);
std::int16_t h51SdWord(int profile, int cycle);
// Version 110 on: the pause schedule of record 4 (words 48 to 62): pause 1 enabled 12:00 to 12:30,
// pause 2 disabled 13:00 to 13:15, pauses 3 to 5 zero.
// Version 114 on: the calibration record 71 carries the levels h51CalibrationLevel(0) (pre) and
// h51CalibrationLevel(1) (post); the event trigger record 49 (13 words) the recording range
// h51EventRange and the gain word h51EventGain.
std::int16_t h51CalibrationLevel(int which);
constexpr std::int16_t h51EventRange = 12345;
constexpr std::int16_t h51EventGain = 3;
// Logger level word of profile p in record r: up to version 102 tenths of a dB in bits 1-15 with
// the overload flag clear; from 103 hundredths as they stand.
std::uint16_t h51LoggerWord(int profile, std::uint32_t record);
std::uint16_t h51LoggerWord(int profile, std::uint32_t record, std::uint16_t version);
// The flags word that heads logger record r from version 103: bit 0 (overload) in records 2 to 4 of
// every ten.
std::uint16_t h51LoggerFlags(std::uint32_t record);

std::vector<std::uint8_t> h51SummaryFile(const H51FileOptions& options = {});
std::vector<std::uint8_t> h51LoggerFile(const H51FileOptions& options = {});
// Answers the bytes written.
std::uint64_t writeLargeH51LoggerFile(const std::filesystem::path& path, std::uint64_t bytes,
                                      H51FileOptions options = {});

}  // namespace vm::testkit
