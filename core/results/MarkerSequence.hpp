#pragma once
// A marker shown as a sequence: its time axis holds records exactly where the marker is on, and every
// record reads as state 1. All that a marker sequence knows lies in its time axis and its descriptor's
// marker; it has no record file.
//
//   MarkerSequence seq(marker, &loggerAxis, settings, false, false);  // axis built from the spans
//   seq.keepAxisCopy();  ... edit the axis or marker ...  seq.restoreAxisCopy();
//
// The time axis of a marker is built over a base axis (its start, duration and shortest step): a gap
// before the first span is a leading break, each span is covered by records of the base's shortest step
// (at least 1 ms), gaps between spans are breaks and the axis lasts as long as the base.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/FuncParams.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MarkerInfo.hpp"
#include "core/types/MarkerSeqInfo.hpp"
#include "core/types/MarkerState.hpp"

class SettingsInfo;

// A data access without a file: every open, read, seek and truncate succeeds and reads nothing.
class MarkerSequenceDataAccess : public SequenceDataAccess {
public:
    MarkerSequenceDataAccess() : SequenceDataAccess(1) {}

    bool open(const std::wstring&, unsigned) override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    bool read(void*, unsigned count, bool) override {
        setLastReadSize(count);
        return true;
    }
    bool seek(const std::int64_t&) override { return true; }
    std::int64_t tell() override { return 0; }
    bool truncate() override { return true; }
    unsigned getRecordSize() const override { return 1; }
    SequenceDataAccess* clone() override { return new MarkerSequenceDataAccess; }
};

// Every record of a marker sequence is "on".
class MarkerSeqDataConvertFunc : public SeqRawDataConvertFunc<MarkerState, MarkerSeqInfo> {
public:
    void prepareResult(const MarkerSeqInfo&, MarkerState& result) override { result.state = 1; }
    void convert(const char*, const MarkerSeqInfo&, MarkerState& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        result.state = 1;
        status = false;
    }
    std::int64_t readEnd(const MarkerSeqInfo&) const override { return 0; }
};

// The time axis and data access a marker sequence is built over; a base, so that both exist before
// the sequence part that uses them.
struct MarkerSequenceInit {
    explicit MarkerSequenceInit(std::shared_ptr<SeqCommon> axis)
        : seqCommon(std::move(axis)), markerAccess(std::make_shared<MarkerSequenceDataAccess>()) {}

    std::shared_ptr<SeqCommon> seqCommon;
    std::shared_ptr<MarkerSequenceDataAccess> markerAccess;
};

class MarkerSequence : public MarkerSequenceInit, public Sequence<MarkerState, MarkerSeqInfo> {
public:
    // A marker laid over `baseAxis` (may be null: no base). `wholeSteps`: each span is covered by whole
    // steps of the base. `calculated`: the descriptor is of a calculated object of the file.
    MarkerSequence(const MarkerInfo& marker, const SeqCommon* baseAxis, const SettingsInfo* settings,
                   bool wholeSteps, bool calculated);
    // Shares `axis` (a loaded sequence); the descriptor is copied.
    MarkerSequence(std::shared_ptr<SeqCommon> axis, const MarkerSeqInfo& info);
    // A copy of the axis of its own; the kept axis copy is shared, the kept marker copied.
    MarkerSequence(const MarkerSequence& other);
    MarkerSequence& operator=(const MarkerSequence&) = delete;
    ~MarkerSequence() override;

    const MarkerInfo& marker() const { return getInfo()->markerInfo; }
    MarkerInfo& marker() { return getInfo()->markerInfo; }
    const std::shared_ptr<SeqCommon>& getTimeAxis() const { return seqCommon; }

    virtual bool hasMarkerName(const std::wstring& name) const;
    virtual bool hasMarkerNo(std::int32_t markerNo) const;
    virtual bool isSameMarker(const MarkerInfo& other) const;
    // Shows `m` over `baseAxis` (null: no base, the axis starts at 0 and lasts 0).
    virtual void setMarker(const MarkerInfo& m, const SeqCommon* baseAxis, bool wholeSteps);
    // New spans for the marker, over the axis's own start, duration and shortest step.
    virtual void setSpans(const std::vector<DateTimeSpan>& spans, bool wholeSteps);
    // Appends each span that begins after the last record as a one-record period, then adds every period's
    // range to the marker's spans (joined when `merge`).
    virtual void appendSpans(const std::vector<DateTimeSpan>& spans, bool merge);
    // Whether [begin, end] meets one of the recorded ranges of `axis`.
    virtual bool overlaps(DateTimeSpan begin, DateTimeSpan end, const SeqCommon& axis) const;

    // Adds the marker's spans to the sequence and takes over its other properties; the axis is
    // rebuilt over `baseAxis`.
    void addMarker(const MarkerInfo& m, const SeqCommon* baseAxis, bool wholeSteps);
    // The sequence shows `m` (same number) and, when `source` is given, comes from that source:
    // 1 time history, 2 summary results, 0 time history or unflagged.
    bool matches(const MarkerInfo& m, std::optional<std::uint32_t> source) const;

    const std::optional<FuncParams>& getFuncParams() const { return funcParams; }

    // One record per read, whatever is asked.
    int setReadBlockCount(int n) override;
    // The kept copy of the axis keeps the marker too.
    bool backupSeqCommon() override;
    bool setBackupSeqCommon(SeqCommon* backup) override;
    void restoreSeqCommon() override;

    // Plain names for the three above.
    bool keepAxisCopy() { return backupSeqCommon(); }
    void restoreAxisCopy() { restoreSeqCommon(); }

    // Loading: the kept copies as read; a kept axis becomes the sequence's kept copy.
    void applyStored(std::optional<FuncParams> params, std::shared_ptr<SeqCommon> keptAxis,
                     std::optional<MarkerInfo> keptMarker);

    std::optional<FuncParams> funcParams;
    std::shared_ptr<SeqCommon> orgSeqCommon;
    std::optional<MarkerInfo> orgMarkerInfo;
};
