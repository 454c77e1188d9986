// Stored form of the impulse descriptor, pinned by hand-written bytes: its own class information, then
// the SeqInfo base part with SeqInfo's, and nothing more.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/archive/ImpulseSeqInfoSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace vm::archive::test {
namespace {

using boost::archive::archive_exception;
using boost::serialization::make_nvp;

ImpulseSeqInfo sampleInfo() {
    ImpulseSeqInfo info;
    info.seqType = 4;
    info.resultType = ComplexResultType(62, 0, 0);
    info.resSubType = 2;
    info.resFlags = 0x40;
    info.chan = 1;
    info.userName = L"Imp";
    return info;
}

// An impulse descriptor of the given class version with sampleInfo's members; a second one after it
// carries no class information.
std::string storedInfo(std::uint32_t version) {
    Bytes b;
    b.header().classInfo(version).classInfo(2);  // ImpulseSeqInfo, then its SeqInfo part
    b.i32(4).classInfo(0).i32(62).i32(0).i32(0).i32(2).u8(0).i32(0x40);
    b.classInfo(1).u8(0).i32(-1).i32(1).i32(-1);            // phon, srcID, chan, prof
    b.classInfo(1).u8(0).classInfo(1).u8(0).units(u"Imp");  // markerName, cumulated, userName
    b.classInfo(1).u8(0);                                   // filterDetector
    b.i32(4).i32(62).i32(0).i32(0).i32(2).u8(0).i32(0x40).u8(0).i32(-1).i32(1).i32(-1).u8(0).u8(0).units(
        u"Imp");
    b.u8(0);
    return b.str();
}

void expectSample(const ImpulseSeqInfo& info) {
    const ImpulseSeqInfo want = sampleInfo();
    EXPECT_EQ(info, want);
    EXPECT_EQ(info.resSubType, 2);
    EXPECT_EQ(info.resFlags, 0x40u);
    EXPECT_EQ(info.chan, 1);
    EXPECT_EQ(info.userName, L"Imp");
}

TEST(ImpulseSeqInfoGolden, WrittenAndReadAsTheBytesSay) {
    const ImpulseSeqInfo info = sampleInfo();
    EXPECT_EQ(BinaryKind::save(make_nvp("a", info), make_nvp("b", info)), storedInfo(0));

    ImpulseSeqInfo a, b;
    BinaryKind::load(storedInfo(0), make_nvp("a", a), make_nvp("b", b));
    expectSample(a);
    expectSample(b);
}

TEST(ImpulseSeqInfoGolden, NewerClassVersionAndCutsAreRefused) {
    const std::string whole = storedInfo(0);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"class version 1", storedInfo(1)},
        {"cut in the base part", whole.substr(0, 60)},
        {"cut in the user name", whole.substr(0, 110)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImpulseSeqInfo a, b;
        a.userName = L"kept";
        EXPECT_THROW(BinaryKind::load(c.bytes, make_nvp("a", a), make_nvp("b", b)), archive_exception);
        EXPECT_EQ(a.userName, L"kept");
    }
}

template <class Kind>
class ImpulseSeqInfoKinds : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(ImpulseSeqInfoKinds, Kinds);

TYPED_TEST(ImpulseSeqInfoKinds, RecordBaseComesBack) {
    const ResultBaseEx<ImpulseSeqInfo> record(sampleInfo());
    const auto stored = TypeParam::save(make_nvp("record", record));
    ResultBaseEx<ImpulseSeqInfo> loaded;
    TypeParam::load(stored, make_nvp("record", loaded));
    expectSample(*loaded.getInfo());
}

}  // namespace
}  // namespace vm::archive::test
