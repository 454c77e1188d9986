// Hand-written byte fixtures of the stored forms: they load, and written again give the same bytes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include <boost/serialization/shared_ptr.hpp>

#include "core/archive/ConfiguratorItemStateSerialize.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/SeqInfoSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/archive/tests/TestConvFunc.hpp"

BOOST_CLASS_EXPORT_IMPLEMENT(TestConvFunc)

namespace vm::archive::test {
namespace {

using boost::serialization::make_nvp;

// A descriptor with every stored member away from its default.
SeqInfo fullSeqInfo() {
    SeqInfo s;
    s.seqType = 5;
    s.resultType = ComplexResultType(61, 3, 1);
    s.resSubType = 7;
    s.simpleResult = true;
    s.resFlags = 0x41;
    s.phon = 40.0;
    s.srcID = 2;
    s.chan = 1;
    s.prof = 0;
    s.markerName = L"M1";
    s.cumulated = true;
    s.userName = L"x\U0001F600";
    s.filterDetector = std::make_pair(3, 4);
    return s;
}

// The stored SeqInfo of fullSeqInfo() in class version 0, 1 or 2.
std::string seqInfoBytes(unsigned version) {
    Bytes b;
    b.header().classInfo(version).i32(5);
    b.classInfo(0).i32(61).i32(3).i32(1);  // resultType
    b.i32(7).u8(1);
    if (version >= 1)
        b.i32(0x41);
    b.classInfo(1).u8(1).f64(40.0);  // phon
    b.i32(2).i32(1).i32(0);
    b.classInfo(1).u8(1).units(u"M1");  // markerName
    b.classInfo(1).u8(1).u8(1);         // cumulated
    b.units(u"x\xD83D\xDE00");          // userName: a character outside the basic plane as a pair
    if (version >= 2)
        b.classInfo(1).u8(1).classInfo(0).i32(3).i32(4);  // filterDetector: optional of a pair
    return b.str();
}

void expectSameStored(const SeqInfo& a, const SeqInfo& b) {
    EXPECT_EQ(a, b);  // identifying members
    EXPECT_EQ(a.resSubType, b.resSubType);
    EXPECT_EQ(a.markerName, b.markerName);
    EXPECT_EQ(a.cumulated, b.cumulated);
    EXPECT_EQ(a.userName, b.userName);
    EXPECT_EQ(a.filterDetector, b.filterDetector);
    EXPECT_EQ(a.resFlags, b.resFlags);
}

TEST(GoldenBinary, HeaderAlone) {
    const std::string expected = Bytes().header().str();
    EXPECT_EQ(expected.size(), 36u);
    std::ostringstream out(std::ios::binary);
    { BinaryOArchive ar(out); }
    EXPECT_EQ(out.str(), expected);
    std::istringstream in(expected, std::ios::binary);
    EXPECT_NO_THROW(BinaryIArchive ar(in));
}

TEST(GoldenBinary, TwoDateTimesCarryTheClassInformationOnce) {
    // The invalid time keeps its day count.
    const std::string bytes = Bytes().header().classInfo(0).f64(40.0).u8(1).f64(45000.5).u8(0).str();
    DateTime first, second;
    BinaryKind::load(bytes, make_nvp("first", first), make_nvp("second", second));
    EXPECT_EQ(first.dt, 40.0);
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(second.dt, 45000.5);
    EXPECT_FALSE(second.valid);
    EXPECT_EQ(BinaryKind::save(make_nvp("first", first), make_nvp("second", second)), bytes);
}

TEST(GoldenBinary, SeqInfoCurrentVersionLoadsAndWritesBack) {
    const std::string bytes = seqInfoBytes(2);
    SeqInfo loaded;
    BinaryKind::load(bytes, make_nvp("seqInfo", loaded));
    expectSameStored(loaded, fullSeqInfo());
    EXPECT_EQ(BinaryKind::save(make_nvp("seqInfo", loaded)), bytes);
}

TEST(GoldenBinary, OlderSeqInfoVersionsLeaveLaterMembersAtTheirDefaults) {
    struct Case {
        unsigned version;
        std::uint32_t flags;
        bool hasFilterDetector;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 0x41, false}, Case{2, 0x41, true}}) {
        SCOPED_TRACE(c.version);
        SeqInfo loaded = fullSeqInfo();  // what the object held before is not kept
        loaded.resFlags = 0x99;
        BinaryKind::load(seqInfoBytes(c.version), make_nvp("seqInfo", loaded));
        EXPECT_EQ(loaded.resFlags, c.flags);
        EXPECT_EQ(loaded.filterDetector.has_value(), c.hasFilterDetector);
        EXPECT_EQ(loaded.userName, L"x\U0001F600");
        EXPECT_EQ(loaded.resultType, ComplexResultType(61, 3, 1));
        // Saving always writes the current version.
        const std::string saved = BinaryKind::save(make_nvp("seqInfo", loaded));
        EXPECT_EQ(saved.substr(36, 5), Bytes().classInfo(2).str());
    }
}

TEST(GoldenBinary, OptionalsAbsentPresentAndOfClassVersionZero) {
    const std::string bytes = Bytes().header().classInfo(1).u8(0).u8(1).i32(9).str();
    std::optional<std::int32_t> absent = 5, present;
    BinaryKind::load(bytes, make_nvp("a", absent), make_nvp("b", present));
    EXPECT_FALSE(absent.has_value());
    EXPECT_EQ(present, 9);
    EXPECT_EQ(BinaryKind::save(make_nvp("a", absent), make_nvp("b", present)), bytes);

    // Class version 0 stored an item version before the value.
    std::optional<std::int32_t> old;
    BinaryKind::load(Bytes().header().classInfo(0).u8(1).u32(0).i32(11).str(), make_nvp("old", old));
    EXPECT_EQ(old, 11);
}

