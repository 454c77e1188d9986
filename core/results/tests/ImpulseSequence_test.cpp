#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/results/ChannelResults.hpp"
#include "core/results/EventsWaveSequence.hpp"
#include "core/results/ImpulseSequence.hpp"
#include "core/results/WavesWaveSequence.hpp"
#include "core/storage/SeqPeriod.hpp"

namespace {

std::uint32_t readIndex(SequenceDataAccess& access) {
    char raw[4] = {};
    EXPECT_TRUE(access.read(raw, 1, false));
    std::uint32_t v = 0;
    std::memcpy(&v, raw, sizeof v);
    return v;
}

std::shared_ptr<SeqCommon> axisOf(std::int64_t records) {
    auto axis = std::make_shared<SeqCommon>();
    axis->addPeriod(SeqPeriod(DateTimeSpan(0), DateTimeSpan(1000), 0, records, 0, DateTimeSpan(0)));
    return axis;
}

ImpulseResult impulse(std::int32_t no, double level) {
    ImpulseResult r;
    r.impulseNo = no;
    r.impulseVal = Db100(level);
    return r;
}

ImpulseResult recordAt(ImpulseSequence& seq, std::int64_t index) {
    ImpulseResult r = impulse(99, 1.0);
    DateTimeSpan time, step;
    unsigned char status = 0;
    EXPECT_TRUE(seq.getRecord(index, r, time, status, step));
    return r;
}

TEST(ImpulseSequenceDataAccess, HandsOutItsPositionCountingUp) {
    const struct {
        std::int64_t start;
        std::uint32_t first;
    } cases[] = {{0, 0}, {7, 7}, {(std::int64_t{1} << 32) + 2, 2}};  // only the low 32 bits travel
    for (const auto& c : cases) {
        ImpulseSequenceDataAccess access;
        ASSERT_TRUE(access.seek(c.start));
        EXPECT_EQ(readIndex(access), c.first);
        EXPECT_EQ(readIndex(access), c.first + 1);
        EXPECT_EQ(readIndex(access), c.first + 2);
        EXPECT_EQ(access.tell(), c.start + 3);

        std::unique_ptr<SequenceDataAccess> clone(access.clone());
        EXPECT_EQ(clone->tell(), 0) << "a clone starts at the first record";
        EXPECT_EQ(clone->getRecordSize(), 4u);
    }
    ImpulseSequenceDataAccess access;
    EXPECT_TRUE(access.isOpen());
    EXPECT_TRUE(access.open(L"/nonexistent/nothing", 4)) << "opens nothing";
    EXPECT_TRUE(access.getFileName().empty());
}

TEST(ImpulseSequence, RecordsComeFromTheImpulseList) {
    auto list = std::make_shared<std::vector<ImpulseResult>>(
        std::vector<ImpulseResult>{impulse(1, 80.5), impulse(2, 91.25)});
    ImpulseSequence seq(axisOf(3), ImpulseSeqInfo(), list, FuncParams());
    EXPECT_EQ(recordAt(seq, 0), impulse(1, 80.5));
    // Past the end of the list: the empty impulse.
    EXPECT_EQ(recordAt(seq, 2), ImpulseResult());

    EXPECT_THROW(ImpulseSequence(nullptr, ImpulseSeqInfo(), list, FuncParams()), std::invalid_argument);
    EXPECT_THROW(ImpulseSequence(axisOf(1), ImpulseSeqInfo(), nullptr, FuncParams()), std::invalid_argument);
}

TEST(ImpulseSequence, CopyIsIndependentOfItsSource) {
    auto list = std::make_shared<std::vector<ImpulseResult>>(std::vector<ImpulseResult>{impulse(1, 80.5)});
    ImpulseSeqInfo info;
    info.resSubType = 4;
    FuncParams params;
    ImpulseSequence source(axisOf(2), info, list, params);
    ImpulseSequence copy(source);

    (*list)[0] = impulse(5, 40.0);
    source.pSeqCommon->removeLastPeriod();
    EXPECT_EQ(recordAt(copy, 0), impulse(1, 80.5));
    EXPECT_EQ(copy.getSeqCommon()->getRecsCount(), 2);
    EXPECT_NE(copy.pSeqCommon, source.pSeqCommon);
    EXPECT_NE(copy.pDataAccess, source.pDataAccess);
    EXPECT_EQ(copy.getInfo()->resSubType, 4);
    EXPECT_EQ(copy.getTimeAxis(), copy.pSeqCommon) << "the base runs on the copy's own axis";

    // An empty list copies to a sequence of empty impulses.
    ImpulseSequence empty(axisOf(2), info, std::make_shared<std::vector<ImpulseResult>>(), params);
    ImpulseSequence emptyCopy(empty);
    EXPECT_EQ(recordAt(emptyCopy, 0), ImpulseResult());
}

TEST(WaveSequences, CopiesShareTimeAxisAndDataAccess) {
    auto axis = axisOf(10);
    auto access = std::make_shared<SequenceDataAccess>(0);
    EventsWaveSequence events(axis, access, WaveSeqInfo(), nullptr);
    EXPECT_EQ(events.getReadBlockCount(), EventsWaveSequence::recordsPerRead);
    EventsWaveSequence eventsCopy(events);
    EXPECT_EQ(eventsCopy.pSeqCommon, axis);
    EXPECT_EQ(eventsCopy.getDataAccess(), access.get());
    EXPECT_EQ(eventsCopy.getSeqCommon(), axis.get());

    WaveFileParams params;
    params.values = {1, 2, 3, 4};
    params.value16 = 5;
    WavesWaveSequence waves(axis, access, WaveSeqInfo(), nullptr, params);
    WavesWaveSequence wavesCopy(waves);
    EXPECT_EQ(wavesCopy.waveParams, params);
    EXPECT_EQ(wavesCopy.getDataAccess(), access.get());
    EXPECT_EQ(wavesCopy.getSeqCommon(), axis.get());

    EXPECT_THROW(EventsWaveSequence(nullptr, access, WaveSeqInfo(), nullptr), std::invalid_argument);
    EXPECT_THROW(WavesWaveSequence(axis, nullptr, WaveSeqInfo(), nullptr, params), std::invalid_argument);
}

// Names what the sequences walk hands over: derived wave and impulse sequences arrive as their
// sequence part.
struct WalkNames {
    std::vector<std::string>* names;
    bool operator()(CalcSequence<ImpulseResult, ImpulseSeqInfo>&) const {
        names->push_back("impulse");
        return true;
    }
    bool operator()(Sequence<WaveEnvelopeResult, WaveSeqInfo>&) const {
        names->push_back("wave");
        return true;
    }
    bool operator()(Sequence<RT60Results, RT60SeqInfo>&) const {
        names->push_back("rt60");
        return true;
    }
    template <class T>
    bool operator()(T&) const {
        names->push_back("other");
        return true;
    }
};

TEST(ChannelResults, WaveAndImpulseListsInMaskWalkAndCopy) {
    auto axis = axisOf(4);
    auto access = std::make_shared<SequenceDataAccess>(0);
    auto list = std::make_shared<std::vector<ImpulseResult>>(std::vector<ImpulseResult>{impulse(3, 70.0)});
    const struct {
        const char* name;
        void (*fill)(ChannelResults&, const std::shared_ptr<SeqCommon>&,
                     const std::shared_ptr<SequenceDataAccess>&,
                     const std::shared_ptr<std::vector<ImpulseResult>>&);
        bool bit404;
        bool bit647;
    } cases[] = {
        {"impulse",
         [](ChannelResults& c, const auto& ax, const auto&, const auto& l) {
             c.impulseSequences.emplace_back(ax, ImpulseSeqInfo(), l, FuncParams());
         },
         false, true},
        {"events",
         [](ChannelResults& c, const auto& ax, const auto& ac, const auto&) {
             c.eventsWaveSequences.emplace_back(ax, ac, WaveSeqInfo(), nullptr);
         },
         true, false},
        {"waves",
         [](ChannelResults& c, const auto& ax, const auto& ac, const auto&) {
             c.wavesWaveSequences.emplace_back(ax, ac, WaveSeqInfo(), nullptr, WaveFileParams());
         },
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelResults channel(1);
        channel.resultsMask.set(404);
        channel.resultsMask.set(647);
        c.fill(channel, axis, access, list);
        channel.updateResultsMask(ResultsMask(), ResultsMask());
        EXPECT_EQ(channel.resultsMask.test(404), c.bit404);
        EXPECT_EQ(channel.resultsMask.test(647), c.bit647);
    }

    ChannelResults channel(1);
    channel.rt60Sequences.emplace_back(axis.get(), access.get(), RT60SeqInfo(), nullptr);
    channel.eventsWaveSequences.emplace_back(axis, access, WaveSeqInfo(), nullptr);
    channel.impulseSequences.emplace_back(axis, ImpulseSeqInfo(), list, FuncParams());
    std::vector<std::string> names;
    channel.forEachSequence(WalkNames{&names});
    EXPECT_EQ(names, (std::vector<std::string>{"impulse", "rt60", "wave"}));

    // A copied channel holds its own impulse sequences.
    ChannelResults copy(channel);
    (*list)[0] = impulse(8, 20.0);
    EXPECT_EQ(recordAt(copy.impulseSequences.front(), 0), impulse(3, 70.0));
}

}  // namespace
