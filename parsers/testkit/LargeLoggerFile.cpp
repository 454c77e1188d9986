#include "parsers/testkit/LargeLoggerFile.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "parsers/testkit/RecordStreamWriter.hpp"

namespace vm::testkit {

std::vector<std::uint8_t> loggerHeaderRecord(std::uint32_t stepMs, std::uint64_t bodyBytes,
                                             std::uint32_t records) {
    RecordStreamWriter w;
    w.beginRecord(15)
        .word(static_cast<std::uint16_t>(stepMs / 1000))
        .word(static_cast<std::uint16_t>(stepMs % 1000))
        .words({0, 0, 0})
        .u32(static_cast<std::uint32_t>(bodyBytes))
        .u32(records)
        .u32(records)
        .endRecord();
    return w.take();
}

std::uint64_t writeLargeLoggerFile(const std::filesystem::path& path, std::uint64_t bytes,
                                   const LargeLoggerLayout& l) {
    const std::uint64_t blockBytes = l.summaryEvery > 0 ? l.block(0).size() : 0;
    const double perRecord =
        l.recordBytes + (l.summaryEvery > 0 ? static_cast<double>(blockBytes) / l.summaryEvery : 0.0);
    std::uint64_t records = static_cast<std::uint64_t>(static_cast<double>(bytes) / perRecord);
    if (l.summaryEvery > 0)
        records -= records % l.summaryEvery;
    records = std::min<std::uint64_t>(records, 0xFFFFFFFFu);
    const std::uint64_t cycles = l.summaryEvery > 0 ? records / l.summaryEvery : 0;
    const std::uint64_t bodyBytes = records * l.recordBytes + cycles * blockBytes;
    if (bodyBytes > 0xFFFFFFFFull)
        throw std::length_error("logger body too long for its header");

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    std::uint64_t written = 0;
    const auto put = [&](const std::vector<std::uint8_t>& b) {
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        written += b.size();
    };
    put(l.head(static_cast<std::uint32_t>(records), bodyBytes));
    std::vector<std::uint8_t> chunk;
    chunk.reserve(1 << 20);
    for (std::uint32_t r = 0; r < records; ++r) {
        l.record(chunk, r);
        if (l.summaryEvery > 0 && (r + 1) % l.summaryEvery == 0) {
            // The cycle number stays small, so that every block keeps its length.
            const auto block = l.block(static_cast<int>((r / l.summaryEvery) % 1000));
            chunk.insert(chunk.end(), block.begin(), block.end());
        }
        if (chunk.size() >= (1 << 20)) {
            put(chunk);
            chunk.clear();
        }
    }
    put(chunk);
    put({0xFF, 0xFF});
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
    return written;
}

}  // namespace vm::testkit
