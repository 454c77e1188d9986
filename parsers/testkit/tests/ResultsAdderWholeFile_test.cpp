// A whole parsed logger file visited into an empty container in the storing and the merging modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <map>
#include <string>

#include "core/results/ResultsAdder.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"

namespace {

using namespace vm::testkit;

// The number of elements of every list of every level, by "level/member".
std::map<std::string, std::size_t> listSizes(Results& r) {
    std::map<std::string, std::size_t> sizes;
#define VM_TEST_SIZE(prefix, object, shape_, name_) \
    VM_MEMBER_IF_LIST(                              \
        shape_, sizes[prefix + std::string("/" #name_)] += VM_MEMBER_ACCESS(object, shape_, name_).size();)
#define VM_TEST_FILE_ROW(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_TEST_SIZE("file", r, shape_, name_)
#define VM_TEST_CHANNEL_ROW(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_TEST_SIZE("channel", c, shape_, name_)
#define VM_TEST_PROFILE_ROW(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_TEST_SIZE("profile", p, shape_, name_)
    VM_RESULTS_MEMBERS(VM_TEST_FILE_ROW)
    for (ChannelResults& c : r.channelResults) {
        VM_CHANNEL_MEMBERS(VM_TEST_CHANNEL_ROW)
        for (ProfileResults& p : c.profileResults) {
            VM_PROFILE_MEMBERS(VM_TEST_PROFILE_ROW)
        }
    }
    std::erase_if(sizes, [](const auto& entry) { return entry.second == 0; });
    return sizes;
}

struct WholeFile : ::testing::Test {
    void parseInto(SingleFile& file, const std::vector<std::uint8_t>& bytes, const char* name) {
        const auto path = scratch.path() / name;
        vm::testsupport::writeFile(path, bytes);
        registerModelParsers();
        InstrumentFileStream in(path);
        UnitFileParser parser(file, nullptr);
        parser.parse(in, path.wstring(), 0, nullptr);
        ASSERT_FALSE(file.partlyRead);
    }
    // The logger file every test takes: summary cycles every 5 records, with their histograms.
    void parseLogger(SingleFile& file, const char* name) {
        H51FileOptions o;
        o.summaryEvery = 5;
        o.summaryHistograms = true;
        parseInto(file, h51LoggerFile(o), name);
    }
    std::wstring dataFolder() {
        std::filesystem::create_directories(scratch.path() / "data");
        return (scratch.path() / "data").wstring();
    }

    vm::testsupport::ScratchFolder scratch{"whole-file-"};
};

// Modes 0, 1 and 4 store every list of the file as it is (calculated sequences as copies in modes 0 and 1),
// with the result-kind bits of what they store on every level.
TEST_F(WholeFile, StoringModesCopyEveryList) {
    SingleFile file;
    parseLogger(file, "logger.bin");
    const std::map<std::string, std::size_t> source = listSizes(file.results);
    ASSERT_GT(source.size(), 3u);
    for (std::int32_t mode :
         {ResultsAdder::storeMode, ResultsAdder::storeAlignedMode, ResultsAdder::documentMode}) {
        SCOPED_TRACE(mode);
        SettingsInfo reference = file.settInfo;
        Results target(&reference);
        ResultsAdder adder(target, nullptr, &reference, dataFolder(), mode);
        EXPECT_TRUE(adder.visit(file.results));
        EXPECT_EQ(listSizes(target), source);
        EXPECT_FALSE(adder.addedInfos.empty());
        // Every kind bit the file's own lists decide is set in the target.
        ResultsMask fileMask = file.results.getResultsMask(ResultsMask(), ResultsMask());
        ResultsMask targetMask = target.getResultsMask(ResultsMask(), ResultsMask());
        EXPECT_EQ((fileMask & targetMask), fileMask);
    }
    file.closeDataAccesses();
}

// The first record time of every axis of a container, once per axis.
struct FirstTimes {
    static constexpr bool takesWholeElements = true;
    std::map<const SeqCommon*, std::int64_t> times;
    template <class T>
    bool operator()(T& element) {
        if constexpr (requires { element.getSeqCommon(); }) {
            const SeqCommon* axis = element.getSeqCommon();
            if (axis != nullptr && axis->getRecsCount() > 0)
                times[axis] = axis->getFirstRecordTime().GetTotalMilliseconds();
        }
        return true;
    }
};
std::map<const SeqCommon*, std::int64_t> firstTimes(Results& r) {
    FirstTimes collect;
    r.forEachSequence(collect);
    return collect.times;
}

// Mode 1 brings a file that started an hour after the container onto the container's time: every axis of
// the file moves by the hour, whichever of its sequences comes first.
TEST_F(WholeFile, AlignedModeMovesEveryAxisOfALaterFile) {
    SingleFile file;
    parseLogger(file, "logger.bin");
    const std::map<const SeqCommon*, std::int64_t> before = firstTimes(file.results);
    ASSERT_GT(before.size(), 2u);
    SettingsInfo reference = file.settInfo;
    reference.measureInfo.measureDateTime = file.settInfo.measureInfo.measureDateTime - DateTimeSpan(3600000);
    const DateTime fileStart = file.settInfo.measureInfo.measureDateTime;
    Results target(&reference);
    ResultsAdder adder(target, nullptr, &reference, dataFolder(), ResultsAdder::storeAlignedMode);
    EXPECT_TRUE(adder.visit(file.results));
    for (const auto& [axis, time] : firstTimes(file.results))
        EXPECT_EQ(time, before.at(axis) + 3600000);
    EXPECT_EQ(file.settInfo.measureInfo.realMeasDateTime, fileStart);
    EXPECT_EQ(file.settInfo.measureInfo.measureDateTime, reference.measureInfo.measureDateTime);
    file.closeDataAccesses();
}

// Every record of a level sequence: (time in ms, value in hundredths), in the order of its axis.
template <class S>
std::vector<std::pair<std::int64_t, std::int32_t>> levelRecords(S& seq) {
    std::vector<std::pair<std::int64_t, std::int32_t>> out;
    for (std::int64_t i = 0; i < seq.getSeqCommon()->getRecsCount(); ++i) {
        Db100 value;
        DateTimeSpan time, step;
        unsigned char status = 0;
        EXPECT_TRUE(seq.getRecord(i, value, time, status, step));
        out.emplace_back(time.GetTotalMilliseconds(), value.db100);
    }
    return out;
}

ResultsAdder mergingAdder(Results& target, SettingsInfo& reference, const std::wstring& folder) {
    return ResultsAdder(target, &reference, folder, SettingsCompareParams(), std::nullopt, L"", false,
                        TrpMergingOptions(), ResultsAdder::mergeEqualMode, nullptr);
}

// Merging one file: each measured list becomes its calculated list (the meter sequences are refused and
// end their half), each field of a profile's meter record becomes a one-value series of its own beside the
// level histories, and no kind bit is set.
TEST_F(WholeFile, MergingTurnsEveryMeasuredListIntoItsCalculatedList) {
    SingleFile file;
    parseLogger(file, "logger.bin");
    const std::map<std::string, std::size_t> source = listSizes(file.results);
    std::size_t fields = 0;
    for (const ProfileResults& p : file.results.channelResults.front().profileResults) {
        ASSERT_TRUE(p.resultsMask.test(0));
        fields += static_cast<std::size_t>(
            std::popcount(p.slmResults.slmResultsMask & ~p.slmResults.undefinedMask));
    }
    ASSERT_GT(fields, 0u);

    SettingsInfo reference = file.settInfo;
    Results target(&reference);
    EXPECT_TRUE(mergingAdder(target, reference, dataFolder()).visit(file.results));
    const std::map<std::string, std::size_t> expected = {
        {"file/channelResults", 1},
        {"channel/profileResults", source.at("channel/profileResults")},
        {"channel/calcOctave1_3Sequences", source.at("channel/octave1_3Sequences")},
        {"profile/calcHistogramSequences", source.at("profile/histogramSequences")},
        {"profile/calcLoggerSequences", source.at("profile/loggerSequences") + fields},
        {"file/markerSequences", source.at("file/markerSequences")},
    };
    EXPECT_EQ(listSizes(target), expected);
    EXPECT_EQ(target.markerSequences.front().getInfo()->seqType, SeqInfo::calcChannelLevel);
    EXPECT_FALSE(target.resultsMask.any());
    for (const ChannelResults& c : target.channelResults) {
        EXPECT_FALSE(c.resultsMask.any());
        for (const ProfileResults& p : c.profileResults)
            EXPECT_FALSE(p.resultsMask.any());
    }
    file.closeDataAccesses();
}

// The same logger file twice, the second an hour later: every calculated sequence the first made takes the
// second's records after its own (the histories after a break of the hour), and the second makes none of
// its own. The meter record's fields, level histories and summary-results sequences of one kind stay apart.
TEST_F(WholeFile, MergingTheSameFileTwiceExtendsEachSequenceInTimeOrder) {
    SingleFile first, second;
    parseLogger(first, "first.bin");
    parseLogger(second, "second.bin");
    const DateTime secondStart = second.settInfo.measureInfo.measureDateTime + DateTimeSpan(3600000);
    second.settInfo.measureInfo.measureDateTime = secondStart;

    SettingsInfo reference = first.settInfo;
    Results target(&reference);
    EXPECT_TRUE(mergingAdder(target, reference, dataFolder()).visit(first.results));
    const std::map<std::string, std::size_t> afterFirst = listSizes(target);
    // Record counts of every calculated sequence, keyed by the element (the lists keep their elements).
    auto recordCounts = [&] {
        std::map<const void*, std::int64_t> counts;
        auto count = [&](auto& list) {
            for (auto& s : list)
                counts[&s] = s.getSeqCommon()->getRecsCount();
        };
        for (ChannelResults& c : target.channelResults) {
            count(c.calcOctave1_3Sequences);
            for (ProfileResults& p : c.profileResults) {
                count(p.calcLoggerSequences);
                count(p.calcHistogramSequences);
            }
        }
        return counts;
    };
    std::map<const void*, std::vector<std::pair<std::int64_t, std::int32_t>>> firstRecords;
    for (ProfileResults& p : target.channelResults.front().profileResults)
        for (auto& s : p.calcLoggerSequences)
            firstRecords[&s] = levelRecords(s);
    const std::map<const void*, std::int64_t> countsAfterFirst = recordCounts();

    EXPECT_TRUE(mergingAdder(target, reference, dataFolder()).visit(second.results));
    EXPECT_EQ(listSizes(target), afterFirst);
    for (const auto& [seq, count] : recordCounts())
        EXPECT_EQ(count, 2 * countsAfterFirst.at(seq));
    for (ProfileResults& p : target.channelResults.front().profileResults) {
        for (auto& s : p.calcLoggerSequences) {
            SCOPED_TRACE(s.getInfo()->resultType.simple_type);
            const auto& before = firstRecords.at(&s);
            const auto after = levelRecords(s);
            ASSERT_EQ(after.size(), 2 * before.size());
            for (std::size_t i = 0; i < before.size(); ++i) {
                EXPECT_EQ(after[i], before[i]);
                EXPECT_EQ(after[before.size() + i],
                          std::make_pair(before[i].first + 3600000, before[i].second));
            }
        }
    }
    // The histories of the first file lead their sequences as they were measured.
    for (ProfileResults& measured : first.results.channelResults.front().profileResults) {
        ProfileResults& merged =
            ListAt(target.channelResults.front().profileResults, measured.getInfo()->prof);
        for (auto& m : measured.loggerSequences) {
            const auto same = std::find_if(
                merged.calcLoggerSequences.begin(), merged.calcLoggerSequences.end(), [&](auto& s) {
                    return s.getInfo()->resultType == m.getInfo()->resultType &&
                           s.getInfo()->resFlags == (m.getInfo()->resFlags | ResultsAdder::mergedFlags);
                });
            ASSERT_NE(same, merged.calcLoggerSequences.end());
            const auto records = levelRecords(m);
            auto joined = levelRecords(*same);
            ASSERT_GE(joined.size(), records.size());
            joined.resize(records.size());
            EXPECT_EQ(joined, records);
        }
    }
    // The second file's settings count from the container's start once its walk is over.
    EXPECT_EQ(second.settInfo.measureInfo.realMeasDateTime, secondStart);
    EXPECT_EQ(second.settInfo.measureInfo.measureDateTime, reference.measureInfo.measureDateTime);
    first.closeDataAccesses();
    second.closeDataAccesses();
}

}  // namespace
