// The G3x result readers beside the main results, fed with records the test kit writes and read
// through the G3x dispatcher, which positions each next record by what the readers report.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/RecordHeader.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

namespace {

using vm::testkit::RecordStreamWriter;

std::vector<std::int32_t> raws(const std::vector<Db100>& values) {
    std::vector<std::int32_t> out;
    out.reserve(values.size());
    for (const Db100& v : values)
        out.push_back(v.db100);
    return out;
}

HistogramInfo classes(std::int32_t n, std::int32_t width) {
    HistogramInfo h;
    h.nofClasses = n;
    h.bottomClass = Db100::fromRaw(2000);
    h.classWidth = Db100::fromRaw(width);
    return h;
}

// A one-channel G3x parse state with three profiles and their histogram classes.
class G3xAnalysisRecords : public ::testing::Test {
protected:
    static constexpr int profiles = 3;

    void SetUp() override {
        parser.resetFileResults();
        ChannelInfo& c = channel();
        ChannelResults& cr = channelResults();
        parser.histogramTable.assign(1, {});
        for (int p = 1; p <= profiles; ++p) {
            c.profilesInfo.push_back(ProfileInfo(1, p));
            cr.profileResults.emplace_back(parser.settings, 1, p);
            parser.histogramTable[0].push_back(classes(p, 100 * p));
        }
        parser.state.octBandBase = 10;
    }

    ChannelInfo& channel() { return parser.measureInfo->channelsInfo.front(); }
    ChannelResults& channelResults() { return parser.results->channelResults.front(); }
    ProfileResults& profile(int index) { return *std::next(channelResults().profileResults.begin(), index); }
    bool fileBit(std::size_t bit) const { return parser.results->resultsMask.test(bit); }
    bool channelBit(std::size_t bit) { return channelResults().resultsMask.test(bit); }

    // Dispatches every record the writer holds, as the parse loop does.
    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(parser, w); }
    void feed(std::uint8_t id, std::initializer_list<std::uint16_t> payload) {
        RecordStreamWriter w;
        w.record(id, payload);
        feed(w);
    }
    // The format error a record raises, or none.
    std::optional<InvalidFileFormatException> errorOf(const RecordStreamWriter& w) {
        try {
            feed(w);
        } catch (const InvalidFileFormatException& e) {
            return e;
        }
        return std::nullopt;
    }

    SingleFile file;
    UnitFileParserG3x_ver514 parser{file};
};

TEST_F(G3xAnalysisRecords, OctaveSpectraByRecordId) {
    struct Case {
        std::uint8_t id;
        bool oneThird;
        std::int32_t simple;
    };
    const Case cases[] = {{14, false, 6}, {16, true, 6}, {38, false, 3},
                          {39, false, 2}, {40, true, 3}, {41, true, 2}};
    for (const Case& c : cases) {
        SetUp();
        // Bands 1.0 and -0.5 dB, one total 60.0 dB, from 31.5 Hz.
        feed(c.id, {0, 3150, 2, 1, 10, 0xFFFB, 600});
        ChannelResults& cr = channelResults();
        auto& list = c.oneThird ? cr.octave1_3ResultsList : cr.octave1_1ResultsList;
        ASSERT_EQ(list.size(), 1u) << int{c.id};
        EXPECT_TRUE((c.oneThird ? cr.octave1_1ResultsList : cr.octave1_3ResultsList).empty());
        const OctaveResults& s = list.front();
        EXPECT_EQ(s.getInfo()->resultType, ComplexResultType(c.simple, c.oneThird ? 6 : 4)) << int{c.id};
        EXPECT_EQ(s.getInfo()->chan, 0);
        EXPECT_EQ(raws(s.octaves), (std::vector<std::int32_t>{100, -50, 6000}));
        EXPECT_EQ(s.octFreqInfo.lowestFreq.int100, 3150);
        EXPECT_EQ(s.octFreqInfo.nofOctaves, 2);
        EXPECT_EQ(s.octFreqInfo.nofTotals, 1);
        EXPECT_EQ(s.octFreqInfo.base, 10);
        EXPECT_EQ(s.octFreqInfo.totalFilters.size(), 1u);
        const std::size_t bit = c.oneThird ? 129 : 128;
        EXPECT_TRUE(fileBit(bit) && channelBit(bit)) << int{c.id};
        EXPECT_TRUE(c.oneThird ? channel().octaves1_3InChannel : channel().octaves1_1InChannel);
        // The first spectrum gives an empty channel its default totals.
        EXPECT_EQ(channel().totalValues.size(), 1u);
    }
}

