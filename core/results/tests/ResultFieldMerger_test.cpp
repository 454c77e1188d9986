// The merging modes take a meter, vibration meter, dosimeter or vibration-dose record apart field by
// field: each field a one-value series of its own kind, in the record type's fixed order.

#include "core/results/ResultFieldMerger.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/results/tests/ResultsAdderFixture.hpp"

namespace {

using namespace adder_test;

// The kinds of a list's sequences, in list order, and their first values in hundredths.
template <class R>
std::vector<ComplexResultType> kindsOf(const std::list<CalcSequence<R, SeqInfo>>& list) {
    std::vector<ComplexResultType> kinds;
    for (const auto& s : list)
        kinds.push_back(s.getInfo()->resultType);
    return kinds;
}

std::int32_t firstValue(CalcSequence<Db100, SeqInfo>& seq) {
    Db100 value;
    DateTimeSpan time, step;
    unsigned char status = 0;
    EXPECT_TRUE(seq.getRecord(0, value, time, status, step));
    return value.db100;
}

class FieldMergeTest : public AdderTest {
protected:
    FieldMergeTest() {
        file = reference;
        file.measureInfo.measureDateTime = DateTime(referenceTime) + DateTimeSpan(60000);
        file.measureInfo.measTime = DateTimeSpan(30000);
    }
    // A record of profile 0 of channel 0, measured with `file`.
    template <class R>
    R recordOf() {
        R record;
        *record.getInfo() = levelInfo(SeqInfo::itemLevel, 0, 0);
        record.getInfo()->simpleResult = true;
        record.getInfo()->settingsInfo = &file;
        return record;
    }
    ResultsAdder& adder(std::int32_t mode, const TrpMergingOptions& options = TrpMergingOptions()) {
        made = std::make_unique<ResultsAdder>(results, &reference, dataFolder(), SettingsCompareParams(),
                                              std::nullopt, L"", false, options, mode, nullptr);
        return *made;
    }
    std::list<CalcSequence<Db100, SeqInfo>>& profileLevels() {
        return results.channelResults.front().profileResults.front().calcLoggerSequences;
    }

