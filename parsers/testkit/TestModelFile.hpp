#pragma once
// Instrument files of the test model family (TestModelParser.hpp), for tests, benchmarks and the
// fuzz target.
//
//   testModelHead(options)        the file-header, unit and measurement records, ready for more
//   sampleTestModelFile()         a small whole file: head, data records of both ids, a record no
//                                 version reads, a logger body of 64 bytes and the end marker
//   writeLargeTestModelFile(path, bytes)   head, then data records of 254 payload words up to about
//                                 `bytes`, then the end marker; written in blocks, never whole in
//                                 memory

#include <cstdint>
#include <filesystem>
#include <vector>

#include "parsers/testkit/RecordStreamWriter.hpp"
#include "parsers/testkit/TestModelParser.hpp"

namespace vm::testkit {

struct TestModelOptions {
    std::uint16_t typeWord = 0x0042;  // a result file
    std::uint16_t instrumentCode = static_cast<std::uint16_t>(testModelCode);
    std::uint16_t unitSubType = 0;
    std::uint16_t fileSystemVersion = 110;
    std::uint16_t unitNumber = 4321;
    // Start of the measurement: 21 January 2021 13:20:00 unless set.
    std::uint16_t startDate = 0x2A35;
    std::uint16_t startTime = 0x5DC0;
    std::uint32_t intTimeMs = 1000;
    std::uint32_t startSyncMs = 0;
    bool measureRecord = true;
};

RecordStreamWriter testModelHead(const TestModelOptions& options = {});
std::vector<std::uint8_t> sampleTestModelFile(const TestModelOptions& options = {});
// Answers the bytes written.
std::uint64_t writeLargeTestModelFile(const std::filesystem::path& path, std::uint64_t bytes,
                                      const TestModelOptions& options = {});

}  // namespace vm::testkit
