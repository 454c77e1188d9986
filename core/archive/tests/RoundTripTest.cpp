// Every core value type, with every field away from its default, through each archive kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "core/archive/ComplexResultTypeSerialize.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FilterTypeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/FrequencySerialize.hpp"
#include "core/archive/PrefixInfoSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/archive/SeqInfoSerialize.hpp"
#include "core/archive/TimeRangeSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace vm::archive::test {
namespace {

using boost::serialization::make_nvp;

template <class Kind>
class RoundTrip : public ::testing::Test {};

using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(RoundTrip, Kinds);

SeqInfo sampleSeqInfo() {
    SeqInfo s;
    s.seqType = 6;
    s.resultType = ComplexResultType(16385, 12, 2);
    s.resSubType = 3;
    s.simpleResult = true;
    s.resFlags = 0x80000441u;  // the top bit must survive the signed stored form
    s.phon = -0.125;
    s.srcID = 9;
    s.chan = 2;
    s.prof = 1;
    s.markerName = L"Marker \u00E9";
    s.cumulated = false;  // present, and false
    s.userName = L"\U0001D11E user";
    s.filterDetector = std::make_pair(-7, 0x40000000);
    return s;
}

void expectSameStored(const SeqInfo& a, const SeqInfo& b) {
    EXPECT_EQ(a.seqType, b.seqType);
    EXPECT_EQ(a.resultType, b.resultType);
    EXPECT_EQ(a.resSubType, b.resSubType);
    EXPECT_EQ(a.simpleResult, b.simpleResult);
    EXPECT_EQ(a.resFlags, b.resFlags);
    EXPECT_EQ(a.phon, b.phon);
    EXPECT_EQ(a.srcID, b.srcID);
    EXPECT_EQ(a.chan, b.chan);
    EXPECT_EQ(a.prof, b.prof);
    EXPECT_EQ(a.markerName, b.markerName);
    EXPECT_EQ(a.cumulated, b.cumulated);
    EXPECT_EQ(a.userName, b.userName);
    EXPECT_EQ(a.filterDetector, b.filterDetector);
}

TYPED_TEST(RoundTrip, ValueTypes) {
    const ComplexResultType kind(289, 38, 2);
    DateTime time;
    time.dt = 45123.123456789012;  // all 17 digits matter
    time.valid = false;
    const DateTimeSpan span(-123456789012345);
    TimeRange range;
    range.add(DateTimeSpan(10), DateTimeSpan(20));
    range.add(DateTimeSpan(-5000000000), DateTimeSpan(-4));
    const Db100 level = Db100::fromRaw(-12345);
    const Int100 hundredths = Int100::fromRaw(2147483647);
    const Int10 tenths = Int10::fromRaw(-2147483647 - 1);
    const Frequency freq(1.0e-300);
    const FilterType filter(3, true, 0x4001);
    const PrefixInfo prefix(1, 1e-6, 1e9, L"#mu");

    const auto stored = TypeParam::save(
        make_nvp("kind", kind), make_nvp("time", time), make_nvp("span", span), make_nvp("range", range),
        make_nvp("level", level), make_nvp("hundredths", hundredths), make_nvp("tenths", tenths),
        make_nvp("freq", freq), make_nvp("filter", filter), make_nvp("prefix", prefix));

    ComplexResultType kind2;
    DateTime time2;
    DateTimeSpan span2;
    TimeRange range2;
    Db100 level2;
    Int100 hundredths2;
    Int10 tenths2;
    Frequency freq2;
    FilterType filter2;
    PrefixInfo prefix2;
    TypeParam::load(stored, make_nvp("kind", kind2), make_nvp("time", time2), make_nvp("span", span2),
                    make_nvp("range", range2), make_nvp("level", level2), make_nvp("hundredths", hundredths2),
                    make_nvp("tenths", tenths2), make_nvp("freq", freq2), make_nvp("filter", filter2),
                    make_nvp("prefix", prefix2));
    EXPECT_EQ(kind2, kind);
    EXPECT_EQ(time2.dt, time.dt);
    EXPECT_EQ(time2.valid, time.valid);
    EXPECT_EQ(span2, span);
    EXPECT_EQ(static_cast<const std::vector<DateTimeSpan>&>(range2),
              static_cast<const std::vector<DateTimeSpan>&>(range));
    EXPECT_EQ(level2.db100, level.db100);
    EXPECT_EQ(hundredths2.int100, hundredths.int100);
    EXPECT_EQ(tenths2.int10, tenths.int10);
    EXPECT_EQ(freq2, freq);
    EXPECT_EQ(filter2, filter);
    EXPECT_EQ(prefix2, prefix);
}

TYPED_TEST(RoundTrip, DescriptorAndResultBase) {
    const SeqInfo info = sampleSeqInfo();
    ResultBaseEx<SeqInfo> record(sampleSeqInfo());
    record.seqInfo.resSubType = 11;
    const auto stored = TypeParam::save(make_nvp("info", info), make_nvp("record", record));
    SeqInfo info2;
    ResultBaseEx<SeqInfo> record2;
    TypeParam::load(stored, make_nvp("info", info2), make_nvp("record", record2));
    expectSameStored(info2, info);
    expectSameStored(record2.seqInfo, record.seqInfo);
}

}  // namespace
}  // namespace vm::archive::test
