// H51 logger records go through the G3x record decoders: undefined profile values are cut from that
// value's time axis and overloaded records become overload periods. The words are set in a kit file
// by hand, at the places the record layout gives them.
#include <gtest/gtest.h>

#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51FileWriter.hpp"

namespace {

using namespace vm::testkit;

constexpr std::uint32_t records = 12;

// A kit logger file without summary blocks, with `edit` applied to the level word of profile 1 in
// the given records. Version 101 records: one level word per profile (profile 1 first).
std::vector<std::uint8_t> withProfile1Words(const std::vector<std::uint32_t>& which, std::uint16_t word) {
    H51FileOptions o;
    o.loggerRecords = records;
    o.summaryEvery = 0;
    std::vector<std::uint8_t> bytes = h51LoggerFile(o);
    const std::size_t recordBytes = 2 * static_cast<std::size_t>(o.profiles);
    const std::size_t bodyStart = bytes.size() - 2 - records * recordBytes;
    for (std::uint32_t r : which) {
        const std::size_t at = bodyStart + r * recordBytes;
        EXPECT_EQ(bytes[at] | (bytes[at + 1] << 8), h51LoggerWord(1, r)) << "record " << r;
        bytes[at] = static_cast<std::uint8_t>(word & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return bytes;
}

Sequence<Db100, SeqInfo>& timeHistory(model_tests::ParsedFile& p, int profile) {
    for (auto& s : p.profile(profile).loggerSequences)
        if (!s.getInfo()->isSummaryResults())
            return s;
    throw std::logic_error("no time-history sequence");
}

}  // namespace

TEST(H51LoggerRecords, UndefinedValuesAreCutFromTheirValuesAxis) {
    model_tests::ParsedFile p(withProfile1Words({2, 3, 7}, 0xD000));
    ASSERT_FALSE(p.file.partlyRead);
    EXPECT_EQ(p.file.timeAxes[0].axis->getRecsCount(), records);
    EXPECT_EQ(timeHistory(p, 0).getSeqCommon()->getRecsCount(), records - 3);
    EXPECT_EQ(timeHistory(p, 1).getSeqCommon()->getRecsCount(), records);
    for (const Db100& v : model_tests::readAll(timeHistory(p, 0)))
        EXPECT_FALSE(v.isUndefined());
}

TEST(H51LoggerRecords, OverloadedRecordsBecomeOverloadPeriods) {
    // Records 4 and 5 carry the overload bit of profile 1's value (60.0 dB).
    model_tests::ParsedFile p(withProfile1Words({4, 5}, static_cast<std::uint16_t>((600 << 1) | 1)));
    MarkerSequence* overload = p.file.results.findMarkerSequence(256);
    ASSERT_NE(overload, nullptr);
    std::vector<DateTimeSpan> ranges;
    overload->getSeqCommon()->getPeriodRanges(ranges, true);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].span, 4001);
    EXPECT_EQ(ranges[1].span, 6000);
}

// The summary cycle's overload marker follows each cycle's own copy (profile 2's time field), not the
// file's totals: three 5 s cycles whose copies report 0, 2 and 0 s of overload.
TEST(H51LoggerRecords, SummaryOverloadMarkersFollowEachCycle) {
    for (const std::uint32_t totals : {0u, 2u}) {
        H51FileOptions o;
        o.loggerRecords = 15;
        o.summaryEvery = 5;
        o.overloadSeconds = [totals](int cycle) { return cycle < 0 ? totals : cycle == 1 ? 2u : 0u; };
        model_tests::ParsedFile p(h51LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        std::vector<DateTimeSpan> ranges;
        for (MarkerSequence& m : p.file.results.markerSequences)
            if (m.hasMarkerNo(256) && (m.getInfo()->resFlags & 2) != 0)
                m.getSeqCommon()->getPeriodRanges(ranges, true);
        ASSERT_EQ(ranges.size(), 2u) << "file overload " << totals;
        EXPECT_EQ(ranges[0].span, 5001);
        EXPECT_EQ(ranges[1].span, 10000);
    }
}
