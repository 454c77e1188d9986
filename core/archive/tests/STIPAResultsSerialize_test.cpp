// Stored forms of the vector level and of the speech transmission index results: the file form pinned by
// hand-written bytes, the project tree's older class versions, and deep copies of the tree.

#include <gtest/gtest.h>

#include <string>

#include "core/archive/STIPAResultsSerialize.hpp"
#include "core/archive/VectorResultsSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace vm::archive::test {
namespace {

using boost::serialization::make_nvp;

// The result base of a default descriptor, after its class information.
Bytes& defaultResultBase(Bytes& b) {
    b.classInfo(0).classInfo(2);                         // the result base, then its SeqInfo
    b.i32(0).classInfo(0).i32(0).i32(0).i32(0);          // seqType, resultType
    b.i32(-1).u8(0).i32(0);                              // resSubType, simpleResult, resFlags
    b.classInfo(1).u8(0).i32(-1).i32(-1).i32(-1);        // phon, srcID, chan, prof
    b.classInfo(1).u8(0).classInfo(1).u8(0).units(u"");  // markerName, cumulated, userName
    return b.classInfo(1).u8(0);                         // filterDetector
}

TEST(VectorResultsStoredForm, BaseThenTheVectorLevel) {
    VectorResults v;
    v.vector = Db100::fromRaw(8150);
    Bytes b;
    b.header().classInfo(0);
    defaultResultBase(b).classInfo(0).i32(8150);
    EXPECT_EQ(BinaryKind::save(make_nvp("vector", v)), b.str());

    VectorResults loaded;
    BinaryKind::load(b.str(), make_nvp("vector", loaded));
    EXPECT_EQ(loaded.vector, v.vector);
}

STIPAResults oneMeasurement() {
    STIPAResults r;
    STIPAOneMeasurement& m = r.measurements.emplace_back();
    m.error = 3;
    m.sti = Int100::fromRaw(62);
    m.quality = 4;
    m.cis = Int100::fromRaw(81);
    STIPAOneBand& band = m.bands.emplace_back();
    band.freq = Frequency(500.0);
    band.status = 5;
    band.leq = Db100::fromRaw(6550);
    band.corr = Int100::fromRaw(-12);
    STIPAOneModulation& mod = band.modulations.emplace_back();
    mod.mf = Int100::fromRaw(97);
    mod.status = 6;
    return r;
}

std::string oneMeasurementBytes() {
    Bytes b;
    b.header().classInfo(0);  // STIPAResults
    defaultResultBase(b);
    b.classInfo(0).u32(1).u32(0);              // "measurements": the vector's class, count, item version
    b.classInfo(0).i32(3);                     // STIPAOneMeasurement, "error"
    b.classInfo(0).i32(62).i32(4).i32(81);     // "sti" (Int100), "quality", "cis"
    b.classInfo(0).u32(1).u32(0);              // "bands"
    b.classInfo(0).classInfo(0).f64(500.0);    // STIPAOneBand, "freq"
    b.i32(5).classInfo(0).i32(6550).i32(-12);  // "status", "leq" (Db100), "corr"
    b.classInfo(0).u32(1).u32(0);              // "modulations"
    b.classInfo(0).i32(97).i32(6);             // STIPAOneModulation, "mf", "status"
    return b.str();
}

TEST(STIPAResultsStoredForm, HandWrittenBytesLoadAndAreWrittenAgain) {
    const STIPAResults saved = oneMeasurement();
    EXPECT_EQ(BinaryKind::save(make_nvp("stipa", saved)), oneMeasurementBytes());
    STIPAResults loaded;
    BinaryKind::load(oneMeasurementBytes(), make_nvp("stipa", loaded));
    EXPECT_EQ(loaded.measurements, oneMeasurement().measurements);
}

stipa_ex::STIPAProjectResults oneProject() {
    stipa_ex::STIPAProjectResults p;
    stipa_ex::STIPAProjectResult& project = p[L"hall"];
    project.info.standard = 2;
    stipa_ex::STIPAAreaResult& area = project.areaResults[L"stage"];
    area.flags = 1;
    stipa_ex::STIPAPointResults& points = area[L"row 1"];
    points.label = L"front";
    points.cal.done = true;
    stipa_ex::STIPAPointResult& point = points[L"seat 4"];
    point.flags = 7;
    stipa_ex::STIPAMeasResult& meas = point[2];
    meas.sti = Int100::fromRaw(55);
    meas.gain = Db100::fromRaw(300);
    meas.fileName = L"M0002.trl";
    meas.freqRes.resize(7);
    meas.freqRes[3].mf2 = Int100::fromRaw(41);
    return p;
}

template <class Kind>
class STIPAProjectRoundTrip : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind>;
TYPED_TEST_SUITE(STIPAProjectRoundTrip, Kinds);

TYPED_TEST(STIPAProjectRoundTrip, TheWholeTreeComesBack) {
    const stipa_ex::STIPAProjectResults saved = oneProject();
    stipa_ex::STIPAProjectResults loaded;
    TypeParam::load(TypeParam::save(make_nvp("project", saved)), make_nvp("project", loaded));
    const stipa_ex::STIPAMeasResult& meas =
        loaded.at(L"hall").areaResults.at(L"stage").at(L"row 1").at(L"seat 4").at(2);
    EXPECT_EQ(meas.sti, Int100::fromRaw(55));
    EXPECT_EQ(meas.gain, Db100::fromRaw(300));
    EXPECT_EQ(meas.fileName, L"M0002.trl");
    ASSERT_EQ(meas.freqRes.size(), 7u);
    EXPECT_EQ(meas.freqRes[3].mf2, Int100::fromRaw(41));
    EXPECT_EQ(loaded.at(L"hall").info.standard, 2);
    EXPECT_EQ(loaded.at(L"hall").areaResults.at(L"stage").at(L"row 1").label, L"front");
    EXPECT_TRUE(loaded.at(L"hall").areaResults.at(L"stage").at(L"row 1").cal.done);
}

// Class version 0 of the project results held no tree; a loaded one holds none, whatever it held before.
TEST(STIPAProjectStoredForm, VersionZeroHoldsNoTree) {
    Bytes b;
    b.header().classInfo(0);  // STIPAProjectResults, version 0
    defaultResultBase(b);
    stipa_ex::STIPAProjectResults loaded = oneProject();
    BinaryKind::load(b.str(), make_nvp("project", loaded));
    EXPECT_TRUE(loaded.empty());
}

// Version 0 of a point list had no label.
TEST(STIPAProjectStoredForm, AVersionZeroPointListHasNoLabel) {
    Bytes points;
    points.header().classInfo(0);         // STIPAPointResults, version 0
    points.classInfo(0).u32(0).u32(0);    // "Parent": the map's class, no point, item version
    points.i32(9).classInfo(0).u8(1);     // "flags", "cal": "done"
    points.classInfo(0).i32(10).i32(20);  // "realSignal", "stipaSignal"
    stipa_ex::STIPAPointResults loadedPoints;
    loadedPoints.label = L"old";
    BinaryKind::load(points.str(), make_nvp("points", loadedPoints));
    EXPECT_EQ(loadedPoints.flags, 9);
    EXPECT_EQ(loadedPoints.cal.stipaSignal, Db100::fromRaw(20));
    EXPECT_TRUE(loadedPoints.label.empty());
}

TEST(STIPAProjectStoredForm, AVersionZeroMeasurementHasNoGain) {
    stipa_ex::STIPAMeasResult meas;
    meas.fileName = L"A";
    meas.gain = Db100::fromRaw(1);
    const std::string saved = BinaryKind::save(make_nvp("meas", meas));
    // The same bytes with the class version 0 after the header, and without the gain at the end: the
    // optional's class information, its "initialized" flag and the level.
    const std::size_t head = Bytes().header().str().size();
    ASSERT_EQ(saved.substr(head, 5), Bytes().classInfo(1).str());
    const std::string gain = Bytes().classInfo(1).u8(1).i32(1).str();
    ASSERT_EQ(saved.substr(saved.size() - gain.size()), gain);
    const std::string old = saved.substr(0, head) + Bytes().classInfo(0).str() +
                            saved.substr(head + 5, saved.size() - head - 5 - gain.size());
    stipa_ex::STIPAMeasResult loaded;
    loaded.gain = Db100::fromRaw(5);
    BinaryKind::load(old, make_nvp("meas", loaded));
    EXPECT_EQ(loaded.fileName, L"A");
    EXPECT_FALSE(loaded.gain.has_value());
}

TEST(STIPAProjectCopy, ACopySharesNothingWithItsSource) {
    const stipa_ex::STIPAProjectResults source = oneProject();
    stipa_ex::STIPAProjectResults copy = source;
    copy.at(L"hall").areaResults.at(L"stage").at(L"row 1").at(L"seat 4").at(2).sti = Int100::fromRaw(1);
    stipa_ex::STIPAProjectResults assigned;
    assigned = source;
    assigned.at(L"hall").info.standard = 9;
    EXPECT_EQ(source.at(L"hall").areaResults.at(L"stage").at(L"row 1").at(L"seat 4").at(2).sti,
              Int100::fromRaw(55));
    EXPECT_EQ(source.at(L"hall").info.standard, 2);
}

}  // namespace
}  // namespace vm::archive::test
