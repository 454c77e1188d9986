#include "core/results/ResultsAdderVisitTable.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/results/ResultsAdder.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

using Level = ResultsAdder::Level;

// Where a probe puts its object: channel 1 (so that channel 0 must be made and stay untouched), profile 0.
SeqInfo placed(Level level, bool calculated, std::int32_t simpleType) {
    SeqInfo info;
    info.resultType = ComplexResultType(simpleType, 0, 0);
    info.seqType = level == Level::profile ? 0 : level == Level::channel ? 1 : 2;
    if (calculated)
        info.seqType += 3;
    info.chan = level == Level::container ? -1 : 1;
    info.prof = level == Level::profile ? 0 : -1;
    return info;
}

template <class R, class I>
bool visitMeasured(ResultsAdder& adder, I info) {
    SeqCommon axis;
    SequenceDataAccess access(0);
    Sequence<R, I> seq(&axis, &access, info, nullptr);
    return adder.visit(seq);
}

template <class R, class I>
bool visitCalculated(ResultsAdder& adder, I info) {
    CalcSequence<R, I> seq(std::make_shared<SeqCommon>(), info, nullptr,
                           std::make_shared<SequenceDataAccess>(0), FuncParams());
    return adder.visit(seq);
}

template <class I>
I derived(const SeqInfo& base) {
    I info;
    static_cast<SeqInfo&>(info) = base;
    return info;
}

// One visit per implemented operation, with an object placed on the level asked.
const std::map<int, std::function<bool(ResultsAdder&, Level)>> probes = {
    {0,
     [](ResultsAdder& a, Level l) {
         return visitCalculated<HistogramResults>(a, derived<HistogramSeqInfo>(placed(l, true, 61)));
     }},
    {1, [](ResultsAdder& a,
           Level l) { return visitCalculated<StatResults>(a, derived<StatSeqInfo>(placed(l, true, 60))); }},
    {2, [](ResultsAdder& a, Level l) { return visitCalculated<double>(a, placed(l, true, 90)); }},
    {3, [](ResultsAdder& a, Level l) { return visitCalculated<Db100>(a, placed(l, true, 2)); }},
    {7,
     [](ResultsAdder& a, Level l) {
         return visitMeasured<HistogramResults>(a, derived<HistogramSeqInfo>(placed(l, false, 61)));
     }},
    {8, [](ResultsAdder& a,
           Level l) { return visitMeasured<StatResults>(a, derived<StatSeqInfo>(placed(l, false, 60))); }},
    {9, [](ResultsAdder& a, Level l) { return visitMeasured<double>(a, placed(l, false, 90)); }},
    {10, [](ResultsAdder& a, Level l) { return visitMeasured<Db100>(a, placed(l, false, 2)); }},
};

std::size_t listSize(Results& r, Level level, std::string_view name) {
    if (level == Level::container) {
        if (name == "loggerSequences")
            return r.loggerSequences.size();
        if (name == "calcLoggerSequences")
            return r.calcLoggerSequences.size();
    } else if (level == Level::channel) {
        ChannelResults& c = ListAt(r.channelResults, 1);
        if (name == "loggerSequences")
            return c.loggerSequences.size();
        if (name == "calcLoggerSequences")
            return c.calcLoggerSequences.size();
        if (name == "doubleSequences")
            return c.doubleSequences.size();
        if (name == "calcDoubleSequences")
            return c.calcDoubleSequences.size();
    } else {
        ProfileResults& p = ListAt(ListAt(r.channelResults, 1).profileResults, 0);
        const std::map<std::string_view, std::size_t> sizes = {
            {"loggerSequences", p.loggerSequences.size()},
            {"calcLoggerSequences", p.calcLoggerSequences.size()},
            {"doubleSequences", p.doubleSequences.size()},
            {"calcDoubleSequences", p.calcDoubleSequences.size()},
            {"histogramSequences", p.histogramSequences.size()},
            {"calcHistogramSequences", p.calcHistogramSequences.size()},
            {"statSequences", p.statSequences.size()},
            {"calcStatSequences", p.calcStatSequences.size()}};
        if (auto it = sizes.find(name); it != sizes.end())
            return it->second;
    }
    ADD_FAILURE() << "no list " << name;
    return 0;
}

