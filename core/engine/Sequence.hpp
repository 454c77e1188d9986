#pragma once
// A time series of result records of one kind R, described by a descriptor I, timed by a time axis and
// stored in a record file read through a data access. Every reading path is a virtual operation, so that
// derived kinds (totals, alternative data, calculated and marker sequences) can replace it.
//
// Locking (binding for every operation added to this class or to a derived kind):
// - A public reading operation takes `lock` with SequenceLock::SharedHold at its entry and keeps it for its
//   whole run; the totals take SequenceLock::UpgradableHold; changes take SequenceLock::ExclusiveHold. The
//   holds are re-entrant per thread, so an operation may call other public operations of the same sequence
//   (readRanges -> readSpan -> reStep -> readRecordRange) without queueing behind a waiting writer: only the
//   outermost hold takes the lock. Never call lock_shared() or similar directly.
// - The block walk readBlock takes no lock: its callers hold it.
// - The sequence's own data parameters (getDataParams) hold one file position and one buffer. The getters
//   that read through them take `ownParamsMutex`; when another thread is using them they read through a
//   private clone instead. Callers that pass getDataParams() to reStep/readRecordRange themselves must keep
//   such passes on one thread.
// - setReadBlockCount and setConvFunc take no lock: call them only while no read runs.
// - Aggregation workers read through the sequence's virtual operations while it lives. A derived kind
//   whose records can be aggregated into levels calls releaseAgregBuffer() first in its destructor, so
//   that they have ended before any part of it goes.
//
// Bodies are in Sequence_impl.hpp (with the re-step and range reads in SequenceReStep_impl.hpp and
// SequenceRange_impl.hpp), compiled once per (R, I) pair listed in SequenceInstances.def.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/TimeRange.hpp"
#include "core/engine/AgregBufferContainer.hpp"
#include "core/engine/SeqDataParams.hpp"
#include "core/engine/SeqResultFunc.hpp"
#include "core/engine/SeqResultFuncEx.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/engine/SequenceLock.hpp"
#include "core/engine/ValueEdit.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/TotalRange.hpp"

template <class R, class I>
class SeqAgregFunc;
template <class R, class I>
class SeqAgregSingleBuffer;
template <class R, class I>
class SeqAgregBuffer;

template <class R, class I>
class Sequence : public ResultBaseEx<I> {
public:
    using ResultType = R;
    using InfoType = I;
    using ConvFuncPtr = std::shared_ptr<SeqRawDataConvertFunc<R, I>>;
    using ValueEditList = std::list<ValueEdit>;
    // Called for each aggregation level with its factor, in ascending factor order.
    using AgregLevelVisitor = std::function<void(std::int64_t factor, SeqAgregSingleBuffer<R, I>& level)>;

    // Over an axis and a data access that the creator keeps alive for the sequence's whole life.
    Sequence(SeqCommon* axis, SequenceDataAccess* dataAccess, const I& info, ConvFuncPtr convFunc);
    // Takes ownership of dataAccess (shared with copies) and keeps its own copy of the axis.
    Sequence(SequenceDataAccess* dataAccess, const SeqCommon& axisContents, const I& info,
             ConvFuncPtr convFunc);
    // A fresh lock and buffer; the same data access and converter; deep copies of an owned axis and backup.
    Sequence(const Sequence& other);
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() override;

    // The converter's holder, so that derived sequences can share it.
    const ConvFuncPtr* getConvFunc() const { return &convFunc; }

    // Descriptor comparison by SeqInfo equality (over a plain SeqInfo this is the base's own operation).
    using ResultBaseEx<I>::isSeqInfo;
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"  // an override only when I is SeqInfo
#endif
    // An override only when I is SeqInfo, so it cannot say so.
    // NOLINTNEXTLINE(modernize-use-override,cppcoreguidelines-explicit-virtual-functions)
    virtual bool isSeqInfo(const I& info) const;
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

    virtual SeqCommon* getSeqCommon();
    // The axis as it was at the backup; null when there is none.
    virtual SeqCommon* getBackupSeqCommon();
    virtual const SeqCommon* getSeqCommon() const;
    virtual SequenceDataAccess* getDataAccess();
    virtual SeqDataParams* getDataParams();

