#include "core/results/MarkerSequence.hpp"

#include <algorithm>
#include <utility>

#include "core/storage/SeqPeriod.hpp"

namespace {

constexpr DateTimeSpan one(1);

// The end of the last record of `axis`; -1 when it holds none.
DateTimeSpan lastRecordEnd(const SeqCommon& axis) {
    if (axis.getRecsCount() < 1)
        return DateTimeSpan(-1);
    return axis.getRecordEndTime(axis.getRecsCount() - 1);
}

}  // namespace

MarkerSequence::MarkerSequence(const MarkerInfo& m, const SeqCommon* baseAxis, const SettingsInfo* settings,
                               bool wholeSteps, bool calculated)
    : MarkerSequenceInit(std::make_shared<SeqCommon>()),
      Sequence<MarkerState, MarkerSeqInfo>(seqCommon.get(), markerAccess.get(),
                                           MarkerSeqInfo(settings, m, calculated),
                                           std::make_shared<MarkerSeqDataConvertFunc>()) {
    setMarker(m, baseAxis, wholeSteps);
}

MarkerSequence::MarkerSequence(std::shared_ptr<SeqCommon> axis, const MarkerSeqInfo& info)
    : MarkerSequenceInit(std::move(axis)),
      Sequence<MarkerState, MarkerSeqInfo>(seqCommon.get(), markerAccess.get(), info,
                                           std::make_shared<MarkerSeqDataConvertFunc>()) {}

MarkerSequence::MarkerSequence(const MarkerSequence& other)
    : MarkerSequenceInit(std::make_shared<SeqCommon>(*other.seqCommon)),
      Sequence<MarkerState, MarkerSeqInfo>(seqCommon.get(), markerAccess.get(), *other.getInfo(),
                                           std::make_shared<MarkerSeqDataConvertFunc>()),
      funcParams(other.funcParams),
      orgSeqCommon(other.orgSeqCommon),
      orgMarkerInfo(other.orgMarkerInfo) {
    addValueEdits(other.copyValueEdits());
    auto& source = const_cast<MarkerSequence&>(other);
    if (orgSeqCommon && source.getBackupSeqCommon() == orgSeqCommon.get())
        Sequence::setBackupSeqCommon(orgSeqCommon.get());
}

MarkerSequence::~MarkerSequence() {
    // Its aggregation workers read through this object: they end before any part of it goes.
    releaseAgregBuffer();
}

bool MarkerSequence::hasMarkerName(const std::wstring& name) const {
    return marker().markerName == name;
}

bool MarkerSequence::hasMarkerNo(std::int32_t markerNo) const {
    return marker().markerNo == markerNo;
}

bool MarkerSequence::isSameMarker(const MarkerInfo& other) const {
    return marker().markerNo == other.markerNo;
}

void MarkerSequence::setMarker(const MarkerInfo& m, const SeqCommon* baseAxis, bool wholeSteps) {
    clearAgregBuffer();
    // The base may be this sequence's own axis: take what is needed before it is rebuilt.
    const DateTimeSpan start = baseAxis ? baseAxis->getStartTime() : DateTimeSpan();
    const DateTimeSpan duration = baseAxis ? baseAxis->getDuration() : DateTimeSpan();
    const DateTimeSpan minStep = baseAxis ? baseAxis->getMinStep() : DateTimeSpan();
    marker() = m;
    SeqCommon::buildFromSpans(marker(), start, duration, minStep, *seqCommon, wholeSteps);
}

void MarkerSequence::setSpans(const std::vector<DateTimeSpan>& spans, bool wholeSteps) {
    clearAgregBuffer();
    const DateTimeSpan start = seqCommon->getStartTime();
    const DateTimeSpan duration = seqCommon->getDuration();
    const DateTimeSpan minStep = seqCommon->getMinStep();
    marker().assign(spans.begin(), spans.end());
    SeqCommon::buildFromSpans(marker(), start, duration, minStep, *seqCommon, wholeSteps);
}

void MarkerSequence::appendSpans(const std::vector<DateTimeSpan>& spans, bool merge) {
    clearAgregBuffer();
    const DateTimeSpan last = lastRecordEnd(*seqCommon);
    for (std::size_t i = 0; i + 1 < spans.size(); i += 2) {
        const DateTimeSpan begin = spans[i];
        const DateTimeSpan end = spans[i + 1];
        // A span inside what the axis covers, or one that is open or reversed, has no place here.
        if (begin <= last || end < begin)
            continue;
        const std::int64_t first = seqCommon->getRecsCount();
        seqCommon->appendPeriod(SeqPeriod(begin, end - begin + one, first, 1, 0, DateTimeSpan()), 0);
    }
    seqCommon->getPeriodRanges(marker(), merge);
}

bool MarkerSequence::overlaps(DateTimeSpan begin, DateTimeSpan end, const SeqCommon& axis) const {
    std::vector<DateTimeSpan> ranges;
    axis.getPeriodRanges(ranges, true);
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        if (begin <= ranges[i + 1] && ranges[i] <= end)
            return true;
    }
    return false;
}

void MarkerSequence::addMarker(const MarkerInfo& m, const SeqCommon* baseAxis, bool wholeSteps) {
    MarkerInfo merged = m;
    merged.assign(marker().begin(), marker().end());
    m.forEachSpan([&](DateTimeSpan b, DateTimeSpan e) { merged.add(b, e); });
    setMarker(merged, baseAxis, wholeSteps);
}

bool MarkerSequence::matches(const MarkerInfo& m, std::optional<std::uint32_t> source) const {
    if (!isSameMarker(m))
        return false;
    if (!source)
        return true;
    const std::uint32_t flags = getInfo()->resFlags;
    if (*source != 0)
        return flags == *source;
    return flags == 0 || (flags & 1u) != 0;
}

int MarkerSequence::setReadBlockCount(int) {
    return Sequence::setReadBlockCount(1);
}

bool MarkerSequence::backupSeqCommon() {
    if (getBackupSeqCommon() != nullptr)
        return false;
    orgSeqCommon = std::make_shared<SeqCommon>(*seqCommon);
    Sequence::setBackupSeqCommon(orgSeqCommon.get());
    orgMarkerInfo = marker();
    return true;
}

bool MarkerSequence::setBackupSeqCommon(SeqCommon*) {
    return false;
}

void MarkerSequence::restoreSeqCommon() {
    Sequence::restoreSeqCommon();
    if (orgSeqCommon) {
        *seqCommon = *orgSeqCommon;
        orgSeqCommon.reset();
    }
    if (orgMarkerInfo) {
        marker() = *orgMarkerInfo;
        orgMarkerInfo.reset();
    }
}

void MarkerSequence::applyStored(std::optional<FuncParams> params, std::shared_ptr<SeqCommon> keptAxis,
                                 std::optional<MarkerInfo> keptMarker) {
    funcParams = std::move(params);
    orgSeqCommon = std::move(keptAxis);
    orgMarkerInfo = std::move(keptMarker);
    Sequence::restoreSeqCommon();  // drops any earlier kept mark; the own axis has no copy to go back to
    if (orgSeqCommon)
        Sequence::setBackupSeqCommon(orgSeqCommon.get());
}
