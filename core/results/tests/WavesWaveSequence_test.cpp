#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/results/Results.hpp"
#include "core/results/WavesWaveSequence.hpp"
#include "core/storage/SeqPeriod.hpp"

namespace {

FileNameMarker part(const std::wstring& name, std::int64_t time, std::int64_t length, bool missing = false) {
    return FileNameMarker{time, name, length, true, missing, 0};
}

// Lays out the first present part only: one record per ms of its length from its time on, read from
// "<folder of the measurement>/<name>.wav" in frames of 4 bytes. No present part: nothing.
class FakeLayout : public WavePartsLayout {
public:
    std::optional<Layout> layOut(const FileNameMarkersManager& markers, DateTimeSpan duration,
                                 const std::wstring& fileName) const override {
        ++calls;
        for (const FileNameMarker& m : markers) {
            if (!m.wave || m.missingWave)
                continue;
            Layout out;
            out.axis.addPeriod(
                SeqPeriod(DateTimeSpan(m.startTime), DateTimeSpan(1), 0, m.duration, 0, DateTimeSpan()));
            out.axis.setDuration(duration, true);
            out.recording = fileName.substr(0, fileName.rfind(L'/') + 1) + m.fileName + L".wav";
            out.frameBytes = 4;
            return out;
        }
        return std::nullopt;
    }
    mutable int calls = 0;
};

WaveSeqInfo info(std::int32_t chan) {
    WaveSeqInfo i(SeqInfo(SeqInfo::channelLevel, ComplexResultType(68, 0), nullptr, nullptr, nullptr, false));
    i.chan = chan;
    i.waveParam = 1;
    return i;
}

WaveFileParams params() {
    WaveFileParams p;
    p.values = {480000, 16, 3, 0x800};
    p.value16 = 4;
    return p;
}

}  // namespace

TEST(WavesWaveSequence, LaysItsAxisOutFromTheMarkersAndAgainWhenTheyChange) {
    const auto layout = std::make_shared<FakeLayout>();
    const FileNameMarkersManager first{part(L"W0001", 11, 5, true), part(L"W0002", 21, 3)};
    WavesWaveSequence s(info(0), first, DateTimeSpan(100), L"/m/L0001.trl", nullptr, layout, params());
    const SeqCommon* axis = s.getSeqCommon();
    EXPECT_EQ(axis->getRecsCount(), 3);
    EXPECT_EQ(axis->getFirstRecordTime().span, 21);
    EXPECT_EQ(s.getDataAccess()->getFileName(), L"/m/W0002.wav");
    EXPECT_EQ(s.getDataAccess()->getRecordSize(), 4u);
    EXPECT_EQ(s.getReadBlockCount(), WavesWaveSequence::recordsPerRead);

    // The part that was missing is there now; the measurement moved to another folder.
    const FileNameMarkersManager second{part(L"W0001", 11, 5), part(L"W0002", 21, 3)};
    EXPECT_TRUE(s.setWaveNameMarkers(second, L"/n/L0001.trl"));
    EXPECT_EQ(s.waveNameMarkers, second);
    EXPECT_EQ(s.fileName, L"/n/L0001.trl");
    EXPECT_EQ(s.getSeqCommon(), axis);  // rebuilt in place: the base still reads the same axis
    EXPECT_EQ(axis->getRecsCount(), 5);
    EXPECT_EQ(axis->getFirstRecordTime().span, 11);
    EXPECT_EQ(s.getDataAccess()->getFileName(), L"/n/W0001.wav");

    // No part left to lay out: an empty axis, nothing read.
    EXPECT_FALSE(s.setWaveNameMarkers({part(L"W0001", 11, 5, true)}, L"/n/L0001.trl"));
    EXPECT_EQ(axis->getRecsCount(), 0);
    EXPECT_FALSE(s.getDataAccess()->isOpen());
    EXPECT_EQ(s.waveParams, params());

    // Built over a given axis there is nothing to lay out with: the axis stays.
    auto given = std::make_shared<SeqCommon>();
    given->addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1), 0, 7, 0, DateTimeSpan()));
    WavesWaveSequence fixed(given, std::make_shared<SequenceDataAccess>(4), info(0), nullptr, params());
    EXPECT_FALSE(fixed.setWaveNameMarkers(second, L"/n/L0001.trl"));
    EXPECT_EQ(given->getRecsCount(), 7);
    EXPECT_EQ(fixed.waveNameMarkers, second);
}

