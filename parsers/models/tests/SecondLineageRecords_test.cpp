// The readers of the second lineage pinned with records laid out by hand from their layouts: the
// dispatcher and the logger-block check, the setup records, the summary results, spectra and
// histograms, the logger layout, the event record, the setup text and the versions that change them.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserM26N_ver504.hpp"
#include "parsers/models/UnitFileParserM26_ver320.hpp"
#include "parsers/models/UnitFileParserM26_ver336.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

std::uint16_t modelCode(const wchar_t* name) {
    return static_cast<std::uint16_t>(instrument_models::code(name).value_or(0));
}

// Record 4 of `words` words: start, function, channels and profiles in place, the rest zero.
std::vector<std::uint16_t> measureWords(std::uint16_t channels, std::uint16_t profiles,
                                        std::uint16_t function = 1, std::size_t words = 40) {
    std::vector<std::uint16_t> w(words, 0);
    w[0] = RecordStreamWriter::packDate(2025, 5, 6);
    w[1] = RecordStreamWriter::packTime(10, 0, 0);
    w[2] = function;
    w[6] = 60;  // integration time, s
    w[20] = channels;
    w[21] = profiles;
    return w;
}

// A parser of class P fed with hand-built records, as the parse loop feeds them.
template <class P>
struct Fed {
    explicit Fed(std::uint16_t version = 336, const wchar_t* model = L"M26") {
        parser.resetFileResults();
        file.headerInfo.fileType.type = FileInfo::FileType::Logger;
        RecordStreamWriter w;
        w.record(2, {0, modelCode(model), 400, 0, 0, version, 0, 0x0300, 0, 0});
        feed(w);
    }
    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(parser, w); }
    void feed(std::uint8_t id, const std::vector<std::uint16_t>& payload) {
        RecordStreamWriter w;
        w.record(id, payload);
        feed(w);
    }
    // Record 4 and one profile per channel and row (record 7) with `buffer`.
    void channels(std::uint16_t count, std::uint16_t rows = 1, std::uint16_t function = 1,
                  std::uint16_t buffer = 1) {
        feed(4, measureWords(count, static_cast<std::uint16_t>(count * rows), function));
        RecordStreamWriter w;
        w.beginRecord(7).word(static_cast<std::uint16_t>(count << 8 | count * rows));
        for (int i = 0; i < count * rows; ++i)
            w.record(8, {static_cast<std::uint16_t>(i % count), 4, 1, buffer, 1});
        w.endRecord();
        feed(w);
    }
    ChannelInfo& channel(int i) { return *file.settInfo.measureInfo.channelsInfo.itemAt(i); }
    ChannelResults& results(int i) { return *std::next(file.results.channelResults.begin(), i); }

    SingleFile file;
    P parser{file};
};

template <class F>
void expectFormatError(int kind, F&& f) {
    try {
        f();
        ADD_FAILURE() << "no InvalidFileFormatException";
    } catch (const InvalidFileFormatException& e) {
        EXPECT_EQ(e.kind(), kind);
    }
}

}  // namespace

// ---- Dispatch and the logger-block check ---------------------------------------------------------

TEST(SecondLineageDispatch, EveryRecordButTheEventIsLeftAtItsEnd) {
    Fed<UnitFileParserM26_ver336> f;
    // Record 4 with two words more than its reader takes, then an empty record 3 and ids of no reader.
    RecordStreamWriter w;
    std::vector<std::uint16_t> setup = measureWords(2, 2);
    setup.push_back(0x1111);
    setup.push_back(0x2222);
    w.record(4, setup).record(3, {}).record(99, {7, 7}).record(6, {1});
    f.feed(w);
    EXPECT_EQ(f.file.settInfo.deviceInfo.numberOfChannels, 2u);
    EXPECT_EQ(f.file.skippedRecordIds, (std::set<std::int32_t>{6, 99}));
}

TEST(SecondLineageDispatch, G38ReadsMeteoAt49AndG45At51) {
    for (const bool g45 : {false, true}) {
        SingleFile file;
        std::unique_ptr<UnitFileParserG38_ver222> p = g45 ? std::make_unique<UnitFileParserG45_ver308>(file)
                                                          : std::make_unique<UnitFileParserG38_ver222>(file);
        p->resetFileResults();
        // The meteo record as each class writes it (49 and 51), then the other id with the same payload.
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(p->writeMeteoRecord(bytes, MeteoInfo(), MeteoResults()));
        EXPECT_EQ(bytes.at(0), g45 ? 51 : 49);
        std::vector<std::uint8_t> other = bytes;
        other[0] = g45 ? 49 : 51;
        bytes.insert(bytes.end(), other.begin(), other.end());
        RecordStreamWriter w;
        w.bytes(bytes);
        model_tests::feedRecords(*p, w);
        EXPECT_EQ(file.results.meteoResults.size(), 1u) << g45;
        EXPECT_EQ(file.skippedRecordIds.count(51), g45 ? 0u : 1u);
        EXPECT_EQ(file.skippedRecordIds.count(49), 0u);
    }
}

TEST(SecondLineageDispatch, TheLoggerBlockIsReadOnlyWhereRecord24PlacesIt) {
    // Record 24 (20 bytes from offset 0) places the block behind record 3 (offset 22): two records of
    // one logged level each, then an unknown record. A second file states offset 0: no block.
    for (const bool announced : {true, false}) {
        Fed<UnitFileParserM26_ver336> f;
        f.channels(1);
        RecordStreamWriter w;
        w.record(24, {static_cast<std::uint16_t>(announced ? 22 : 0), 1, 0, 4, 0, 2, 0, 2, 0});
        w.record(3, {});
        w.word(500 << 1).word(510 << 1 | 1);  // the logger block
        w.record(98, {});
        // feedRecords reads from the start of its own bytes: the block offset counts from there.
        f.feed(w);
        const auto& levels = f.results(0).profileResults.front().loggerSequences;
        if (!announced) {
            EXPECT_TRUE(levels.empty());
            continue;
        }
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(f.file.timeAxes[0].axis->getRecsCount(), 2);
        EXPECT_EQ(f.file.skippedRecordIds.count(98), 1u);
        ASSERT_EQ(f.parser.loggerOverloads.count(0), 1u);
        EXPECT_EQ(f.parser.loggerOverloads.at(0), (RangeList{1001, 2000}));
    }
}

