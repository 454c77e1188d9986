#pragma once
// Writes a logger file of about a given size in blocks, never whole in memory: the model's writer gives
// the bytes before the body (up to its logger record, which must state the body's size and record
// count), one data record, and the summary-results block of a cycle (a fixed length for every cycle).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace vm::testkit {

struct LargeLoggerLayout {
    std::uint32_t recordBytes = 0;
    std::uint32_t summaryEvery = 0;  // data records per summary cycle; 0: none
    std::function<std::vector<std::uint8_t>(std::uint32_t records, std::uint64_t bodyBytes)> head;
    std::function<void(std::vector<std::uint8_t>& out, std::uint32_t record)> record;
    std::function<std::vector<std::uint8_t>(int cycle)> block;
};

// Record 15 of the main lineage for a body of `bodyBytes` bytes and `records` data records of
// `stepMs` each (no band layout, no meteo station).
std::vector<std::uint8_t> loggerHeaderRecord(std::uint32_t stepMs, std::uint64_t bodyBytes,
                                             std::uint32_t records);

// Answers the bytes written; throws when the file cannot be written or its body outgrows 32 bits.
std::uint64_t writeLargeLoggerFile(const std::filesystem::path& path, std::uint64_t bytes,
                                   const LargeLoggerLayout& layout);

}  // namespace vm::testkit