TEST_F(G3xAnalysisRecords, SecondSpectrumAppendsAndKeepsTheChannelTotals) {
    feed(14, {0, 3150, 1, 2, 10, 20, 30});
    feed(14, {0, 3150, 1, 2, 11, 21, 31});
    const auto& list = channelResults().octave1_1ResultsList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(raws(list.back().octaves), (std::vector<std::int32_t>{110, 210, 310}));
    EXPECT_EQ(channel().totalValues.size(), 2u);
    // Unknown spectrum kinds read nothing.
    std::istringstream in(std::string(8, '\0'));
    parser.readOctaveSpectrum(in, 4, 2);
    EXPECT_EQ(in.tellg(), 0);
}

TEST_F(G3xAnalysisRecords, FftSpectraByAnalysis) {
    RecordStreamWriter before;
    before.record(18, {1, 2, 3});
    const auto missing = errorOf(before);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind(), 4);

    parser.fftSetupWords = {{{1}, {2}, {1}}};
    channel().spectrumInfo.window = 7;
    channel().tonalityInfo.fullBandInfo.window = 8;
    channel().tonalityInfo.shortBandInfo.window = 9;
    struct Case {
        std::uint8_t id;
        std::int32_t complex;
        std::int32_t window;
        std::size_t bit;
    };
    const Case cases[] = {{18, 15, 7, 136}, {36, 17, 8, 140}, {37, 16, 9, 139}};
    for (const Case& c : cases) {
        feed(c.id, {5, 0xFFFF, 700});
        ChannelResults& cr = channelResults();
        const FFTResults* s = nullptr;
        if (c.id == 18) {
            ASSERT_EQ(cr.fftResultsList.size(), 1u);
            s = &cr.fftResultsList.back();
        } else {
            ASSERT_EQ(cr.tonalityResults.size(), 1u);
            s = c.id == 36 ? &cr.tonalityResults.back().fullBandFFT : &cr.tonalityResults.back().shortBandFFT;
        }
        EXPECT_EQ(s->getInfo()->resultType, ComplexResultType(6, c.complex)) << int{c.id};
        EXPECT_EQ(s->spectInfo.window, c.window) << int{c.id};
        EXPECT_EQ(s->fftFreqInfo.lowestLineNo, 1);
        EXPECT_EQ(s->fftFreqInfo.nofLines, 2);
        EXPECT_EQ(raws(s->fft), (std::vector<std::int32_t>{50, -10, 7000}));
        EXPECT_TRUE(fileBit(c.bit) && channelBit(c.bit)) << int{c.id};
    }
}

