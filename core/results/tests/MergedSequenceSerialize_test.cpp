// Stored form of merged sequences: round trips through every archive kind, as list elements, and damaged
// archives that leave the list as it was.

#include <gtest/gtest.h>

#include <list>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/serialization/list.hpp>

#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/engine/CalcSequenceSerialize.hpp"
#include "core/results/MergedSequenceSerialize.hpp"

namespace vm::archive::test {
namespace {

using boost::serialization::make_nvp;

constexpr std::int64_t stepMs = 1000;

MergedSeqInfo mergedInfo(std::int32_t subType) {
    MergedSeqInfo info;
    info.seqType = 5;
    info.resultType = ComplexResultType(98, 0, 0);
    info.resSubType = subType;
    info.userName = L"joined";
    info.mask = 3;
    return info;
}

std::list<MergedSequence> sample() {
    std::list<MergedSequence> list;
    MergedSequence& first = list.emplace_back(mergedInfo(1));
    first.appendPeriod(MergedResult{L"A.svl", DateTimeSpan(30000)},
                       SeqPeriod(DateTimeSpan(1), DateTimeSpan(stepMs), 0, 3, 0, DateTimeSpan()), false);
    first.appendPeriod(MergedResult{L"B\u00e9.svl", DateTimeSpan(45000)},
                       SeqPeriod(DateTimeSpan(1 + 5 * stepMs), DateTimeSpan(500), 0, 2, 0, DateTimeSpan()),
                       false);
    DateTime measured;
    measured.dt = 45000.5;
    first.lastMergedMeasDate = measured;
    list.emplace_back(mergedInfo(2));
    return list;
}

std::vector<std::wstring> names(MergedSequence& seq) {
    std::vector<std::wstring> out;
    for (std::int64_t i = 0; i < seq.getSeqCommon()->getRecsCount(); ++i) {
        MergedResult r;
        DateTimeSpan time;
        unsigned char status = 0;
        DateTimeSpan step;
        out.push_back(seq.getRecord(i, r, time, status, step) ? r.filename : L"-");
    }
    return out;
}

template <class Kind>
class MergedSequenceStored : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(MergedSequenceStored, Kinds);

TYPED_TEST(MergedSequenceStored, ComesBackAndReadsItsOwnRecords) {
    const std::list<MergedSequence> saved = sample();
    std::list<MergedSequence> loaded;
    TypeParam::load(TypeParam::save(make_nvp("mergedSequences", saved)), make_nvp("mergedSequences", loaded));
    ASSERT_EQ(loaded.size(), 2u);
    MergedSequence& first = loaded.front();
    EXPECT_EQ(*first.getSeqCommon(), *saved.front().getSeqCommon());
    EXPECT_EQ(first.mergedResults, saved.front().mergedResults);
    EXPECT_EQ(static_cast<const SeqInfo&>(*first.getInfo()),
              static_cast<const SeqInfo&>(*saved.front().getInfo()));
    EXPECT_EQ(first.getInfo()->mask, 3u);
    EXPECT_EQ(first.getInfo()->userName, L"joined");
    EXPECT_EQ(first.getRecSize(), 4);
    EXPECT_EQ(first.getReadBlockCount(), 1);
    ASSERT_TRUE(first.lastMergedMeasDate.has_value());
    EXPECT_EQ(first.lastMergedMeasDate->dt, 45000.5);
    EXPECT_EQ(names(first),
              (std::vector<std::wstring>{L"A.svl", L"A.svl", L"A.svl", L"B\u00e9.svl", L"B\u00e9.svl"}));
    EXPECT_TRUE(loaded.back().mergedResults.empty());
    EXPECT_EQ(loaded.back().getInfo()->resSubType, 2);
}

TYPED_TEST(MergedSequenceStored, EveryTruncatedPrefixFailsAndChangesNothing) {
    const std::list<MergedSequence> saved = sample();
    const auto whole = TypeParam::save(make_nvp("mergedSequences", saved));
    std::size_t end = whole.size();
    if constexpr (!std::is_same_v<TypeParam, BinaryKind>)
        end -= std::is_same_v<TypeParam, WideTextFileKind> ? 2 : 1;
    for (std::size_t n = 0; n < end; ++n) {
        SCOPED_TRACE(n);
        std::list<MergedSequence> target;
        target.emplace_back(mergedInfo(7)).mergedResults.assign(1, MergedResult{L"kept", DateTimeSpan(1)});
        EXPECT_ANY_THROW(TypeParam::load(whole.substr(0, n), make_nvp("mergedSequences", target)));
        ASSERT_EQ(target.size(), 1u);
        EXPECT_EQ(target.front().mergedResults.front().filename, L"kept");
    }
}

TEST(MergedSequenceStored, RecordFileNameWithAFolderIsRefused) {
    MergedSequence seq(mergedInfo(1));
    const std::string good = BinaryKind::save(make_nvp("m", seq));
    // The stored name is empty; a name with a folder in its place is not a plain file name.
    const std::string emptyName = Bytes().u32(0).str();
    const std::string withFolder = Bytes().units(u"../x").str();
    const std::size_t at = good.rfind(emptyName + Bytes().i32(4).str());
    ASSERT_NE(at, std::string::npos);
    const std::string bad = good.substr(0, at) + withFolder + good.substr(at + emptyName.size());
    const auto load = [](const std::string& bytes, MergedSequence& target) {
        std::istringstream in(bytes, std::ios::binary);
        BinaryIArchive ar(in);
        ar >> make_nvp("m", target);
    };
    MergedSequence target(mergedInfo(9));
    EXPECT_THROW(load(bad, target), StoredSequenceError);
    EXPECT_EQ(target.getInfo()->resSubType, 9);
    MergedSequence again;
    load(good, again);
    EXPECT_EQ(again.getInfo()->resSubType, 1);
}

}  // namespace
}  // namespace vm::archive::test
