#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/SeqResultFuncEx.hpp"
#include "core/results/MergedSequence.hpp"

namespace {

constexpr std::int64_t stepMs = 1000;

SeqPeriod piece(std::int64_t startMs, std::int64_t records) {
    return SeqPeriod(DateTimeSpan(startMs), DateTimeSpan(stepMs), 0, records, 0, DateTimeSpan());
}

MergedSeqInfo mergedInfo() {
    MergedSeqInfo info;
    info.seqType = 5;
    info.resultType = ComplexResultType(98, 0, 0);
    info.mask = 3;
    return info;
}

const MergedResult fileA{L"A.svl", DateTimeSpan(30000)};
const MergedResult fileB{L"B.svl", DateTimeSpan(45000)};
const MergedResult fileC{L"C.svl", DateTimeSpan(30000)};

// The names the engine reads for records 0 .. count - 1; "-" for a record that is not delivered.
std::vector<std::wstring> names(MergedSequence& seq, std::int64_t count) {
    std::vector<std::wstring> out;
    for (std::int64_t i = 0; i < count; ++i) {
        MergedResult r{L"stale", DateTimeSpan(7)};
        DateTimeSpan time;
        unsigned char status = 9;
        DateTimeSpan step;
        out.push_back(seq.getRecord(i, r, time, status, step) ? r.filename : L"-");
    }
    return out;
}

// Pieces of 3 and 2 records: A A A B B.
MergedSequence twoPieces() {
    MergedSequence seq(mergedInfo());
    EXPECT_TRUE(seq.appendPeriod(fileA, piece(1, 3), false));
    EXPECT_TRUE(seq.addPart(fileB, piece(1 + 3 * stepMs, 2), false));
    return seq;
}

}  // namespace

TEST(MergedSequence, PiecesReadBackInTheOrderOfTheCalls) {
    MergedSequence seq = twoPieces();
    EXPECT_EQ(seq.getSeqCommon()->getRecsCount(), 5);
    EXPECT_EQ(seq.getRecSize(), 4);
    EXPECT_EQ(seq.getReadBlockCount(), 1);
    EXPECT_EQ(names(seq, 5), (std::vector<std::wstring>{L"A.svl", L"A.svl", L"A.svl", L"B.svl", L"B.svl"}));

    // A gap adds break time, no entries; the next piece continues the list.
    EXPECT_TRUE(seq.appendPeriod(fileC, piece(1 + 10 * stepMs, 1), false));
    EXPECT_EQ(seq.mergedResults.size(), 6u);
    MergedResult r;
    DateTimeSpan time;
    unsigned char status = 0;
    DateTimeSpan step;
    ASSERT_TRUE(seq.getRecord(5, r, time, status, step));
    EXPECT_EQ(r, fileC);
    EXPECT_EQ(time, DateTimeSpan(11 * stepMs));

    // Asking for more records per read still reads one at a time.
    EXPECT_EQ(seq.setReadBlockCount(64), 1);
}

