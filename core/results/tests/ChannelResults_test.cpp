#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/results/ChannelResults.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

SeqInfo info(std::int32_t seqType, std::int32_t simple, std::int32_t complex, std::int32_t subType = -1) {
    SeqInfo s;
    s.seqType = seqType;
    s.resultType = ComplexResultType(simple, complex, 0);
    s.resSubType = subType;
    return s;
}

ChannelResults::CalcOctaveSequence calcOctaveSequence(std::int32_t simple, std::int32_t complex) {
    OctaveSeqInfo i;
    static_cast<SeqInfo&>(i) = info(SeqInfo::calcChannelSeqLevel, simple, complex);
    return ChannelResults::CalcOctaveSequence(std::make_shared<SeqCommon>(), i, nullptr,
                                              std::make_shared<SequenceDataAccess>(0), FuncParams());
}

OctaveResults octave(const SeqInfo& i) {
    return OctaveResults(i);
}

TEST(ChannelResults, CalculatedSequencesAreNumberedPerKind) {
    ChannelResults channel(1);
    EXPECT_EQ(channel.addCalcSequence(calcOctaveSequence(1, 6), 643).getInfo()->resSubType, 1);
    EXPECT_EQ(channel.addCalcSequence(calcOctaveSequence(1, 6), 643).getInfo()->resSubType, 2);
    EXPECT_EQ(channel.addCalcSequence(calcOctaveSequence(2, 6), 643).getInfo()->resSubType, 1);
    EXPECT_EQ(channel.calcOctave1_3Sequences.size(), 3u);
    EXPECT_TRUE(channel.resultsMask.test(643));

    const ResultsMask before = channel.resultsMask;
    for (int kind : {641, 646}) {
        try {
            channel.addCalcSequence(calcOctaveSequence(1, 6), kind);
            FAIL() << kind;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "ChannelResults::addCalcSequence - invalid type");
        }
    }
    EXPECT_EQ(channel.calcOctave1_3Sequences.size(), 3u);
    EXPECT_EQ(channel.resultsMask, before);
}

TEST(ChannelResults, AddedResultsGoToTheirOctaveList) {
    ChannelResults channel(1);
    channel.addOctaveResult(octave(info(2, 1, 28)));
    EXPECT_EQ(channel.octave1_6ResultsList.size(), 1u);
    EXPECT_TRUE(channel.resultsMask.test(130));
    EXPECT_THROW(channel.addOctaveResult(octave(info(2, 1, 16))), std::runtime_error);  // an FFT kind

    CalcResult<OctaveResults>& a = channel.addCalcOctave1_1Result(octave(info(5, 1, 4, 9)), FuncParams());
    CalcResult<OctaveResults>& b = channel.addCalcOctave1_1Result(octave(info(5, 1, 4, 9)), FuncParams());
    EXPECT_EQ(a.getInfo()->resSubType, 1);
    EXPECT_EQ(b.getInfo()->resSubType, 2);
    EXPECT_TRUE(channel.resultsMask.test(512));
    EXPECT_EQ(channel.findOctaveResult(*b.getInfo()), &b);
    EXPECT_EQ(channel.findOctaveResult(info(2, 1, 28)), &channel.octave1_6ResultsList.front());
    EXPECT_EQ(channel.findOctaveResult(info(2, 1, 6)), nullptr);
    EXPECT_THROW(channel.getCalcOctaveSeqList(4), std::runtime_error);
    EXPECT_THROW(channel.findOctaveResult(info(2, 1, 0)), std::runtime_error);
}

TEST(ChannelResults, LookUpsKeepCalculatedAndRecordedApart) {
    ChannelResults channel(1);
    OctaveHistogramResults recorded(info(2, 5, 6));
    channel.octave1_12Histograms.push_back(recorded);
    EXPECT_EQ(channel.findOctaveHistogramResult(info(2, 5, 6)), &channel.octave1_12Histograms.front());
    EXPECT_EQ(channel.findOctaveHistogramResult(info(5, 5, 6)), nullptr);
    channel.calcOctave1_3HistogramResultsList.emplace_back(OctaveHistogramResults(info(5, 5, 6)),
                                                           FuncParams());
    EXPECT_EQ(channel.findOctaveHistogramResult(info(5, 5, 6)),
              &channel.calcOctave1_3HistogramResultsList.front());
    EXPECT_EQ(channel.findOctaveHistogramResult(info(5, 5, 16)), nullptr) << "a calculated FFT kind";

    ChannelResults::FFTPeaks peaks;
    peaks.seqInfo = info(5, 7, 16);
    channel.calcFFTPeaksResultsList.push_back(peaks);
    EXPECT_EQ(channel.findCalcFFTPeaksResult(info(5, 7, 16)), &channel.calcFFTPeaksResultsList.front());
    EXPECT_EQ(channel.findCalcFFTPeaksResult(info(2, 7, 16)), nullptr);
    EXPECT_EQ(channel.findCalcFFTSequence(info(5, 7, 16)), channel.calcFFTSequences.end());
}

