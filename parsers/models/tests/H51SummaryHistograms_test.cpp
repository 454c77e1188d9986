#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/base/ParserException.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/models/UnitFileParserH51_ver101.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "platform/TempFolder.hpp"

using namespace vm::testkit;

namespace {

using Parsed = model_tests::ParsedFile;

}  // namespace

TEST(H51SummaryHistograms, OneSequencePerProfileWithOneRecordPerCycle) {
    H51FileOptions o;
    o.profiles = 3;
    o.loggerRecords = 20;
    o.summaryEvery = 5;
    o.summaryHistograms = true;
    Parsed p(h51LoggerFile(o));
    ASSERT_FALSE(p.file.partlyRead);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ProfileResults& pr = p.profile(i);
        // Replayed copies make no histogram of the profile's own.
        EXPECT_TRUE(pr.histogramResults.empty());
        ASSERT_EQ(pr.histogramSequences.size(), 1u);
        auto& seq = pr.histogramSequences.front();
        const HistogramSeqInfo& info = *seq.getInfo();
        EXPECT_TRUE(info.isSummaryResults());
        EXPECT_EQ(info.resultType, ComplexResultType(6, 1));
        ASSERT_NE(info.profileInfo, nullptr);
        EXPECT_EQ(info.profileInfo->profileNo, i + 1);
        EXPECT_EQ(info.histInfo.nofClasses, h51HistogramClasses);
        ASSERT_EQ(seq.getSeqCommon()->getRecsCount(), 4);
        for (int c = 0; c < 4; ++c) {
            HistogramResults r;
            DateTimeSpan time, step;
            unsigned char status = 0;
            ASSERT_TRUE(seq.getRecord(c, r, time, status, step)) << c;
            std::vector<std::int64_t> expected;
            expected.reserve(h51HistogramClasses);
            for (int k = 0; k < h51HistogramClasses; ++k)
                expected.push_back(h51HistogramCount(i + 1, k, c));
            EXPECT_EQ(r.histogram, expected) << "cycle " << c;
            EXPECT_EQ(r.histInfo.nofClasses, h51HistogramClasses);
        }
    }
}

TEST(H51SummaryHistograms, CopyDecoding) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::vector<std::int64_t> counts;  // empty: refused
    } const cases[] = {
        {{6, 0, 1, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}, {1, 0x12345678}},
        {{2, 0}, {}},              // no classes
        {{1, 0, 9, 9}, {}},        // a count below 2 would end the record before it began
        {{6, 0, 1, 0, 0, 0}, {}},  // the copy ends inside its classes
    };
    for (const Case& c : cases) {
        MemoryStream in(c.bytes);
        HistogramResults r;
        const bool refused = c.counts.empty() && c.bytes.size() > 2;
        if (refused) {
            EXPECT_ANY_THROW(UnitFileParserH51_ver101::readHistogramValues(in, 0, r)) << c.bytes.size();
        } else {
            UnitFileParserH51_ver101::readHistogramValues(in, 0, r);
            EXPECT_EQ(r.histogram, c.counts);
        }
    }
}
