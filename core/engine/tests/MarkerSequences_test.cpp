#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "core/engine/MarkerBlockFunc.hpp"
#include "core/engine/RecordTransforms.hpp"
#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/ValueEdit.hpp"
#include "core/engine/tests/SequenceTestFixture.hpp"
#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFile_MIRESeqConvFunc.hpp"
#include "core/storage/SeqBinFile_MarkerSeqConvFunc.hpp"

namespace {

constexpr std::int64_t stepMs = 1000;

// One run of `records` records of one second from tick 1: record k ends at (k + 1) s.
SeqCommon axisOf(std::int64_t records) {
    SeqCommon axis;
    axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(stepMs), 0, records, 0, DateTimeSpan()));
    return axis;
}
DateTimeSpan endTick(std::int64_t k) {
    return DateTimeSpan((k + 1) * stepMs);
}

// A value edit over the whole axis.
ValueEdit everywhere(std::int32_t kind, double value) {
    TimeRange all;
    all.add(DateTimeSpan(0), DateTimeSpan(1000 * stepMs));
    return ValueEdit(all, kind, value);
}

struct MIRERecord {
    Db100 lff;
    Db100 ldf;
    bool overload = false;
};

class MIRESequence : public testing::Test {
protected:
    void SetUp() override {
        for (std::int32_t k = 0; k < 9; ++k)
            records.push_back({Db100::fromRaw(4000 + 17 * k), Db100::fromRaw(-300 + 5 * k), k % 4 == 2});
        SeqBinFile out;
        ASSERT_TRUE(out.open(file.path().wstring(), false));
        for (const MIRERecord& r : records) {
            ASSERT_TRUE(out.write(r.lff, r.overload));
            ASSERT_TRUE(out.write(r.ldf, false));
        }
        ASSERT_TRUE(out.close());
        info.seqType = SeqInfo::channelLevel;
        info.resultType = ComplexResultType(83, 0, 0);
        info.chan = 1;
    }

    std::unique_ptr<Sequence<MIREResults, SeqInfo>> open() const {
        auto* access = new SequenceDataAccess(0);
        access->open(file.path().wstring(), 8);
        return std::make_unique<Sequence<MIREResults, SeqInfo>>(
            access, axisOf(static_cast<std::int64_t>(records.size())), info,
            std::make_shared<SeqBinFile_MIRESeqConvFunc>(0));
    }

    seqtest::TempFile file;
    std::vector<MIRERecord> records;
    SeqInfo info;
};

// Each record comes back with both levels, its flag and the sequence's descriptor; value edits in dB do
// not apply to these records.
TEST_F(MIRESequence, ReadsBackTheRecordFileUnedited) {
    auto seq = open();
    seq->addValueEdit(everywhere(ValueEdit::Offset, 2.5));
    seq->addValueEdit(everywhere(ValueEdit::Limit, 10.0));
    for (std::size_t k = 0; k < records.size(); ++k) {
        SCOPED_TRACE(k);
        MIREResults r;
        DateTimeSpan time;
        unsigned char status = 9;
        DateTimeSpan step;
        ASSERT_TRUE(seq->getRecord(static_cast<std::int64_t>(k), r, time, status, step));
        EXPECT_EQ(r.lff, records[k].lff);
        EXPECT_EQ(r.ldf, records[k].ldf);
        EXPECT_EQ(status, records[k].overload ? 1 : 0);
        EXPECT_EQ(time, endTick(static_cast<std::int64_t>(k)));
        EXPECT_TRUE(r.isSeqInfo(info));
    }
    MIREResults past;
    DateTimeSpan time;
    unsigned char status = 0;
    DateTimeSpan step;
    EXPECT_FALSE(seq->getRecord(static_cast<std::int64_t>(records.size()), past, time, status, step));
}

// Blocks of MIRE records are handed on unreduced: the aggregator is a pass-through.
TEST_F(MIRESequence, BlocksAreNotReduced) {
    auto seq = open();
    MIREResults r;
    DateTimeSpan time = endTick(1);
    unsigned char status = 0;
    int kind = -1;
    DateTimeSpan step;
    seq->getAggregatedRecordAt(r, time, status, kind, step, *seq->getSeqCommon(), *seq->getSeqCommon(), 4);
    EXPECT_EQ(kind, fill_kind::unreduced);
    bool not3s = true;
    bool not5s = true;
    EXPECT_FALSE(seq->checkAgregInterval(4, DateTimeSpan(stepMs), not3s, not5s));
}

class MarkerSequence : public testing::Test {
protected:
    void SetUp() override {
        std::ofstream out(file.path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(states.data()),
                  static_cast<std::streamsize>(states.size() * sizeof(std::int32_t)));
        ASSERT_TRUE(out.good());
    }

    std::unique_ptr<Sequence<MarkerState, MarkerSeqInfo>> open() const {
        auto* access = new SequenceDataAccess(0);
        access->open(file.path().wstring(), 4);
        return std::make_unique<Sequence<MarkerState, MarkerSeqInfo>>(
            access, axisOf(static_cast<std::int64_t>(states.size())),
            MarkerSeqInfo(nullptr, MarkerInfo(3, 0, {}), false),
            std::make_shared<SeqBinFile_MarkerSeqConvFunc>(0));
    }

