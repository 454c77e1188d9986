// Aggregated reads served from aggregation levels against the same reads aggregated from the record
// file (a sequence without a buffer), for every kind that keeps levels; the worker that fills them.
#include "core/engine/SeqAgregBuffer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/engine/Sequence.hpp"
#include "core/engine/tests/AgregLevelFixture.hpp"

namespace {

using namespace agreg_fixture;

template <class R, class I>
std::set<std::int64_t> levelFactors(Sequence<R, I>& seq) {
    std::set<std::int64_t> factors;
    seq.forEachAgregLevel([&](std::int64_t f, SeqAgregSingleBuffer<R, I>&) { factors.insert(f); });
    return factors;
}

template <class R, class I>
Reading<R> readAt(Sequence<R, I>& seq, DateTimeSpan first, DateTimeSpan last, std::int64_t n,
                  const SeqCommon& axis) {
    Reading<R> r;
    SeqCommon& a = const_cast<SeqCommon&>(axis);
    seq.readSpan(first, last, a, a, r, n, nullptr);
    return r;
}

// Fills the level of n, then reads the whole axis and ranges that begin and end inside blocks from the
// level, with the record file emptied so that nothing can come from it, and compares with the same reads
// aggregated from the records.
template <class R, class I>
void expectBufferedEqualsDirect(const RecordFile<R, I>& file, std::int64_t n, double tolerance,
                                const char* what) {
    file.write();
    auto seq = file.open();
    auto direct = file.openDirect();
    const SeqCommon& axis = file.axis;
    const DateTimeSpan end = axis.getLastRecordTime();
    const std::string name = std::string(what) + " n=" + std::to_string(n);
    const std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {
        {1, end.span}, {1234, 210000}, {250001, end.span - 777}, {199950, 199950}};
    std::vector<Reading<R>> wants;
    for (const auto& [a, b] : ranges) {
        wants.push_back(readAt(*direct, DateTimeSpan(a), DateTimeSpan(b), n, axis));
        ASSERT_GT(wants.back().blocks, 0u) << name;
    }
    ASSERT_TRUE(seq->prefetchAgregBuffer(axis, n)) << name;
    ASSERT_TRUE(waitForLevel(*seq, axis, DateTimeSpan(1), end, n)) << name;
    ASSERT_TRUE(levelFactors(*seq).count(n)) << name;
    std::filesystem::resize_file(file.path, 0);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const auto [a, b] = ranges[i];
        const Reading<R> got = readAt(*seq, DateTimeSpan(a), DateTimeSpan(b), n, axis);
        expectSameReading(got, wants[i], tolerance,
                          name + " range " + std::to_string(a) + ".." + std::to_string(b));
    }
}

constexpr double levelTolerance = 0.0101;  // one hundredth: a float in the level file

TEST(SeqAgregBuffer, ReadsFromFilledLevelsEqualAggregatingTheRecords) {
    {
        RecordFile file(octaveKind(6), mixedDay());  // Leq: energy mean of each band
        for (std::int64_t n : {8, 16, 24, 40})
            expectBufferedEqualsDirect(file, n, levelTolerance, "octave Leq");
    }
    {
        RecordFile file(octaveKind(3), withBreaks());  // Lmin
        expectBufferedEqualsDirect(file, 8, 0.0, "octave Lmin");
    }
    {
        RecordFile file(fftKind(2), withBreaks());  // Lmax
        expectBufferedEqualsDirect(file, 32, 0.0, "FFT Lmax");
    }
    {
        RecordFile file(levelKind(6), withBreaks());
        for (std::int64_t n : {16, 48})
            expectBufferedEqualsDirect(file, n, levelTolerance, "level Leq");
    }
    // Histogram and octave-histogram sequences read coarsely from the time-aggregation engine's levels
    // (AgregBufferContainer_test).
    {
        RecordFile file(statKind(), mixedDay());
        expectBufferedEqualsDirect(file, 16, 0.0, "statistics");
    }
    {
        RecordFile file(octaveStatKind(6), withBreaks());
        expectBufferedEqualsDirect(file, 8, levelTolerance, "octave statistics Leq");
    }
    {
        RecordFile file(markerKind(), {{4000, 100, 0, false}, {1000, 1000, 0, false}});
        expectBufferedEqualsDirect(file, 128, 0.0, "marker states");
    }
}

