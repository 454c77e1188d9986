// Calculated results: value semantics and the stored form (record, then the calculation parameters;
// the source descriptor stays in memory only).

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <boost/serialization/nvp.hpp>

#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/engine/CalcResultSerialize.hpp"

namespace {

using boost::serialization::make_nvp;

FuncParams someParams() {
    FuncParams p;
    p.bCumulate = true;
    p.interval = DateTimeSpan(60000);
    p.markerName = L"Marker \u00e9";
    p.nOctavesType = 1;
    p.pRt60Params = std::make_shared<FuncParams::Rt60Params>();
    p.pRt60Params->nRt60Method = 3;
    return p;
}

SeqInfo descriptor(std::int32_t subType) {
    SeqInfo s;
    s.seqType = SeqInfo::calcChannelLevel;
    s.resultType = ComplexResultType(61, 6, 0);
    s.resSubType = subType;
    s.chan = 0;
    return s;
}

CalcResult<PeaksResults<OctaveResults>> somePeaks() {
    PeaksResults<OctaveResults> spectrum{OctaveResults(descriptor(2))};
    spectrum.setOctaves({Db100::fromRaw(100), Db100::fromRaw(250), Db100::fromRaw(90)});
    spectrum.peaks = {1};
    CalcResult<PeaksResults<OctaveResults>> r(spectrum, someParams());
    r.sourceSeqInfo = descriptor(7);
    return r;
}

TEST(CalcResult, CopiesKeepTheSourceAndShareTheParameterRecords) {
    const auto original = somePeaks();
    EXPECT_EQ(original.peaks, std::vector<std::int32_t>{1}) << "built from a peaks record, peaks included";
    const auto copy = original;
    EXPECT_EQ(copy.sourceSeqInfo, original.sourceSeqInfo);
    EXPECT_EQ(copy.funcParams.pRt60Params, original.funcParams.pRt60Params) << "shared, not duplicated";
    CalcResult<PeaksResults<OctaveResults>> assigned;
    assigned = original;
    EXPECT_EQ(assigned.sourceSeqInfo, original.sourceSeqInfo);
    EXPECT_EQ(assigned.getOctaves(), original.getOctaves());
}

template <class Kind>
class CalcResultStored : public ::testing::Test {};
using Kinds = ::testing::Types<vm::archive::test::BinaryKind, vm::archive::test::WideTextFileKind,
                               vm::archive::test::WideTextStringKind>;
TYPED_TEST_SUITE(CalcResultStored, Kinds);

TYPED_TEST(CalcResultStored, RecordAndParametersComeBackWithoutTheSource) {
    const auto peaks = somePeaks();
    CalcResult<RT60Results> rt60(RT60Results(descriptor(3)), someParams());
    rt60.oct1_3 = 0;
    rt60.rt60.resize(2);
    rt60.rt60[1].rt30 = DateTimeSpan(1500);
    rt60.sourceSeqInfo = descriptor(9);
    CalcResult<OctaveHistogramResults> hist(OctaveHistogramResults(descriptor(4)), FuncParams());
    hist.octHistInfo.nofHistograms = 5;

    const auto stored =
        TypeParam::save(make_nvp("peaks", peaks), make_nvp("rt60", rt60), make_nvp("hist", hist));
    CalcResult<PeaksResults<OctaveResults>> peaks2;
    CalcResult<RT60Results> rt602;
    CalcResult<OctaveHistogramResults> hist2;
    TypeParam::load(stored, make_nvp("peaks", peaks2), make_nvp("rt60", rt602), make_nvp("hist", hist2));

    EXPECT_EQ(peaks2.seqInfo, peaks.seqInfo);
    EXPECT_EQ(peaks2.seqInfo.resSubType, 2);
    EXPECT_EQ(peaks2.getOctaves(), peaks.getOctaves());
    EXPECT_EQ(peaks2.peaks, peaks.peaks);
    EXPECT_TRUE(peaks2.funcParams.bCumulate);
    EXPECT_EQ(peaks2.funcParams.interval, DateTimeSpan(60000));
    EXPECT_EQ(peaks2.funcParams.markerName, L"Marker \u00e9");
    ASSERT_NE(peaks2.funcParams.pRt60Params, nullptr);
    EXPECT_EQ(peaks2.funcParams.pRt60Params->nRt60Method, 3);
    EXPECT_FALSE(peaks2.sourceSeqInfo.has_value()) << "the source descriptor is not stored";

    EXPECT_EQ(rt602.oct1_3, 0);
    EXPECT_EQ(rt602.rt60, rt60.rt60);
    EXPECT_FALSE(rt602.sourceSeqInfo.has_value());
    EXPECT_EQ(hist2.octHistInfo.nofHistograms, 5);
    EXPECT_EQ(hist2.funcParams.pRt60Params, nullptr);
}

TEST(CalcResultStored, DamagedArchiveLeavesTheTargetAsItWas) {
    const auto peaks = somePeaks();
    const std::string stored = vm::archive::test::BinaryKind::save(make_nvp("peaks", peaks));
    for (const std::size_t n : {stored.size() / 3, stored.size() / 2, stored.size() - 1}) {
        CalcResult<PeaksResults<OctaveResults>> target;
        target.peaks = {42};
        EXPECT_THROW(vm::archive::test::BinaryKind::load(stored.substr(0, n), make_nvp("peaks", target)),
                     boost::archive::archive_exception);
        EXPECT_EQ(target.peaks, std::vector<std::int32_t>{42});
        EXPECT_FALSE(target.funcParams.bCumulate);
    }
}

}  // namespace