TEST(ChannelResults, ResultsMaskFollowsTheCollections) {
    SeqCommon axis;
    SequenceDataAccess access(0);
    ChannelResults channel(1);
    RT60Results octaveBands;
    octaveBands.oct1_3 = 0;
    channel.rt60Results.push_back(octaveBands);
    // A histogram sequence of a kind that names no band width announces none.
    OctaveStatSeqInfo neutral;
    static_cast<SeqInfo&>(neutral) = info(2, 70, 6);
    channel.octaveHistogramSequences.emplace_back(&axis, &access, neutral, nullptr);
    OctaveStatSeqInfo twelfth;
    static_cast<SeqInfo&>(twelfth) = info(2, 5, 33);
    channel.octaveHistogramSequences.emplace_back(&axis, &access, twelfth, nullptr);
    SeqInfo total = info(5, 1, 0);
    total.resFlags = 0x6;
    channel.calcLoggerSequences.emplace_back(std::make_shared<SeqCommon>(), total, nullptr,
                                             std::make_shared<SequenceDataAccess>(0), FuncParams());
    channel.profileResults.emplace_back(1, 1);
    channel.profileResults.back().statResults.emplace_back();
    channel.resultsMask.set(136);  // no FFT results: cleared

    ResultsMask set;
    set.set(3);
    channel.updateResultsMask(ResultsMask(), set);
    std::vector<std::size_t> bits;
    for (std::size_t i = 0; i < channel.resultsMask.size(); ++i) {
        if (channel.resultsMask.test(i))
            bits.push_back(i);
    }
    const std::vector<std::size_t> expected = {
        3,    // from `set`
        4,    // the profile's statistics
        128,  // octave-band reverberation results count as 1/1-octave results
        141, 401, 640,
        648,  // a calculated total by its flags
    };
    EXPECT_EQ(bits, expected);

    ResultsMask clear;
    clear.set(141);
    channel.updateResultsMask(clear, ResultsMask());
    EXPECT_FALSE(channel.resultsMask.test(141));
    EXPECT_TRUE(channel.resultsMask.test(3)) << "bits without a rule keep their value";
}

TEST(ChannelResults, WalksStopWhenAsked) {
    ChannelResults channel(1);
    channel.octave1_1ResultsList.push_back(octave(info(2, 1, 4)));
    channel.octave1_3ResultsList.push_back(octave(info(2, 1, 6)));
    channel.octave1_3ResultsList.push_back(octave(info(2, 2, 6)));
    channel.rt60Results.emplace_back();
    channel.loggerSequences.clear();
    channel.calcLoggerSequences.emplace_back(std::make_shared<SeqCommon>(), info(5, 1, 0), nullptr,
                                             std::make_shared<SequenceDataAccess>(0), FuncParams());

    int handed = 0;
    const bool finished = channel.forEachResult([&](auto& element) {
        ++handed;
        return !(element.getInfo()->resultType == ComplexResultType(1, 6, 0));
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(handed, 2) << "nothing after the refusing element, not even later lists";

    std::vector<std::string> visited;
    channel.visit([&](auto& element) { visited.push_back(typeid(element).name()); });
    EXPECT_EQ(visited.size(), 1u + 4u + 1u) << "the channel, four results, one sequence";
}

// The MIRE record is handed over last, and only while its mask bit says it holds levels; MIRE
// sequences announce themselves with bit 408.
TEST(ChannelResults, MireRecordFollowsItsMaskBit) {
    SeqCommon axis;
    SequenceDataAccess access(0);
    ChannelResults channel(1);
    channel.mireResults = MIREResults(info(1, 83, 0));
    channel.rt60Results.emplace_back();
    channel.mireSequences.emplace_back(&axis, &access, info(1, 83, 0), nullptr);
    std::vector<std::int32_t> kinds;
    const auto collect = [&](auto& element) {
        kinds.push_back(element.getInfo()->resultType.simple_type);
        return true;
    };
    channel.forEachResult(collect);
    EXPECT_EQ(kinds.size(), 1u) << "bit 3 clear: the reverberation record only";

    channel.updateResultsMask(ResultsMask(), ResultsMask());
    EXPECT_TRUE(channel.resultsMask.test(408));
    channel.resultsMask.set(ChannelResults::mireBit);
    kinds.clear();
    channel.forEachResult(collect);
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds.back(), 83);
    kinds.clear();
    channel.forEachSequence(collect);
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{83}));

    // A walk stopped before it reaches the record leaves it out.
    kinds.clear();
    channel.forEachResult([&](auto& element) {
        kinds.push_back(element.getInfo()->resultType.simple_type);
        return false;
    });
    EXPECT_EQ(kinds.size(), 1u);
}

TEST(ChannelResults, DescriptorFromTheSetup) {
    SettingsInfo settings;
    const ChannelResults channel(&settings, 3);
    EXPECT_EQ(channel.channelNo, 3);
    EXPECT_EQ(channel.getInfo()->seqType, SeqInfo::channelLevel);
    EXPECT_EQ(channel.getInfo()->resultType, ComplexResultType(78, 0, 0));
    EXPECT_TRUE(channel.getInfo()->simpleResult);
    EXPECT_EQ(channel.getInfo()->settingsInfo, &settings);
    EXPECT_EQ(channel.getInfo()->channelInfo, nullptr) << "the setup has no third channel";
}

TEST(ProfileResults, FindLoggerSequenceByKind) {
    ProfileResults profile(1, 1);
    SeqCommon axis;
    SequenceDataAccess access(0);
    profile.loggerSequences.emplace_back(&axis, &access, info(1, 1, 0), nullptr);
    profile.loggerSequences.emplace_back(&axis, &access, info(1, 2, 0), nullptr);
    EXPECT_EQ(profile.findLoggerSequence(ComplexResultType(2, 0, 0)),
              std::next(profile.loggerSequences.begin()));
    EXPECT_EQ(profile.findLoggerSequence(ComplexResultType(2, 1, 0)), profile.loggerSequences.end());
}

}  // namespace
