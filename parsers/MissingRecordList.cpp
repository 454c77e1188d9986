#include "parsers/MissingRecordList.hpp"

#include <algorithm>
#include <set>

#include "core/storage/SeqCommon.hpp"
#include "core/types/SeqInfo.hpp"

namespace {
constexpr std::uint16_t undefinedWord = 0xD000;
}

void MissingRecordList::add(std::int64_t index) {
    if (!runs_.empty()) {
        Run& last = runs_.back();
        if (index <= last.second)
            return;
        if (index == last.second + 1) {
            last.second = index;
            return;
        }
    }
    runs_.emplace_back(index, index);
}

void MissingRecordList::merge(const MissingRecordList& other) {
    if (other.runs_.empty())
        return;
    std::vector<Run> all;
    all.reserve(runs_.size() + other.runs_.size());
    std::merge(runs_.begin(), runs_.end(), other.runs_.begin(), other.runs_.end(), std::back_inserter(all));
    std::vector<Run> out;
    for (const Run& r : all) {
        if (!out.empty() && r.first <= out.back().second + 1)
            out.back().second = std::max(out.back().second, r.second);
        else
            out.push_back(r);
    }
    runs_ = std::move(out);
}

std::int64_t MissingRecordList::count() const {
    std::int64_t n = 0;
    for (const Run& r : runs_)
        n += r.second - r.first + 1;
    return n;
}

bool MissingRecordList::contains(std::int64_t index) const {
    const auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                                     [](std::int64_t v, const Run& r) { return v < r.first; });
    return it != runs_.begin() && std::prev(it)->second >= index;
}

std::vector<std::int64_t> MissingRecordList::indexes() const {
    std::vector<std::int64_t> out;
    for (const Run& r : runs_)
        for (std::int64_t i = r.first; i <= r.second; ++i)
            out.push_back(i);
    return out;
}

void indexMissingWords(LoggerMissingLists& lists, std::int64_t recordIndex, const std::uint8_t* record,
                       std::int32_t byteLength, std::int32_t firstWord, std::int32_t tailWords) {
    const std::int32_t end = byteLength / 2 - tailWords;
    for (std::int32_t pos = std::max(firstWord, 0); pos < end; ++pos) {
        const std::ptrdiff_t at = std::ptrdiff_t{2} * pos;
        const auto w = static_cast<std::uint16_t>(record[at] | (record[at + 1] << 8));
        if (w == undefinedWord)
            lists[pos * 2].add(recordIndex);
    }
}

void cutRecordRuns(SeqCommon& axis, const MissingRecordList& records, std::uint32_t recordSize) {
    if (records.empty())
        return;
    const auto& runs = records.runs();
    SeqCommon out;
    std::int64_t nextFirst = 0;
    auto run = runs.begin();
    for (const SeqPeriod& p : axis.getPeriods()) {
        const std::int64_t first = p.firstRec;
        const std::int64_t end = p.firstRec + std::max<std::int64_t>(p.recsCount, 0);  // one past the last
        while (run != runs.end() && run->second < first)
            ++run;
        std::vector<SeqPeriod> pieces;
        DateTimeSpan leading;  // cut time before the first kept record of the period
        std::int64_t i = first;
        auto r = run;
        while (i < end) {
            if (r != runs.end() && r->first <= i) {
                const std::int64_t cutEnd = std::min(r->second + 1, end);
                const DateTimeSpan cut = p.step * (cutEnd - i);
                if (pieces.empty())
                    leading += cut;
                else
                    pieces.back().breakTime += cut;
                i = cutEnd;
                if (r->second < end)
                    ++r;
                continue;
            }
            const std::int64_t keepEnd = (r != runs.end()) ? std::min(r->first, end) : end;
            SeqPeriod piece = p;
            piece.startTime = p.getTime(i);
            piece.firstRec = nextFirst;
            piece.recsCount = keepEnd - i;
            piece.startOfs = p.getFilePos(i, recordSize);
            piece.breakTime = DateTimeSpan();
            nextFirst += piece.recsCount;
            pieces.push_back(piece);
            i = keepEnd;
        }
        run = r;
        if (pieces.empty()) {
            SeqPeriod gap = p;
            gap.firstRec = nextFirst;
            gap.recsCount = 0;
            gap.breakTime = leading + p.breakTime;
            out.addPeriod(gap);
            continue;
        }
        pieces.back().breakTime += p.breakTime;
        if (leading.span > 0) {
            SeqPeriod gap = p;
            gap.firstRec = pieces.front().firstRec;
            gap.recsCount = 0;
            gap.breakTime = leading;
            out.addPeriod(gap);
        }
        for (const SeqPeriod& piece : pieces)
            out.addPeriod(piece);
    }
    out.setScalingFactor(axis.getScalingFactor());
    axis = out;
}

bool cutListedRecords(const SeqCommon& source, const LoggerMissingLists& lists, std::int32_t key,
                      std::int32_t recordSize, SeqCommon& dest) {
    const auto it = lists.find(key);
    if (it == lists.end())
        return false;
    dest = source;
    cutRecordRuns(dest, it->second, static_cast<std::uint32_t>(recordSize));
    return true;
}

bool cutMissingResult(const SeqCommon& source, const SRMissingLists& lists, const SeqInfo& descriptor,
                      std::int32_t recordSize, SeqCommon& dest, std::optional<std::int32_t> altType1,
                      std::optional<std::int32_t> altType2) {
    SRValueKey key{descriptor.chan, descriptor.prof,
                   static_cast<std::int32_t>(descriptor.resultType.simple_type)};
    bool found = false;
    MissingRecordList all;
    auto take = [&](std::int32_t simpleType) {
        key.simpleType = simpleType;
        if (const auto it = lists.find(key); it != lists.end()) {
            found = true;
            all.merge(it->second);
        }
    };
    take(key.simpleType);
    if (altType1)
        take(*altType1);
    if (altType2)
        take(*altType2);
    if (!found || all.empty())
        return false;
    dest = source;
    cutRecordRuns(dest, all, static_cast<std::uint32_t>(recordSize));
    return true;
}