TEST(GoldenBinary, WideStringsAreUtf16CodeUnits) {
    const std::string bytes = Bytes().header().units(u"a\xD83D\xDE00\x00E9").units(u"").str();
    std::wstring text, empty = L"x";
    BinaryKind::load(bytes, make_nvp("text", text), make_nvp("empty", empty));
    EXPECT_EQ(text, L"a\U0001F600\u00E9");
    EXPECT_EQ(empty, L"");
    EXPECT_EQ(BinaryKind::save(make_nvp("text", text), make_nvp("empty", empty)), bytes);
}

// Two shared pointers to one object of an exported class, held through its base.
std::string exportedPointerBytes(std::string_view key) {
    return Bytes()
        .header()
        .classInfo(1)  // shared_ptr: never tracked, class version 1
        .i16(2)        // class id: the pointer's class after shared_ptr (0) and the base (1)
        .ascii(key)    // export key, written with the first pointer of the class
        .classInfo(0, true)
        .u32(0)  // object number
        .classInfo(0, true)
        .u32(1)  // the base part: tracked too, being written through pointers
        .i32(5)
        .i32(6)
        .i16(2)  // second pointer: class reference
        .u32(0)  // and object reference
        .str();
}

TEST(GoldenBinary, ExportedPointerWrittenOnceAndReferencedAfter) {
    const std::string bytes = exportedPointerBytes("TestConvFunc");
    std::shared_ptr<TestConvBase> p, q;
    BinaryKind::load(bytes, make_nvp("p", p), make_nvp("q", q));
    auto* f = dynamic_cast<TestConvFunc*>(p.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->a, 5);
    EXPECT_EQ(f->b, 6);
    EXPECT_EQ(p, q);
    EXPECT_EQ(BinaryKind::save(make_nvp("p", p), make_nvp("q", q)), bytes);
}

TEST(GoldenBinary, UnknownExportKeyFails) {
    std::shared_ptr<TestConvBase> p, q;
    try {
        BinaryKind::load(exportedPointerBytes("TestConvFunX"), make_nvp("p", p), make_nvp("q", q));
        FAIL() << "loaded an unregistered class";
    } catch (const boost::archive::archive_exception& e) {
        EXPECT_EQ(e.code, boost::archive::archive_exception::unregistered_class);
    }
    EXPECT_EQ(p, nullptr);
}

TEST(GoldenForms, ConfiguratorEntryState) {
    utilities::ConfiguratorItemState ticked{true}, clear{false};
    const std::string bytes = Bytes().header().classInfo(0).u8(1).u8(0).str();
    const std::wstring text = L"22 serialization::archive 20 0 0 1 0\n";
    EXPECT_EQ(BinaryKind::save(make_nvp("a", ticked), make_nvp("b", clear)), bytes);
    EXPECT_EQ(WideTextStringKind::save(make_nvp("a", ticked), make_nvp("b", clear)), text);
    utilities::ConfiguratorItemState a, b{true};
    BinaryKind::load(bytes, make_nvp("a", a), make_nvp("b", b));
    EXPECT_EQ(a, ticked);
    EXPECT_EQ(b, clear);
}

TEST(GoldenWideText, DateTimesAndFloatForm) {
    const std::wstring text =
        L"22 serialization::archive 20 0 0 4.00000000000000000e+001 1 4.50005000000000000e+004 0\n";
    DateTime first, second;
    WideTextStringKind::load(text, make_nvp("first", first), make_nvp("second", second));
    EXPECT_EQ(first.dt, 40.0);
    EXPECT_EQ(second.dt, 45000.5);
    EXPECT_FALSE(second.valid);
    EXPECT_EQ(WideTextStringKind::save(make_nvp("first", first), make_nvp("second", second)), text);
    // In a file: UTF-16LE without a byte-order mark.
    EXPECT_EQ(WideTextFileKind::save(make_nvp("first", first), make_nvp("second", second)), utf16le(text));
    // Two-digit exponents, as other runtimes write them, read as well.
    DateTime other;
    WideTextStringKind::load(L"22 serialization::archive 20 0 0 4.5e+04 1", make_nvp("t", other));
    EXPECT_EQ(other.dt, 45000.0);
}

TEST(GoldenWideText, SeqInfoWithCountsInCodeUnits) {
    const std::wstring text =
        L"22 serialization::archive 20 0 2 5 0 0 61 3 1 7 1 65 0 1 1 4.00000000000000000e+001 2 1 0 "
        L"0 1 1 2 M1 0 1 1 1 3 x\U0001F600 0 1 1 0 0 3 4\n";
    SeqInfo loaded;
    WideTextStringKind::load(text, make_nvp("seqInfo", loaded));
    expectSameStored(loaded, fullSeqInfo());
    EXPECT_EQ(WideTextStringKind::save(make_nvp("seqInfo", loaded)), text);
    SeqInfo fromFile;
    WideTextFileKind::load(utf16le(text), make_nvp("seqInfo", fromFile));
    expectSameStored(fromFile, fullSeqInfo());
}

TEST(GoldenWideText, ObjectNumbersStartANewLine) {
    const std::wstring text = L"22 serialization::archive 20 0 1 2 12 TestConvFunc 1 0\n0 1 0\n1 5 6 2 0\n";
    std::shared_ptr<TestConvBase> p, q;
    WideTextStringKind::load(text, make_nvp("p", p), make_nvp("q", q));
    ASSERT_NE(dynamic_cast<TestConvFunc*>(p.get()), nullptr);
    EXPECT_EQ(p, q);
    EXPECT_EQ(WideTextStringKind::save(make_nvp("p", p), make_nvp("q", q)), text);
}

}  // namespace
}  // namespace vm::archive::test