TEST(SeqAgregBuffer, NoLevelsBelowTheMinimumFactorOrForKindsWithoutThem) {
    RecordFile octave(octaveKind(6), mixedDay());
    auto seq = octave.open();
    Reading<OctaveResults> r;
    SeqCommon axis = octave.axis;
    seq->readSpan(DateTimeSpan(1), DateTimeSpan(100000), axis, axis, r, 7, nullptr);
    EXPECT_GT(r.blocks, 0u);
    EXPECT_TRUE(levelFactors(*seq).empty());
    EXPECT_FALSE(seq->prefetchAgregBuffer(axis, 7));

    RecordFile markers(markerKind(), {{3000, 100, 0, false}});
    auto m = markers.open();
    EXPECT_FALSE(m->prefetchAgregBuffer(markers.axis, 64));
    EXPECT_TRUE(m->prefetchAgregBuffer(markers.axis, 128));
    EXPECT_EQ(levelFactors(*m), std::set<std::int64_t>{128});

    // An axis without a step of at least 1 ms.
    SeqCommon flat;
    flat.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(0), 0, 10, 0, DateTimeSpan()));
    EXPECT_FALSE(seq->prefetchAgregBuffer(flat, 16));
}

TEST(SeqAgregBuffer, CoarseLevelsAreBuiltFromFinerOnes) {
    RecordFile file(octaveKind(2), mixedDay());  // Lmax: exact through a float
    auto seq = file.open();
    auto direct = file.openDirect();
    const SeqCommon& axis = file.axis;
    const DateTimeSpan end = axis.getLastRecordTime();
    ASSERT_TRUE(seq->prefetchAgregBuffer(axis, 12));
    ASSERT_TRUE(waitForLevel(*seq, axis, DateTimeSpan(1), end, 12));
    std::int64_t coarsest = 0;
    ASSERT_TRUE(seq->getCoarsestAgregFactor(coarsest));
    EXPECT_EQ(coarsest, 12);
    // The record file is gone from here on: what is read now comes from level 12.
    std::filesystem::resize_file(file.path, 0);
    const Reading<OctaveResults> want = readAt(*direct, DateTimeSpan(1), end, 48, axis);
    ASSERT_EQ(want.blocks, 0u);  // the records cannot be read any more
    for (std::int64_t n : {24, 48}) {
        const Reading<OctaveResults> got = readAt(*seq, DateTimeSpan(1), end, n, axis);
        EXPECT_EQ(got.blocks, static_cast<std::size_t>((axis.getRecsCount() + n - 1) / n)) << n;
        EXPECT_TRUE(levelFactors(*seq).count(n)) << n;
    }
}

TEST(SeqAgregBuffer, CoarseLevelsFromFinerOnesEqualTheRecords) {
    RecordFile file(octaveKind(2), withBreaks());
    auto seq = file.open();
    auto direct = file.openDirect();
    const SeqCommon& axis = file.axis;
    const DateTimeSpan end = axis.getLastRecordTime();
    ASSERT_TRUE(seq->prefetchAgregBuffer(axis, 24));
    ASSERT_TRUE(waitForLevel(*seq, axis, DateTimeSpan(1), end, 24));
    for (std::int64_t n : {48, 96}) {
        const Reading<OctaveResults> got = readAt(*seq, DateTimeSpan(1), end, n, axis);
        const Reading<OctaveResults> want = readAt(*direct, DateTimeSpan(1), end, n, axis);
        expectSameReading(got, want, 0.0, "from level 24, n=" + std::to_string(n));
    }
}

TEST(SeqAgregBuffer, ValueEditsBeforeAndAfterTheLevelsWereFilled) {
    RecordFile file(octaveKind(6), withBreaks());
    const SeqCommon& axis = file.axis;
    const DateTimeSpan end = axis.getLastRecordTime();
    TimeRange span;
    span.add(DateTimeSpan(150000), DateTimeSpan(260000));
    const ValueEdit offset(span, ValueEdit::Offset, 4.5);
    const ValueEdit limit(span, ValueEdit::Limit, 50.0);

    auto seq = file.open();
    auto direct = file.openDirect();
    seq->addValueEdit(offset);
    direct->addValueEdit(offset);
    ASSERT_TRUE(seq->prefetchAgregBuffer(axis, 16));
    ASSERT_TRUE(waitForLevel(*seq, axis, DateTimeSpan(1), end, 16));
    expectSameReading(readAt(*seq, DateTimeSpan(1), end, 16, axis),
                      readAt(*direct, DateTimeSpan(1), end, 16, axis), levelTolerance, "edit before filling");

    // An edit after the level was filled: the level no longer stands for the records.
    seq->addValueEdit(limit);
    direct->addValueEdit(limit);
    EXPECT_TRUE(levelFactors(*seq).empty());
    expectSameReading(readAt(*seq, DateTimeSpan(1), end, 16, axis),
                      readAt(*direct, DateTimeSpan(1), end, 16, axis), levelTolerance, "edit after filling");
    ASSERT_TRUE(waitForLevel(*seq, axis, DateTimeSpan(1), end, 16));
    expectSameReading(readAt(*seq, DateTimeSpan(1), end, 16, axis),
                      readAt(*direct, DateTimeSpan(1), end, 16, axis), levelTolerance,
                      "edit after filling, level filled again");
}