TEST_F(G3xAnalysisRecords, ProfileHistogramIsSelectedByTheLengthByteAndSizedByItsFirstWord) {
    RecordStreamWriter w;
    // Length byte 4: profile 3; N = 6 words: two 32-bit class counts. The RPM record behind it must
    // be found where N puts it, not where the length byte would.
    w.rawHeader(0x0B | (4 << 8)).word(6).u32(7).u32(0x12345678);
    w.record(31, {0x4000, 0x5700, 0, 0, 0, 0});
    feed(w);
    const ProfileResults& p3 = profile(2);
    ASSERT_EQ(p3.histogramResults.size(), 1u);
    const HistogramResults& h = p3.histogramResults.front();
    EXPECT_EQ(h.histogram, (std::vector<std::int64_t>{7, 0x12345678}));
    EXPECT_EQ(h.histInfo, classes(3, 300));
    EXPECT_EQ(h.getInfo()->resultType, ComplexResultType(6, 1));
    EXPECT_EQ(h.getInfo()->prof, 2);
    EXPECT_TRUE(p3.resultsMask.test(5) && fileBit(5) && channelBit(5));
    EXPECT_TRUE(profile(0).histogramResults.empty());
    EXPECT_DOUBLE_EQ(parser.results->rpmResults.rpm_temp, 60.0 / 32768);
}

TEST_F(G3xAnalysisRecords, BadHistogramRecordsAreFormatErrors) {
    struct Case {
        const char* what;
        std::uint8_t lengthByte;
        std::uint16_t n;
        std::size_t channels;  // rows of the histogram classes table
        std::size_t profilesInTable;
        int kind;
    };
    const Case cases[] = {
        {"profile 5 of 3", 16, 4, 1, 3, 5},
        {"no channel in the table", 1, 4, 0, 0, 4},
        {"profile beyond the table", 4, 4, 1, 2, 5},
        {"N of 1", 1, 1, 1, 3, 4},
        {"N of 0", 1, 0, 1, 3, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        parser.histogramTable.resize(c.channels);
        if (c.channels > 0)
            parser.histogramTable[0].resize(c.profilesInTable);
        RecordStreamWriter w;
        w.rawHeader(static_cast<std::uint16_t>(0x0B | (c.lengthByte << 8))).word(c.n).u32(1);
        const auto e = errorOf(w);
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(e->kind(), c.kind) << c.what;
        EXPECT_TRUE(profile(0).histogramResults.empty()) << c.what;
    }
    // A band histogram with too small a count is refused the same way.
    RecordStreamWriter w;
    w.rawHeader(0x14 | (2 << 8)).word(1);
    const auto e = errorOf(w);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), 4);
    EXPECT_TRUE(channelResults().octave1_1Histograms.empty());
}

TEST_F(G3xAnalysisRecords, BandHistogramsGatherUnderOneSpectrumHistogram) {
    parser.measureInfo->deviceFunction = 3;  // 1/3 octaves
    channel().octaveHistogramInfo.nofClasses = 2;
    channel().octaveHistogramInfo.classWidth = Db100::fromRaw(500);
    feed(16, {0, 2500, 2, 0, 10, 20});
    RecordStreamWriter w;
    w.rawHeader(0x14 | (5 << 8)).word(6).u32(1).u32(2);
    w.rawHeader(0x14 | (5 << 8)).word(6).u32(3).u32(4);
    feed(w);
    ChannelResults& cr = channelResults();
    ASSERT_EQ(cr.octave1_3Histograms.size(), 1u);
    EXPECT_TRUE(cr.octave1_1Histograms.empty());
    const OctaveHistogramResults& o = cr.octave1_3Histograms.front();
    ASSERT_EQ(o.octHistogram.size(), 2u);
    EXPECT_EQ(o.octHistInfo.nofHistograms, 2);
    EXPECT_EQ(channel().octaveHistogramInfo.nofHistograms, 2);
    EXPECT_EQ(o.octFreqInfo, cr.octave1_3ResultsList.front().octFreqInfo);
    EXPECT_EQ(o.getInfo()->resultType, ComplexResultType(6, 12));
    EXPECT_EQ(o.octHistogram[1].histogram, (std::vector<std::int64_t>{3, 4}));
    EXPECT_EQ(o.octHistogram[1].histInfo.classWidth.db100, 500);
    EXPECT_TRUE(fileBit(133) && channelBit(133));
}

