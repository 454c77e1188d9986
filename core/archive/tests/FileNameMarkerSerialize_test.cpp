// Stored forms of part-file markers: a hand-written byte fixture that loads and is written again
// byte for byte, older class versions, and round trips through every archive kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/archive/FileNameMarkerSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace vm::archive::test {
namespace {

using boost::serialization::make_nvp;

FileNameMarkersManager twoParts() {
    return FileNameMarkersManager{FileNameMarker(1, L"W0001", 60000, true, false, 250),
                                  FileNameMarker(5000000001LL, L"W\u00e9", 1000, true, true)};
}

// The stored form of twoParts(), written by hand.
std::string twoPartsBytes() {
    Bytes b;
    b.header().classInfo(0);  // the manager
    b.classInfo(0).u32(2).u32(
        3);          // "BaseType": the vector's class, count, item version (the markers' class version)
    b.classInfo(3);  // the first marker
    b.classInfo(0).i64(1);  // "startTime" (a DateTimeSpan)
    b.units(u"W0001");      // "fileName"
    b.i64(60000).u8(1);     // "duration", "wave"
    b.u8(0).i64(250);       // "missingWave", "startTimeOfs"
    b.i64(5000000001LL).units(u"W\u00e9").i64(1000).u8(1).u8(1).i64(0);
    return b.str();
}

TEST(FileNameMarkerStoredForm, HandWrittenBytesLoadAndAreWrittenAgain) {
    const std::string bytes = twoPartsBytes();
    FileNameMarkersManager loaded{FileNameMarker(7, L"old", 1, false, false)};  // replaced
    BinaryKind::load(bytes, make_nvp("m", loaded));
    EXPECT_EQ(loaded, twoParts());
    EXPECT_EQ(BinaryKind::save(make_nvp("m", loaded)), bytes);
}

// Members a version lacks load as 0 or false.
TEST(FileNameMarkerStoredForm, OlderVersionsHoldOnlyTheirMembers) {
    struct Case {
        std::uint32_t version;
        FileNameMarker want;
    } cases[] = {
        {0, FileNameMarker(101, L"P", 0, false, false, 0)},
        {1, FileNameMarker(101, L"P", 500, true, false, 0)},
        {2, FileNameMarker(101, L"P", 500, true, true, 0)},
        {3, FileNameMarker(101, L"P", 500, true, true, 40)},
    };
    for (const Case& c : cases) {
        Bytes b;
        b.header().classInfo(c.version).classInfo(0).i64(101).units(u"P");
        if (c.version >= 1)
            b.i64(500).u8(1);
        if (c.version >= 2)
            b.u8(1);
        if (c.version >= 3)
            b.i64(40);
        FileNameMarker m(9, L"before", 9, true, true, 9);
        BinaryKind::load(b.str(), make_nvp("m", m));
        EXPECT_EQ(m, c.want) << c.version;
    }
}

template <class Kind>
class FileNameMarkerRoundTrip : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(FileNameMarkerRoundTrip, Kinds);

TYPED_TEST(FileNameMarkerRoundTrip, ManagersAndSingleMarker) {
    FileNameMarkersManager parts = twoParts();
    parts[1].sourceMarker = &parts[0];  // not stored
    const FileNameMarkersManager empty;
    FileNameMarkersManager partsBack;
    FileNameMarkersManager emptyBack = twoParts();
    FileNameMarker single;
    TypeParam::load(
        TypeParam::save(make_nvp("parts", parts), make_nvp("empty", empty), make_nvp("one", parts[0])),
        make_nvp("parts", partsBack), make_nvp("empty", emptyBack), make_nvp("one", single));
    EXPECT_EQ(partsBack, parts);
    EXPECT_EQ(partsBack[1].sourceMarker, nullptr);
    EXPECT_TRUE(emptyBack.empty());
    EXPECT_EQ(single, parts[0]);
}

}  // namespace
}  // namespace vm::archive::test
