#include "parsers/testkit/TestModelFile.hpp"

#include <fstream>
#include <stdexcept>

namespace vm::testkit {

RecordStreamWriter testModelHead(const TestModelOptions& o) {
    RecordStreamWriter w;
    FileHeader h;
    h.name = "TM1";
    h.typeWord = o.typeWord;
    h.date = o.startDate;
    h.time = o.startTime;
    h.title = "KIT";
    w.fileHeaderRecord(h);
    w.unitRecord({o.unitNumber, o.instrumentCode, 100, o.fileSystemVersion, 0, o.unitSubType});
    if (o.measureRecord) {
        w.record(testMeasureRecordId,
                 {o.startDate, o.startTime, static_cast<std::uint16_t>(o.intTimeMs & 0xFFFF),
                  static_cast<std::uint16_t>(o.intTimeMs >> 16),
                  static_cast<std::uint16_t>(o.startSyncMs & 0xFFFF),
                  static_cast<std::uint16_t>(o.startSyncMs >> 16)});
    }
    return w;
}

std::vector<std::uint8_t> sampleTestModelFile(const TestModelOptions& o) {
    RecordStreamWriter w = testModelHead(o);
    w.record(testDataRecordId, {1, 2, 3});
    w.record(testDataRecordId110, {4});
    w.record(0x30, {5, 6}, RecordStreamWriter::Form::Long);
    w.record(testDataRecordId, std::vector<std::uint16_t>(300, 7));  // long form by size
    constexpr std::uint16_t body = 64;
    w.beginLoggerData({body, 0});
    for (std::uint16_t i = 0; i < body / 2; ++i)
        w.word(i);
    w.endLoggerData();
    w.endMarker();
    return w.take();
}

std::uint64_t writeLargeTestModelFile(const std::filesystem::path& path, std::uint64_t bytes,
                                      const TestModelOptions& o) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    const std::vector<std::uint8_t> head = testModelHead(o).take();
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    std::uint64_t written = head.size();

    // One block of identical data records, written again and again.
    RecordStreamWriter block;
    std::vector<std::uint16_t> payload(254);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint16_t>(i * 31);
    for (int i = 0; i < 512; ++i)
        block.record(testDataRecordId, payload, RecordStreamWriter::Form::Short);
    const std::vector<std::uint8_t>& b = block.data();
    while (written + b.size() <= bytes) {
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        written += b.size();
    }
    const std::uint8_t end[2] = {0xFF, 0xFF};
    out.write(reinterpret_cast<const char*>(end), 2);
    written += 2;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return written;
}

}  // namespace vm::testkit
