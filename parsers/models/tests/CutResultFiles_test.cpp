// Result files cut anywhere: every cut gives either the whole records before it or a file marked
// as read in part at the record the cut lies in, with a parse-log line; never a record read in part.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "parsers/MemoryStream.hpp"
#include "parsers/RecordHeader.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/testkit/M24FileWriter.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Record {
    std::int64_t start;
    std::int64_t payload;
    std::uint16_t id;
};

// The top-level records of `bytes`, read from the record headers alone.
std::vector<Record> recordsOf(const Bytes& bytes) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::vector<Record> records;
    for (;;) {
        const std::int64_t at = static_cast<std::int64_t>(in.tellg());
        RecordHeader h;
        if (!readRecordHeader(in, h) || h.isEndMarker())
            break;
        records.push_back({at, static_cast<std::int64_t>(in.tellg()), h.id});
        in.seekg(2 * std::int64_t{h.payloadWords}, std::ios_base::cur);
    }
    return records;
}

// Parses the first `cut` bytes of `whole` from memory with a parse log.
void parseCut(const Bytes& whole, std::int64_t cut, SingleFile& file, model_tests::LogLines& log) {
    const Bytes bytes(whole.begin(), whole.begin() + cut);
    MemoryStream in(bytes);
    UnitFileParser parser(file, nullptr);
    parser.setLogger(&log, 0);
    parser.parse(in, L"cut.trn", 0, nullptr);
}

}  // namespace

TEST(CutResultFiles, EveryCutKeepsWholeRecordsOrSaysWhereItStopped) {
    registerModelParsers();
    for (const Bytes& whole : {vm::testkit::h51SummaryFile(), vm::testkit::m24SummaryFile()}) {
        const std::vector<Record> records = recordsOf(whole);
        ASSERT_GT(records.size(), 4u);
        std::set<std::int64_t> boundaries;
        for (const Record& r : records)
            boundaries.insert(r.start);
        // From the end of the unit record (records 1 and 2 are the head) to the end marker.
        for (std::int64_t cut = records[2].start; cut < static_cast<std::int64_t>(whole.size()) - 2; ++cut) {
            SCOPED_TRACE(cut);
            SingleFile file;
            model_tests::LogLines log;
            parseCut(whole, cut, file, log);
            if (boundaries.count(cut)) {
                EXPECT_FALSE(file.partlyRead);
                continue;
            }
            ASSERT_TRUE(file.partlyRead);
            EXPECT_EQ(file.partlyReadAt, *std::prev(boundaries.upper_bound(cut)));
            EXPECT_NE(log.lines.back().find(L"read only in part"), std::wstring::npos);
        }
    }
}

// The 1/3-octave record of three bands and a total cut behind its first band gives no spectrum.
TEST(CutResultFiles, ASpectrumCutShortIsNotKept) {
    registerModelParsers();
    const Bytes whole = vm::testkit::h51SummaryFile();
    const std::vector<Record> records = recordsOf(whole);
    const auto spectrum =
        std::find_if(records.begin(), records.end(), [](const Record& r) { return r.id == 16; });
    ASSERT_NE(spectrum, records.end());
    SingleFile file;
    model_tests::LogLines log;
    parseCut(whole, spectrum->payload + std::int64_t{2} * 5, file, log);  // four header words, one band
    EXPECT_TRUE(file.partlyRead);
    EXPECT_EQ(file.partlyReadAt, spectrum->start);
    EXPECT_TRUE(file.results.channelResults.front().octave1_3ResultsList.empty());
}