TEST(SecondLineageDispatch, NoLoggerCheckAfterTheEventRecordOrTheSetupText) {
    // Record 24 places the block right behind record 43 (and, in a second file, behind record 77): the
    // block is not read there; the event's samples and the record behind them are.
    Fed<UnitFileParserM26_ver336> f;
    f.channels(2);
    RecordStreamWriter w;
    w.record(24, {38, 1, 0, 2, 0, 1, 0, 1, 0});  // 20 bytes; the block would be at 38
    w.record(43, {0x3, 2, 6, 0, 6, 0, 0, 0});    // 18 bytes, then 6 bytes of samples
    w.bytes(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6});
    w.record(97, {});
    f.feed(w);
    EXPECT_TRUE(f.results(0).profileResults.front().loggerSequences.empty());
    EXPECT_EQ(f.file.skippedRecordIds.count(97), 1u);
    EXPECT_EQ(f.file.results.eventsManager.getCount(), 1);
}

// ---- Setup records -------------------------------------------------------------------------------

TEST(SecondLineageSetup, MeasureRecordMakesChannelsAndChecksItsTrigger) {
    {
        Fed<UnitFileParserM26_ver336> f;
        f.feed(4, measureWords(100, 100));
        EXPECT_EQ(f.file.settInfo.measureInfo.channelsInfo.size(), 100u);
        EXPECT_EQ(f.file.results.channelResults.size(), 100u);
        EXPECT_EQ(f.file.settInfo.deviceInfo.measureTriggerInfo.triggerChannel, 1);
    }
    Fed<UnitFileParserM26_ver336> f;
    expectFormatError(0, [&] { f.feed(4, measureWords(101, 1)); });
    auto beyond = measureWords(2, 2);
    beyond[8] = 2;  // trigger channel 3 of 2
    expectFormatError(4, [&] { f.feed(4, beyond); });
}

TEST(SecondLineageSetup, MeasureRecordByVersion) {
    std::vector<std::uint16_t> w = measureWords(1, 1);
    w[10] = 5;    // trigger source word
    w[11] = 700;  // trigger level
    w[35] = RecordStreamWriter::packDate(2025, 5, 6);
    w[36] = 36001;                           // exact start 10:00:01
    w[39] = static_cast<std::uint16_t>(-3);  // FL+ threshold (327)
    {
        // G38 and G45: source words 4 to 7 leave the default; G45 moves the trigger to the measurement.
        SingleFile file;
        UnitFileParserG45_ver308 g45(file);
        g45.resetFileResults();
        file.headerInfo.fileType.type = FileInfo::FileType::Result;
        RecordStreamWriter r;
        r.record(4, w);
        model_tests::feedRecords(g45, r);
        const DeviceInfo& d = file.settInfo.deviceInfo;
        EXPECT_EQ(d.measureTriggerInfo.triggerSource, TriggerInfo().triggerSource);
        EXPECT_EQ(d.measureTriggerInfo.triggerLevel, Db10::fromRaw(700));
        EXPECT_EQ(d.triggerInfo, TriggerInfo());
        EXPECT_EQ(d.featuresMask & 0x3u, 0x2u);
        // Result files take the exact start.
        EXPECT_EQ(file.settInfo.measureInfo.measureDateTime.GetSecond(), 1);
    }
    Fed<UnitFileParserM26_ver327> f(327);
    f.feed(4, w);
    EXPECT_EQ(f.file.settInfo.deviceInfo.measureTriggerInfo.triggerSource, 4);  // 313's table
    EXPECT_EQ(f.file.settInfo.measureInfo.forceInfo.flplusThreshold, Int100::fromRaw(-300));
    EXPECT_EQ(f.file.settInfo.measureInfo.measureDateTime.GetSecond(), 0);  // a logger file
    Fed<UnitFileParserM26_ver316> short316(316);
    expectFormatError(1, [&] { short316.feed(4, measureWords(1, 1, 1, 38)); });
    Fed<UnitFileParserM26_ver327> short327(327);
    expectFormatError(1, [&] { short327.feed(4, measureWords(1, 1, 1, 39)); });
}

TEST(SecondLineageSetup, ChannelSetupsByVersion) {
    // Four channels whose nested records state 7 words but hold 8, in a record 5 of 36 words: version
    // 316 reads them as the 8 they hold, 317 refuses them.
    const auto record5 = [](std::uint16_t words, std::vector<std::uint16_t> tail) {
        RecordStreamWriter w;
        w.beginRecord(5);
        for (int c = 0; c < 1; ++c)
            w.record(6, std::vector<std::uint16_t>(words, 1));
        w.words(tail);
        w.endRecord();
        return w;
    };
    RecordStreamWriter short5;
    short5.beginRecord(5);
    for (int c = 0; c < 4; ++c)
        short5.rawHeader(0x0806).words({1, 1, 1, 0, 0, 0, 0, static_cast<std::uint16_t>(10 * c)});
    short5.endRecord();
    Fed<UnitFileParserM26_ver316> v316(316);
    v316.feed(4, measureWords(4, 4));
    v316.feed(short5);
    EXPECT_TRUE(v316.channel(3).hasFeature(ChannelInfo::waveRangeDbBit));
    EXPECT_EQ(v316.channel(3).waveRangeDb.db100, 30 + 10 + 903);
    EXPECT_FALSE(v316.channel(0).hasFeature(ChannelInfo::rangeGainFactorBit));
    Fed<UnitFileParserM26_ver317> v317(317);
    v317.feed(4, measureWords(4, 4));
    expectFormatError(1, [&] { v317.feed(short5); });

    // 315: the range gain factor of word 6; 319: the force words; 332: their flags; M26K 405: strap types.
    Fed<UnitFileParserM26_ver315> v315(315);
    v315.feed(4, measureWords(1, 1));
    v315.feed(record5(7, {}));
    EXPECT_EQ(v315.channel(0).rangeGainFactor, Db100::fromRaw(1));
    EXPECT_TRUE(v315.channel(0).hasFeature(ChannelInfo::rangeGainFactorBit));

    const std::vector<std::uint16_t> forces{0x23, 0x5, 0x12, 0};
    Fed<UnitFileParserM26_ver332> v332(332);
    v332.feed(4, measureWords(1, 1));
    RecordStreamWriter r332 = record5(8, forces);
    v332.feed(r332);
    const MeasureInfo& m = v332.file.settInfo.measureInfo;
    EXPECT_EQ(v332.parser.forceFlags1_3, 0x23u);
    EXPECT_EQ(m.forceInfo.loggerMask, 0x5u);
    EXPECT_EQ(m.forceInfo.flags, 0x3u);     // bits 1 and 5
    EXPECT_EQ(m.forceInfo4_6.flags, 0x1u);  // bit 1; bit 4 is not this version's
    EXPECT_TRUE(m.hasFeature(MeasureInfo::forceInfoBit));
    EXPECT_FALSE(m.hasFeature(MeasureInfo::forceInfo4_6Bit));  // neither bit 0 nor a logger mask

    Fed<UnitFileParserM26N_ver501> v501(501, L"M26N");
    v501.feed(4, measureWords(1, 1));
    v501.feed(record5(8, forces));
    EXPECT_EQ(v501.file.settInfo.measureInfo.forceInfo4_6.flags, 0x3u);  // bits 1 and 4

    Fed<UnitFileParserM26K_ver405> v405(405, L"M26K");
    v405.feed(4, measureWords(1, 1));
    std::vector<std::uint16_t> tail(16, 0);
    tail[14] = 7;
    tail[15] = 9;
    v405.feed(record5(8, tail));
    EXPECT_EQ(v405.file.settInfo.measureInfo.forceInfo.strapType, ForceInfo::StrapTypes{7});
    EXPECT_EQ(v405.file.settInfo.measureInfo.forceInfo4_6.strapType, ForceInfo::StrapTypes{9});
    expectFormatError(1, [&] { v405.feed(record5(8, std::vector<std::uint16_t>(15, 0))); });
}