TEST_F(G3xAnalysisRecords, StatisticsInterleaveProfilesPerLevel) {
    // Mask 0x03 with two profiles present, levels L10 and L90: 8 words.
    feed(23, {0x0203, 2, 10, 650, 600, 90, 400, 350});
    EXPECT_EQ(parser.measureInfo->statInfo.statN, (std::vector<std::int32_t>{10, 90}));
    for (const auto& [index, expected] : {std::pair{0, std::vector<std::int32_t>{6500, 4000}},
                                          std::pair{1, std::vector<std::int32_t>{6000, 3500}}}) {
        const ProfileResults& p = profile(index);
        ASSERT_EQ(p.statResults.size(), 1u);
        EXPECT_EQ(raws(p.statResults.back().stats), expected);
        EXPECT_EQ(p.statResults.back().statInfo.statN, (std::vector<std::int32_t>{10, 90}));
        EXPECT_EQ(p.statResults.back().getInfo()->prof, index);
        EXPECT_TRUE(p.resultsMask.test(4));
    }
    EXPECT_TRUE(profile(2).statResults.empty());
    EXPECT_TRUE(fileBit(4) && channelBit(4));

    // A stored copy decodes into one profile's levels only.
    RecordStreamWriter copy;
    copy.words({0x0203, 2, 10, 650, 600, 90, 400, 350});
    std::istringstream in(std::string(copy.data().begin(), copy.data().end()));
    StatResults second(*profile(1).statResults.back().getInfo());
    UnitFileParserG3x_ver514::readStatisticsValues(in, 8, second);
    EXPECT_EQ(raws(second.stats), (std::vector<std::int32_t>{6000, 3500}));
}

TEST_F(G3xAnalysisRecords, StatisticsForAMissingProfileStoreNothing) {
    RecordStreamWriter w;
    w.record(23, {0x0108, 1, 10, 650});  // profile 4 of 3
    const auto e = errorOf(w);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), 5);
    for (int i = 0; i < profiles; ++i)
        EXPECT_TRUE(profile(i).statResults.empty());
    EXPECT_FALSE(fileBit(4));
}

TEST_F(G3xAnalysisRecords, LoudnessRpmAndTonality) {
    feed(30, {560, 10, 0xFFFE, 30});
    ASSERT_EQ(channelResults().loudnessResults.size(), 1u);
    const LoudnessResults& l = channelResults().loudnessResults.back();
    std::vector<std::int32_t> loud;
    for (const Int10& v : l.loudness)
        loud.push_back(v.int10);
    EXPECT_EQ(loud, (std::vector<std::int32_t>{10, -2, 30, 560}));
    EXPECT_EQ(l.nofBarks, 3);
    EXPECT_EQ(l.nofTotals, 1);
    EXPECT_EQ(l.getInfo()->resultType, ComplexResultType(72, 0));
    EXPECT_TRUE(fileBit(137) && channelBit(137));

    // (a, b) word pairs: a zero mantissa, exponent 0, exponent 1 with the high mantissa bits.
    feed(31, {0x0000, 0x5700, 0x4000, 0x5700, 0x4000, 0x5801});
    const RPMResults& rpm = parser.results->rpmResults;
    EXPECT_EQ(rpm.rpm_temp, 0.0);
    EXPECT_DOUBLE_EQ(rpm.rpm_max, 60.0 / 32768);
    EXPECT_DOUBLE_EQ(rpm.rpm_min, 60.0 / (2.0 * 0x18000));
    EXPECT_EQ(rpm.getInfo()->resultType, ComplexResultType(48, 0));
    EXPECT_EQ(rpm.getInfo()->seqType, 2);
    EXPECT_TRUE(fileBit(260));

    feed(29, {20, 0xFFF6, 30, 40, 1250, 60, 700, 650, 55, 12, 2, 100, 200});
    const TonalityResults& t = channelResults().tonalityResults.back();
    EXPECT_EQ(t.maxToneBand.perc, 20);
    EXPECT_EQ(t.toneSeekCriteria.db10, -10);
    EXPECT_DOUBLE_EQ(t.deltaFreq, 1.25);
    EXPECT_EQ(t.tonalAudibility.db10, 55);
    EXPECT_EQ(t.cbCenterLine, 12);
    EXPECT_EQ(t.tones, (std::vector<std::int32_t>{100, 200}));
    EXPECT_EQ(t.getInfo()->resultType, ComplexResultType(6, 26));
    EXPECT_TRUE(fileBit(138) && channelBit(138));
    // Read again, the record keeps its own tone list; with no tones 11 words are whole.
    feed(29, {20, 0xFFF6, 30, 40, 1250, 60, 700, 650, 55, 12, 2, 100, 200});
    EXPECT_EQ(channelResults().tonalityResults.back().tones, (std::vector<std::int32_t>{100, 200}));
    feed(29, {20, 0, 30, 40, 1250, 60, 700, 650, 55, 12, 0});
    EXPECT_TRUE(channelResults().tonalityResults.back().tones.empty());
}