// A sequence whose axis changes in place under its exclusive hold, as a cut does.
class CutSequence : public Sequence<OctaveResults, OctaveSeqInfo> {
public:
    using Sequence::Sequence;
    ~CutSequence() override { releaseAgregBuffer(); }
    void changeAxis(const SeqCommon& a) {
        SequenceLock::ExclusiveHold hold(lock);
        *getSeqCommon() = a;
    }
};

TEST(SeqAgregBuffer, LevelsOfAnotherAxisOrBeforeAChangeAreNotServed) {
    RecordFile file(octaveKind(2), mixedDay());
    auto* access = new SequenceDataAccess(0);
    access->open(file.path.wstring(), file.kind.words * 4);
    CutSequence seq(access, file.axis, file.kind.info, file.kind.conv);
    const SeqCommon& axis = file.axis;
    const DateTimeSpan end = axis.getLastRecordTime();
    ASSERT_TRUE(seq.prefetchAgregBuffer(axis, 16));
    ASSERT_TRUE(waitForLevel(seq, axis, DateTimeSpan(1), end, 16));

    // The same records over a shorter axis: the level of the first axis serves nothing of it.
    SeqCommon shorter = axisOf({{1000, 100, 0, false}}, file.kind.words * 4);
    EXPECT_FALSE(seq.hasAgregData(DateTimeSpan(1), DateTimeSpan(1600), shorter, 16));
    seq.changeAxis(shorter);
    const Reading<OctaveResults> got = readAt(seq, DateTimeSpan(1), DateTimeSpan(100000), 16, shorter);
    EXPECT_EQ(got.blocks, 63u);  // 1,000 records: the blocks of the new axis only
    EXPECT_FALSE(seq.hasAgregData(DateTimeSpan(1), end, axis, 16));
}

TEST(SeqAgregBuffer, MainResultsKeepNoLevels) {
    // Dose, sound-level and MIRE sequences aggregate from their records: their buffers serve nothing.
    RecordFile file(levelKind(6), mixedDay());
    Sequence<SLMResults, MainResSeqInfo> slm(new SequenceDataAccess(0), file.axis, MainResSeqInfo(), nullptr);
    EXPECT_FALSE(slm.prefetchAgregBuffer(file.axis, 64));
    Reading<SLMResults> r;
    SeqCommon axis = file.axis;
    slm.readSpan(DateTimeSpan(1), DateTimeSpan(300000), axis, axis, r, 64, nullptr);
    std::int64_t none = 0;
    EXPECT_FALSE(slm.getCoarsestAgregFactor(none));
    Sequence<MIREResults, SeqInfo> mire(new SequenceDataAccess(0), file.axis, SeqInfo(), nullptr);
    EXPECT_FALSE(mire.prefetchAgregBuffer(file.axis, 64));
    Sequence<DoseMeterResults, MainResSeqInfo> dose(new SequenceDataAccess(0), file.axis, MainResSeqInfo(),
                                                    nullptr);
    EXPECT_FALSE(dose.prefetchAgregBuffer(file.axis, 64));
}

// ---- the worker ------------------------------------------------------------------------------------

std::vector<RecordRun> longLogger() {
    return {{60000, 100, 20000, false}, {20000, 1000, 0, false}, {40000, 100, 0, false}};
}

