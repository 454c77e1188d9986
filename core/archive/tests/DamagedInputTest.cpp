// Damaged and hostile archives: each fails with the library's archive exception, allocates nothing that
// the stored data cannot back, and leaves the objects being loaded as they were.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/serialization/vector.hpp>

#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/PrefixInfoSerialize.hpp"
#include "core/archive/SeqInfoSerialize.hpp"
#include "core/archive/StoredCount.hpp"
#include "core/archive/TimeRangeSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace vm::archive::test {
namespace {

using boost::archive::archive_exception;
using boost::serialization::make_nvp;

// Expects `load` to fail with the given archive exception code; answers its text.
template <class F>
std::string expectArchiveError(F&& load, archive_exception::exception_code code) {
    try {
        load();
    } catch (const archive_exception& e) {
        EXPECT_EQ(e.code, code) << e.what();
        return e.what();
    }
    ADD_FAILURE() << "loaded without error";
    return {};
}

struct Sample {
    SeqInfo info;
    TimeRange range;
    DateTime time;
    PrefixInfo prefix;  // last: its text ends the archive with a counted string
};

Sample sample() {
    Sample s;
    s.info.resultType = ComplexResultType(5, 1, 1);
    s.info.phon = 3.5;
    s.info.markerName = L"m";
    s.info.userName = L"name";
    s.info.filterDetector = std::make_pair(1, 2);
    s.range.add(DateTimeSpan(1), DateTimeSpan(100));
    s.time.dt = 4.0;
    s.prefix = PrefixInfo(2, 1e-3, 1e6, L"k");
    return s;
}

template <class Kind>
typename Kind::Stored saveSample(const Sample& s) {
    return Kind::save(make_nvp("info", s.info), make_nvp("range", s.range), make_nvp("time", s.time),
                      make_nvp("prefix", s.prefix));
}

template <class Kind>
void loadSample(const typename Kind::Stored& stored, Sample& s) {
    Kind::load(stored, make_nvp("info", s.info), make_nvp("range", s.range), make_nvp("time", s.time),
               make_nvp("prefix", s.prefix));
}

template <class Kind>
class Truncated : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(Truncated, Kinds);

TYPED_TEST(Truncated, EveryPrefixFailsAndChangesNothing) {
    const auto whole = saveSample<TypeParam>(sample());
    Sample loaded;
    loadSample<TypeParam>(whole, loaded);
    EXPECT_EQ(loaded.prefix, sample().prefix);

    // A text archive's closing line break carries no data: cut from before it.
    std::size_t end = whole.size();
    if constexpr (!std::is_same_v<TypeParam, BinaryKind>)
        end -= std::is_same_v<TypeParam, WideTextFileKind> ? 2 : 1;
    for (std::size_t n = 0; n < end; ++n) {
        SCOPED_TRACE(n);
        Sample target;
        target.info.userName = L"untouched";
        try {
            loadSample<TypeParam>(whole.substr(0, n), target);
            ADD_FAILURE() << "a truncated archive loaded";
        } catch (const archive_exception& e) {
            EXPECT_TRUE(e.code == archive_exception::input_stream_error ||
                        e.code == archive_exception::invalid_signature)
                << e.what();
        }
        EXPECT_EQ(target.info.userName, L"untouched");
        EXPECT_TRUE(target.range.empty());
    }
}

TEST(HostileCounts, FailBeforeAllocating) {
    // Counts that the data left cannot back: a vector of 2^28 - 1 doubles (2 GiB) in a few bytes, one
    // past the cap, and strings of 2^31 characters.
    const std::string bigVector = Bytes().header().u32((1u << 28) - 1).f64(1.0).str();
    const std::string overCap = Bytes().header().u32(0xFFFFFFFFu).str();
    const std::string bigString = Bytes().header().u32(0x80000000u).units(u"ab").str();
    for (const std::string* bytes : {&bigVector, &overCap}) {
        std::vector<double> v;
        expectArchiveError([&] { BinaryKind::load(*bytes, make_nvp("v", v)); },
                           archive_exception::input_stream_error);
        EXPECT_TRUE(v.empty());
    }
    std::wstring s;
    expectArchiveError([&] { BinaryKind::load(bigString, make_nvp("s", s)); },
                       archive_exception::input_stream_error);

    std::vector<double> v;
    expectArchiveError(
        [&] { WideTextStringKind::load(L"22 serialization::archive 20 268435455 0 1.0", make_nvp("v", v)); },
        archive_exception::input_stream_error);
    expectArchiveError(
        [&] { WideTextStringKind::load(L"22 serialization::archive 20 2147483648 ab", make_nvp("s", s)); },
        archive_exception::input_stream_error);
}

// A count of elements the loader makes itself, read through each input kind.
template <class Kind>
std::int32_t readCount(const typename Kind::Stored& stored, std::int32_t cap) {
    std::int32_t count = -5;
    if constexpr (std::is_same_v<Kind, BinaryKind>) {
        std::istringstream in(stored, std::ios::binary);
        BinaryIArchive ar(in);
        storedCount(ar, "nofProfiles", count, cap);
    } else {
        WideTextIArchive ar(stored);
        storedCount(ar, "nofProfiles", count, cap);
    }
    return count;
}

TEST(HostileCounts, ElementCountsAreCheckedBeforeAnythingIsMade) {
    // Written as a plain 32-bit integer, followed here by the 12 bytes its elements would need.
    std::int32_t three = 3;
    std::ostringstream out(std::ios::binary);
    {
        BinaryOArchive ar(out);
        storedCount(ar, "nofProfiles", three, 16);
    }
    EXPECT_EQ(out.str(), Bytes().header().i32(3).str());
    EXPECT_EQ(readCount<BinaryKind>(out.str() + std::string(12, '\0'), 16), 3);
    EXPECT_EQ(readCount<WideTextStringKind>(L"22 serialization::archive 20 3 0 0 0", 16), 3);

    const std::string cases[] = {
        Bytes().header().i32(-1).str(),                         // negative
        Bytes().header().i32(1 << 30).str(),                    // more than the data left
        Bytes().header().i32(17).str() + std::string(64, 'x'),  // above the caller's cap
    };
    for (const std::string& bytes : cases)
        expectArchiveError([&] { readCount<BinaryKind>(bytes, 16); }, archive_exception::input_stream_error);
    expectArchiveError([] { readCount<WideTextStringKind>(L"22 serialization::archive 20 -1 0 0", 16); },
                       archive_exception::input_stream_error);
    expectArchiveError([] { readCount<WideTextStringKind>(L"22 serialization::archive 20 99999 0", 16); },
                       archive_exception::input_stream_error);
}

TEST(DamagedHeader, IsRejected) {
    struct Case {
        const char* what;
        std::string bytes;
        archive_exception::exception_code code;
    };
    const Case cases[] = {
        {"signature", Bytes().ascii("serialization::archivx").str(), archive_exception::invalid_signature},
        {"huge signature length", Bytes().u32(0xFFFFFFF0u).str(), archive_exception::invalid_signature},
        {"newer library", Bytes().header(21).str(), archive_exception::unsupported_version},
        {"8-byte long", Bytes().ascii("serialization::archive").i16(20).u8(4).u8(8).u8(4).u8(8).i32(1).str(),
         archive_exception::incompatible_native_format},
        {"byte order",
         Bytes().ascii("serialization::archive").i16(20).u8(4).u8(4).u8(4).u8(8).i32(0x01000000).str(),
         archive_exception::incompatible_native_format},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.bytes, std::ios::binary);
        expectArchiveError([&] { BinaryIArchive ar(in); }, c.code);
    }
    // Older library versions are read.
    std::istringstream older(Bytes().header(19).classInfo(0).f64(2.0).u8(1).str(), std::ios::binary);
    BinaryIArchive ar(older);
    DateTime t;
    ar >> make_nvp("t", t);
    EXPECT_EQ(t.dt, 2.0);

