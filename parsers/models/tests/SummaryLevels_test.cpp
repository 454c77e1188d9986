// The summary-results meter, statistics and histogram sequences live at the profile level, flagged
// as summary results, with their result-mask bits at every level; a meter sequence's results mask
// holds what its first record carries.
#include <gtest/gtest.h>

#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/testkit/M24FileWriter.hpp"

namespace {

using namespace vm::testkit;

template <class Seq>
void expectProfileLevel(model_tests::ParsedFile& p, Seq& seq, std::size_t bit, std::uint32_t flags) {
    EXPECT_EQ(seq.getInfo()->seqType, 0);
    EXPECT_EQ(seq.getInfo()->resFlags, flags);
    EXPECT_EQ(seq.getInfo()->prof, 0);
    EXPECT_TRUE(p.profile(0).resultsMask.test(bit));
    EXPECT_TRUE(p.channelResults().resultsMask.test(bit));
    EXPECT_TRUE(p.file.results.resultsMask.test(bit));
}

}  // namespace

TEST(SummaryLevels, MeterSequencesAreProfileSequences) {
    {
        model_tests::ParsedFile p(h51LoggerFile());
        ASSERT_EQ(p.profile(0).extraSequences5.size(), 1u);
        auto& slm = p.profile(0).extraSequences5.front();
        expectProfileLevel(p, slm, 394, SeqInfo::summaryResultsFlag);
        const std::uint32_t carried = model_tests::readAll(slm).at(0).slmResultsMask;
        EXPECT_EQ(static_cast<std::uint32_t>(slm.getInfo()->mainResValue1) & carried, carried);
    }
    H51FileOptions o;
    o.dose = true;
    model_tests::ParsedFile p(h51LoggerFile(o));
    ASSERT_EQ(p.profile(0).extraSequences7.size(), 1u);
    auto& dose = p.profile(0).extraSequences7.front();
    expectProfileLevel(p, dose, 396, SeqInfo::summaryResultsFlag);
    const std::uint32_t carried = model_tests::readAll(dose).at(0).doseMeterResultsMask;
    EXPECT_EQ(static_cast<std::uint32_t>(dose.getInfo()->mainResValue1) & carried, carried);
}

TEST(SummaryLevels, StatisticsAndHistogramsAreProfileSequences) {
    H51FileOptions o;
    o.summaryHistograms = true;
    model_tests::ParsedFile h51(h51LoggerFile(o));
    ASSERT_EQ(h51.profile(0).histogramSequences.size(), 1u);
    expectProfileLevel(h51, h51.profile(0).histogramSequences.front(), 393,
                       SeqInfo::summaryResultsFlag | 0x2000);

    model_tests::ParsedFile m24(m24LoggerFile());
    ASSERT_EQ(m24.profile(0).statSequences.size(), 1u);
    expectProfileLevel(m24, m24.profile(0).statSequences.front(), 392, SeqInfo::summaryResultsFlag);
}
