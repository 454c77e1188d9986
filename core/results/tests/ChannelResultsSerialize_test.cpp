// Stored forms of a channel's results and of its profiles: the own records and the calculated part, each
// through every archive kind, older class versions, the profile count of the archive, and damaged or
// hostile archives that leave the channel as it was.

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/archive/FFTResultsSerialize.hpp"
#include "core/archive/LoudnessResultsSerialize.hpp"
#include "core/archive/MIREResultsSerialize.hpp"
#include "core/archive/MeterResultsSerialize.hpp"
#include "core/archive/StatResultsSerialize.hpp"
#include "core/archive/TonalityResultsSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/archive/tests/ChannelRecordsSample.hpp"
#include "core/results/ChannelResultsSerialize.hpp"
#include "core/results/ProfileResultsSerialize.hpp"
#include "core/results/Results.hpp"

namespace vm::archive::test {
namespace {

using boost::archive::archive_exception;
using boost::serialization::make_nvp;

template <class Kind, class Form>
typename Kind::Stored saveForm(const Form& form) {
    return Kind::save(make_nvp("channel", form));
}

template <class Kind, class Form>
void loadForm(const typename Kind::Stored& stored, Form& form) {
    if constexpr (std::is_same_v<Kind, WideTextStringKind>) {
        WideTextIArchive ar(stored);
        ar >> make_nvp("channel", form);
    } else {
        std::istringstream in(stored, std::ios::binary);
        std::conditional_t<std::is_same_v<Kind, BinaryKind>, BinaryIArchive, WideTextIArchive> ar(in);
        ar >> make_nvp("channel", form);
    }
}

SeqInfo calcInfo(std::int32_t seqType, std::int32_t simple, std::int32_t subType) {
    SeqInfo s = sampleDescriptor(simple, 0, subType);
    s.seqType = seqType;
    return s;
}

template <class Seq, class Info>
Seq calcSequence(const Info& info) {
    auto axis = std::make_shared<SeqCommon>();
    axis->addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 3, 0, DateTimeSpan()));
    return Seq(axis, info, nullptr, std::make_shared<SequenceDataAccess>(0), FuncParams());
}

OctaveResults octave(std::int32_t complex, std::int32_t seed) {
    OctaveResults r(sampleDescriptor(1, complex, seed));
    r.octaves = {level(100 + seed), level(200)};
    return r;
}

// A channel of two profiles with something in every list of both stored forms.
ChannelResults sampleChannel() {
    ChannelResults c(2);
    for (std::int32_t i = 0; i < 2; ++i) {
        ProfileResults& p = c.profileResults.emplace_back(2, i + 1);
        p.resultsMask.set(static_cast<std::size_t>(i));
        p.slmResults = sampleSLM(i);
        p.vlmResults = sampleVLM(i);
        p.doseMeterResults = sampleDose(i);
        p.statResults.push_back(sampleStat(i));
        p.histogramResults.emplace_back(sampleDescriptor(70, 0, i));
        p.calcHistogramResultsList.emplace_back(HistogramResults(calcInfo(3, 70, i)), FuncParams());
        p.calcLoggerSequences.push_back(
            calcSequence<ProfileResultsTypes::CalcLoggerSequence>(calcInfo(3, 1, i)));
        p.calcDoubleSequences.push_back(
            calcSequence<ProfileResultsTypes::CalcDoubleSequence>(calcInfo(3, 40, i)));
    }
    c.resultsMask.set(3).set(137);
    c.octave1_3Histograms.emplace_back(sampleDescriptor(70, 6));
    c.loudnessResults.push_back(sampleLoudness());
    c.tonalityResults.push_back(sampleTonality());
    c.rt60Results.emplace_back(sampleDescriptor(134, 6));
    c.avgRT60Results.emplace_back(sampleDescriptor(134, 4));
    c.mireResults = sampleMIRE();
    c.octave1_12ResultsList.push_back(octave(33, 1));
    c.fftResultsList.push_back(sampleFFTResults(3));
    c.calcOctave1_6ResultsList.emplace_back(octave(28, 2), FuncParams());
    c.calcOctavePeaksResultsList.emplace_back(PeaksResults<OctaveResults>(octave(6, 3)), FuncParams());
    c.calcRT60ResultsList.emplace_back(RT60Results(calcInfo(4, 134, 1)), FuncParams());
    c.calcLoggerSequences.push_back(calcSequence<CalcSequence<Db100, SeqInfo>>(calcInfo(4, 1, 1)));
    c.calcDoubleSequences.push_back(calcSequence<CalcSequence<double, SeqInfo>>(calcInfo(4, 40, 1)));
    return c;
}

