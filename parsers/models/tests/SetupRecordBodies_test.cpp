// The measurement-setup head (record 4) and the profile setups (record 5) have one body in the
// lineage; each version changes only its hooks. One table per record, rows by version, records
// built by hand from the layouts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"
#include "parsers/models/UnitFileParserG4x_ver603.hpp"
#include "parsers/models/UnitFileParserH51_ver101.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using vm::testkit::RecordStreamWriter;

namespace {

using model_tests::LogLines;

// A parser of one version with its results prepared, and the record 4 of its layout.
struct Version {
    const char* name;
    std::function<std::unique_ptr<UnitFileParserG3x_ver514>(SingleFile&)> make;
    // Record 4 words announcing `profiles` profiles (and one channel where the layout has the word).
    std::function<std::vector<std::uint16_t>(std::uint16_t profiles)> setup;
};

std::vector<std::uint16_t> g3xSetup(std::uint16_t profiles) {
    std::vector<std::uint16_t> w(32, 0);
    w[7] = profiles;
    return w;
}

std::vector<std::uint16_t> g4xSetup(std::uint16_t profiles) {
    std::vector<std::uint16_t> w(28, 0);
    w[7] = profiles;
    return w;
}

std::vector<std::uint16_t> h51Setup(std::uint16_t profiles) {
    std::vector<std::uint16_t> w(34, 0);
    w[7] = 1;
    w[8] = profiles;
    return w;
}

template <class P>
std::function<std::unique_ptr<UnitFileParserG3x_ver514>(SingleFile&)> maker() {
    return [](SingleFile& f) { return std::make_unique<P>(f); };
}

const Version g3x{"G3x 514", maker<UnitFileParserG3x_ver514>(), g3xSetup};
const Version g4x{"G4x 603", maker<UnitFileParserG4x_ver603>(), g4xSetup};
const Version h51{"H51 101", maker<UnitFileParserH51_ver101>(), h51Setup};

struct Fixture {
    explicit Fixture(const Version& v, std::uint16_t profiles = 2) : parser(v.make(file)) {
        parser->resetFileResults();
        parser->setLogger(&log, 0);
        RecordStreamWriter w;
        w.record(4, v.setup(profiles));
        model_tests::feedRecords(*parser, w);
    }
    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(*parser, w); }
    ChannelInfo& channel() { return parser->measureInfo->channelsInfo.front(); }
    const ProfileInfo& profile(int i) { return *channel().profilesInfo.itemAt(i); }

    SingleFile file;
    LogLines log;
    std::unique_ptr<UnitFileParserG3x_ver514> parser;
};

// Record 5 with nested records 6 of {detector, filter, buffer, fourth word, 0}.
RecordStreamWriter profileSetups(const std::vector<std::vector<std::uint16_t>>& nested) {
    RecordStreamWriter w;
    w.beginRecord(5).word(static_cast<std::uint16_t>(nested.size() << 8));
    for (const auto& n : nested)
        w.record(6, n);
    w.endRecord();
    return w;
}

}  // namespace