TEST(SecondLineageSetup, WaveRangeOfTheChannelAndItsSecondProfile) {
    // Reference levels: acceleration -200.0 dB (tenths x 10), velocity -400.0 dB.
    std::vector<std::uint16_t> setup = measureWords(1, 2);
    setup[17] = static_cast<std::uint16_t>(-2000);
    setup[18] = static_cast<std::uint16_t>(-4000);
    // Channel: calibration word 3 (x 10 in the lineage's reader), wave-range word 100.
    const std::vector<std::uint16_t> channel{1, 3, 1, 0, 0, 0, 0, 100};
    const auto profiles = [](std::uint16_t first, std::uint16_t second) {
        RecordStreamWriter w;
        w.beginRecord(7).word(0x0102);
        w.record(8, {0, first, 1, 1, 1});
        w.record(8, {0, second, 1, 1, 1});
        w.endRecord();
        return w;
    };
    // M26N: the range waits for the profiles; A-like first profile (code 5): + acc - vel + 3400.
    Fed<UnitFileParserM26N_ver501> n(501, L"M26N");
    n.feed(4, setup);
    RecordStreamWriter r5;
    r5.beginRecord(5).record(6, channel).words({0, 0, 0, 0}).endRecord();
    n.feed(r5);
    EXPECT_FALSE(n.channel(0).hasFeature(ChannelInfo::waveRangeDbBit));
    EXPECT_EQ(n.channel(0).calibrationInfo.calibrationFactor, Db100::fromRaw(3));
    n.feed(profiles(5, 9));
    EXPECT_TRUE(n.channel(0).hasFeature(ChannelInfo::waveRangeDbBit));
    EXPECT_EQ(n.channel(0).waveRangeDb.db100, 100 + 3 + 903 + (-20000) - (-40000) + 3400);

    // M26 324: a recording that follows the second profile (family 0) takes the term back.
    Fed<UnitFileParserM26_ver324> v(324);
    v.feed(4, setup);
    v.feed(profiles(5, 1));
    v.feed(r5);
    const std::int32_t first = v.channel(0).waveRangeDb.db100;
    EXPECT_EQ(first, 100 + 30 + 903 + 20000 + 3400);
    v.feed(57, {0, 1, 0, 0, 4, 0, 1});
    EXPECT_EQ(v.file.settInfo.deviceInfo.eventInfo.signalSource, 2);
    EXPECT_EQ(v.channel(0).waveRangeDb.db100, first - (-20000 - (-40000) + 3400));
}

TEST(SecondLineageSetup, ProfileSetupsNumberRowsAndExchangeWeightingCodes) {
    Fed<UnitFileParserM26_ver333> f(333);
    f.feed(4, measureWords(2, 4));
    RecordStreamWriter w;
    w.beginRecord(7).word(0x0205);
    w.record(8, {0, 150, 1, 1, 1});  // channel 1, profile 1
    w.record(8, {1, 151, 1, 1, 1});  // channel 2, profile 1
    w.record(8, {0, 0, 1, 1, 1});    // channel 1, profile 2 (flat)
    w.record(8, {1, 151, 1, 1, 0});  // channel 2, profile 2: no profile, its filter kept apart
    w.record(8, {0, 152, 1, 1, 1});  // channel 1, profile 3
    w.endRecord();
    f.feed(w);
    ASSERT_EQ(f.channel(0).profilesInfo.size(), 3u);
    EXPECT_EQ(f.channel(0).profilesInfo.itemAt(0)->filter.filter, 152);
    EXPECT_EQ(f.channel(0).profilesInfo.itemAt(1)->filter.filter, 0x4000);
    EXPECT_EQ(f.channel(0).profilesInfo.itemAt(2)->profileNo, 3);
    EXPECT_EQ(f.channel(0).profilesInfo.itemAt(2)->filter.filter, 150);
    EXPECT_EQ(f.channel(1).profilesInfo.itemAt(0)->filter.filter, 153);
    EXPECT_EQ(f.results(1).profileResults.size(), 1u);
    // Exchanged once by the profile made after it.
    EXPECT_EQ(f.parser.secondProfileFilters.at(2).filter, 153);
    RecordStreamWriter bad;
    bad.beginRecord(7).word(0x0301).record(8, {0, 1, 1, 1, 1}).endRecord();
    expectFormatError(4, [&] { f.feed(bad); });
}

