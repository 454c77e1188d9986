// The creators of value sequences over stored summary copies: where a sequence goes by its channel and
// profile index, its descriptor (rolling time, filter and detector) and the cycles it lacks because
// its value, or a value it derives from, was undefined; then the extra kinds each derived value of
// the main-lineage builders names, on kit files with undefined levels.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser_SRDoubleDoseSeqConvFunc.hpp"
#include "parsers/models/H51SummaryResults.hpp"
#include "parsers/models/UnitFileParserH51_ver109.hpp"
#include "parsers/models/UnitFileParserH51_ver112.hpp"
#include "parsers/models/UnitFileParserH53_ver105.hpp"
#include "parsers/models/UnitFileParserM24_ver101.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51FileWriter.hpp"

using namespace vm::testkit;

namespace {

struct Parser107 : UnitFileParserH51_ver107 {
    using UnitFileParserH51_ver107::makeSetupProfiles;
    using UnitFileParserH51_ver107::UnitFileParserH51_ver107;
};

// A parser with one sound channel of three profiles and a stored kind of four 8-byte copies whose
// cycles the instrument numbered 0, 5, 10 and 15.
struct Creators {
    Creators() {
        parser.resetFileResults();
        parser.measureInfo->channelsInfo.front().mode = ChannelInfo::acousticMode;
        parser.makeSetupProfiles(3);
        kind.bytes = 8;
        kind.positions =
            std::make_shared<const std::vector<std::int64_t>>(std::vector<std::int64_t>{0, 8, 16, 24});
        kind.counters = {0, 5, 10, 15};
        kind.axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 4, 0, DateTimeSpan(0)));
    }
    ChannelResults& channel() { return parser.results->channelResults.front(); }
    ProfileResults& profile(int i) { return *std::next(channel().profileResults.begin(), i); }
    static std::shared_ptr<UnitFileParser_SRLoggerSeqConvFunc> level() {
        return std::make_shared<UnitFileParser_SRLoggerSeqConvFunc>(0, -1, 1, 8);
    }

    SingleFile file;
    Parser107 parser{file};
    h51sr::StoredKind kind;
};

// The copies a sequence's axis still reads, by their index among the kind's copies.
std::vector<std::int64_t> copiesOf(const SeqCommon& axis, std::int32_t bytes) {
    std::vector<std::int64_t> out;
    for (const SeqPeriod& p : axis.getPeriods())
        for (std::int64_t r = 0; r < p.recsCount; ++r)
            out.push_back(p.getFilePos(p.firstRec + r, static_cast<std::uint32_t>(bytes)) / bytes);
    return out;
}

using Notes = std::map<UnitFileParserG3x_ver514::UndefinedResultKey, std::vector<std::int64_t>>;

}  // namespace

