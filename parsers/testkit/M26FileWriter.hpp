#pragma once
// Files of the second parser lineage (M26, M26K and M26N, file-format versions 311 to 504) for tests,
// benchmarks and the dump tool's sample, written from the record layouts with RecordStreamWriter; no
// reader code is used.
//
//   m26File(options)   record 1, unit record 2 in the version's layout, measurement setup 4 (38, 39 or
//                      40 words), channel setups 5 (nested 6 of 6, 7 or 8 words, then the force words
//                      from 319, five more from 327 and the strap types of M26K from 405), profile
//                      setups 7, spectrum setups 9 and channel counts 33 for the channels with logged
//                      spectra, summary results 13 (two rows per channel, the vector words from 313 and
//                      two force records 73 from 319), one spectrum record 15 per spectrum channel, the
//                      logger header 24 with the logger block behind it, optionally an event record 43
//                      with its samples, and the end marker
//   writeLargeM26LoggerFile(path, bytes, options)   the same with as many logger records as make about
//                      `bytes`, written in blocks, never whole in memory
//
// Values, closed-form: logger record r holds, for channel c (0-based), row p (0-based) and buffer bit
// b, the level m26LoggerTenths(c, p, b, r) (tenths of a dB, overload bit m26LoggerOverload(r)); the
// logged spectrum band k of channel c in record r holds m26SpectrumWord(c, k, r); summary value i
// (0 peak ... 8 ltm5) of channel c, row p is m26SummaryWord(c, p, i); the averaged spectrum band k of
// channel c is m26SpectrumWord(c, k, -1).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "parsers/testkit/RecordStreamWriter.hpp"

namespace vm::testkit {

struct M26FileOptions {
    std::wstring model = L"M26";  // M26, M26K (sub-type 2) or M26N (sub-type 3)
    std::uint16_t fileSystemVersion = 336;
    std::uint32_t unitNumber = 0x00012626;
    std::uint16_t softwareVersion = 412;
    std::uint8_t softwareSubVersion = 3;
    std::uint8_t softwareMinorVersion = 7;
    std::uint16_t deviceFunction = 3;  // 1/3-octave analysis
    int channels = 2;
    int rows = 2;                       // profiles per channel
    std::uint16_t profileBuffer = 0x3;  // logger bits of every profile
    int spectrumChannels = 1;           // the first ones log a spectrum (one kind) and have record 15
    int bands = 4;
    int totals = 2;
    std::uint32_t loggerRecords = 10;
    std::uint32_t loggerStepMs = 1000;
    bool resultFile = false;        // else a logger file
    bool eventRecord = false;       // record 43 behind the logger block
    std::uint32_t eventBytes = 48;  // samples of the event (two channels of 24 bits: 8 frames)
};

std::int16_t m26LoggerTenths(int channel, int row, int bit, std::uint32_t record);
bool m26LoggerOverload(std::uint32_t record);
std::int16_t m26SpectrumWord(int channel, int band, std::int64_t record);
std::int16_t m26SummaryWord(int channel, int row, int value);
// Seconds of the summary results: measurement time (row 0) and overload time (row 1).
std::uint32_t m26SummarySeconds(int channel, int row);
// Bytes of one logger record of these options.
std::uint32_t m26LoggerRecordBytes(const M26FileOptions& options);
// The unit sub-type of the options' model.
std::uint16_t m26SubType(const M26FileOptions& options);

// Record 2 of the version's layout.
void writeM26UnitRecord(RecordStreamWriter& w, const M26FileOptions& options);
std::vector<std::uint8_t> m26File(const M26FileOptions& options = {});
std::uint64_t writeLargeM26LoggerFile(const std::filesystem::path& path, std::uint64_t bytes,
                                      M26FileOptions options = {});

}  // namespace vm::testkit