TEST(SecondLineageSetup, VectorVibrationDoseSeatAndUserFilterByVersion) {
    Fed<UnitFileParserM26_ver311> v311(311);
    v311.feed(4, measureWords(6, 6));
    v311.feed(44, {0, 1});
    const SeatInfo& seat = v311.file.settInfo.measureInfo.seatInfo;
    EXPECT_EQ(seat.baseXChannel, 1);
    EXPECT_EQ(seat.baseZChannel, 3);
    EXPECT_EQ(seat.seatXChannel, 4);
    EXPECT_FALSE(seat.baseChannel.has_value());
    v311.feed(31, {1, 2, 3, 4});  // passed over from 311
    EXPECT_FALSE(v311.file.settInfo.measureInfo.hasFeature(0x1));

    Fed<UnitFileParserM26_ver315> v315(315);
    v315.feed(4, measureWords(6, 6));
    v315.feed(56, {1, 0x05, 1, 10, 20, 30, 40, 50, static_cast<std::uint16_t>(-60), 2});
    const VectorInfo& vec = v315.file.settInfo.measureInfo.vec4_6Info;
    EXPECT_EQ(vec.vectorOn, (std::vector<bool>{true, false, true, false, false, false}));
    EXPECT_EQ(vec.vectorCoefs.at(5), Int100::fromRaw(-60));
    EXPECT_EQ(vec.vectorType, 2);
    EXPECT_EQ(vec.vectorBuffer, 1);
    expectFormatError(4, [&] { v315.feed(56, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}); });
    expectFormatError(1, [&] { v315.feed(56, {0, 0, 0, 0, 0, 0, 0, 0, 0}); });
    Fed<UnitFileParserM26_ver313> few(313);
    few.feed(4, measureWords(5, 5));
    expectFormatError(4, [&] { few.feed(56, {0, 0, 0, 0, 0, 0, 0, 0, 0}); });

    // Record 31: the standard of word 6 by version, the limits of 313 and the per-axis ones of 320.
    std::vector<std::uint16_t> dose(23, 0);
    dose[0] = 1;
    dose[1] = 2;
    dose[2] = 3;
    dose[5] = 240;
    dose[6] = 7;
    dose[7] = 250;
    dose[13] = 1;
    dose[19] = 0;
    dose[20] = 1;
    Fed<UnitFileParserM26_ver320> v320(320);
    v320.feed(31, dose);
    const VibDoseInfo& d320 = v320.file.settInfo.measureInfo.vibDoseInfo4_6;
    EXPECT_EQ(d320.vibDoseStandard, -1);
    EXPECT_EQ(d320.xAxisChannel, 4);
    EXPECT_EQ(d320.exposureTime.span, 240 * 60000);
    EXPECT_DOUBLE_EQ(d320.haEAV_X, 2.5);
    EXPECT_DOUBLE_EQ(d320.wbEAV_X, 0.01);
    EXPECT_TRUE(d320.haEAV_Zs2);
    EXPECT_FALSE(d320.haELV_Ys2);
    EXPECT_EQ(d320.features, 0x19u);
    EXPECT_TRUE(v320.file.settInfo.measureInfo.hasFeature(0x20));
    Fed<UnitFileParserM26_ver326> v326(326);
    v326.feed(31, dose);
    EXPECT_EQ(v326.file.settInfo.measureInfo.vibDoseInfo4_6.vibDoseStandard, 101);
    Fed<UnitFileParserM26_ver313> v313(313);
    std::vector<std::uint16_t> dose313(dose.begin(), dose.begin() + 15);
    dose313[0] = 0;
    v313.feed(31, dose313);
    const VibDoseInfo& d313 = v313.file.settInfo.measureInfo.vibDoseInfo;
    EXPECT_DOUBLE_EQ(d313.haEAV, 2.5);
    EXPECT_FALSE(d313.wbEAVs2);  // word 13 is 1
    EXPECT_TRUE(d313.wbELVs2);
    dose313[0] = 2;
    expectFormatError(0, [&] { v313.feed(31, dose313); });

    // User filters: kind 2 stores nothing, a kind already held is kept once; coefficients to the end.
    v313.feed(29, {2, 0, 0, 0, 1});
    EXPECT_TRUE(v313.file.settInfo.deviceInfo.userFilters.empty());
    v313.feed(29, {4, 0x4241, 0x4443, 0x4645, 5, 0x8000});
    v313.feed(29, {4, 0, 0, 0, 9, 9, 9});
    ASSERT_EQ(v313.file.settInfo.deviceInfo.userFilters.size(), 1u);
    const UserFilterInfo& uf = v313.file.settInfo.deviceInfo.userFilters.front();
    EXPECT_EQ(uf.filterType, FilterType(0, false, 0x4002));
    EXPECT_EQ(uf.filterName, L"ABCDEF");
    EXPECT_EQ(uf.filterCoefs, (std::vector<Db10>{Db10::fromRaw(5), Db10::fromRaw(INT32_MIN)}));
}

TEST(SecondLineageSetup, EventRecordingSetupAndTriggerList) {
    Fed<UnitFileParserM26_ver319> f(319);
    f.feed(57, {0, 0x3, 2, 0, 30, 0});
    const EventInfo& e = f.file.settInfo.deviceInfo.eventInfo;
    EXPECT_EQ(e.samplingRate, Frequency10::fromRaw(600000));
    EXPECT_EQ(e.bitsPerSample, 24);
    EXPECT_EQ(e.recTime.span, 30000);
    EXPECT_NE(f.file.settInfo.deviceInfo.featuresMask & DeviceInfo::eventInfoBit, 0u);

    // Counts 0, 0, 0: six triggers, the last (mode word 7: decay) is the recording's.
    RecordStreamWriter w;
    w.beginRecord(49).words({0, 0, 0});
    for (int i = 0; i < 5; ++i)
        w.record(50, {0, 0, 6, 1, 900, 4});
    w.record(76, {0, 0, 7, 9, static_cast<std::uint16_t>(-905), 3});
    w.endRecord();
    f.feed(w);
    const TriggerInfo& t = f.file.settInfo.deviceInfo.eventInfo.trigInfo;
    EXPECT_EQ(t.triggerMode, 13);
    EXPECT_EQ(t.triggerSource, -1);
    EXPECT_EQ(t.triggerLevel, Db10::fromRaw(-90));
    EXPECT_EQ(t.triggerDecay, Db100::fromRaw(300));
    EXPECT_EQ(t.triggerGrad, TriggerInfo().triggerGrad);
    RecordStreamWriter grad;
    grad.beginRecord(49).words({0, 0, 0});
    for (int i = 0; i < 6; ++i)
        grad.record(50, {0, 0, 6, 1, 900, 4});
    grad.endRecord();
    f.feed(grad);
    EXPECT_EQ(f.file.settInfo.deviceInfo.eventInfo.trigInfo.triggerGrad, 4);
    EXPECT_EQ(f.file.settInfo.deviceInfo.eventInfo.trigInfo.triggerSource, 17);
    RecordStreamWriter missing;
    missing.beginRecord(49).words({0, 0, 0}).record(50, {0, 0, 6, 1, 900, 4}).endRecord();
    expectFormatError(0, [&] { f.feed(missing); });
}

