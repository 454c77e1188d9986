#include "core/results/MarkerSequenceSerialize.hpp"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <sstream>
#include <string>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>

#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace {

using boost::serialization::make_nvp;
using Sequences = std::list<MarkerSequence>;

SeqCommon baseAxis() {
    SeqCommon a;
    a.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(10), 0, 100, 0, DateTimeSpan()));
    return a;
}

// Every stored member away from its default: parameters, a kept axis and a kept marker.
Sequences written() {
    const SeqCommon base = baseAxis();
    MarkerInfo m(27, 15, {DateTimeSpan(101), DateTimeSpan(200)});
    m.markerName = L"Door";
    m.pointMarker = true;
    Sequences list;
    list.emplace_back(m, &base, nullptr, false, true);
    MarkerSequence& a = list.back();
    a.getInfo()->resFlags = 2;
    FuncParams params;
    params.nExchangeRate = 5;
    a.funcParams = params;
    EXPECT_TRUE(a.keepAxisCopy());
    a.setSpans({DateTimeSpan(301), DateTimeSpan(350)}, false);
    list.emplace_back(MarkerInfo(14, 2, {}), &base, nullptr, false, false);
    return list;
}

template <class Kind>
class MarkerSequenceRoundTrip : public ::testing::Test {};
using Kinds = ::testing::Types<vm::archive::test::BinaryKind, vm::archive::test::WideTextFileKind,
                               vm::archive::test::WideTextStringKind>;
TYPED_TEST_SUITE(MarkerSequenceRoundTrip, Kinds);

TYPED_TEST(MarkerSequenceRoundTrip, StoredMembersComeBack) {
    const Sequences out = written();
    const auto stored = TypeParam::save(make_nvp("markerSequences", out));
    Sequences in;
    TypeParam::load(stored, make_nvp("markerSequences", in));
    ASSERT_EQ(in.size(), 2u);
    const MarkerSequence& a = in.front();
    const MarkerSequence& b = out.front();
    EXPECT_EQ(static_cast<const SeqInfo&>(*a.getInfo()), static_cast<const SeqInfo&>(*b.getInfo()));
    EXPECT_EQ(a.marker().markerName, L"Door");
    EXPECT_EQ(std::vector<DateTimeSpan>(a.marker().begin(), a.marker().end()),
              std::vector<DateTimeSpan>(b.marker().begin(), b.marker().end()));
    EXPECT_EQ(*a.getSeqCommon(), *b.getSeqCommon());
    ASSERT_TRUE(a.funcParams);
    EXPECT_EQ(a.funcParams->nExchangeRate, 5);
    ASSERT_TRUE(a.orgSeqCommon);
    EXPECT_EQ(*a.orgSeqCommon, *b.orgSeqCommon);
    ASSERT_TRUE(a.orgMarkerInfo);
    EXPECT_EQ(a.orgMarkerInfo->markerNo, 27);
    EXPECT_EQ(std::vector<DateTimeSpan>(a.orgMarkerInfo->begin(), a.orgMarkerInfo->end()),
              (std::vector<DateTimeSpan>{DateTimeSpan(101), DateTimeSpan(200)}));
    // The kept axis is the sequence's kept copy again: restoring goes back to it.
    MarkerSequence restored(a);
    restored.restoreAxisCopy();
    EXPECT_EQ(restored.getSeqCommon()->getRecsCount(), 10);
    EXPECT_FALSE(in.back().funcParams);
    EXPECT_FALSE(in.back().orgSeqCommon);
    EXPECT_EQ(in.back().marker().markerNo, 14);
}

TEST(MarkerSequenceStored, MissingTimeAxisIsRefused) {
    Sequences out;
    out.emplace_back(std::shared_ptr<SeqCommon>(), MarkerSeqInfo(nullptr, MarkerInfo(3, 0, {}), false));
    const auto stored = vm::archive::test::BinaryKind::save(make_nvp("markerSequences", out));
    Sequences in;
    in.emplace_back(MarkerInfo(9, 0, {}), nullptr, nullptr, false, false);
    EXPECT_THROW(vm::archive::test::BinaryKind::load(stored, make_nvp("markerSequences", in)),
                 boost::archive::archive_exception);
    ASSERT_EQ(in.size(), 1u);  // unchanged
    EXPECT_EQ(in.front().marker().markerNo, 9);
}

TEST(MarkerSequenceStored, EveryCutShortArchiveFails) {
    const Sequences out = written();
    const auto stored = vm::archive::test::BinaryKind::save(make_nvp("markerSequences", out));
    for (std::size_t n = 0; n < stored.size(); ++n) {
        Sequences in;
        EXPECT_ANY_THROW(vm::archive::test::BinaryKind::load(stored.substr(0, n), make_nvp("m", in))) << n;
    }
}

}  // namespace