TEST(MergedSequence, AppendsWithAndWithoutOverlap) {
    struct Case {
        const char* name;
        std::int64_t listEntries;  // entries the list holds before the overlapping piece
        bool allowOverlap;
        bool answer;
        std::size_t entriesAfter;
        std::int64_t recordsAfter;
    };
    const Case cases[] = {
        // 10 axis records; the piece starts at record 6, so 4 are dropped.
        {"refused", 10, false, false, 10, 10},
        {"replacing", 10, true, true, 6 + 2, 8},
        {"short list emptied", 3, true, true, 0 + 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MergedSequence seq(mergedInfo());
        ASSERT_TRUE(seq.appendPeriod(fileA, piece(1, 10), false));
        seq.mergedResults.resize(static_cast<std::size_t>(c.listEntries), fileA);
        const SeqCommon axisBefore = *seq.getSeqCommon();
        EXPECT_EQ(seq.appendPeriod(fileB, piece(1 + 6 * stepMs, 2), c.allowOverlap), c.answer);
        EXPECT_EQ(seq.mergedResults.size(), c.entriesAfter);
        EXPECT_EQ(seq.getSeqCommon()->getRecsCount(), c.recordsAfter);
        if (!c.answer)
            EXPECT_EQ(*seq.getSeqCommon(), axisBefore);
        else
            EXPECT_EQ(seq.mergedResults.back(), fileB);
    }
}

TEST(MergedSequence, EmptyPeriodAddsTimeButNoEntries) {
    MergedSequence seq(mergedInfo());
    SeqPeriod pause(DateTimeSpan(1), DateTimeSpan(stepMs), 0, 0, 0, DateTimeSpan(5 * stepMs));
    EXPECT_TRUE(seq.appendPeriod(fileA, pause, false));
    EXPECT_TRUE(seq.mergedResults.empty());
    EXPECT_EQ(seq.getSeqCommon()->getRecsCount(), 0);
}

TEST(MergedSequence, RecordsOutsideTheListReadEmpty) {
    // An axis shared with another owner may hold more records than the list.
    auto axis = std::make_shared<SeqCommon>();
    axis->addPeriod(piece(1, 8));
    MergedSequence seq(axis, mergedInfo(), nullptr, nullptr, FuncParams());
    seq.mergedResults.assign(5, fileA);
    MergedResult r{L"stale", DateTimeSpan(7)};
    DateTimeSpan time;
    unsigned char status = 0;
    DateTimeSpan step;
    ASSERT_TRUE(seq.getRecord(7, r, time, status, step));
    EXPECT_EQ(r, MergedResult());

    MergedSeqDataConvertFunc noList(nullptr);
    const std::int32_t index = 0;
    bool flag = true;
    r = fileA;
    noList.convert(reinterpret_cast<const char*>(&index), mergedInfo(), r, flag, time, step);
    EXPECT_EQ(r, MergedResult());
    EXPECT_FALSE(flag);
}

TEST(MergedSequence, TruncateTurnsTheLastRecordsIntoPause) {
    MergedSequence seq(mergedInfo());
    ASSERT_TRUE(seq.appendPeriod(fileA, piece(1, 10), false));
    const DateTimeSpan duration = seq.getSeqCommon()->getDuration();
    EXPECT_EQ(seq.truncateFrom(DateTimeSpan(-6 * stepMs)), 6);
    EXPECT_EQ(seq.mergedResults.size(), 4u);
    EXPECT_EQ(seq.getSeqCommon()->getRecsCount(), 4);
    EXPECT_EQ(seq.getSeqCommon()->getDuration(), duration);
    EXPECT_FALSE(seq.getSeqCommon()->checkInvariants().has_value());
    // Through the calculated-sequence cut too; a time past the end removes nothing.
    EXPECT_EQ(seq.removeLastSpan(DateTimeSpan(-2 * stepMs)), 2);
    EXPECT_EQ(seq.mergedResults.size(), 2u);
    EXPECT_EQ(seq.truncateFrom(DateTimeSpan(50 * stepMs)), 0);
    EXPECT_EQ(seq.mergedResults.size(), 2u);

    // Later periods lose all their records.
    MergedSequence two = twoPieces();
    SeqPeriod gapped = piece(1 + 8 * stepMs, 2);
    ASSERT_TRUE(two.appendPeriod(fileC, gapped, false));
    EXPECT_EQ(two.truncateFrom(DateTimeSpan(-8 * stepMs)), 5);
    EXPECT_EQ(two.mergedResults, (std::vector<MergedResult>{fileA, fileA}));
    EXPECT_FALSE(two.getSeqCommon()->checkInvariants().has_value());
}

TEST(MergedSequence, CopiesReadTheirOwnList) {
    MergedSequence first = twoPieces();
    MergedSequence copy(first);
    ASSERT_TRUE(first.appendPeriod(fileC, piece(1 + 5 * stepMs, 3), false));
    first.mergedResults[0] = fileC;
    EXPECT_EQ(copy.getSeqCommon()->getRecsCount(), 5);
    EXPECT_EQ(names(copy, 5), (std::vector<std::wstring>{L"A.svl", L"A.svl", L"A.svl", L"B.svl", L"B.svl"}));
    EXPECT_EQ(*copy.getInfo(), *first.getInfo());
    EXPECT_EQ(copy.getInfo()->mask, 3u);

    // The record copier's form: entries only, the axis untouched.
    copy.appendRecordsOf(copy);
    EXPECT_EQ(copy.mergedResults.size(), 10u);
    EXPECT_EQ(copy.getSeqCommon()->getRecsCount(), 5);
}

TEST(MergedBlockFunc, KeepsWhatAllRecordsOfTheBlockShare) {
    struct Case {
        const char* name;
        std::vector<MergedResult> records;
        MergedResult want;
    };
    const Case cases[] = {
        {"one file", {fileA, fileA, fileA}, fileA},
        {"two files, equal elapsed times", {fileA, fileC}, MergedResult{L"", fileA.elapsedTime}},
        {"two files", {fileA, fileB}, MergedResult()},
        {"cleared name stays cleared", {fileA, fileB, fileA}, MergedResult()},
        {"no record", {}, MergedResult()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MergedBlockFunc f;
        f(fileB, DateTimeSpan(1), 0);
        f.reset();
        std::int64_t tick = 0;
        for (const MergedResult& r : c.records)
            f(r, DateTimeSpan(++tick * stepMs), 0);
        EXPECT_EQ(f.result(), c.want);
        EXPECT_EQ(f.validCount(), static_cast<std::int64_t>(c.records.size()));
    }
}

TEST(MergedSequence, AggregatesBlocksFromItsRecords) {
    MergedSequence seq = twoPieces();
    ASSERT_TRUE(seq.appendPeriod(fileC, piece(1 + 5 * stepMs, 1), false));
    struct Collect : SeqResultFuncEx<MergedResult> {
        std::vector<std::pair<MergedResult, int>> got;
        bool operator()(const MergedResult& r, const DateTimeSpan&, unsigned char, int kind) override {
            got.emplace_back(r, kind);
            return true;
        }
    };
    bool not3s = true;
    bool not5s = true;
    EXPECT_TRUE(seq.checkAgregInterval(3, DateTimeSpan(stepMs), not3s, not5s));
    // Twice: nothing cached changes the second answer.
    for (int round = 0; round < 2; ++round) {
        Collect blocks;
        seq.readSpan(DateTimeSpan(stepMs), DateTimeSpan(6 * stepMs), *seq.getSeqCommon(), *seq.getSeqCommon(),
                     blocks, 3, nullptr);
        const std::vector<std::pair<MergedResult, int>> want{
            {fileA, fill_kind::record}, {MergedResult{L"", DateTimeSpan()}, fill_kind::record}};
        EXPECT_EQ(blocks.got, want) << round;
    }
    MergedResult total;
    EXPECT_FALSE(seq.getTotalResult(DateTimeSpan(stepMs), total));
}