    // The block walk: count records of one run from filePos on, the first ending at firstTick, each step
    // after the one before. Each record is converted, edited and handed to func. stop is set when func
    // asks to stop or a read fails. A record file that ends inside the run delivers the whole records it
    // has, sets params.truncated and (unless the descriptor accepts short reads) stop.
    virtual void readBlock(const std::int64_t& filePos, DateTimeSpan firstTick, const std::int64_t& count,
                           const DateTimeSpan& step, SeqResultFunc<R>& func, bool& stop,
                           SeqDataParams& params, ConvFuncPtr conv, R& record);
    // Reads each [begin, end] pair of ranges by readSpan; a last odd tick is ignored.
    virtual SeqResultFuncEx<R>& readRanges(const TimeRange& ranges, SeqCommon& targetAxis,
                                           SeqCommon& baseAxis, SeqResultFuncEx<R>& func,
                                           const std::int64_t& n, const bool* keepGoing);
    // n <= 1: the records re-stepped onto targetAxis. n > 1: blocks of n records of baseAxis, reduced.
    virtual SeqResultFuncEx<R>& readSpan(const DateTimeSpan& first, const DateTimeSpan& last,
                                         SeqCommon& targetAxis, SeqCommon& baseAxis, SeqResultFuncEx<R>& func,
                                         const std::int64_t& n, const bool* keepGoing);
    // The records handed on the steps of target from `from` through `to`.
    virtual SeqResultFuncEx<R>* reStep(const DateTimeSpan& from, const DateTimeSpan& to, SeqCommon* target,
                                       SeqResultFuncEx<R>* func, SeqCommon* source, SeqDataParams* params);
    // The records with indices first .. first + count - 1, with step and break notices.
    virtual SeqResultFunc<R>* readRecordRange(const std::int64_t& first, const std::int64_t& count,
                                              SeqResultFunc<R>* func, SeqCommon* source,
                                              SeqDataParams* params);
    // Single records. time is in/out for the reads at a time; status, kind and step are written only when
    // a record is delivered or a step announced.
    virtual bool getRecord(const std::int64_t& index, R& record, DateTimeSpan& time, unsigned char& status,
                           DateTimeSpan& step);
    virtual bool getRecordWithParams(const std::int64_t& index, R& record, DateTimeSpan& time,
                                     unsigned char& status, DateTimeSpan& step, SeqDataParams& params);
    virtual bool getAggregatedRecordAt(R& record, DateTimeSpan& time, unsigned char& status, int& kind,
                                       DateTimeSpan& step, SeqCommon& targetAxis, SeqCommon& baseAxis,
                                       const std::int64_t& n);
    virtual bool getRecordAt(R& record, DateTimeSpan& time, unsigned char& status, int& kind,
                             DateTimeSpan& step, SeqCommon& targetAxis);

    // Totals tables. For each range in [first, last), one answer to callback (the
    // record is handed with the range's start tick): a range standing for the whole measurement gets
    // the sequence's total (fill kind 0, or 3 when it cannot be computed; fill kind 2 when the range
    // does not apply to this sequence); another range gets a stored record (fill kind 0) or no data
    // (fill kind 2). The exact reader takes only the record whose span is exactly the range (any record
    // holding the range's start for the multi-file kind); the other takes the record holding the
    // range's start, else the first record that begins inside the range, for ranges that apply to this
    // sequence. callback hears onStep whenever the step of the records it gets changes. Answers
    // callback.
    using TotalRangeIterator = std::vector<TotalRange>::const_iterator;
    virtual SeqResultFuncEx<R>* readRangeResultsExact(const TotalRangeIterator& first,
                                                      const TotalRangeIterator& last,
                                                      SeqResultFuncEx<R>* callback);
    virtual SeqResultFuncEx<R>* readRangeResults(const TotalRangeIterator& first,
                                                 const TotalRangeIterator& last,
                                                 SeqResultFuncEx<R>* callback);

    // Totals. Every record counts with its own step (records are spread over the common divisor of the
    // steps), and breaks inside a range count as missing. False, with out and *outTick unchanged and
    // *outStatus false, when the kind has no total, nothing was added or keepGoing turned false.
    using TickList = std::vector<DateTimeSpan>;
    // The whole sequence; a sequence of one record answers that record (its step to *outStep).
    virtual bool getTotal(R& out, DateTimeSpan* outTick, DateTimeSpan* outStep, bool* outStatus,
                          const bool* keepGoing);
    // The ranges, pairs of first and last tick (a last odd tick ignored), aggregated onto target's
    // step; whole blocks of an aggregation level of target's axis serve long ranges.
    virtual bool getTotalOfRanges(const TickList& ranges, const SeqCommon& target, R& out,
                                  DateTimeSpan* outTick, bool* outStatus, SeqDataParams* params,
                                  const bool* keepGoing);
    // Folds [first, last] into `into`: from a level when useBuffer and one serves, else the records of
    // axis counted in steps of `step` (or of their common divisor with it).
    virtual void addRangeToTotal(const DateTimeSpan& first, const DateTimeSpan& last, const SeqCommon& target,
                                 SeqCommon* axis, bool useBuffer, SeqAgregFunc<R, I>* into,
                                 const DateTimeSpan& step, SeqDataParams* params);