TEST(SetupHead, ProfilesChannelsAndFlagsByVersion) {
    struct Row {
        const Version* version;
        std::uint16_t flagsWord;
        std::uint16_t setupFlags;  // what the parser keeps
        std::uint32_t channels;    // numberOfChannels after record 4
    };
    const Row rows[] = {{&g3x, 0x0100, 0x0100, 1}, {&g4x, 0x0100, 0x0100, 1}, {&h51, 0x0100, 0x01E0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version->name);
        Fixture f(*row.version, 0);
        std::vector<std::uint16_t> w = row.version->setup(3);
        w[0] = RecordStreamWriter::packDate(2024, 5, 17);
        w[1] = RecordStreamWriter::packTime(10, 20, 30);
        w[5] = row.flagsWord;
        w[6] = 15;  // repetition cycle
        if (row.version == &h51)
            w[7] = 0;  // a file that states no channels
        const std::size_t delay = row.version == &h51 ? 9 : 8;
        w[delay] = 7;
        w[delay + 1] = 0x0001;  // integration time 65537 s, low word first
        w[delay + 2] = 0x0001;
        RecordStreamWriter r;
        r.record(4, w);
        f.feed(r);
        const MeasureInfo& m = *f.parser->measureInfo;
        EXPECT_EQ(m.measureDateTime.GetYear(), 2024);
        EXPECT_EQ(m.measureDateTime.GetSecond(), 30);
        EXPECT_EQ(f.parser->setupFlags, row.setupFlags);
        EXPECT_EQ(m.repCycle, 15);
        EXPECT_EQ(f.parser->deviceInfo->numberOfChannels, row.channels);
        EXPECT_EQ(f.channel().profilesInfo.size(), 3u);
        EXPECT_EQ(f.parser->results->channelResults.front().profileResults.size(), 3u);
        // The first channel always has its row of histogram classes.
        EXPECT_EQ(f.parser->histogramTable.size(), 1u);
        EXPECT_EQ(f.parser->histogramTable.front().size(), 3u);
        EXPECT_EQ(m.startDelayInfo.startDelay.span, 7000);
        EXPECT_EQ(m.intTimeInfo.intTime.span, 65537000);

        // More than 100 profiles is a format error of kind 0 in every version.
        w[row.version == &h51 ? 8 : 7] = 101;
        RecordStreamWriter bad;
        bad.record(4, w);
        try {
            f.feed(bad);
            ADD_FAILURE() << "no exception";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), 0);
        }
    }
}

TEST(ProfileSetups, OneBodyWithTheVersionsHooks) {
    struct Row {
        const Version* version;
        std::uint32_t buffer;              // from the buffer word 3
        std::optional<Db100> calibration;  // from the first profile's fourth word (-25)
    };
    const Row rows[] = {
        {&g3x, 4, Db100::fromRaw(-250)},
        {&g4x, 3, Db100::fromRaw(-250)},
        {&h51, 3, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version->name);
        Fixture f(*row.version);
        f.channel().calibrationInfo.calibrationFactor = Db100::fromRaw(777);
        f.feed(profileSetups({{4, 12, 3, static_cast<std::uint16_t>(-25), 0}, {2, 0xFFF0, 1, 9, 0}}));
        EXPECT_EQ(f.profile(0).detector, 4);
        EXPECT_EQ(f.profile(0).filter, FilterType(0, false, 12));
        EXPECT_EQ(f.profile(0).buffer, row.buffer);
        EXPECT_EQ(f.profile(1).filter, FilterType(0, false, -16));  // a signed code, as it stands
        EXPECT_FALSE(f.profile(0).peakFilter.has_value());
        EXPECT_EQ(f.channel().calibrationInfo.calibrationFactor,
                  row.calibration.value_or(Db100::fromRaw(777)));
    }
}

TEST(ProfileSetups, DamagedRecordsAndSurplusProfilesByVersion) {
    enum class Outcome { FormatError0, InvalidProfile, SkippedWithLogLine };
    struct Row {
        const Version* version;
        Outcome surplus;  // a third nested record 6 for a measurement of two profiles
    };
    const Row rows[] = {
        {&g3x, Outcome::InvalidProfile},
        {&g4x, Outcome::InvalidProfile},
        {&h51, Outcome::SkippedWithLogLine},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version->name);
        {
            Fixture f(*row.version);
            const RecordStreamWriter w = profileSetups({{1, 1, 1, 0, 0}, {2, 2, 2, 0, 0}, {3, 3, 3, 0, 0}});
            if (row.surplus == Outcome::InvalidProfile) {
                try {
                    f.feed(w);
                    ADD_FAILURE() << "a surplus profile setup was read";
                } catch (const InvalidFileFormatException& e) {
                    EXPECT_EQ(e.kind(), 5);
                }
            } else {
                f.feed(w);
                EXPECT_EQ(f.profile(1).detector, 2);
                ASSERT_EQ(f.log.lines.size(), 1u);
                EXPECT_NE(f.log.lines.front().find(L"Profile setup 3"), std::wstring::npos);
            }
        }
        // A nested record running past its container, and a count of more nested records than the
        // record holds, are format errors (kind 0), not a file cut short.
        RecordStreamWriter past;
        past.beginRecord(5).word(0x0100).word(static_cast<std::uint16_t>(6 | 40 << 8)).word(1).endRecord();
        RecordStreamWriter fewer;
        fewer.beginRecord(5).word(0x0300).record(6, {1, 1, 1, 0, 0}).endRecord();
        for (const RecordStreamWriter* w : {&past, &fewer}) {
            Fixture f(*row.version);
            try {
                f.feed(*w);
                ADD_FAILURE() << "no exception";
            } catch (const InvalidFileFormatException& e) {
                EXPECT_EQ(e.kind(), 0);
            }
            EXPECT_EQ(f.file.skippedRecordIds.count(0xFF), 0u);
        }
        // A nested record 6 shorter than 5 words: kind 1 with its length.
        Fixture f(*row.version);
        try {
            f.feed(profileSetups({{1, 1, 1, 0}}));
            ADD_FAILURE() << "no exception";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), 1);
            EXPECT_EQ(e.length(), 4);
        }
    }
}

