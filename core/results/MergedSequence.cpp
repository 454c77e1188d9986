#include "core/results/MergedSequence.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "core/engine/SeqAgregFunc.hpp"

namespace {

constexpr std::int32_t mergedRecordSize = static_cast<std::int32_t>(MergedSequenceDataAccess::recordSize);

void shortenBy(std::vector<MergedResult>& list, std::int64_t n) {
    if (n <= 0 || list.empty())
        return;
    const auto keep = static_cast<std::int64_t>(list.size()) - n;
    list.resize(keep > 0 ? static_cast<std::size_t>(keep) : 0);
}

// Periods after a cut keep their old first-record numbers; a stored axis must have them continue the
// periods before them, or it is refused when read back.
void renumberFirstRecords(SeqCommon& axis) {
    std::vector<SeqPeriod> periods = axis.getPeriods();
    std::int64_t next = 0;
    for (SeqPeriod& p : periods) {
        p.firstRec = next;
        next += std::max<std::int64_t>(p.recsCount, 0);
    }
    if (periods == axis.getPeriods())
        return;
    axis.assignChecked(axis.getRecsCount(), axis.getDuration(), std::move(periods), axis.getMinStep(),
                       axis.getMaxStep(), axis.getScalingFactor());
}

}  // namespace

bool MergedSequenceDataAccess::read(void* buffer, unsigned count, bool) {
    auto* out = static_cast<char*>(buffer);
    for (unsigned i = 0; i < count; ++i) {
        const std::int64_t index = pos / recordSize;
        const std::int32_t value = index >= 0 && index <= std::numeric_limits<std::int32_t>::max()
                                       ? static_cast<std::int32_t>(index)
                                       : -1;
        std::memcpy(out + std::size_t{i} * recordSize, &value, sizeof value);
        pos += recordSize;
    }
    setLastReadSize(std::uint64_t{count} * recordSize);
    return true;
}

void MergedSeqDataConvertFunc::convert(const char* raw, const MergedSeqInfo&, MergedResult& result,
                                       bool& status, const DateTimeSpan&, const DateTimeSpan&) const {
    status = false;
    std::int32_t index = -1;
    if (raw != nullptr)
        std::memcpy(&index, raw, sizeof index);
    if (list != nullptr && index >= 0 && static_cast<std::size_t>(index) < list->size())
        result = (*list)[static_cast<std::size_t>(index)];
    else
        result = MergedResult();
}

bool MergedBlockFunc::operator()(const MergedResult& record, const DateTimeSpan& endTick,
                                 unsigned char status) {
    if (!held) {
        held = record;
    } else {
        if (held->filename != record.filename)
            held->filename.clear();
        if (held->elapsedTime != record.elapsedTime)
            held->elapsedTime = DateTimeSpan();
    }
    return BlockFunc<MergedResult>::operator()(record, endTick, status);
}

MergedSequence::MergedSequence()
    : MergedSequenceInit(std::make_shared<SeqCommon>()),
      CalcBase(pSeqCommon, MergedSeqInfo(), nullptr, mergedDataAccess, FuncParams()) {
    bindOwnParts(0);
}

MergedSequence::MergedSequence(const MergedSeqInfo& info)
    : MergedSequenceInit(std::make_shared<SeqCommon>()),
      CalcBase(pSeqCommon, info, nullptr, mergedDataAccess, FuncParams()) {
    bindOwnParts(mergedRecordSize);
}

MergedSequence::MergedSequence(const MergedSequence& other)
    : MergedSequenceInit(std::make_shared<SeqCommon>(*other.pSeqCommon)),
      CalcBase(pSeqCommon, *other.getInfo(), nullptr, mergedDataAccess, other.funcParams) {
    mergedResults = other.mergedResults;
    bindOwnParts(mergedRecordSize);
}

MergedSequence::MergedSequence(std::shared_ptr<SeqCommon> axis, const MergedSeqInfo& info, const ConvFuncPtr&,
                               const std::shared_ptr<SequenceDataAccess>&, const FuncParams& params)
    : MergedSequenceInit(axis ? std::move(axis) : std::make_shared<SeqCommon>()),
      CalcBase(pSeqCommon, info, nullptr, mergedDataAccess, params) {
    bindOwnParts(mergedRecordSize);
}

MergedSequence::~MergedSequence() = default;

void MergedSequence::bindOwnParts(std::int32_t recordSize) {
    setConvFunc(std::make_shared<MergedSeqDataConvertFunc>(&mergedResults));
    // Every aggregate is computed from the records: no precomputed levels are kept.
    releaseAgregBuffer();
    applyStored(*getInfo(), 1, std::wstring(), recordSize, std::nullopt, nullptr);
}

bool MergedSequence::appendPeriod(const MergedResult& source, const SeqPeriod& period, bool allowOverlap) {
    std::int64_t dropped = 0;
    if (!pSeqCommon->appendReplacing(period, MergedSequenceDataAccess::recordSize, allowOverlap, dropped))
        return false;
    shortenBy(mergedResults, dropped);
    const std::int64_t n = period.recsCount;
    if (n > 0)
        mergedResults.insert(mergedResults.end(), static_cast<std::size_t>(n), source);
    return true;
}

std::int64_t MergedSequence::truncateFrom(const DateTimeSpan& span) {
    const std::int64_t k = pSeqCommon->truncateFrom(span);
    if (k > 0)
        renumberFirstRecords(*pSeqCommon);
    shortenBy(mergedResults, k);
    return k;
}

void MergedSequence::appendRecordsOf(const MergedSequence& other) {
    if (&other == this) {
        const std::vector<MergedResult> copy(other.mergedResults);
        mergedResults.insert(mergedResults.end(), copy.begin(), copy.end());
        return;
    }
    mergedResults.insert(mergedResults.end(), other.mergedResults.begin(), other.mergedResults.end());
}

int MergedSequence::setReadBlockCount(int) {
    return CalcBase::setReadBlockCount(1);
}

void MergedSequence::setupAgregFunc(SeqAgregFunc<MergedResult, MergedSeqInfo>& func, const std::int64_t&,
                                    const DateTimeSpan&, bool& not3s, bool& not5s) {
    not3s = false;
    not5s = false;
    func.blockFunc = std::make_unique<MergedBlockFunc>();
    func.enabled = true;
    func.useLastValidTime = false;
}

void MergedSequence::applyStoredMerged(const SeqCommon& axis, std::vector<MergedResult> list) {
    *pSeqCommon = axis;
    mergedResults = std::move(list);
}
