#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/base/ParserException.hpp"
#include "core/results/Results.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/EventsManager.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/EventWaveSequences.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/LoggerEvents.hpp"
#include "parsers/LoggerMarkers.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/WaveNameMarkers.hpp"
#include "parsers/WaveSequences.hpp"
#include "parsers/tests/CompanionFixtures.hpp"
#include "parsers/tests/WaveReadBack.hpp"

using namespace companion_test;

namespace {

// 1000 Hz, 16 bits, one channel: one sample is 1 ms and 2 bytes.
EventInfo monoEvents() {
    EventInfo info;
    info.samplingRate = Frequency10::fromRaw(10000);
    info.bitsPerSample = 16;
    info.channelsMask = 1;
    return info;
}

EventData event(std::int64_t start, const std::vector<std::int64_t>& frameSamples,
                std::int64_t firstPos = 100) {
    EventData e(-1, DateTimeSpan(start));
    std::int64_t pos = firstPos;
    for (std::int64_t n : frameSamples) {
        e.addFrame(pos, n);
        pos += 8 + 2 * n;
    }
    return e;
}

EventsManager manager(const std::vector<EventData>& events) {
    EventsManager m;
    for (const EventData& e : events)
        m.addEvent(e, monoEvents());
    return m;
}

class Progress : public ParserEvents {
public:
    bool stage(int step) override { return step != declineStage; }
    bool progressCount(std::int64_t done, std::int64_t) override {
        calls.push_back(done);
        return done != declineAt;
    }
    std::vector<std::int64_t> calls;
    int declineStage = -1;
    std::int64_t declineAt = -1;
};

}  // namespace

TEST(LoggerEvents, CutOfTheAxisHeadKeepsTheWholeFramesOutsideTheRange) {
    // One event from 500 ms: frames of 1000 samples at 100 and 1000 samples at 2108. The frames that
    // hold the ends of the range go with it.
    struct Case {
        const char* what;
        RangeList cut;
        std::vector<EventData> expected;
    } cases[] = {
        {"its head", {500, 1000}, {event(1500, {1000}, 2108)}},
        {"none of it", {3000, 4000}, {event(500, {1000, 1000})}},
        {"all of it", {0, 5000}, {}},
        {"across its frames", {1400, 1599}, {}},
    };
    for (const Case& c : cases) {
        EventsManager events = manager({event(500, {1000, 1000})});
        events.cutRanges({DateTimeSpan(c.cut[0]), DateTimeSpan(c.cut[1])}, monoEvents(), DateTimeSpan(1),
                         EventsManager::cutSplit);
        EventsManager expected = manager(c.expected);
        EXPECT_EQ(events, expected) << c.what;
    }
}