// A channel that a load must leave as it was: three profiles and a mark in lists of both forms.
ChannelResults untouchedChannel() {
    ChannelResults c(2);
    for (std::int32_t i = 0; i < 3; ++i)
        c.profileResults.emplace_back(2, i + 1).statResults.push_back(sampleStat(9));
    c.loudnessResults.push_back(sampleLoudness(9));
    c.calcDoubleSequences.push_back(calcSequence<CalcSequence<double, SeqInfo>>(calcInfo(4, 40, 9)));
    return c;
}

void expectUntouched(const ChannelResults& c) {
    ASSERT_EQ(c.profileResults.size(), 3u);
    for (const ProfileResults& p : c.profileResults) {
        ASSERT_EQ(p.statResults.size(), 1u);
        EXPECT_EQ(p.statResults.front().getInfo()->resSubType, 11);
    }
    ASSERT_EQ(c.loudnessResults.size(), 1u);
    EXPECT_EQ(c.loudnessResults.front().getInfo()->resSubType, 11);
    ASSERT_EQ(c.calcDoubleSequences.size(), 1u);
    EXPECT_TRUE(c.octave1_12ResultsList.empty());
    EXPECT_TRUE(c.calcLoggerSequences.empty());
}

template <class Kind>
class ChannelForms : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(ChannelForms, Kinds);

TYPED_TEST(ChannelForms, OwnRecordsComeBackIntoTheStoredNumberOfProfiles) {
    Results owner;
    ChannelResults saved = sampleChannel();
    const auto stored = saveForm<TypeParam>(SimpleChannelSerializer(&owner, &saved));

    ChannelResults loaded = untouchedChannel();
    SimpleChannelSerializer form(&owner, &loaded);
    loadForm<TypeParam>(stored, form);
    ASSERT_EQ(loaded.profileResults.size(), 2u);
    auto want = saved.profileResults.begin();
    for (const ProfileResults& p : loaded.profileResults) {
        EXPECT_EQ(p.resultsMask, want->resultsMask);
        EXPECT_EQ(storedBytes(p.slmResults), storedBytes(want->slmResults));
        EXPECT_EQ(storedBytes(p.vlmResults), storedBytes(want->vlmResults));
        EXPECT_EQ(storedBytes(p.doseMeterResults), storedBytes(want->doseMeterResults));
        ASSERT_EQ(p.statResults.size(), 1u);
        EXPECT_EQ(storedBytes(p.statResults.front()), storedBytes(want->statResults.front()));
        EXPECT_EQ(p.histogramResults.size(), 1u);
        ++want;
    }
    EXPECT_EQ(loaded.resultsMask, saved.resultsMask);
    EXPECT_EQ(loaded.octave1_3Histograms.size(), 1u);
    ASSERT_EQ(loaded.loudnessResults.size(), 1u);
    EXPECT_EQ(storedBytes(loaded.loudnessResults.front()), storedBytes(saved.loudnessResults.front()));
    ASSERT_EQ(loaded.tonalityResults.size(), 1u);
    EXPECT_EQ(storedBytes(loaded.tonalityResults.front()), storedBytes(saved.tonalityResults.front()));
    EXPECT_EQ(loaded.rt60Results.size(), 1u);
    EXPECT_EQ(loaded.avgRT60Results.size(), 1u);
    EXPECT_EQ(storedBytes(loaded.mireResults), storedBytes(saved.mireResults));
    ASSERT_EQ(loaded.octave1_12ResultsList.size(), 1u);
    EXPECT_EQ(loaded.octave1_12ResultsList.front().octaves, saved.octave1_12ResultsList.front().octaves);
    EXPECT_EQ(loaded.fftResultsList.size(), 1u);
    // The calculated part is not this form's: the channel keeps its own.
    EXPECT_EQ(loaded.calcDoubleSequences.size(), 1u);
    EXPECT_TRUE(loaded.profileResults.front().calcLoggerSequences.empty());
}