// ---- Summary results, statistics, RPM --------------------------------------------------------------

namespace {

// Nested record 14 of the SLM layout: seconds, then peak, -, min, spl, max, lden, leq, ltm3, ltm5.
void slm(RecordStreamWriter& w, std::uint32_t seconds, std::int16_t base) {
    w.beginRecord(14).u32(seconds);
    for (int i = 0; i < 9; ++i)
        w.i16(static_cast<std::int16_t>(base + i));
    w.endRecord();
}

}  // namespace

TEST(SecondLineageSummary, RowsShareTimesAndEachMeterReadsItsWords) {
    Fed<UnitFileParserM26_ver311> f(311);
    f.channels(2, 1);
    f.file.settInfo.measureInfo.channelsInfo.itemAt(1)->mode = ChannelInfo::vibrationMode;
    RecordStreamWriter w;
    w.beginRecord(13).word(5);
    slm(w, 300, 7000);                                                       // channel 1, row 0
    w.beginRecord(14).u32(0).words({10, 20, 0, 0, 30, 40, 50}).endRecord();  // channel 2: VLM, no time
    slm(w, 4, 7100);                                                         // row 1: overload times
    slm(w, 0, 7200);                                                         // channel 2's record read as VLM
    slm(w, 9, 7300);                                                         // row 2: no profile, dropped
    w.endRecord();
    f.feed(w);
    const ProfileResults& p1 = f.results(0).profileResults.front();
    EXPECT_EQ(p1.slmResults.peak, Db100::fromRaw(7000));
    EXPECT_EQ(p1.slmResults.min, Db100::fromRaw(7002));
    EXPECT_EQ(p1.slmResults.ltm5, Db100::fromRaw(7008));
    EXPECT_EQ(p1.slmResults.slmResultsMask & 0x1DFu, 0x1DFu);
    EXPECT_EQ(p1.slmResults.measureTime.span, 300000);
    EXPECT_EQ(p1.slmResults.overloadTime.span, 4000);
    const ProfileResults& v1 = f.results(1).profileResults.front();
    // A zero time repeats the one before it (the first channel's).
    EXPECT_EQ(v1.vlmResults.measureTime.span, 300000);
    EXPECT_EQ(v1.vlmResults.overloadTime.span, 4000);
    EXPECT_EQ(v1.vlmResults.p_p, Db100::fromRaw(20));
    EXPECT_EQ(v1.vlmResults.vdv, Db100::fromRaw(40));
    EXPECT_FALSE(v1.vlmResults.isVDV);  // filter code 4 is no vibration weighting
    EXPECT_TRUE(f.file.results.resultsMask.test(0));
    EXPECT_TRUE(f.file.results.resultsMask.test(1));

    // Three records for two channels lack channel 2's second row.
    RecordStreamWriter three;
    three.beginRecord(13).word(3);
    slm(three, 1, 0);
    slm(three, 1, 0);
    slm(three, 1, 0);
    three.endRecord();
    expectFormatError(4, [&] { f.feed(three); });
}

TEST(SecondLineageSummary, VectorCountsAndForceResultsByVersion) {
    // Version 327 on a file of 10 s: two force records behind the vector counts; group 1's flag is off.
    Fed<UnitFileParserM26_ver327> f(327);
    std::vector<std::uint16_t> setup = measureWords(1, 1);
    setup[6] = 10;
    f.feed(4, setup);
    RecordStreamWriter r5;
    r5.beginRecord(5)
        .record(6, std::vector<std::uint16_t>(8, 0))
        .words({1, 0, 0, 0, 0, 0, 0, 0, 0})
        .endRecord();
    f.feed(r5);
    const auto summary = [](std::uint32_t count) {
        RecordStreamWriter w;
        w.beginRecord(13).word(2);
        slm(w, 10, 0);
        slm(w, 0, 0);
        w.words({0, 3});
        w.record(73, {500, 100, 900, 400, static_cast<std::uint16_t>(count & 0xFFFF),
                      static_cast<std::uint16_t>(count >> 16)});
        w.record(73, {1, 1, 1, 1, 1, 1});
        w.endRecord();
        return w;
    };
    f.feed(summary(25));
    const Results& r = f.file.results;
    EXPECT_EQ(r.force1_3Results.peak, Int100::fromRaw(500));
    EXPECT_EQ(r.force1_3Results.avg, Int100::fromRaw(400));
    EXPECT_EQ(r.force1_3Results.flplus, Perc100(250.0));  // 25 events in 10 s, in percent
    EXPECT_EQ(r.force1_3Results.mask, 0x1Fu);
    EXPECT_TRUE(r.resultsMask.test(268));
    EXPECT_FALSE(r.resultsMask.test(269));
    EXPECT_EQ(r.vec4_6Results.vector, Db100::fromRaw(3));
    // No channel of either vector group is on: the counts' bit is cleared again.
    EXPECT_FALSE(r.resultsMask.test(259));

    // A measurement under one second gives FL+ 0.
    setup[6] = 0;
    f.feed(4, setup);
    f.feed(r5);
    f.feed(summary(25));
    EXPECT_EQ(f.file.results.force1_3Results.flplus, Perc100());
    // Without its force records version 319 refuses record 13.
    Fed<UnitFileParserM26_ver319> v319(319);
    v319.feed(4, measureWords(1, 1));
    RecordStreamWriter plain;
    plain.beginRecord(13).word(2);
    slm(plain, 1, 0);
    slm(plain, 1, 0);
    plain.words({0, 0}).endRecord();
    expectFormatError(0, [&] { v319.feed(plain); });
}