TEST(LoggerEvents, MarkerSpansEachEventAndReportsProgressSparingly) {
    LoggerMarkers markers;
    EventsManager one = manager({event(5000, {2000})});
    EXPECT_TRUE(logger_events::addEventsMarker(markers, one, monoEvents(), 1, nullptr));
    const MarkerInfo* m = markers.find(13, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(std::vector<DateTimeSpan>(m->begin(), m->end()),
              (std::vector<DateTimeSpan>{DateTimeSpan(5000), DateTimeSpan(6999)}));

    struct Case {
        int events;
        std::int64_t every;
    } cases[] = {{450, 2}, {150, 1}};
    for (const Case& c : cases) {
        EventsManager events;
        for (int i = 0; i < c.events; ++i)
            events.addEvent(event(1000 + 10 * i, {5}), monoEvents());
        LoggerMarkers ms;
        Progress progress;
        EXPECT_TRUE(logger_events::addEventsMarker(ms, events, monoEvents(), 1, &progress));
        std::vector<std::int64_t> expected;
        for (std::int64_t i = c.every; i < c.events; i += c.every)
            expected.push_back(i);
        EXPECT_EQ(progress.calls, expected) << c.events;
    }

    EventsManager early = manager({event(500, {100}), event(2000, {100})});
    Progress cancel;
    cancel.declineAt = 1;
    LoggerMarkers ms;
    EXPECT_FALSE(logger_events::addEventsMarker(ms, early, monoEvents(), 1001, &cancel));
    // The first event starts with the axis.
    EXPECT_EQ(early.getFirstEvent().getStartTime(), DateTimeSpan(1001));
}

namespace {

class EventAudio : public ::testing::Test {
protected:
    void SetUp() override {
        info.samplingRate = Frequency10::fromRaw(10000);
        info.bitsPerSample = 16;
        info.channelsMask = 3;
        events.addEvent(event(1001, {3}), monoEvents());
    }
    void channels(int n) {
        for (int c = 1; c <= n; ++c) {
            settings.measureInfo.channelsInfo.emplace_back(c);
            results.channelResults.emplace_back(&settings, c);
        }
    }
    ChannelInfo& channel(int i) { return *std::next(settings.measureInfo.channelsInfo.begin(), i); }
    std::list<EventsWaveSequence>& waves(int i) {
        return std::next(results.channelResults.begin(), i)->eventsWaveSequences;
    }
    // Byte offset in the sample frame of each channel's sequence; -1 for a channel without one.
    std::vector<int> offsets() {
        std::vector<int> out;
        for (ChannelResults& c : results.channelResults)
            out.push_back(c.eventsWaveSequences.empty()
                              ? -1
                              : (*c.eventsWaveSequences.front().getConvFunc())->getOfsInRec());
        return out;
    }

    EventInfo info;
    EventsManager events;
    SettingsInfo settings;
    Results results{&settings};
    SeqCommon axis;
};

}  // namespace

TEST_F(EventAudio, RecordedChannelsGetOneSequenceEach) {
    struct Case {
        std::int32_t mask;
        int channels;
        std::vector<int> offsets;
    } cases[] = {
        {3, 2, {0, 2}},
        {1, 3, {0, -1, -1}},
        {5, 3, {0, -1, 2}},  // a channel outside the mask takes no place in the sample frame
        {0, 2, {-1, -1}},
    };
    for (const Case& c : cases) {
        SettingsInfo s;
        settings = s;
        results.channelResults.clear();
        results.resultsMask.reset();
        channels(c.channels);
        info.channelsMask = c.mask;
        createEventWaveSequences(info, events, results, settings, axis, L"");
        createEventWaveSequences(info, events, results, settings, axis, L"");  // adds nothing more
        EXPECT_EQ(offsets(), c.offsets) << c.mask;
        for (std::size_t i = 0; i < c.offsets.size(); ++i)
            EXPECT_EQ(std::next(results.channelResults.begin(), static_cast<long>(i))->resultsMask.test(404),
                      c.offsets[i] >= 0);
        EXPECT_EQ(settings.deviceInfo.waveInfo, info);
        EXPECT_EQ(settings.deviceInfo.featuresMask & 0x1800u, 0x1800u);
        EXPECT_EQ(settings.measureInfo.waveFormat.nChannels, std::popcount(static_cast<unsigned>(c.mask)));
    }
}

TEST_F(EventAudio, NoEventsChangeNothing) {
    channels(2);
    const SettingsInfo before = settings;
    createEventWaveSequences(info, {}, results, settings, axis, L"");
    EXPECT_TRUE(settings == before);
    EXPECT_EQ(offsets(), (std::vector<int>{-1, -1}));
}

TEST_F(EventAudio, ScaledChannelTakesTheRecordingsWeighting) {
    const FilterType none(0, true, 0x4004);
    struct Case {
        const char* what;
        std::int32_t mode;
        std::vector<FilterType> profiles;
        std::optional<FilterType> eventFilter;
        std::uint32_t features;
        std::int32_t signalSource;
        FilterType expected;
        std::int32_t vibFilter;
    } cases[] = {
        {"vibration, nothing set", ChannelInfo::vibrationMode, {}, {}, 0, 0, none, 0},
        {"first profile, code 8", 0, {FilterType(0, true, 8)}, {}, 0, 0, FilterType(0, true, 8), 2},
        {"first profile, code 150", 0, {FilterType(0, true, 150)}, {}, 0, 0, FilterType(0, true, 150), 1},
        {"first profile, no vibration", 0, {FilterType(0, false, 8)}, {}, 0, 0, FilterType(0, false, 8), 0},
        {"event filter wins",
         0,
         {FilterType(0, true, 8)},
         FilterType(1, true, 5),
         2,
         2,
         FilterType(1, true, 5),
         1},
        {"signal source 2",
         0,
         {FilterType(0, true, 8), FilterType(0, true, 4)},
         {},
         2,
         2,
         FilterType(0, true, 4),
         1},
        {"signal source 3 needs a third profile",
         0,
         {FilterType(0, true, 8), FilterType(0, true, 4)},
         {},
         2,
         3,
         FilterType(0, true, 8),
         2},
    };
    for (const Case& c : cases) {
        settings = SettingsInfo();
        settings.deviceInfo.refLev.acc = Db100::fromRaw(-12000);
        results.channelResults.clear();
        channels(1);
        ChannelInfo& ci = channel(0);
        ci.mode = c.mode;
        ci.featuresMask = ChannelInfo::waveRangeDbBit;
        ci.waveRangeDb = Db100::fromRaw(1234);
        for (const FilterType& f : c.profiles) {
            ci.profilesInfo.emplace_back();
            ci.profilesInfo.back().filter = f;
        }
        info.channelsMask = 1;
        info.trigInfo.triggerFilter = c.eventFilter;
        info.features = c.features;
        info.signalSource = c.signalSource;
        createEventWaveSequences(info, events, results, settings, axis, L"");
        ASSERT_TRUE(ci.waveInfo.filter) << c.what;
        EXPECT_EQ(ci.waveInfo.filter->type, c.expected.type) << c.what;
        EXPECT_EQ(ci.waveInfo.filter->vib, c.expected.vib) << c.what;
        EXPECT_EQ(ci.waveInfo.filter->filter, c.expected.filter) << c.what;
        EXPECT_EQ(ci.waveInfo.vibFilter, c.vibFilter) << c.what;
        EXPECT_EQ(ci.waveInfo.range, Db100::fromRaw(1234)) << c.what;
        EXPECT_EQ(ci.waveInfo.refLev.acc, Db100::fromRaw(-12000)) << c.what;
        ASSERT_EQ(waves(0).size(), 1u) << c.what;
        EXPECT_EQ(waves(0).front().getInfo()->waveParam, 1) << c.what;
    }
}

// ---- Through the logger body ------------------------------------------------------------------

namespace {

constexpr std::uint32_t recSize = 8;

class PlainReader : public LoggerBodyReader {
public:
    using LoggerBodyReader::LoggerBodyReader;
    std::uint32_t loggerRecordSize() const override { return recSize; }
    void decodeLoggerRecord(const std::uint8_t*, std::uint32_t, std::int64_t, std::int64_t, std::int64_t,
                            LoggerMarkerSets&) override {}
};

class Words {
public:
    Words& operator()(std::initializer_list<std::uint16_t> ws) {
        for (std::uint16_t w : ws) {
            bytes.push_back(static_cast<char>(w & 0xFF));
            bytes.push_back(static_cast<char>(w >> 8));
        }
        return *this;
    }
    Words& record() { return (*this)({0x0101, 0, 0, 0}); }
    std::string bytes;
};

class EventBody : public ::testing::Test {
protected:
    void SetUp() override {
        file.settInfo.measureInfo.bufStep = DateTimeSpan(100);
        EventInfo& ev = file.settInfo.deviceInfo.eventInfo;
        ev.samplingRate = Frequency10::fromRaw(10000);  // 1000 Hz
        ev.bitsPerSample = 16;
        ev.channelsMask = 3;
        for (int c = 1; c <= 2; ++c) {
            file.settInfo.measureInfo.channelsInfo.emplace_back(c);
            file.results.channelResults.emplace_back(&file.settInfo, c);
        }
        // Two records, then one event (first and last frame) of three stereo samples, one more record.
        body.record().record()({0x9600, 10, 0, 0, 10, 0xFFF6, 20, 0xFFEC, 30, 0xFFE2}).record();
        path = folder / "L0001.trl";
        writeFile(path, body.bytes);
        parser.state.fileName = path.wstring();
    }
    void read(LoggerBodyReader& r) {
        std::ifstream in(path, std::ios::binary);
        std::int64_t len = static_cast<std::int64_t>(body.bytes.size());
        std::int64_t lim = -1;
        r.readLoggerData(in, &len, &lim, &axis, &meteo, &sr, false);
    }
    std::list<EventsWaveSequence>& waves(int i) {
        return std::next(file.results.channelResults.begin(), i)->eventsWaveSequences;
    }
    std::list<WavesWaveSequence>& recordings(int i) {
        return std::next(file.results.channelResults.begin(), i)->wavesWaveSequences;
    }

    Folder folder;
    Words body;
    std::filesystem::path path;
    SingleFile file;
    UnitFileParser parser{file, nullptr};
    SeqCommon axis, meteo, sr;
};

using wave_test::readBackSamples;

}  // namespace

TEST_F(EventBody, EventsBecomeAMarkerAndAudioReadFromTheLoggerFile) {
    PlainReader r(parser);
    read(r);
    ASSERT_EQ(r.events().getCount(), 1);
    EXPECT_EQ(&r.events(), &file.results.eventsManager);
    const MarkerInfo* m = r.markers.find(13, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(std::vector<DateTimeSpan>(m->begin(), m->end()),
              (std::vector<DateTimeSpan>{DateTimeSpan(201), DateTimeSpan(203)}));
    ASSERT_EQ(waves(0).size(), 1u);
    ASSERT_EQ(waves(1).size(), 1u);
    EXPECT_TRUE(waves(0).front().getInfo()->resultType.isSimpleType(wave_sequences::eventsKind));
    EXPECT_EQ(readBackSamples(waves(0).front()), (std::vector<long>{10, 20, 30}));
    EXPECT_EQ(readBackSamples(waves(1).front()), (std::vector<long>{-10, -20, -30}));
    // The event's first sample at 201 ms, on an axis of 1000 units per ms.
    EXPECT_EQ(waves(0).front().getSeqCommon()->getFirstRecordTime().span, 200 * 1000 + 1);
    EXPECT_TRUE(file.results.resultsMask.test(404));
}

TEST_F(EventBody, SoundBeforeTheAxisStartIsCutInWholeFrames) {
    EventInfo& ev = file.settInfo.deviceInfo.eventInfo;
    ev.samplingRate = Frequency10::fromRaw(1000);  // 100 Hz: a sample frame lasts 10 ms
    ev.preTrigTime = DateTimeSpan(300);
    body = Words();
    body.record();
    // First, middle and last frame of ten stereo samples (100 ms) each: the event starts at
    // 101 - 300 = -199 ms, and its first two frames lie before the axis starts at 1.
    for (std::uint16_t header : {0x9400, 0x9000, 0x9200}) {
        body({header, 24, 0, 0});
        for (std::uint16_t i = 0; i < 20; ++i)
            body({i});
    }
    body.record();
    writeFile(path, body.bytes);
    PlainReader r(parser);
    read(r);
    const EventsManager& events = file.results.eventsManager;
    ASSERT_EQ(events.getCount(), 1);
    EXPECT_EQ(events.getFirstEvent().getStartTime(), DateTimeSpan(1));
    EXPECT_EQ(events.getFirstEvent().getNofSamples(), 10);
    // The third frame's samples: after its header, its length and the payload's first four bytes.
    EXPECT_EQ(events.getFirstEvent().getFirstFrameOffset(), 8 + 2 * 48 + 8);
    const MarkerInfo* m = r.markers.find(13, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(std::vector<DateTimeSpan>(m->begin(), m->end()),
              (std::vector<DateTimeSpan>{DateTimeSpan(1), DateTimeSpan(100)}));
}

TEST_F(EventBody, CopyWithoutEventsStillMarksThem) {
    parser.state.copyFlags = 1;
    PlainReader r(parser);
    read(r);
    EXPECT_NE(r.markers.find(13, 1), nullptr);
    EXPECT_TRUE(waves(0).empty());
}

TEST_F(EventBody, OwnerMayStopAtTheEventsStage) {
    Progress owner;
    owner.declineStage = 3;
    parser.state.events = &owner;
    PlainReader r(parser);
    try {
        read(r);
        FAIL() << "not stopped";
    } catch (const ParserException& e) {
        EXPECT_EQ(e.code(), 5);
    }
    EXPECT_TRUE(waves(0).empty());
}

TEST_F(EventBody, RecordingBesideTheLoggerIsAttachedAtTheEnd) {
    const std::int32_t h59 = 259;
    file.settInfo.unitInfo.unitType = h59;
    file.settInfo.unitInfo.unitNumber = 42;
    file.settInfo.measureInfo.measureDateTime = DateTime(at(10, 0, 0));
    for (ChannelInfo& c : file.settInfo.measureInfo.channelsInfo)
        c.profilesInfo.emplace_back();
    writeFile(folder / "w0001.WAV",
              waveImage(1, 8000, 16, {5, 6, 7}, Instrument{h59, 0, 42, at(10, 0, 0, 100)}));
    const std::uint16_t name[4] = {'W' | ('0' << 8), '0' | ('0' << 8), '1', 0};
    struct Case {
        const char* what;
        bool marker;
        std::uint32_t parseFlags;
        bool attached;
    } cases[] = {
        {"named by a wave-name marker", true, 0, true},
        {"found beside the logger", false, 0x40, true},
        {"not looked for", false, 0, false},
    };
    for (const Case& c : cases) {
        body = Words();
        body.record();
        if (c.marker)
            body({0xC206, name[0], name[1], name[2], name[3], 0});
        body.record().record();
        writeFile(path, body.bytes);
        for (ChannelResults& cr : file.results.channelResults)
            cr.wavesWaveSequences.clear();
        parser.state.parseFlags = c.parseFlags;
        PlainReader r(parser);
        read(r);
        EXPECT_EQ(recordings(0).size(), c.attached ? 1u : 0u) << c.what;
        EXPECT_TRUE(recordings(1).empty()) << c.what;  // the recording has one channel
        if (c.attached) {
            ASSERT_TRUE(r.waveNameMarkers.hasPresentParts()) << c.what;
            EXPECT_EQ(r.waveNameMarkers.firstPresentPart()->startTime, 101) << c.what;
        }
    }
}