TYPED_TEST(ChannelForms, CalculatedPartComesBackWithItsDescriptorsCollected) {
    Results owner;
    ChannelResults saved = sampleChannel();
    std::list<SeqInfo> savedInfos;
    const auto stored = saveForm<TypeParam>(CalcChannelResultsSerializer(&owner, &saved, &savedInfos));
    // Profiles first (logger, then double sequences of each), then the channel's own in archive order.
    const std::vector<std::int32_t> kinds{1, 40, 1, 40, 1, 40};
    ASSERT_EQ(savedInfos.size(), kinds.size());
    auto info = savedInfos.begin();
    for (std::int32_t kind : kinds)
        EXPECT_EQ((info++)->resultType.simple_type, kind);

    ChannelResults loaded(2);
    loaded.profileResults.emplace_back(2, 1).statResults.push_back(sampleStat(5));
    std::list<SeqInfo> loadedInfos;
    CalcChannelResultsSerializer form(&owner, &loaded, &loadedInfos);
    loadForm<TypeParam>(stored, form);
    EXPECT_EQ(loadedInfos, savedInfos);
    ASSERT_EQ(loaded.profileResults.size(), 2u);
    EXPECT_EQ(loaded.profileResults.front().statResults.size(), 1u) << "the own records stay";
    EXPECT_EQ(loaded.profileResults.back().channelNo, 0) << "a new profile is numbered 0";
    for (const ProfileResults& p : loaded.profileResults) {
        EXPECT_EQ(p.calcHistogramResultsList.size(), 1u);
        EXPECT_EQ(p.calcLoggerSequences.size(), 1u);
        EXPECT_EQ(p.calcDoubleSequences.size(), 1u);
    }
    ASSERT_EQ(loaded.calcOctave1_6ResultsList.size(), 1u);
    EXPECT_EQ(loaded.calcOctave1_6ResultsList.front().octaves,
              saved.calcOctave1_6ResultsList.front().octaves);
    EXPECT_EQ(loaded.calcOctavePeaksResultsList.size(), 1u);
    EXPECT_EQ(loaded.calcRT60ResultsList.size(), 1u);
    ASSERT_EQ(loaded.calcLoggerSequences.size(), 1u);
    EXPECT_EQ(*loaded.calcLoggerSequences.front().getSeqCommon(),
              *saved.calcLoggerSequences.front().getSeqCommon());
    EXPECT_EQ(loaded.calcDoubleSequences.size(), 1u);
}

TYPED_TEST(ChannelForms, DamagedArchivesLeaveTheChannelAsItWas) {
    Results owner;
    ChannelResults saved = sampleChannel();
    std::list<SeqInfo> infos;
    const auto simple = saveForm<TypeParam>(SimpleChannelSerializer(&owner, &saved));
    const auto calc = saveForm<TypeParam>(CalcChannelResultsSerializer(&owner, &saved, &infos));
    for (const auto* whole : {&simple, &calc}) {
        std::size_t end = whole->size();
        if constexpr (!std::is_same_v<TypeParam, BinaryKind>)
            end -= std::is_same_v<TypeParam, WideTextFileKind> ? 2 : 1;
        // Cuts spread over the whole archive (the records' own forms are cut at every byte elsewhere).
        const std::size_t stride = std::is_same_v<TypeParam, BinaryKind> ? 7 : 29;
        for (std::size_t n = 0; n < end; n += stride) {
            SCOPED_TRACE(n);
            ChannelResults target = untouchedChannel();
            std::list<SeqInfo> collected;
            if (whole == &simple) {
                SimpleChannelSerializer form(&owner, &target);
                EXPECT_ANY_THROW(loadForm<TypeParam>(whole->substr(0, n), form));
            } else {
                CalcChannelResultsSerializer form(&owner, &target, &collected);
                EXPECT_ANY_THROW(loadForm<TypeParam>(whole->substr(0, n), form));
            }
            expectUntouched(target);
            EXPECT_TRUE(collected.empty());
        }
    }
}