    expectArchiveError([] { WideTextIArchive text(std::wstring_view(L"22 serialization::archive 21")); },
                       archive_exception::unsupported_version);
    expectArchiveError([] { WideTextIArchive text(std::wstring_view(L"22 serialization::archivx 20")); },
                       archive_exception::invalid_signature);
}

TEST(DamagedValues, AreRejected) {
    SeqInfo info;
    // A class version newer than the program's names the class.
    const std::string what = expectArchiveError(
        [&] { BinaryKind::load(Bytes().header().classInfo(3).i32(0).str(), make_nvp("info", info)); },
        archive_exception::unsupported_class_version);
    EXPECT_NE(what.find("SeqInfo"), std::string::npos) << what;

    DateTime t;
    expectArchiveError(
        [&] { BinaryKind::load(Bytes().header().classInfo(0).f64(1.0).u8(2).str(), make_nvp("t", t)); },
        archive_exception::input_stream_error);
    expectArchiveError(
        [&] { WideTextStringKind::load(L"22 serialization::archive 20 0 0 1.0x 1", make_nvp("t", t)); },
        archive_exception::input_stream_error);
    Int10 tenths;
    expectArchiveError(
        [&] {
            WideTextStringKind::load(L"22 serialization::archive 20 0 0 2147483648", make_nvp("v", tenths));
        },
        archive_exception::input_stream_error);
}

TEST(LoadCommitted, HandsOverAllOrNothing) {
    Sample original = sample();
    const std::string whole = saveSample<BinaryKind>(original);
    // The first three objects load, the fourth is cut short: none of them is handed over.
    Sample target;
    target.time.dt = 99.0;
    EXPECT_THROW(loadSample<BinaryKind>(whole.substr(0, whole.size() - 1), target), archive_exception);
    EXPECT_EQ(target.time.dt, 99.0);
    EXPECT_EQ(target.info.resultType, ComplexResultType());
    loadSample<BinaryKind>(whole, target);
    EXPECT_EQ(target.time.dt, 4.0);
    EXPECT_EQ(target.info.userName, L"name");
}

}  // namespace
}  // namespace vm::archive::test