    SettingsInfo file;
    std::unique_ptr<ResultsAdder> made;
};

// Every field of a full record, in the table order of its type, each into a series of the field's kind.
TEST_F(FieldMergeTest, EveryFieldInTheOrderOfItsRecordType) {
    SLMResults slm = recordOf<SLMResults>();
    slm.slmResultsMask = 0x7FFFFF;
    ASSERT_TRUE(adder(ResultsAdder::mergeEqualMode).visit(slm));
    std::vector<ComplexResultType> expected;
    for (std::uint32_t bit : {0x1u,     0x2u,     0x4u,     0x8u,     0x10u,     0x20u,     0x1000u,  0x40u,
                              0x80u,    0x100u,   0x200u,   0x400u,   0x2000u,   0x4000u,   0x800u,   0x8000u,
                              0x10000u, 0x20000u, 0x40000u, 0x80000u, 0x100000u, 0x200000u, 0x400000u})
        expected.push_back(SLMResults::kindOfBit(bit));
    EXPECT_EQ(kindsOf(profileLevels()), expected);
    for (const auto& s : profileLevels()) {
        EXPECT_FALSE(s.getInfo()->simpleResult);
        EXPECT_NE(s.getInfo()->resFlags & ResultsAdder::oneRecordFlag, 0u);
        EXPECT_EQ(s.getSeqCommon()->getRecsCount(), 1);
    }

    results = Results();
    DoseMeterResults dose = recordOf<DoseMeterResults>();
    dose.doseMeterResultsMask = 0x7FFFFFFF;
    ASSERT_TRUE(adder(ResultsAdder::mergeEqualMode).visit(dose));
    expected.clear();
    for (std::uint32_t bit :
         {0x1u,        0x2u,      0x4u,      0x8u,       0x10u,      0x200000u, 0x20u,      0x40u,
          0x80u,       0x100u,    0x200u,    0x400u,     0x800u,     0x1000u,   0x8000000u, 0x10000000u,
          0x20000000u, 0x2000u,   0x4000u,   0x800000u,  0x8000u,    0x10000u,  0x20000u,   0x40000u,
          0x80000u,    0x400000u, 0x100000u, 0x1000000u, 0x2000000u, 0x4000000u})
        expected.push_back(DoseMeterResults::kindOfBit(bit, nullptr));
    EXPECT_EQ(kindsOf(profileLevels()), expected);
}

// Present fields only: a clear bit of the record, of the merging options or an undefined value is skipped;
// ratios are rounded to hundredths, integers taken as hundredths, times as whole seconds.
TEST_F(FieldMergeTest, OnlySelectedDefinedFieldsWithTheirValuesInHundredths) {
    VLMResults vlm = recordOf<VLMResults>();
    vlm.vlmResultsMask = 0x9;
    vlm.peak = Db100::fromRaw(9100);
    vlm.rms = Db100::fromRaw(8200);
    ASSERT_TRUE(adder(ResultsAdder::mergeEqualMode).visit(vlm));
    EXPECT_EQ(kindsOf(profileLevels()),
              (std::vector<ComplexResultType>{VLMResults::kindOfBit(0x1), VLMResults::kindOfBit(0x8)}));
    EXPECT_EQ(firstValue(profileLevels().front()), 9100);
    EXPECT_EQ(firstValue(profileLevels().back()), 8200);

    results = Results();
    SLMResults slm = recordOf<SLMResults>();
    slm.slmResultsMask = 0x1 | 0x2 | 0x10;
    slm.undefinedMask = 0x1;
    TrpMergingOptions onlyMaxAndPeak;
    onlyMaxAndPeak.slmMask = 0x1 | 0x2;
    ASSERT_TRUE(adder(ResultsAdder::mergeCombinableMode, onlyMaxAndPeak).visit(slm));
    EXPECT_EQ(kindsOf(profileLevels()), std::vector<ComplexResultType>{SLMResults::kindOfBit(0x2)});

    results = Results();
    DoseMeterResults dose = recordOf<DoseMeterResults>();
    dose.doseMeterResultsMask = 0x100000 | 0x20000000 | 0x8000;
    dose.ult = DateTimeSpan(90500);
    dose.kurtosis = 3.456;
    dose.e.pa2h100 = 1234;
    ASSERT_TRUE(adder(ResultsAdder::mergeEqualMode).visit(dose));
    ASSERT_EQ(profileLevels().size(), 3u);
    std::vector<std::int32_t> values;
    for (auto& s : profileLevels())
        values.push_back(firstValue(s));
    EXPECT_EQ(values, (std::vector<std::int32_t>{346, 1234, 9000}));  // kurtosis, e, ult (table order)
}

// After the merge the record's settings count from the container's start, their own start kept; the
// record itself is not stored, and no kind bit is set.
TEST_F(FieldMergeTest, TheRecordsSettingsTakeTheReferenceStart) {
    SLMResults slm = recordOf<SLMResults>();
    slm.slmResultsMask = 0x10;
    const DateTime own = file.measureInfo.measureDateTime;
    ASSERT_TRUE(adder(ResultsAdder::mergeEqualMode).visit(slm));
    EXPECT_EQ(file.measureInfo.realMeasDateTime, own);
    EXPECT_EQ(file.measureInfo.measureDateTime, reference.measureInfo.measureDateTime);
    EXPECT_EQ(file.measureInfo.measureDateTimeEx, reference.measureInfo.measureDateTimeEx);
    EXPECT_FALSE(results.resultsMask.any());
    EXPECT_FALSE(results.channelResults.front().profileResults.front().resultsMask.test(0));
    // The series starts where the file did, 60 s after the reference start.
    const SeqCommon& axis = *profileLevels().front().getSeqCommon();
    EXPECT_EQ(axis.getPeriods().front().startTime.GetTotalMilliseconds(), 60001);
}

// The direct modes store the record itself, overwriting the profile's, with its bit on every level.
TEST_F(FieldMergeTest, DirectModesOverwriteTheProfilesRecord) {
    for (std::int32_t mode : {ResultsAdder::storeMode, ResultsAdder::documentMode}) {
        results = Results();
        DoseMeterResults dose = recordOf<DoseMeterResults>();
        dose.getInfo()->prof = 1;
        dose.leq = Db100::fromRaw(7000);
        ASSERT_TRUE(adder(mode).visit(dose));
        dose.leq = Db100::fromRaw(7100);
        ASSERT_TRUE(adder(mode).visit(dose));
        ChannelResults& channel = results.channelResults.front();
        ASSERT_EQ(channel.profileResults.size(), 2u);
        EXPECT_EQ(ListAt(channel.profileResults, 1).doseMeterResults.leq.db100, 7100);
        EXPECT_TRUE(ListAt(channel.profileResults, 1).resultsMask.test(2));
        EXPECT_FALSE(ListAt(channel.profileResults, 0).resultsMask.test(2));
        EXPECT_TRUE(channel.resultsMask.test(2));
        EXPECT_TRUE(results.resultsMask.test(2));
        EXPECT_TRUE(ListAt(channel.profileResults, 1).calcLoggerSequences.empty());
    }
}

// The vibration dose belongs to the whole measurement: refused in the direct modes; merged, its times go to
// the time series, its levels to the level series, and the vector value's series gets the vector weights of
// the settings, the A-weighted value's series the selected axes.
TEST_F(FieldMergeTest, AVibrationDoseGoesToTheContainersLevelAndTimeSeries) {
    VibDoseResults vib;
    *vib.getInfo() = levelInfo(SeqInfo::channelLevel, -1, -1);
    vib.getInfo()->resultType = ComplexResultType(148, 0, 0);
    vib.getInfo()->settingsInfo = &file;
    file.measureInfo.vectorInfo.vectorOn = {true, false, true};
    file.measureInfo.vectorInfo.vectorCoefs = {Int100::fromRaw(150), Int100::fromRaw(250),
                                               Int100::fromRaw(80)};
    ASSERT_TRUE(vib.setLevel(Db100::fromRaw(5000), VibDoseResults::kindOfBit(0x4, -1)));
    ASSERT_TRUE(vib.setLevel(Db100::fromRaw(5100), VibDoseResults::kindOfBit(0x8000000, -1)));
    ASSERT_TRUE(vib.setSpan(DateTimeSpan(4000), VibDoseResults::kindOfBit(0x80, -1)));
    const std::uint64_t mask = vib.vibDoseResultsMask;
    ASSERT_EQ(mask, 0x4u | 0x80u | 0x8000000u);

    EXPECT_FALSE(adder(ResultsAdder::storeMode).visit(vib));
    EXPECT_FALSE(adder(ResultsAdder::documentMode).visit(vib));
    EXPECT_TRUE(results.calcLoggerSequences.empty());

    ASSERT_TRUE(adder(ResultsAdder::mergeCombinableMode).visit(vib));
    EXPECT_EQ(kindsOf(results.calcLoggerSequences),
              (std::vector<ComplexResultType>{VibDoseResults::kindOfBit(0x4, -1),
                                              VibDoseResults::kindOfBit(0x8000000, -1)}));
    ASSERT_EQ(results.calcTimeSequences.size(), 1u);
    EXPECT_EQ(results.calcTimeSequences.front().getInfo()->resultType, VibDoseResults::kindOfBit(0x80, -1));
    EXPECT_TRUE(results.channelResults.empty());

    const FuncParams& aWeighted = results.calcLoggerSequences.front().funcParams;
    ASSERT_TRUE(aWeighted.pAeqParams);
    EXPECT_EQ(aWeighted.pAeqParams->vAeqChannels, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(aWeighted.pVectorParams);
    const FuncParams& vector = results.calcLoggerSequences.back().funcParams;
    ASSERT_TRUE(vector.pVectorParams);
    EXPECT_FALSE(vector.pAeqParams);
    EXPECT_DOUBLE_EQ(vector.pVectorParams->dVectorFactor1, 1.5);
    EXPECT_DOUBLE_EQ(vector.pVectorParams->dVectorFactor2, 0.8);
    for (const auto& s : results.calcLoggerSequences)
        ASSERT_TRUE(s.sourceSeqInfo.has_value());
}

// The vector weights: the selected axes' coefficients in order, at most six; the rest 1.0, not from the
// instrument.
TEST(VectorParams, SelectedCoefficientsInOrderAtMostSix) {
    struct Case {
        std::vector<bool> on;
        std::vector<std::int32_t> coefs;
        std::vector<double> factors;
        std::vector<bool> flags;
    };
    const Case cases[] = {
        {{true, false, true},
         {150, 250, 80},
         {1.5, 0.8, 1, 1, 1, 1},
         {true, true, false, false, false, false}},
        {{true, true}, {}, {1, 1, 1, 1, 1, 1}, {false, false, false, false, false, false}},
        {{true, true, true, true, true, true, true, true},
         {110, 120, 130, 140, 150, 160, 170, 180},
         {1.1, 1.2, 1.3, 1.4, 1.5, 1.6},
         {true, true, true, true, true, true}},
        {{true, true, true}, {200}, {2, 1, 1, 1, 1, 1}, {true, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        VectorInfo info;
        info.vectorOn = c.on;
        for (std::int32_t v : c.coefs)
            info.vectorCoefs.push_back(Int100::fromRaw(v));
        const FuncParams::VectorParams p = vectorParamsOf(info);
        const std::vector<double> factors = {p.dVectorFactor1, p.dVectorFactor2, p.dVectorFactor3,
                                             p.dVectorFactor4, p.dVectorFactor5, p.dVectorFactor6};
        const std::vector<bool> flags = {p.bVectorFactor1, p.bVectorFactor2, p.bVectorFactor3,
                                         p.bVectorFactor4, p.bVectorFactor5, p.bVectorFactor6};
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_DOUBLE_EQ(factors[k], c.factors[k]) << k;
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(aeqParamsOf(info).vAeqChannels, c.on);
    }
}

// A statistics record in a merging mode reaches the statistics sequence operation as a one-record
// sequence of the statistics kind.
TEST_F(FieldMergeTest, AStatisticsRecordBecomesAOneRecordStatisticsSequence) {
    StatResults stat = recordOf<StatResults>();
    stat.getInfo()->resultType = ComplexResultType(2, 0, 0);
    ASSERT_TRUE(adder(ResultsAdder::mergeCombinableMode).visit(stat));
    const auto& list = results.channelResults.front().profileResults.front().calcStatSequences;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().getInfo()->resultType, ComplexResultType(6, 2, 0));
    EXPECT_FALSE(list.front().getInfo()->simpleResult);
    EXPECT_EQ(list.front().getSeqCommon()->getRecsCount(), 1);
    EXPECT_TRUE(results.channelResults.front().profileResults.front().statResults.empty());
}

}  // namespace