TEST(WavesWaveSequence, ResultsKeepTheMarkersAndHandThemToEveryChannel) {
    const auto layout = std::make_shared<FakeLayout>();
    const FileNameMarkersManager before{part(L"W0001", 11, 5)};
    const FileNameMarkersManager after{part(L"W0001", 11, 5), part(L"W0002", 31, 2)};
    Results results;
    for (std::int32_t c = 1; c <= 2; ++c) {
        results.channelResults.emplace_back(c);
        results.channelResults.back().wavesWaveSequences.emplace_back(
            info(c - 1), before, DateTimeSpan(100), L"/m/L0001.trl", nullptr, layout, params());
    }
    results.waveNameMarkersManager = before;
    const Results copy(results);

    results.setWaveNameMarkers(after, L"/n/L0001.trl");
    EXPECT_EQ(results.waveNameMarkersManager, after);
    for (ChannelResults& c : results.channelResults) {
        WavesWaveSequence& s = c.wavesWaveSequences.front();
        EXPECT_EQ(s.waveNameMarkers, after);
        EXPECT_EQ(s.getDataAccess()->getFileName(), L"/n/W0001.wav");
    }
    // The copy keeps its own markers; its sequences share axis and data access with their sources.
    EXPECT_EQ(copy.waveNameMarkersManager, before);
    const WavesWaveSequence& copied = copy.channelResults.front().wavesWaveSequences.front();
    EXPECT_EQ(copied.waveNameMarkers, before);
    EXPECT_EQ(copied.pSeqCommon, results.channelResults.front().wavesWaveSequences.front().pSeqCommon);
    EXPECT_EQ(copied.waveParams, params());

    // Assignment carries the markers over as well.
    Results assigned;
    assigned = results;
    EXPECT_EQ(assigned.waveNameMarkersManager, after);
    EXPECT_EQ(assigned.channelResults.back().wavesWaveSequences.front().waveNameMarkers, after);
}

TEST(WavesWaveSequence, CopiedChannelCopiesItsEventAndWaveFileSequences) {
    const auto layout = std::make_shared<FakeLayout>();
    ChannelResults channel(1);
    channel.wavesWaveSequences.emplace_back(info(0), FileNameMarkersManager{part(L"W0001", 11, 5)},
                                            DateTimeSpan(100), L"/m/L0001.trl", nullptr, layout, params());
    auto eventsAxis = std::make_shared<SeqCommon>();
    eventsAxis->addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1), 0, 2, 0, DateTimeSpan()));
    WaveSeqInfo eventsInfo = info(0);
    eventsInfo.resultType = ComplexResultType(193, 0);
    channel.eventsWaveSequences.emplace_back(eventsAxis, std::make_shared<SequenceDataAccess>(4), eventsInfo,
                                             nullptr);

    const ChannelResults copy(channel);
    ASSERT_EQ(copy.wavesWaveSequences.size(), 1u);
    ASSERT_EQ(copy.eventsWaveSequences.size(), 1u);
    const WavesWaveSequence& waves = copy.wavesWaveSequences.front();
    EXPECT_EQ(waves.waveNameMarkers, channel.wavesWaveSequences.front().waveNameMarkers);
    EXPECT_EQ(waves.fileName, L"/m/L0001.trl");
    EXPECT_EQ(waves.getSeqCommon()->getRecsCount(), 5);
    EXPECT_TRUE(waves.getInfo()->resultType.isSimpleType(68));
    EXPECT_EQ(copy.eventsWaveSequences.front().pSeqCommon, eventsAxis);
    EXPECT_TRUE(copy.eventsWaveSequences.front().getInfo()->resultType.isSimpleType(193));
    EXPECT_EQ(layout->calls, 1);  // a copy lays nothing out
}