TEST(SeqAgregBufferWorker, ReadersDuringTheFillGetTheRightAnswers) {
    RecordFile file(octaveKind(2), longLogger());
    auto seq = file.open();
    auto direct = file.openDirect();
    const SeqCommon& axis = file.axis;
    const DateTimeSpan end = axis.getLastRecordTime();
    struct Ask {
        DateTimeSpan first, last;
        std::int64_t n;
        Reading<OctaveResults> want;
    };
    std::vector<Ask> asks;
    for (std::int64_t n : {8, 16, 32, 64}) {
        for (std::int64_t a : {std::int64_t{1}, std::int64_t{4000000}, end.span - 900000}) {
            Ask ask{DateTimeSpan(a), std::min(end, DateTimeSpan(a + 3000000)), n, {}};
            ask.want = readAt(*direct, ask.first, ask.last, n, axis);
            asks.push_back(std::move(ask));
        }
    }
    std::vector<std::thread> readers;
    readers.reserve(3);
    std::atomic<int> failures{0};
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&, t] {
            for (int round = 0; round < 4; ++round) {
                for (std::size_t k = 0; k < asks.size(); ++k) {
                    const Ask& ask = asks[(k * 7 + static_cast<std::size_t>(t + round)) % asks.size()];
                    const Reading<OctaveResults> got = readAt(*seq, ask.first, ask.last, ask.n, axis);
                    if (got.events.size() != ask.want.events.size())
                        ++failures;
                    for (std::size_t e = 0; e < got.events.size() && e < ask.want.events.size(); ++e) {
                        if (got.events[e].values != ask.want.events[e].values ||
                            got.events[e].tick != ask.want.events[e].tick)
                            ++failures;
                    }
                }
            }
        });
    }
    for (std::thread& r : readers)
        r.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(SeqAgregBufferWorker, ClearingOrDestroyingStopsTheWorkerAndRemovesTheFiles) {
    const int before = levelFileCount();
    RecordFile file(octaveKind(6), longLogger());
    {
        auto seq = file.open();
        ASSERT_TRUE(seq->prefetchAgregBuffer(file.axis, 8));
        EXPECT_GT(levelFileCount(), before);
        seq->clearAgregBuffer();
        EXPECT_EQ(levelFileCount(), before);
        EXPECT_TRUE(levelFactors(*seq).empty());
        ASSERT_TRUE(seq->prefetchAgregBuffer(file.axis, 8));
        seq->stopAgregWorker();
        std::int64_t f = 0;
        EXPECT_FALSE(seq->getCoarsestAgregFactor(f));  // stopped before it was complete
        ASSERT_TRUE(seq->prefetchAgregBuffer(file.axis, 16));
        // Destroyed while building.
    }
    EXPECT_EQ(levelFileCount(), before);
}

struct Thrown : std::runtime_error {
    Thrown() : std::runtime_error("callback failed") {}
};

TEST(SeqAgregBufferWorker, LevelFilesGoWithTheirSequenceAfterAnException) {
    const int before = levelFileCount();
    RecordFile file(octaveKind(6), mixedDay());
    const SeqCommon& axis = file.axis;
    const DateTimeSpan end = axis.getLastRecordTime();
    {
        auto seq = file.open();
        ASSERT_TRUE(seq->prefetchAgregBuffer(axis, 16));
        ASSERT_TRUE(waitForLevel(*seq, axis, DateTimeSpan(1), end, 16));
        struct Throwing : SeqResultFuncEx<OctaveResults> {
            bool operator()(const OctaveResults&, const DateTimeSpan&, unsigned char, int) override {
                throw Thrown();
            }
        } throwing;
        SeqCommon a = axis;
        EXPECT_THROW(seq->readSpan(DateTimeSpan(1), end, a, a, throwing, 16, nullptr), Thrown);
        EXPECT_GT(levelFileCount(), before);
    }
    EXPECT_EQ(levelFileCount(), before);
}

// Fails on the worker threads only: a build that throws must end quietly and leave the readers to the
// records.
class FailingOnWorkers : public SeqBinFile_OctaveSeqConvFunc {
public:
    explicit FailingOnWorkers(std::thread::id reader) : SeqBinFile_OctaveSeqConvFunc(0), reader_(reader) {}
    void convert(const char* raw, const OctaveSeqInfo& info, OctaveResults& result, bool& status,
                 const DateTimeSpan& a, const DateTimeSpan& b) const override {
        if (std::this_thread::get_id() != reader_)
            throw std::runtime_error("disk gone");
        SeqBinFile_OctaveSeqConvFunc::convert(raw, info, result, status, a, b);
    }

private:
    std::thread::id reader_;
};

TEST(SeqAgregBufferWorker, ABuildThatFailsLeavesTheReadToTheRecords) {
    const int before = levelFileCount();
    RecordFile file(octaveKind(2), mixedDay());
    auto kind = file.kind;
    kind.conv = std::make_shared<FailingOnWorkers>(std::this_thread::get_id());
    {
        auto* access = new SequenceDataAccess(0);
        access->open(file.path.wstring(), kind.words * 4);
        Sequence<OctaveResults, OctaveSeqInfo> seq(access, file.axis, kind.info, kind.conv);
        auto direct = file.openDirect();
        const DateTimeSpan end = file.axis.getLastRecordTime();
        const Reading<OctaveResults> got = readAt(seq, DateTimeSpan(1), end, 16, file.axis);
        expectSameReading(got, readAt(*direct, DateTimeSpan(1), end, 16, file.axis), 0.0, "failed build");
    }
    EXPECT_EQ(levelFileCount(), before);
}

TEST(SeqAgregBufferWorker, AReaderThatGivesUpWhileWaitingGetsNothing) {
    RecordFile file(octaveKind(6), longLogger());
    auto seq = file.open();
    const bool stop = false;
    Reading<OctaveResults> r;
    SeqCommon axis = file.axis;
    seq->readSpan(DateTimeSpan(1), DateTimeSpan(9000000), axis, axis, r, 8, &stop);
    EXPECT_EQ(r.blocks, 0u);
}

}  // namespace