TEST_F(G3xAnalysisRecords, ShortPayloadsAreTooShortRecords) {
    parser.fftSetupWords = {{{0}, {4}, {1}}};
    struct Case {
        std::uint8_t id;
        std::vector<std::uint16_t> payload;
        int required;
    };
    const std::vector<Case> cases = {
        {14, {0, 3150, 1}, 4},
        {14, {0, 3150, 10, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 16},
        {18, {1, 2, 3, 4}, 5},
        {23, {0x0203}, 2},
        {23, {0x0203, 2, 10, 650, 600, 90, 400}, 8},
        {30, {}, 1},
        {31, {1, 2, 3, 4, 5}, 6},
        {29, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11},
        {29, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 100}, 13},
    };
    for (const Case& c : cases) {
        RecordStreamWriter w;
        w.record(c.id, c.payload);
        const auto e = errorOf(w);
        ASSERT_TRUE(e) << int{c.id} << ' ' << c.payload.size();
        EXPECT_EQ(e->kind(), 1) << int{c.id};
        EXPECT_EQ(e->length(), static_cast<int>(c.payload.size())) << int{c.id};
        EXPECT_EQ(e->expectedLength(), c.required) << int{c.id};
    }
}

// Replayed summary copies update the setup but add no results; the tonality record is the exception.
TEST_F(G3xAnalysisRecords, ReplayedRecordsAddNoResults) {
    parser.fftSetupWords = {{{0}, {1}, {0}}};
    parser.measureInfo->deviceFunction = 2;
    parser.inSRBlock = true;
    RecordStreamWriter w;
    w.record(14, {0, 3150, 1, 1, 10, 20});
    w.record(18, {5});
    w.rawHeader(0x0B | (1 << 8)).word(4).u32(9);
    w.rawHeader(0x14 | (1 << 8)).word(4).u32(9);
    w.record(23, {0x0101, 1, 10, 650});
    w.record(30, {1, 2});
    w.record(31, {0x4000, 0x5700, 0, 0, 0, 0});
    w.record(29, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0});
    feed(w);
    ChannelResults& cr = channelResults();
    EXPECT_TRUE(cr.octave1_1ResultsList.empty());
    EXPECT_TRUE(cr.fftResultsList.empty());
    EXPECT_TRUE(cr.octave1_1Histograms.empty());
    EXPECT_TRUE(cr.loudnessResults.empty());
    EXPECT_TRUE(profile(0).histogramResults.empty());
    EXPECT_TRUE(profile(0).statResults.empty());
    EXPECT_EQ(parser.measureInfo->statInfo.statN, (std::vector<std::int32_t>{10}));
    for (std::size_t bit : {4u, 5u, 128u, 132u, 136u, 137u, 260u})
        EXPECT_FALSE(fileBit(bit)) << bit;
    EXPECT_EQ(cr.tonalityResults.size(), 1u);
    EXPECT_TRUE(fileBit(138));
}

}  // namespace
