#include "parsers/UndefinedValueCuts.hpp"

#include <gtest/gtest.h>

#include "core/storage/tests/SeqCommonShape.hpp"
#include "core/storage/tests/SeqCommonTestAxes.hpp"

namespace {

constexpr std::uint32_t kRec = 8;

class LevelAt : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    using SeqRawDataConvertFunc::SeqRawDataConvertFunc;
    void convert(const char*, const SeqInfo&, Db100&, bool&, const DateTimeSpan&,
                 const DateTimeSpan&) const override {}
};

SeqInfo timeHistory(std::int32_t kind, std::uint32_t flags = SeqInfo::timeHistoryFlag) {
    SeqInfo info;
    info.resultType = ComplexResultType(kind, 0);
    info.resFlags = flags;
    return info;
}

struct File {
    SeqCommon mainAxis = storedAxis({period(1, 1000, 0, 10)});
    SequenceDataAccess sharedAccess{kRec};
    Results results;
    std::list<ProfileResultsTypes::LoggerSequence>* list = nullptr;

    File() {
        results.channelResults.emplace_back(0);
        list = &results.channelResults.back().profileResults.emplace_back(0, 0).loggerSequences;
    }
    ProfileResultsTypes::LoggerSequence& own(std::int32_t offset, const SeqInfo& info) {
        return list->emplace_back(new SequenceDataAccess(kRec), mainAxis, info,
                                  std::make_shared<LevelAt>(offset));
    }
};

TEST(UndefinedValueCuts, OnlyOwnAxesOfTimeHistoriesWithListedRecordsChange) {
    File f;
    auto& cut = f.own(4, timeHistory(130));
    auto& otherValue = f.own(6, timeHistory(131));
    auto& notHistory = f.own(4, timeHistory(132, 0));
    auto& shared =
        f.list->emplace_back(&f.mainAxis, &f.sharedAccess, timeHistory(133), std::make_shared<LevelAt>(4));

    LoggerMissingLists missing;
    applyUndefinedValueCuts(f.results, f.mainAxis, missing, kRec);
    EXPECT_EQ(*cut.getSeqCommon(), f.mainAxis);  // nothing undefined: nothing changes

    missing[4].add(2);
    missing[4].add(3);
    applyUndefinedValueCuts(f.results, f.mainAxis, missing, kRec);
    const SeqCommon& a = *cut.getSeqCommon();
    EXPECT_EQ(a.getRecsCount(), 8);
    EXPECT_EQ(a.getDuration(), f.mainAxis.getDuration());  // the records' time stays as pause
    EXPECT_EQ(a.getRecordTime(2).span, 4001);
    EXPECT_EQ(a.getFilePosOf(2, kRec), 32);  // still the record the file holds there
    EXPECT_EQ(a.checkInvariants(), std::nullopt);

    EXPECT_EQ(*otherValue.getSeqCommon(), f.mainAxis);
    EXPECT_EQ(*notHistory.getSeqCommon(), f.mainAxis);
    EXPECT_EQ(shared.getSeqCommon(), &f.mainAxis);
    EXPECT_EQ(f.mainAxis.getRecsCount(), 10);  // the shared axis is never cut
}

}  // namespace