TEST(SecondLineageSummary, StatisticsAndRpm) {
    Fed<UnitFileParserM26_ver336> f;
    f.channels(3);
    // Mask 0x05, two blocks, three percentiles: 2 + 3 + 2 x 3 = 11 words.
    f.feed(25, {0x0205, 3, 1, 10, 90, 500, 510, 520, 600, 610, 620});
    EXPECT_EQ(f.file.settInfo.measureInfo.statInfo.statN, (std::vector<std::int32_t>{1, 10, 90}));
    ASSERT_EQ(f.results(2).profileResults.front().statResults.size(), 1u);
    EXPECT_EQ(f.results(2).profileResults.front().statResults.front().stats.at(2), Db100::fromRaw(6200));
    EXPECT_TRUE(f.results(1).profileResults.front().statResults.empty());
    expectFormatError(1, [&] { f.feed(25, {0x0205, 3, 1, 10, 90, 500, 510, 520, 600, 610}); });
    // Speeds: lo 0x4000, hi 0x5700 give 60 / 32768 revolutions per minute.
    f.feed(42, {0x4000, 0x5700, 0, 0, 0x4000, 0x5700});
    EXPECT_DOUBLE_EQ(f.file.results.rpmResults.rpm_temp, 60.0 / 32768);
    EXPECT_DOUBLE_EQ(f.file.results.rpmResults.rpm_max, 0.0);
    EXPECT_TRUE(f.file.results.resultsMask.test(260));
}

// ---- Spectra and histograms --------------------------------------------------------------------------

TEST(SecondLineageSpectra, EachKindCountsItsOwnRecordsToFindTheChannel) {
    Fed<UnitFileParserM26_ver336> f;
    f.channels(3, 1, 3);  // 1/3-octave analysis
    // Channels 1 and 3 have spectra (record 9), 2 none.
    RecordStreamWriter setups;
    setups.beginRecord(9).word(0x0200).record(10, {0, 0, 4}).record(10, {2, 5, 0}).endRecord();
    f.feed(setups);
    EXPECT_EQ(f.channel(2).spectrumInfo.filter, FilterType(1, false, FilterType::noFilter));
    const std::vector<std::uint16_t> spectrum{2500, 2, 1, 700, 710, 720};
    f.feed(15, spectrum);
    f.feed(16, spectrum);
    f.feed(15, spectrum);
    expectFormatError(4, [&] { f.feed(15, spectrum); });
    EXPECT_EQ(f.results(0).octave1_3ResultsList.size(), 2u);
    EXPECT_EQ(f.results(2).octave1_3ResultsList.size(), 1u);
    EXPECT_EQ(f.results(2).octave1_3ResultsList.front().octaves.at(2), Db100::fromRaw(720));
    // Each record 15 or 16 adds its default totals again.
    EXPECT_EQ(f.channel(0).totalValues.size(), 2u);
    expectFormatError(1, [&] { f.feed(16, {2500, 2, 1, 700, 710}); });

    // 45 and 47 share one counter, 46 and 48 the other; no totals are added.
    f.feed(45, spectrum);
    f.feed(47, spectrum);
    f.feed(46, spectrum);
    const ChannelResults& third = f.results(2);
    ASSERT_EQ(third.octave1_3ResultsList.size(), 2u);
    EXPECT_EQ(third.octave1_3ResultsList.back().seqInfo.resultType, ComplexResultType(2, 6));
    EXPECT_EQ(f.results(0).octave1_1ResultsList.back().seqInfo.resultType, ComplexResultType(3, 4));
    // The refused record 16 had added its totals before its length was checked.
    EXPECT_EQ(f.channel(2).totalValues.size(), 2u);
}

TEST(SecondLineageSpectra, FftNeedsItsSetupFirst) {
    Fed<UnitFileParserM26_ver336> f;
    f.channels(2, 1, 6);  // FFT function
    RecordStreamWriter setup;
    setup.beginRecord(11).word(0x0100).record(12, {1, 0, 1, 4, 3, 1, 3, 2, 1, 0x5DC0, 0, 100, 0}).endRecord();
    const std::vector<std::uint16_t> lines{100, 200, 300, 400};
    Fed<UnitFileParserM26_ver336> early;
    early.channels(2, 1, 6);
    expectFormatError(4, [&] { early.feed(17, lines); });
    f.feed(setup);
    EXPECT_TRUE(f.channel(1).fftInChannel);
    EXPECT_EQ(f.channel(1).spectrumInfo.window, 3);
    EXPECT_EQ(f.parser.fftCounts[1].at(1), 3);
    f.feed(17, lines);
    ASSERT_EQ(f.results(1).fftResultsList.size(), 1u);
    EXPECT_EQ(f.results(1).fftResultsList.front().getFFT().back(), Db100::fromRaw(400));
    EXPECT_EQ(f.results(1).fftResultsList.front().fftFreqInfo.nofLines, 3);
    expectFormatError(1, [&] {
        Fed<UnitFileParserM26_ver336> g;
        g.channels(2, 1, 6);
        g.feed(setup);
        g.feed(17, {1, 2, 3});
    });
}

