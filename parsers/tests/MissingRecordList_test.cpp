#include "parsers/MissingRecordList.hpp"

#include <gtest/gtest.h>

#include "core/storage/SeqCommon.hpp"
#include "core/types/SeqInfo.hpp"

namespace {

std::vector<std::uint8_t> recordWords(std::initializer_list<std::uint16_t> ws) {
    std::vector<std::uint8_t> out;
    for (std::uint16_t w : ws) {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return out;
}

TEST(MissingRecordList, RunsGrowWithStretchesNotRecords) {
    MissingRecordList l;
    for (std::int64_t i = 0; i < 100000; ++i)
        l.add(i);
    l.add(100000);
    l.add(200000);
    l.add(200000);
    l.add(5);  // behind the last: already covered
    EXPECT_EQ(l.runs().size(), 2u);
    EXPECT_EQ(l.count(), 100002);
    EXPECT_TRUE(l.contains(99999));
    EXPECT_FALSE(l.contains(100001));
    EXPECT_TRUE(l.contains(200000));

    MissingRecordList a, b;
    a.add(3), a.add(7);
    b.add(7), b.add(8), b.add(9);
    a.merge(b);
    EXPECT_EQ(a.indexes(), (std::vector<std::int64_t>{3, 7, 8, 9}));
    EXPECT_EQ(a.runs().size(), 2u);
}

TEST(MissingRecordList, IndexesUndefinedWordsByOffset) {
    LoggerMissingLists lists;
    auto rec = recordWords({1, 2, 0xD000, 4, 5, 6, 7, 0xD000, 9, 10});
    indexMissingWords(lists, 5, rec.data(), 20, 0, 0);
    indexMissingWords(lists, 6, rec.data(), 20, 0, 0);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists.at(4).indexes(), (std::vector<std::int64_t>{5, 6}));
    EXPECT_EQ(lists.at(14).indexes(), (std::vector<std::int64_t>{5, 6}));

    // Odd length: words 0..3 only; head and tail words left out; 0x00D0 is no undefined word.
    LoggerMissingLists odd;
    auto rec2 = recordWords({0xD000, 0x00D0, 0xD000, 0xD000, 0xD000});
    indexMissingWords(odd, 1, rec2.data(), 9, 1, 1);
    EXPECT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd.count(4), 1u);
}

SeqCommon axisOf(std::int64_t records, std::int64_t step = 100) {
    SeqCommon a;
    a.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(step), 0, records, 1000, DateTimeSpan()));
    return a;
}

TEST(MissingRecordList, CutKeepsTimesAndFilePositions) {
    const SeqCommon source = axisOf(10);
    LoggerMissingLists lists;
    lists[4].add(0);
    lists[4].add(3);
    lists[4].add(4);
    lists[4].add(9);
    SeqCommon dest;
    ASSERT_TRUE(cutListedRecords(source, lists, 4, 8, dest));
    EXPECT_EQ(dest.getRecsCount(), 6);
    EXPECT_EQ(dest.getDuration(), source.getDuration());
    EXPECT_FALSE(dest.checkInvariants().has_value()) << *dest.checkInvariants();
    // Record 0 of the cut axis is source record 1: same time, same bytes.
    EXPECT_EQ(dest.getRecordTime(0), DateTimeSpan(101));
    EXPECT_EQ(dest.getFilePosOf(0, 8), 1008);
    EXPECT_EQ(dest.getRecordTime(2), DateTimeSpan(501));
    EXPECT_EQ(dest.getFilePosOf(2, 8), 1040);

    EXPECT_FALSE(cutListedRecords(source, lists, 6, 8, dest));
    lists[6];
    SeqCommon same;
    ASSERT_TRUE(cutListedRecords(source, lists, 6, 8, same));
    EXPECT_EQ(same, source);
}

TEST(MissingRecordList, CutMissingResultJoinsAlternativeKinds) {
    SeqInfo info;
    info.chan = 0;
    info.prof = 1;
    info.resultType.simple_type = 10;
    const SeqCommon source = axisOf(12);
    SRMissingLists lists;
    SeqCommon dest;
    EXPECT_FALSE(cutMissingResult(source, lists, info, 4, dest, 11, 12));
    lists[SRValueKey{0, 1, 12}].add(2);
    ASSERT_TRUE(cutMissingResult(source, lists, info, 4, dest, std::nullopt, 12));
    EXPECT_EQ(dest.getRecsCount(), 11);
    lists[SRValueKey{0, 1, 10}].add(3), lists[SRValueKey{0, 1, 10}].add(7);
    lists[SRValueKey{0, 1, 11}].add(7), lists[SRValueKey{0, 1, 11}].add(9);
    ASSERT_TRUE(cutMissingResult(source, lists, info, 4, dest, 11, std::nullopt));
    EXPECT_EQ(dest.getRecsCount(), 9);  // 3, 7, 9 cut
}

}  // namespace