// Every implemented row, on every level it names: the visit stores exactly one element in the named list
// and sets the row's bit on that level and every level above, and nowhere else.
TEST(ResultsAdderVisitTable, EachImplementedVisitReachesItsListAndBitsOnEachLevel) {
    std::size_t checked = 0;
    for (const VisitTableRow& row : resultsAdderVisitTable()) {
        const auto probe = probes.find(row.op);
        ASSERT_EQ(row.built, probe != probes.end()) << row.op;
        if (!row.built)
            continue;
        const std::pair<Level, const VisitTarget*> levels[] = {{Level::profile, &row.profile},
                                                               {Level::channel, &row.channel},
                                                               {Level::container, &row.container}};
        for (const auto& [level, target] : levels) {
            if (!target->used())
                continue;
            SCOPED_TRACE(std::string(row.objectType) + " level " + std::to_string(static_cast<int>(level)));
            SettingsInfo settings;
            Results results;
            ResultsAdder adder(results, nullptr, &settings, L"", ResultsAdder::documentMode);
            ASSERT_TRUE(probe->second(adder, level));
            EXPECT_EQ(listSize(results, level, target->list), 1u);
            EXPECT_EQ(adder.addedInfos.size(), 1u);

            ASSERT_GE(target->bit, 0);
            const auto bit = static_cast<std::size_t>(target->bit);
            EXPECT_TRUE(results.resultsMask.test(bit));
            EXPECT_EQ(results.resultsMask.count(), 1u);
            if (level == Level::container) {
                EXPECT_TRUE(results.channelResults.empty());
            } else {
                ASSERT_EQ(results.channelResults.size(), 2u);
                EXPECT_FALSE(results.channelResults.front().resultsMask.any());
                const ChannelResults& channel = results.channelResults.back();
                EXPECT_TRUE(channel.resultsMask.test(bit));
                EXPECT_EQ(channel.resultsMask.count(), 1u);
                if (level == Level::profile) {
                    ASSERT_EQ(channel.profileResults.size(), 1u);
                    EXPECT_TRUE(channel.profileResults.front().resultsMask.test(bit));
                    EXPECT_EQ(channel.profileResults.front().resultsMask.count(), 1u);
                } else {
                    EXPECT_TRUE(channel.profileResults.empty());
                }
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 14u);
}

// The rows as data: declaration order, twin sequence operations, forwarding and bit ranges.
TEST(ResultsAdderVisitTable, RowsAreConsistent) {
    const auto& table = resultsAdderVisitTable();
    std::set<std::string_view> types;
    std::set<std::string_view> missing;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const VisitTableRow& row = table[i];
        SCOPED_TRACE(row.objectType);
        EXPECT_EQ(row.op, static_cast<int>(i));
        EXPECT_TRUE(types.insert(row.objectType).second);
        if (!row.typeExists)
            missing.insert(row.objectType);
        EXPECT_FALSE(row.built && !row.typeExists);
        if (row.pairedOp >= 0) {
            const VisitTableRow& twin = table[static_cast<std::size_t>(row.pairedOp)];
            EXPECT_EQ(twin.pairedOp, row.op);
            EXPECT_EQ(row.group, VisitGroup::sequence);
            // One of the two is the calculated operation, and it stores into calculated lists only.
            const bool calculated = row.objectType.starts_with("CalcSequence<");
            EXPECT_NE(calculated, twin.objectType.starts_with("CalcSequence<"));
            EXPECT_EQ(row.objectType.substr(calculated ? 4 : 0), twin.objectType.substr(calculated ? 0 : 4));
            for (const VisitTarget* t : {&row.profile, &row.channel, &row.container}) {
                if (t->used()) {
                    EXPECT_EQ(t->list.starts_with("calc"), calculated) << t->list;
                }
            }
        }
        if (row.forwardsTo >= 0) {
            const VisitTableRow& receiver = table[static_cast<std::size_t>(row.forwardsTo)];
            EXPECT_EQ(receiver.group, VisitGroup::calculatedResult);
            EXPECT_EQ("CalcResult<" + std::string(receiver.objectType) + ">", row.objectType);
        }
        for (const VisitTarget* t : {&row.profile, &row.channel, &row.container}) {
            EXPECT_GE(t->bit, VisitTarget::variableBit);
            EXPECT_LT(t->bit + (t->plusBandIndex ? 3 : 0), noKindBit);
        }
    }
    // Every object type of the table exists in this tree.
    const std::set<std::string_view> expectedMissing;
    EXPECT_EQ(missing, expectedMissing);
}

}  // namespace
