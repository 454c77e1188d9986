#include <gtest/gtest.h>

#include <utility>

#include "core/types/MeteoResults.hpp"

namespace {

MeteoResults filledRecord() {
    SeqInfo info;
    info.chan = 2;
    info.resultType = ComplexResultType(61);
    MeteoResults r(info);
    r.meteoResultsMask =
        MeteoResults::temperatureBit | MeteoResults::windDirectionVecBit | MeteoResults::hailDurationBit;
    r.measureTime = DateTimeSpan(60000);
    r.temperature = Int10(21.4);
    r.windDirection = 270;
    r.windDirectionVec = {Perc10(12.5), Perc10(87.5)};
    r.maxWindSpeedVec = {Int10(3.1)};
    r.avgWindSpeedVec = {Int10(1.2), Int10(0.4)};
    r.n1s = 17;
    r.rainAcc = Int100(0.25);
    r.hailDuration = DateTimeSpan(1500);
    r.stamp = DateTime(std::int64_t{1700000000});
    return r;
}

void expectSameValues(const MeteoResults& a, const MeteoResults& b) {
    EXPECT_EQ(a.seqInfo, b.seqInfo);
    EXPECT_EQ(a.meteoResultsMask, b.meteoResultsMask);
    EXPECT_EQ(a.measureTime, b.measureTime);
    EXPECT_EQ(a.temperature, b.temperature);
    EXPECT_EQ(a.windDirection, b.windDirection);
    EXPECT_EQ(a.windDirectionVec, b.windDirectionVec);
    EXPECT_EQ(a.maxWindSpeedVec, b.maxWindSpeedVec);
    EXPECT_EQ(a.avgWindSpeedVec, b.avgWindSpeedVec);
    EXPECT_EQ(a.n1s, b.n1s);
    EXPECT_EQ(a.rainAcc, b.rainAcc);
    EXPECT_EQ(a.hailDuration, b.hailDuration);
    EXPECT_EQ(a.stamp, b.stamp);
}

TEST(MeteoResultsTest, NewRecordHasNoValuesAndNoWindDirection) {
    const MeteoResults r;
    EXPECT_EQ(r.meteoResultsMask, 0u);
    EXPECT_EQ(r.windDirection, -1);
    // What an archive of the first version leaves untouched.
    EXPECT_EQ(r.n1s, 0u);
    EXPECT_EQ(r.rainIntensity, Int100());
    EXPECT_EQ(r.rainAcc, Int100());
    EXPECT_EQ(r.hailIntensity, Int100());
    EXPECT_EQ(r.hailAcc, Int100());
    EXPECT_EQ(r.rainDuration, DateTimeSpan());
    EXPECT_EQ(r.hailDuration, DateTimeSpan());
    EXPECT_FALSE(r.stamp.has_value());
}

TEST(MeteoResultsTest, CopiesAndMovesEveryMember) {
    const MeteoResults source = filledRecord();

    MeteoResults copy(source);  // NOLINT(performance-unnecessary-copy-initialization): the copy is tested
    expectSameValues(copy, source);

    MeteoResults assigned;
    assigned = source;
    expectSameValues(assigned, source);
    assigned = static_cast<const MeteoResults&>(assigned);  // to itself
    expectSameValues(assigned, source);

    MeteoResults moveSource = filledRecord();
    MeteoResults moved(std::move(moveSource));
    expectSameValues(moved, source);
    MeteoResults moveAssigned;
    moveAssigned = std::move(moved);
    expectSameValues(moveAssigned, source);
}

TEST(MeteoResultsTest, CopyIsIndependentOfTheSource) {
    MeteoResults source = filledRecord();
    const MeteoResults copy(source);
    source.windDirectionVec[0] = Perc10(50.0);
    source.stamp.reset();
    EXPECT_EQ(copy.windDirectionVec[0], Perc10(12.5));
    EXPECT_TRUE(copy.stamp.has_value());
}

}  // namespace