TEST(SummaryCreators, LevelSequencesByPlaceExtrasAndUndefinedCycles) {
    enum class Place { Profile, Channel, File, None };
    struct Row {
        const char* name;
        std::int32_t channel, profile, kind;
        h51sr::SummaryExtras extras;
        Notes notes;
        Place place;
        std::vector<std::int64_t> copies;
    };
    const Row rows[] = {
        {"plain", 0, 0, 6, {}, {}, Place::Profile, {0, 1, 2, 3}},
        {"own kind undefined in cycle 5", 0, 0, 6, {}, {{{0, 0, 6}, {5}}}, Place::Profile, {0, 2, 3}},
        {"another profile's notes", 0, 0, 6, {}, {{{0, 1, 6}, {5}}}, Place::Profile, {0, 1, 2, 3}},
        {"derived from Leq", 0, 0, 21, {6}, {{{0, 0, 6}, {5, 10}}}, Place::Profile, {0, 3}},
        {"two extra kinds",
         0,
         0,
         71,
         {19, 20},
         {{{0, 0, 19}, {0}}, {{0, 0, 20}, {15}}},
         Place::Profile,
         {1, 2}},
        {"extra kind not noted", 0, 0, 174, {19}, {{{0, 0, 20}, {0}}}, Place::Profile, {0, 1, 2, 3}},
        {"a counter no copy has", 0, 0, 6, {}, {{{0, 0, 6}, {7}}}, Place::Profile, {0, 1, 2, 3}},
        {"every cycle undefined", 0, 0, 6, {}, {{{0, 0, 6}, {0, 5, 10, 15}}}, Place::None, {}},
        {"channel level", 0, -1, 217, {}, {{{0, -1, 217}, {10}}}, Place::Channel, {0, 1, 3}},
        {"file level", -1, -1, 217, {}, {}, Place::File, {0, 1, 2, 3}},
        {"profile past the setup", 0, 3, 6, {}, {}, Place::None, {}},
        {"channel past the setup", 1, 0, 6, {}, {}, Place::None, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Creators c;
        c.parser.undefinedResultTimes = row.notes;
        const bool made =
            h51sr::createSrLoggerSequence(c.parser, c.kind, row.channel, row.profile,
                                          ComplexResultType(row.kind, 0), Creators::level(), row.extras);
        EXPECT_EQ(made, row.place != Place::None);
        auto& list = row.place == Place::Channel ? c.channel().loggerSequences
                     : row.place == Place::File  ? c.parser.results->loggerSequences
                                                 : c.profile(0).loggerSequences;
        std::size_t total = c.parser.results->loggerSequences.size() + c.channel().loggerSequences.size();
        for (auto& pr : c.channel().profileResults)
            total += pr.loggerSequences.size();
        ASSERT_EQ(total, made ? 1u : 0u);
        if (!made)
            continue;
        const SeqInfo& info = *list.front().getInfo();
        EXPECT_EQ(info.seqType, row.place == Place::Profile ? 0 : row.place == Place::Channel ? 1 : 2);
        EXPECT_EQ(info.resultType, ComplexResultType(row.kind, 0));
        EXPECT_TRUE(info.hasResFlag(SeqInfo::summaryResultsFlag));
        EXPECT_EQ(copiesOf(*list.front().getSeqCommon(), 8), row.copies);
        // The shared axis of the kind keeps every copy.
        EXPECT_EQ(c.kind.axis.getRecsCount(), 4);
    }
}

TEST(SummaryCreators, RollingTimesAndFilterDetectorInTheDescriptor) {
    Creators c;
    c.parser.measureInfo->rollingTime1 = DateTimeSpan(900500);
    const SeqInfo::FilterDetector fd(3, 4);
    ASSERT_TRUE(h51sr::createSrLoggerSequence(c.parser, c.kind, 0, 0, ComplexResultType(213, 0),
                                              Creators::level(), {std::nullopt, std::nullopt, fd}));
    ASSERT_TRUE(
        h51sr::createSrLoggerSequence(c.parser, c.kind, 0, 0, ComplexResultType(214, 0), Creators::level()));
    ASSERT_TRUE(
        h51sr::createSrLoggerSequence(c.parser, c.kind, 0, 0, ComplexResultType(6, 0), Creators::level()));
    const auto& list = c.profile(0).loggerSequences;
    auto it = list.begin();
    EXPECT_EQ(it->getInfo()->phon, 900.0);  // whole seconds of LR1's rolling time
    EXPECT_EQ(it->getInfo()->filterDetector, fd);
    ++it;
    EXPECT_FALSE(it->getInfo()->phon);  // LR2 has no rolling time in this setup
    EXPECT_FALSE(it->getInfo()->filterDetector);
    ++it;
    EXPECT_FALSE(it->getInfo()->phon);
}

TEST(SummaryCreators, RealValueSequences) {
    struct Row {
        const char* name;
        std::int32_t channel, profile;
        h51sr::SummaryExtras extras;
        bool made, onChannel;
        std::vector<std::int64_t> copies;
    };
    const Row rows[] = {
        {"profile, derived from the TLAV", 0, 1, {20}, true, false, {0, 1, 3}},
        {"channel", 0, -1, {}, true, true, {0, 1, 2, 3}},
        {"no channel", -1, 0, {}, false, false, {}},
        {"profile past the setup", 0, 3, {}, false, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Creators c;
        c.parser.undefinedResultTimes = {{{0, 1, 20}, {10}}};
        const bool made = h51sr::createSrDoubleDoseSequence(
            c.parser, c.kind, row.channel, row.profile, ComplexResultType(24, 0),
            std::make_shared<UnitFileParser_SRDoubleDoseSeqConvFunc>(0, 4, -1, 0x2000, Db100::fromRaw(8500),
                                                                     3),
            row.extras);
        EXPECT_EQ(made, row.made);
        if (!made)
            continue;
        auto& list = row.onChannel ? c.channel().doubleSequences : c.profile(1).doubleSequences;
        ASSERT_EQ(list.size(), 1u);
        const SeqInfo& info = *list.front().getInfo();
        EXPECT_EQ(info.seqType, row.onChannel ? 1 : 0);
        EXPECT_EQ(info.hasResFlag(SeqInfo::viewFlag04), row.onChannel);
        EXPECT_EQ(copiesOf(*list.front().getSeqCommon(), 8), row.copies);
    }
}

// The derived values of a kit file whose profile 1 lacks its Leq, or its LAV (and so its TLAV), in
// the second of three summary cycles: each derived value lacks the cycles its source lacks.
TEST(SummaryCreators, DerivedValuesLackTheCyclesOfTheirSources) {
    struct Row {
        const char* name;
        bool dose;
        int level;  // the kit's level index written undefined in cycle 1 (-1: the file's own Leq)
        int cycle;
        std::map<std::int32_t, std::size_t> records;  // kind -> records of profile 1's sequence
    };
    const Row rows[] = {
        {"dose, Leq",
         true,
         5,
         1,
         {{6, 2}, {1, 3}, {21, 2}, {22, 2}, {23, 2}, {26, 2}, {27, 2}, {19, 3}, {71, 3}, {174, 3}, {144, 3}}},
        {"dose, LAV", true, 9, 1, {{6, 3}, {19, 2}, {20, 2}, {21, 3}, {71, 2}, {174, 2}, {144, 3}}},
        {"dose, the file's own Leq", true, 5, -1, {{6, 3}, {21, 3}}},
        {"sound level meter, Leq", false, 5, 1, {{6, 2}, {1, 3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        H51FileOptions o;
        o.fileSystemVersion = 107;
        o.dose = row.dose;
        o.profiles = 2;
        o.loggerRecords = 15;
        o.summaryEvery = 5;
        o.undefinedLevels = {{row.level, row.cycle}};
        model_tests::ParsedFile p(h51LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        std::map<std::int32_t, std::size_t> found;
        for (auto& s : p.profile(0).loggerSequences)
            if (s.getInfo()->isSummaryResults())
                found[static_cast<std::int32_t>(s.getInfo()->resultType.getSimpleType())] =
                    static_cast<std::size_t>(s.getSeqCommon()->getRecsCount());
        for (auto& s : p.profile(0).doubleSequences)
            found[static_cast<std::int32_t>(s.getInfo()->resultType.getSimpleType())] =
                static_cast<std::size_t>(s.getSeqCommon()->getRecsCount());
        for (const auto& [kind, count] : row.records) {
            ASSERT_EQ(found.count(kind), 1u) << kind;
            EXPECT_EQ(found[kind], count) << kind;
        }
        if (row.dose && row.level == 9) {
            for (std::int32_t kind : {24, 25})
                EXPECT_EQ(found.at(kind), 2u) << kind;  // the dose percentages derive from the TLAV
        }
        if (row.cycle == 1 && row.level == 5) {
            // The Leq that is left is that of cycles 0 and 2.
            for (auto& s : p.profile(0).loggerSequences) {
                if (s.getInfo()->isSummaryResults() && s.getInfo()->resultType.isSimpleType(6)) {
                    EXPECT_EQ(model_tests::readAll(s),
                              (std::vector<Db100>{Db100::fromRaw(h51LevelWord(1, 5, 0)),
                                                  Db100::fromRaw(h51LevelWord(1, 5, 2))}));
                }
            }
        }
    }
}

// Every summary step ends with the container's time-history marking, also when the file stored no
// summary: a plain sequence becomes a time history, a summary sequence stays one.
TEST(SummaryCreators, EverySummaryStepMarksPlainSequences) {
    struct Row {
        const char* name;
        std::function<std::unique_ptr<UnitFileParserH51_ver101>(SingleFile&)> make;
    };
    const auto of = [](auto tag) {
        using P = typename decltype(tag)::type;
        return
            [](SingleFile& f) -> std::unique_ptr<UnitFileParserH51_ver101> { return std::make_unique<P>(f); };
    };
    const Row rows[] = {
        {"H51 101", of(std::type_identity<UnitFileParserH51_ver101>())},
        {"H51 107", of(std::type_identity<UnitFileParserH51_ver107>())},
        {"H51 109", of(std::type_identity<UnitFileParserH51_ver109>())},
        {"H51 112", of(std::type_identity<UnitFileParserH51_ver112>())},
        {"H53 105", of(std::type_identity<UnitFileParserH53_ver105>())},
        {"M24 101", of(std::type_identity<UnitFileParserM24_ver101>())},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SingleFile file;
        const auto parser = row.make(file);
        parser->resetFileResults();
        SeqCommon axis;
        axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 3, 0, DateTimeSpan(0)));
        SequenceDataAccess access(2);
        SeqInfo plain(2, ComplexResultType(1, 0), nullptr, nullptr, nullptr, false);
        SeqInfo summary = plain;
        summary.resFlags = SeqInfo::summaryResultsFlag;
        auto& list = parser->results->loggerSequences;
        list.emplace_back(&axis, &access, plain, nullptr);
        list.emplace_back(&axis, &access, summary, nullptr);
        parser->postProcess();
        EXPECT_EQ(list.front().getInfo()->resFlags, SeqInfo::timeHistoryFlag);
        EXPECT_EQ(list.back().getInfo()->resFlags, SeqInfo::summaryResultsFlag);
        list.clear();
    }
}