TEST(SecondLineageSpectra, HistogramsOfLevelsAndOfBands) {
    Fed<UnitFileParserM26_ver336> f;
    f.channels(2, 1, 2);  // 1/1-octave analysis
    RecordStreamWriter setup;
    setup.beginRecord(18).word(0x02).record(19, {3, 200, 5}).endRecord();
    f.feed(setup);
    // Channel 1 has no classes: read, nothing stored.
    f.feed(20, {0});
    EXPECT_TRUE(f.results(0).profileResults.front().histogramResults.empty());
    EXPECT_FALSE(f.file.results.resultsMask.test(5));
    f.feed(20, {1, 1, 0, 2, 0, 0x0001, 0x0001});
    const auto& h = f.results(1).profileResults.front().histogramResults;
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h.front().histogram, (std::vector<std::int64_t>{1, 2, 0x10001}));
    EXPECT_EQ(h.front().histInfo.bottomClass, Db100::fromRaw(2000));
    expectFormatError(1, [&] { f.feed(20, {1, 1, 0, 2, 0, 3}); });

    RecordStreamWriter bands;
    bands.beginRecord(21).word(0x01).record(22, {2, 2, 300, 10, 1, 0, 2, 0, 3, 0, 4, 0}).endRecord();
    f.feed(bands);
    ASSERT_EQ(f.results(0).octave1_1Histograms.size(), 1u);
    const OctaveHistogramResults& oh = f.results(0).octave1_1Histograms.front();
    ASSERT_EQ(oh.octHistogram.size(), 2u);
    EXPECT_EQ(oh.octHistogram.back().histogram, (std::vector<std::int64_t>{3, 4}));
    EXPECT_EQ(oh.seqInfo.resultType, ComplexResultType(6, 9));
    EXPECT_TRUE(f.file.results.resultsMask.test(132));
}

// ---- Logger layout ------------------------------------------------------------------------------------

TEST(SecondLineageLogger, RecordSizeOfProfilesVectorsForcesAndSpectra) {
    // Two profiles on two channels (logger masks 0x3 and 0x1), the vector of channels 1-3 and force
    // mask 0x5 of channels 1-3: 2 x 3 + 2 + 4 = 12 bytes; then a logged spectrum of 3 bands and a total.
    Fed<UnitFileParserM26_ver319> f(319);
    f.feed(4, measureWords(2, 2));
    RecordStreamWriter w;
    w.beginRecord(7).word(0x0202).record(8, {0, 4, 1, 0x3, 1}).record(8, {1, 4, 1, 0x1, 1}).endRecord();
    f.feed(w);
    MeasureInfo& m = f.file.settInfo.measureInfo;
    m.vec1_3Info.vectorBuffer = 1;
    m.vec4_6Info.vectorBuffer = 0;
    m.forceInfo.loggerMask = 0x5;
    m.vectorInfo.vectorBuffer = 1;  // not in this version's record
    m.rpmInfo.rpmOn = m.rpmInfo.rpmBuffer = true;
    EXPECT_EQ(f.parser.getLoggerRecordSize(), 12u);
    f.channel(1).spectrumInfo.loggerMask = 0x3;  // kinds 1 and 8
    expectFormatError(4, [&] { f.parser.getLoggerRecordSize(); });
    // Record 33 naming a channel the file does not have is damaged contents.
    expectFormatError(4, [&] { f.feed(33, {2, 2500, 3, 1}); });
    f.feed(33, {1, 2500, 3, 1});
    EXPECT_EQ(f.parser.getLoggerRecordSize(), 12u + 2 + 2 * 2 * 4);

    // The same setup in the lineage's own layout: the vector of record 30, RPM words, dominant
    // frequencies; no force words.
    SingleFile file;
    UnitFileParserG45_ver308 g45(file);
    g45.resetFileResults();
    RecordStreamWriter g;
    g.record(4, measureWords(2, 2));
    g.beginRecord(7).word(0x0202).record(8, {0, 4, 1, 0x3, 1}).record(8, {1, 4, 1, 0x1, 1}).endRecord();
    model_tests::feedRecords(g45, g);
    file.settInfo.measureInfo.vectorInfo.vectorBuffer = 1;
    file.settInfo.measureInfo.rpmInfo.rpmOn = file.settInfo.measureInfo.rpmInfo.rpmBuffer = true;
    file.settInfo.measureInfo.gvDominantFreqLogger = true;
    EXPECT_EQ(g45.getLoggerRecordSize(), 6u + 2 + 4 + 12);
}

TEST(SecondLineageLogger, SequencesInRecordOrderWithTheirKinds) {
    // One sound channel, one profile logging bits 0 and 1, a 1/3-octave spectrum of kinds 1 and 8
    // (mask bits 1 and 0), force mask 0x9: record of 4 + 4 + 2 + 2 x 2 x 3 bytes.
    Fed<UnitFileParserM26_ver319> f(319);
    f.channels(1, 1, 3, 0x3);
    f.channel(0).spectrumInfo.loggerMask = 0x3;
    f.file.settInfo.measureInfo.forceInfo.loggerMask = 0x9;
    f.feed(33, {0, 2500, 2, 1});
    RecordStreamWriter w;
    w.record(24, {22, 1, 0, 22, 0, 1, 0, 1, 0});
    w.record(3, {});
    // Levels 50.0 dB (overload) and 51.0 dB, forces 7 and 0xFFFF, flag word, kind 1 then kind 8.
    w.words({1001, 1020, 7, 0xFFFF, 1, 10, 11, 12, 20, 21, 22});
    // The sequences read their records through the file's data access: the same bytes in a file.
    const std::filesystem::path path = vm::platform::uniqueTempPath("m26layout", ".bin");
    vm::testsupport::writeFile(path, w.data());
    ASSERT_TRUE(f.file.timeAxes[0].access->open(path.wstring(), 22));
    f.feed(w);
    const ProfileResults& p = f.results(0).profileResults.front();
    ASSERT_EQ(p.loggerSequences.size(), 2u);
    EXPECT_EQ(p.loggerSequences.front().getInfo()->resultType, ComplexResultType(1, 0));
    EXPECT_EQ(p.loggerSequences.back().getInfo()->resultType, ComplexResultType(2, 0));
    auto& forces = f.file.results.forceSequences;
    ASSERT_EQ(forces.size(), 2u);
    EXPECT_EQ(forces.front().getInfo()->resultType, ComplexResultType(186, 0));
    EXPECT_EQ(forces.back().getInfo()->resultType, ComplexResultType(183, 0));
    auto& spectra = f.results(0).octave1_3Sequences;
    ASSERT_EQ(spectra.size(), 2u);
    EXPECT_EQ(spectra.front().getInfo()->resultType, ComplexResultType(1, 6));
    EXPECT_EQ(spectra.back().getInfo()->resultType, ComplexResultType(6, 6));
    // The converters sit at the offsets of the layout.
    EXPECT_EQ(model_tests::readAll(forces.back()).front(), Int100::fromRaw(0xFFFF));
    EXPECT_EQ(model_tests::readAll(spectra.back()).front().octaves,
              (std::vector<Db100>{Db100::fromRaw(20), Db100::fromRaw(21), Db100::fromRaw(22)}));
    EXPECT_EQ(model_tests::readAll(const_cast<ProfileResults&>(p).loggerSequences.front()).front(),
              Db100::fromRaw(5000));
    f.file.closeDataAccesses();
    std::filesystem::remove(path);
}