TEST(ChannelForms, ProfileCountsAreCheckedBeforeAnyProfileIsMade) {
    Results owner;
    // The simple form of class version 1 begins with the count; then a little data.
    const auto archiveWith = [](std::int32_t count) {
        return Bytes().header().classInfo(1).i32(count).str() + std::string(64, '\0');
    };
    for (std::int32_t count : {1 << 30, maxStoredProfiles + 1, -1}) {
        SCOPED_TRACE(count);
        ChannelResults target = untouchedChannel();
        SimpleChannelSerializer form(&owner, &target);
        EXPECT_THROW(loadForm<BinaryKind>(archiveWith(count), form), archive_exception);
        expectUntouched(target);
    }
}

TEST(ChannelForms, OlderClassVersions) {
    Results owner;
    ChannelResults saved = sampleChannel();
    // Version 0 of the own records has no profile count: the channel's present profiles are read.
    const SimpleChannelSerializer simpleForm(&owner, &saved);
    const StoredAsVersion<SimpleChannelSerializer, 0> simpleAs0{&simpleForm};
    const std::string simple0 = BinaryKind::save(make_nvp("channel", simpleAs0));
    ChannelResults two(2);
    two.profileResults.emplace_back(2, 1);
    two.profileResults.emplace_back(2, 2);
    SimpleChannelSerializer twoForm(&owner, &two);
    loadForm<BinaryKind>(simple0, twoForm);
    EXPECT_EQ(two.profileResults.back().slmResults.kurtosis, saved.profileResults.back().slmResults.kurtosis);

    // Version 4 of the calculated part: no profile count, no Nordic tonality and no number sequences;
    // what it lacks is left as it was.
    std::list<SeqInfo> infos;
    const CalcChannelResultsSerializer calcForm(&owner, &saved, &infos);
    const StoredAsVersion<CalcChannelResultsSerializer, 4> calcAs4{&calcForm};
    const std::string calc4 = BinaryKind::save(make_nvp("channel", calcAs4));
    ChannelResults target = untouchedChannel();
    target.profileResults.pop_back();  // as many as the archive holds
    std::list<SeqInfo> collected;
    CalcChannelResultsSerializer form(&owner, &target, &collected);
    loadForm<BinaryKind>(calc4, form);
    EXPECT_EQ(target.profileResults.size(), 2u);
    EXPECT_EQ(target.profileResults.front().calcLoggerSequences.size(), 1u);
    EXPECT_EQ(target.profileResults.front().calcDoubleSequences.size(), 1u) << "the profiles' own version";
    EXPECT_EQ(target.calcLoggerSequences.size(), 1u);
    ASSERT_EQ(target.calcDoubleSequences.size(), 1u);
    EXPECT_EQ(target.calcDoubleSequences.front().getInfo()->resSubType, 11);
}

TEST(ChannelForms, MissingReferencesAreRefused) {
    Results owner;
    ChannelResults channel(1);
    ProfileResults profile(1, 1);
    std::list<SeqInfo> infos;
    const auto message = [](auto&& form) {
        try {
            saveForm<BinaryKind>(form);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("saved");
    };
    EXPECT_EQ(message(SimpleChannelSerializer(nullptr, &channel)),
              "SimpleChannelResultsSerializer: NULL pointer");
    EXPECT_EQ(message(SimpleProfileSerializer(&owner, &channel, nullptr)),
              "SimpleProfileResultsSerializer: NULL pointer");
    EXPECT_EQ(message(CalcChannelResultsSerializer(&owner, &channel, nullptr)),
              "CalcChannelResultsSerializer: NULL pointer");
    EXPECT_EQ(message(CalcProfileResultsSerializer(&owner, nullptr, &profile, &infos)),
              "CalcProfileResultsSerializer: NULL pointer");
}

}  // namespace
}  // namespace vm::archive::test