    // Whether blocks of factor records of this step may be aggregated for this result kind.
    virtual bool checkAgregInterval(const std::int64_t& factor, const DateTimeSpan& step, bool& not3s,
                                    bool& not5s);
    virtual void setConvFunc(ConvFuncPtr func);
    // Answers n, or 0 (buffer unchanged) when the data access has a record size of 0.
    virtual int setReadBlockCount(int n);
    virtual int getReadBlockCount() const;

    virtual void addValueEdits(const ValueEditList& edits);
    // Merges into the last edit when it has the same kind and ranges; a merge that leaves it void removes it.
    virtual void addValueEdit(const ValueEdit& edit);
    virtual void clearValueEdits();
    // Changes only under the exclusive lock: read it under a shared hold (or use copyValueEdits).
    virtual const ValueEditList* getValueEdits() const;
    ValueEditList copyValueEdits() const;

    // Keeps a copy of an owned axis before the caller changes it in place. False while a backup exists.
    virtual bool backupSeqCommon();
    // A backup held by the caller, for a sequence that does not own its axis.
    virtual bool setBackupSeqCommon(SeqCommon* backup);
    virtual void restoreSeqCommon();

    // The aggregation buffer: levels of aggregated blocks kept in scratch files and built by a worker
    // (SeqAgregBuffer). Joins of its workers happen only when the calling thread holds none of this
    // sequence's locks; releaseAgregBuffer and the destructor must be called so, with no reader running.
    // Sequences of the value types that the time-aggregation engine aggregates (some level, number,
    // histogram and sound-class kinds) also keep that engine's levels (seq_agreg_ex): their coarse reads,
    // re-stepped range reads and totals go there first.
    // Drops every level; the levels built from values or an axis that changed are dropped anyway.
    virtual void clearAgregBuffer();
    // Grows with every change of the records under the exclusive lock (value edits, axis restores):
    // what was computed from the records under an older figure is stale.
    std::uint64_t writeGeneration() const {
        return lock.writeGeneration();
    }
    virtual void releaseAgregBuffer();
    virtual bool prefetchAgregBuffer(const SeqCommon& target, const std::int64_t& factor);
    virtual bool hasAgregData(const DateTimeSpan& first, const DateTimeSpan& last, const SeqCommon& target,
                              const std::int64_t& factor);
    virtual bool getCoarsestAgregFactor(std::int64_t& factor);
    virtual bool forEachAgregLevel(const AgregLevelVisitor& visitor);
    virtual void stopAgregWorker();

    virtual bool isExtraType2() const;
    // Disables aggregation of the clock-interval results (Ltm3, LTeq, Tm5) over blocks that are not whole
    // multiples of their 3 s or 5 s interval, and tells which notice applies.
    virtual void setupAgregFunc(SeqAgregFunc<R, I>& func, const std::int64_t& factor,
                                const DateTimeSpan& step, bool& not3s, bool& not5s);

protected:
    // Applies the value edits that cover the record ending at endTick.
    void applyValueEdits(R& record, const DateTimeSpan& endTick, const DateTimeSpan& step) const;
    // Whether an edit may cover one of `records` records from the one ending at firstTick on.
    bool editsMeet(const DateTimeSpan& firstTick, std::uint32_t records, const DateTimeSpan& step) const;

    SequenceLock lock;

private:
    // The one body of both totals-table readers.
    SeqResultFuncEx<R>* readRangeAnswers(const TotalRangeIterator& first, const TotalRangeIterator& last,
                                         SeqResultFuncEx<R>* callback, bool exact);
    // Joins the buffer's workers that ended (or all), when the calling thread holds no hold of this
    // sequence.
    void joinAgregWorkers(bool endedOnly);

    std::shared_ptr<SeqCommon> ownAxis;
    std::shared_ptr<SequenceDataAccess> ownDataAccess;
    SeqCommon* axis = nullptr;
    std::shared_ptr<SeqCommon> backupAxisCopy;
    SeqCommon* backupAxis = nullptr;
    SequenceDataAccess* dataAccess = nullptr;
    int readBlockCount = 1;
    SeqDataParams dataParams;
    std::mutex ownParamsMutex;
    ValueEditList valueEdits;
    ConvFuncPtr convFunc;
    std::unique_ptr<SeqAgregBuffer<R, I>> agregBuffer;
    // The time-aggregation engine's levels; null unless the container accepts the descriptor.
    std::unique_ptr<seq_agreg_ex::AgregBufferContainer<R, I>> agregContainer;
};

#include "core/engine/SequenceInstances.hpp"
