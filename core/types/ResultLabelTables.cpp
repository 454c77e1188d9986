#include "core/types/ResultLabelTables.hpp"

#include <array>

namespace {

// Weighting codes in the order of their text numbers.
constexpr std::array<std::int32_t, 11> weightings{weighting_code::Z,  weighting_code::A,  weighting_code::C,
                                                  weighting_code::G,  weighting_code::B,  weighting_code::LF,
                                                  weighting_code::U,  weighting_code::AU, weighting_code::D,
                                                  weighting_code::HP, weighting_code::HPE};
constexpr std::array<std::int32_t, 3> detectors{detector_code::I, detector_code::F, detector_code::S};

// Label texts are numbered in blocks, one block per table (see resources/strings/extended.txt).
constexpr std::int32_t weightingTextBase = 62000;
constexpr std::int32_t weightingBlock = 16;
constexpr std::int32_t detectorTextBase = 62300;
constexpr std::int32_t detectorBlock = 40;

enum WeightingTable {
    peakTable,
    maxPeakTable,
    ptpTable,
    ptcTable,
    leqTable,
    selTable,
    minLeqTable,
    maxLeqTable,
    sel8Table,
    pselTable,
    avgSelTable,
    leqSelTable,
    leqLnTable,
    leq15mTable,
    leq60mTable,
    weightingTableCount
};

enum DetectorTable {
    maxTable,
    minTable,
    splTable,
    plainTable,
    teqTable,
    maxMaxTable,
    ieqTable,
    ieSelTable,
    minIeqTable,
    maxIeqTable,
    ie8Table,
    ipselTable,
    avgIeSelTable,
    ieqSelTable,
    ieqLnTable,
    ieq15mTable,
    ieq60mTable,
    detectorTableCount
};

const std::array<WeightingLabelTable, weightingTableCount>& weightingTables() {
    static const auto tables = [] {
        std::array<WeightingLabelTable, weightingTableCount> t;
        for (int table = 0; table < weightingTableCount; ++table)
            for (std::size_t w = 0; w < weightings.size(); ++w)
                t[table][weightings[w]] =
                    weightingTextBase + weightingBlock * table + static_cast<std::int32_t>(w);
        return t;
    }();
    return tables;
}

const std::array<WeightingDetectorLabelTable, detectorTableCount>& detectorTables() {
    static const auto tables = [] {
        std::array<WeightingDetectorLabelTable, detectorTableCount> t;
        for (int table = 0; table < detectorTableCount; ++table)
            for (std::size_t w = 0; w < weightings.size(); ++w)
                for (std::size_t d = 0; d < detectors.size(); ++d)
                    t[table][{weightings[w], detectors[d]}] = detectorTextBase + detectorBlock * table +
                                                              3 * static_cast<std::int32_t>(w) +
                                                              static_cast<std::int32_t>(d);
        return t;
    }();
    return tables;
}

const WeightingLabelTable* wt(WeightingTable t) {
    return &weightingTables()[t];
}
const WeightingDetectorLabelTable* dt(DetectorTable t) {
    return &detectorTables()[t];
}

}  // namespace

const std::map<std::int32_t, const WeightingLabelTable*>& singleLabelTables() {
    static const std::map<std::int32_t, const WeightingLabelTable*> map{
        {1, wt(peakTable)}, {18, wt(maxPeakTable)}, {144, wt(ptpTable)}, {145, wt(ptcTable)}};
    return map;
}

const std::map<std::int32_t, const WeightingDetectorLabelTable*>& detectorLabelTables() {
    static const std::map<std::int32_t, const WeightingDetectorLabelTable*> map{
        {2, dt(maxTable)}, {3, dt(minTable)},     {5, dt(splTable)},
        {9, dt(teqTable)}, {17, dt(maxMaxTable)}, {234, dt(plainTable)}};
    return map;
}

const std::map<std::int32_t, PairedLabelTables>& pairedLabelTables() {
    static const std::map<std::int32_t, PairedLabelTables> map{
        {6, {wt(leqTable), dt(ieqTable)}},         {7, {wt(selTable), dt(ieSelTable)}},
        {15, {wt(minLeqTable), dt(minIeqTable)}},  {16, {wt(maxLeqTable), dt(maxIeqTable)}},
        {21, {wt(sel8Table), dt(ie8Table)}},       {22, {wt(pselTable), dt(ipselTable)}},
        {77, {wt(leqLnTable), dt(ieqLnTable)}},    {90, {wt(avgSelTable), dt(avgIeSelTable)}},
        {92, {wt(leqSelTable), dt(ieqSelTable)}},  {130, {wt(leq15mTable), dt(ieq15mTable)}},
        {131, {wt(leq60mTable), dt(ieq60mTable)}}, {213, {wt(leqTable), dt(ieqTable)}},
        {214, {wt(leqTable), dt(ieqTable)}},       {16453, {wt(leqTable), dt(ieqTable)}},
    };
    return map;
}

namespace {

bool findIn(const WeightingLabelTable* table, std::int32_t weighting, std::int32_t& textNo) {
    const auto it = table->find(weighting);
    if (it == table->end())
        return false;
    textNo = it->second;
    return true;
}

bool findIn(const WeightingDetectorLabelTable* table, std::int32_t weighting, std::int32_t detector,
            std::int32_t& textNo) {
    const auto it = table->find({weighting, detector});
    if (it == table->end())
        return false;
    textNo = it->second;
    return true;
}

}  // namespace

bool findResultLabel(std::int32_t code, std::int32_t weighting, const std::int32_t* detector,
                     std::int32_t& textNo) {
    if (const auto s = singleLabelTables().find(code); s != singleLabelTables().end())
        return findIn(s->second, weighting, textNo);
    if (const auto d = detectorLabelTables().find(code); d != detectorLabelTables().end())
        return detector && findIn(d->second, weighting, *detector, textNo);
    if (const auto p = pairedLabelTables().find(code); p != pairedLabelTables().end())
        return detector ? findIn(p->second.second, weighting, *detector, textNo)
                        : findIn(p->second.first, weighting, textNo);
    return false;
}