    seqtest::TempFile file;
    std::vector<std::int32_t> states{1, 1, 0, 1, 0, 0, 0, 0, 1, -2};
};

TEST_F(MarkerSequence, ReadsBackEveryState) {
    auto seq = open();
    seq->addValueEdit(everywhere(ValueEdit::Offset, 3.0));
    for (std::size_t k = 0; k < states.size(); ++k) {
        MarkerState r;
        DateTimeSpan time;
        unsigned char status = 9;
        DateTimeSpan step;
        ASSERT_TRUE(seq->getRecord(static_cast<std::int64_t>(k), r, time, status, step)) << k;
        EXPECT_EQ(r.state, states[k]) << k;
        EXPECT_EQ(status, 0) << k;
    }
}

// Blocks of marker states add up: how many records of the block the marker was on.
TEST_F(MarkerSequence, BlocksSumTheirStates) {
    auto seq = open();
    struct Collect : SeqResultFuncEx<MarkerState> {
        std::vector<std::pair<std::int32_t, int>> got;
        bool operator()(const MarkerState& r, const DateTimeSpan&, unsigned char, int kind) override {
            got.emplace_back(r.state, kind);
            return true;
        }
    } blocks;
    seq->readSpan(endTick(0), endTick(7), *seq->getSeqCommon(), *seq->getSeqCommon(), blocks, 4, nullptr);
    const std::vector<std::pair<std::int32_t, int>> want{{3, fill_kind::record}, {0, fill_kind::record}};
    EXPECT_EQ(blocks.got, want);

    MarkerState last;
    DateTimeSpan time = endTick(9);
    unsigned char status = 0;
    int kind = -1;
    DateTimeSpan step;
    ASSERT_TRUE(seq->getAggregatedRecordAt(last, time, status, kind, step, *seq->getSeqCommon(),
                                           *seq->getSeqCommon(), 4));
    EXPECT_EQ(last.state, -1);  // the partly filled last block: 1 and -2
}

TEST(MarkerBlockFunc, AddsStatesAndStoredBlockValues) {
    MarkerBlockFunc f;
    f(MarkerState(1), DateTimeSpan(1000), 0);
    f(MarkerState(1), DateTimeSpan(2000), 0);
    f(MarkerState(5), DateTimeSpan(3000), 0, fill_kind::noData);  // an empty slot adds nothing
    EXPECT_EQ(f.result().state, 2);
    EXPECT_EQ(f.validCount(), 2);

    // Stored block values are truncated towards zero, whatever their fill kind.
    const float values[] = {2.9f, -1.9f, 0.5f};
    f.addBlock(&values[0], DateTimeSpan(4000), 0, fill_kind::record, 3, 0, 0);
    f.addBlock(&values[1], DateTimeSpan(5000), 0, fill_kind::noData, 0, 2, 0);
    f.addBlock(&values[2], DateTimeSpan(6000), 0, fill_kind::record, 1, 0, 0);
    EXPECT_EQ(f.result().state, 3);
    EXPECT_FLOAT_EQ(f.resultAsFloat(), 3.0f);
    EXPECT_EQ(f.validCount(), 6);

    f.reset();
    EXPECT_EQ(f.result().state, 0);
    EXPECT_TRUE(f.isEmpty());
}

// A sum or a stored value beyond the 32-bit state stops at its end; a stored value that is not a
// number adds nothing.
TEST(MarkerBlockFunc, SumsStopAtTheEndsOfTheState) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    MarkerBlockFunc f;
    f(MarkerState(top), DateTimeSpan(1000), 0);
    f(MarkerState(top), DateTimeSpan(2000), 0);
    EXPECT_EQ(f.result().state, top);
    f.reset();
    const float values[] = {-1e20f, std::numeric_limits<float>::quiet_NaN()};
    f.addBlock(&values[0], DateTimeSpan(1000), 0, fill_kind::record, 1, 0, 0);
    EXPECT_EQ(f.result().state, std::numeric_limits<std::int32_t>::min());
    f.addBlock(&values[1], DateTimeSpan(2000), 0, fill_kind::record, 1, 0, 0);
    EXPECT_EQ(f.result().state, std::numeric_limits<std::int32_t>::min());
}

// The aggregator of marker sequences reduces and hands blocks on with their last valid tick; that of
// MIRE sequences passes them on.
TEST(MarkerBlockFunc, ChosenForMarkerSequences) {
    const SeqAgregFunc<MarkerState, MarkerSeqInfo> marker(MarkerSeqInfo(), false, true);
    EXPECT_TRUE(marker.enabled);
    EXPECT_TRUE(marker.useLastValidTime);
    EXPECT_NE(dynamic_cast<const MarkerBlockFunc*>(&marker.func()), nullptr);
    const SeqAgregFunc<MIREResults, SeqInfo> mire(SeqInfo(), false, true);
    EXPECT_FALSE(mire.enabled);
    EXPECT_FALSE(RecordTransforms<MIREResults>::changesValues);
    EXPECT_FALSE(RecordTransforms<MarkerState>::changesValues);
}

}  // namespace