// ---- Event record -------------------------------------------------------------------------------------

TEST(SecondLineageEvent, TheEventIsRegisteredAndTheNextRecordFollowsItsSamples) {
    Fed<UnitFileParserM26_ver336> f;
    f.channels(3);
    // Ten words (two beyond the eight read), sampling code 10, channels 1 and 3, 12 sample bytes of
    // which the event holds 6 (one frame of two 24-bit channels).
    RecordStreamWriter w;
    w.record(43, {0x5, 10, 12, 0, 6, 0, 0, 0, 0xEEEE, 0xEEEE});
    w.bytes(std::vector<std::uint8_t>(12, 0x11));
    w.record(96, {});
    f.feed(w);
    EXPECT_EQ(f.file.headerInfo.fileType.type, FileInfo::FileType::InstrumentAudio);
    const EventInfo& e = f.file.settInfo.deviceInfo.eventInfo;
    EXPECT_EQ(e.samplingRate, Frequency10::fromRaw(30000));
    EXPECT_EQ(e.channelsMask, 0x5);
    ASSERT_EQ(f.file.results.eventsManager.getCount(), 1);
    EXPECT_EQ(f.file.results.eventsManager.getFirstEvent().getNofSamples(), 1);
    EXPECT_EQ(f.file.results.eventsManager.getFirstEvent().getFrames().front().ofs, 2 + 20);
    EXPECT_EQ(f.file.skippedRecordIds.count(96), 1u);
    EXPECT_EQ(f.results(0).eventsWaveSequences.size(), 1u);
    EXPECT_TRUE(f.results(1).eventsWaveSequences.empty());
    EXPECT_EQ(f.results(2).eventsWaveSequences.size(), 1u);
}

TEST(SecondLineageEvent, SampleSizesThatTheFileCannotHoldAreRefused) {
    struct Case {
        std::uint16_t samples;  // A
        std::uint16_t event;    // B
    };
    for (const Case c : {Case{13, 6}, Case{6, 12}}) {
        Fed<UnitFileParserM26_ver336> f;
        f.channels(1);
        RecordStreamWriter w;
        w.record(43, {1, 1, c.samples, 0, c.event, 0, 0, 0});
        w.bytes(std::vector<std::uint8_t>(6, 0));
        // feedRecords appends the end marker: 8 bytes follow the record.
        expectFormatError(4, [&] { f.feed(w); });
        EXPECT_EQ(f.file.results.eventsManager.getCount(), 0);
        EXPECT_NE(f.file.headerInfo.fileType.type, FileInfo::FileType::InstrumentAudio);
    }
}

// ---- Setup text ---------------------------------------------------------------------------------------

namespace {

// Payload words of a text, NUL-padded to whole words and to at least `minWords`.
std::vector<std::uint16_t> textWords(const std::string& text, std::size_t minWords = 8) {
    std::string t = text;
    t.resize(std::max(minWords * 2, (t.size() + 1) / 2 * 2), '\0');
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i < t.size(); i += 2)
        out.push_back(static_cast<std::uint16_t>(static_cast<std::uint8_t>(t[i]) |
                                                 static_cast<std::uint8_t>(t[i + 1]) << 8));
    return out;
}

}  // namespace

TEST(SecondLineageSetupText, VersionsOfTheTextByClass) {
    Fed<UnitFileParserM26_ver333> v333(333);
    v333.feed(77, textWords("\r\nAA1,12,x\nAA2,3,"));
    EXPECT_EQ(v333.file.settInfo.textSetupInfo.setupVersion, Int100::fromRaw(1200));
    EXPECT_EQ(v333.file.settInfo.textSetupInfo.setupSubVersion, 3);
    v333.feed(77, textWords(";AA1,5,\nAA2,6,"));
    EXPECT_EQ(v333.file.settInfo.textSetupInfo.setupSubVersion, 6);
    expectFormatError(0, [&] { v333.feed(77, textWords(";AB1,5,\nAA2,6,")); });
    expectFormatError(0, [&] { v333.feed(77, {0x4141}); });
    // A field that does not end inside the payload is refused, whatever follows the record.
    RecordStreamWriter open;
    open.record(77, textWords(";AA1,1234567890123")).word(0x2C2C);
    expectFormatError(0, [&] { v333.feed(open); });

    Fed<UnitFileParserM26N_ver503> v503(503, L"M26N");
    v503.feed(78, textWords(";AA,1234,x\nAA2,9,"));
    EXPECT_EQ(v503.file.settInfo.textSetupInfo.setupVersion, Int100::fromRaw(12300));
    EXPECT_EQ(v503.file.settInfo.textSetupInfo.setupSubVersion, 4);
    v503.feed(77, textWords(";AA1,5678,\nAA2,,"));
    EXPECT_EQ(v503.file.settInfo.textSetupInfo.setupSubVersion, 8);
    expectFormatError(0, [&] { v503.feed(78, textWords(";AA1,12,\nAA2,9,")); });
}

TEST(SecondLineageSetupText, M26KSetupFileCheck) {
    Fed<UnitFileParserM26K_ver402> f(402, L"M26K");
    f.parser.state.parseFlags = UnitFileParser::readM26Setup;
    f.feed(77, {0x233B, 0x0031});  // ";#1"
    EXPECT_THROW(f.feed(77, {0x233B, 0x0037}), UnsupportedSetupFileException);
    f.feed(77, {0x0A0D, 0x233B, 0x0031});  // CR, LF, ";#1"
    expectFormatError(1, [&] { f.feed(77, {0x233B}); });
    // Without the check the record is the setup text.
    f.parser.state.parseFlags = 0;
    f.feed(77, textWords(";AA1,7,\nAA2,1,"));
    EXPECT_EQ(f.file.settInfo.textSetupInfo.setupVersion, Int100::fromRaw(700));
}