// Octave spectra share their body too: G3x stores tenths of a dB as simple results, H51 hundredths as
// they stand and reads records 48 and 50; both give an empty channel the default totals of its kind.
TEST(OctaveSpectra, OneBodyWithTheVersionsScale) {
    struct Row {
        const Version* version;
        std::uint8_t id;
        ComplexResultType type;
        std::int32_t scale;
        bool simple;
    };
    const Row rows[] = {
        {&g3x, 14, ComplexResultType(6, 4), 10, true}, {&g3x, 40, ComplexResultType(3, 6), 10, true},
        {&h51, 14, ComplexResultType(6, 4), 1, false}, {&h51, 48, ComplexResultType(1, 4), 1, false},
        {&h51, 50, ComplexResultType(1, 6), 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.version->name) + " record " + std::to_string(row.id));
        Fixture f(*row.version);
        f.channel().mode = ChannelInfo::acousticMode;
        RecordStreamWriter w;
        w.record(row.id, {0, 1250, 2, 2, 500, 510, 600, 610});
        f.feed(w);
        const ChannelResults& cr = f.parser->results->channelResults.front();
        const bool third = row.type.getComplexType() == 6;
        const auto& list = third ? cr.octave1_3ResultsList : cr.octave1_1ResultsList;
        ASSERT_EQ(list.size(), 1u);
        const OctaveResults& o = list.front();
        EXPECT_EQ(o.getInfo()->resultType, row.type);
        EXPECT_EQ(o.getInfo()->simpleResult, row.simple);
        EXPECT_EQ(o.octaves,
                  (std::vector<Db100>{Db100::fromRaw(500 * row.scale), Db100::fromRaw(510 * row.scale),
                                      Db100::fromRaw(600 * row.scale), Db100::fromRaw(610 * row.scale)}));
        // A sound channel's first totals are the instrument's sound totals, whatever the profiles hold.
        ASSERT_EQ(f.channel().totalValues.size(), 2u);
        EXPECT_EQ(f.channel().totalValues[0].filter, FilterType(0, false, 2));
        EXPECT_EQ(f.channel().totalValues[1].filter, FilterType(0, false, 3));
        EXPECT_TRUE(cr.resultsMask.test(third ? 129 : 128));
    }
}

// Record 4 claiming 65,535 channels and 100 profiles: the histogram table holds the channels the
// file describes (one), not the count the word claims (a 290-byte file once made a 162 MB table).
TEST(SetupHead, DeclaredChannelsDoNotSizeTheHistogramTable) {
    SingleFile file;
    UnitFileParserH51_ver101 parser(file);
    parser.resetFileResults();
    std::vector<std::uint16_t> setup = h51Setup(100);
    setup[7] = 0xFFFF;
    RecordStreamWriter w;
    w.record(4, setup);
    model_tests::feedRecords(parser, w);
    EXPECT_EQ(file.settInfo.deviceInfo.numberOfChannels, 0xFFFFu);
    ASSERT_EQ(parser.histogramTable.size(), 1u);
    EXPECT_EQ(parser.histogramTable.front().size(), 100u);
}
