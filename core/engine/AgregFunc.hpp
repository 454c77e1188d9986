#pragma once
// The time-aggregation engine: cuts the record stream of a sequence into consecutive blocks of one step
// and reduces each block to one aggregated record (AgregFunc); hands the blocks to a sequence's record
// functions (AgregOutSeqFunc), writes them as the raw records of an aggregation level
// (AgregOutWriteSeqFunc) or places records on a fixed grid (AgregSamplingFunc).
//
// Times are milliseconds on the sequence's axis; a record reported at t with step r covers t - r + 1
// through t. A grid of step s anchored at a has the cells a + k s through a + (k + 1) s - 1. A record
// that crosses a cell boundary is added whole to the block it completes; its overhang counts as elapsed
// in the next block.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/AgregBlockFunc.hpp"
#include "core/engine/AgregInterruption.hpp"
#include "core/engine/SeqResultFunc.hpp"
#include "core/engine/SeqResultFuncEx.hpp"
#include "core/storage/SeqCommon.hpp"
#include "platform/PositionalFile.hpp"
#include "platform/TempFolder.hpp"

namespace seq_agreg_ex {

inline constexpr DateTimeSpan wholeStep{std::numeric_limits<std::int64_t>::max()};

// The receiver of the blocks of an AgregFunc.
template <class T, class S>
class AgregOutFuncBase {
public:
    // A full block ending at `end` that spans `duration`; false: stop.
    virtual bool outBlock(BlockFunc<T, S>& block, const DateTimeSpan& end, const DateTimeSpan& duration) = 0;
    // A stretch of `duration` without records ending at `end`.
    virtual void outGap(const DateTimeSpan& duration, const DateTimeSpan& end, unsigned char flag) = 0;

protected:
    ~AgregOutFuncBase() = default;
};

template <class T, class S>
class AgregFunc : public SeqResultFunc<T>, public SeqResultFunc<AgregResultType<T>> {
public:
    using Record = AgregResultType<T>;

    // running: the caller's keep-running flag, or null. startTime: the first millisecond that counts.
    AgregFunc(const DateTimeSpan& step, const S& descriptor, AgregOutFuncBase<T, S>* out, const bool* running,
              const DateTimeSpan& startTime)
        : step_(step), startTime_(startTime), running_(running), block_(descriptor), out_(out) {
        resetBlock();
    }

    // A plain record: a block of one record of the current step.
    bool operator()(const T& rec, const DateTimeSpan& t, unsigned char status) override {
        return put(Record(rec, recordStep_, status != 0), t, status != 0);
    }
    // A record of an aggregation level.
    bool operator()(const Record& rec, const DateTimeSpan& t, unsigned char status) override {
        return put(rec, t, status != 0);
    }
    // A gap: a stretch of `duration` without records ending at t.
    void onBreak(const DateTimeSpan& duration, const DateTimeSpan& t, unsigned char flag) override;
    void onStep(const DateTimeSpan& step) override { recordStep_ = step; }

    // Hands on the last partial block and covers the rest up to `end` with gaps (0: no end wanted).
    void finish(const DateTimeSpan& end);
    void resetBlock() {
        accumulated_ = DateTimeSpan();
        lead_ = DateTimeSpan();
        block_.clear();
    }

private:
    bool goOn() const { return running_ == nullptr || *running_; }
    bool put(const Record& rec, const DateTimeSpan& t, bool overload);

    DateTimeSpan step_;
    DateTimeSpan phase_;
    DateTimeSpan recordStep_;
    DateTimeSpan lead_;
    DateTimeSpan accumulated_;
    DateTimeSpan startTime_;
    DateTimeSpan lastEnd_;
    DateTimeSpan lastInput_;  // end of the last record or inner gap of the current block
    const bool* running_;
    BlockFunc<T, S> block_;
    AgregOutFuncBase<T, S>* out_;
};

template <class T, class S>
bool AgregFunc<T, S>::put(const Record& rec, const DateTimeSpan& t, bool overload) {
    // A build asked to stop ends here.
    AgregInterruption::point();
    const DateTimeSpan one(1);
    const DateTimeSpan first = t - recordStep_ + one;
    if (first < startTime_ && (recordStep_ < step_ || t < startTime_))
        return goOn();
    // The first block counts the part of its cell before the first record as elapsed: the grid is
    // anchored at startTime.
    if (lastEnd_ < startTime_ && first > startTime_ && accumulated_ < one && lead_ < one) {
        phase_ = DateTimeSpan((first - startTime_).span % step_.span);
        lead_ = phase_;
    }
    accumulated_ += recordStep_;
    lastInput_ = t;
    block_.add(rec, overload);
    if (accumulated_ + lead_ < step_)
        return goOn();
    const DateTimeSpan duration = accumulated_ + lead_ - phase_;
    out_->outBlock(block_, t, duration);
    phase_ = DateTimeSpan((accumulated_ + lead_ - step_).span % step_.span);
    resetBlock();
    lead_ = phase_;
    lastEnd_ = t;
    return goOn();
}

template <class T, class S>
void AgregFunc<T, S>::onBreak(const DateTimeSpan& duration, const DateTimeSpan& t, unsigned char flag) {
    const DateTimeSpan one(1);
    const DateTimeSpan x = std::min(t - startTime_ + one, duration);
    if (x < one)
        return;  // the whole gap lies before the start
    if (accumulated_ + lead_ + x < step_) {
        lead_ += x;  // inside the current block
        lastInput_ = t;
        return;
    }
    const DateTimeSpan rest = accumulated_ + lead_ + x - step_;
    lead_ = step_ - accumulated_;
    lastEnd_ = t - rest;
    if (accumulated_ > DateTimeSpan())
        out_->outBlock(block_, lastEnd_, accumulated_ + lead_ - phase_);
    else
        out_->outGap(lead_ - phase_, lastEnd_, flag);
    resetBlock();
    phase_ = DateTimeSpan();
    if (rest > DateTimeSpan()) {
        const std::int64_t n = rest.span / step_.span;
        if (n > 0) {
            lastEnd_ += step_ * n;
            out_->outGap(step_ * n, lastEnd_, flag);
        }
        lead_ = DateTimeSpan(rest.span % step_.span);
        phase_ = lead_;
    }
}

template <class T, class S>
void AgregFunc<T, S>::finish(const DateTimeSpan& end) {
    if (accumulated_ > DateTimeSpan()) {
        // The partial block ends with the last record or gap it counts; its cell may have begun with a
        // carried part (phase) that lastEnd does not include, so lastEnd plus the duration would fall
        // short of it.
        const DateTimeSpan duration = accumulated_ + lead_ - phase_;
        const DateTimeSpan elapsed = accumulated_ + lead_;
        lastEnd_ = lastInput_;
        out_->outBlock(block_, lastEnd_, duration);
        resetBlock();
        // The gap up to `end` first fills the rest of this block's cell, so that the grid stays put.
        lead_ = elapsed;
        phase_ = elapsed;
    }
    // Gaps already counted in the open cell are not counted again.
    const DateTimeSpan gap = end - std::max(lastEnd_, lastInput_);
    if (gap > DateTimeSpan())
        onBreak(gap, end, 0);
}

// Hands the blocks (and the records of a level) on to a record function F: SeqResultFunc<T> or
// SeqResultFuncEx<T> (fill kind 0, gaps offered as runs without data).
template <class T, class S, class F>
class AgregOutSeqFunc : public AgregOutFuncBase<T, S>, public SeqResultFunc<AgregResultType<T>> {
public:
    using Record = AgregResultType<T>;

    AgregOutSeqFunc(const S& descriptor, F* target, const bool* running)
        : target_(target), descriptor_(&descriptor), running_(running) {}

    bool outBlock(BlockFunc<T, S>& block, const DateTimeSpan& end, const DateTimeSpan& duration) override {
        if (duration != lastStep_) {
            lastStep_ = duration;
            target_->onStep(duration);
        }
        if (running_ != nullptr && !*running_)
            return false;
        Record& acc = block.accumulator();
        return hand(acc.result(), end, acc.overload);
    }
    void outGap(const DateTimeSpan& duration, const DateTimeSpan& end, unsigned char flag) override {
        if constexpr (std::is_base_of_v<SeqResultFuncEx<T>, F>)
            target_->onGap(end - duration + DateTimeSpan(1), end, duration, flag);
        else
            target_->onBreak(duration, end, flag);
    }
    // A record of a level, as its sequence reads it.
    bool operator()(const Record& rec, const DateTimeSpan& time, unsigned char status) override {
        if (running_ != nullptr && !*running_)
            return false;
        Record copy = rec;
        return hand(copy.result(), time, status != 0);
    }
    void onBreak(const DateTimeSpan& duration, const DateTimeSpan& end, unsigned char flag) override {
        outGap(duration, end, flag);
    }
    void onStep(const DateTimeSpan& step) override { target_->onStep(step); }

private:
    bool hand(const T& rec, const DateTimeSpan& time, bool overload) {
        const auto status = static_cast<unsigned char>(overload ? 1 : 0);
        if constexpr (std::is_base_of_v<SeqResultFuncEx<T>, F>)
            return (*target_)(rec, time, status, fill_kind::record);
        else
            return (*target_)(rec, time, status);
    }

    F* target_;
    DateTimeSpan lastStep_;
    const S* descriptor_;
    const bool* running_;
};

// Writes each block as one raw record of a level file and places it on the level's time axis: one
// record per block, blocks of equal duration that adjoin in one period; gaps leave no record. The file
// is made in the private temporary folder (prefix "seq"); the builder that takes it over deletes it.
template <class T, class S>
class AgregOutWriteSeqFunc : public AgregOutFuncBase<T, S> {
public:
    explicit AgregOutWriteSeqFunc(const S& descriptor)
        : timeAxis_(std::make_shared<SeqCommon>()),
          descriptor_(&descriptor),
          recordSize_(BlockFunc<T, S>::recordSize(descriptor)),
          path_(vm::platform::uniqueTempPath("seq", ".tmp")),
          file_(path_, vm::platform::PositionalFile::Mode::ReadWrite) {}
    ~AgregOutWriteSeqFunc() {
        if (!keep_) {
            std::error_code ec;
            file_ = vm::platform::PositionalFile();
            std::filesystem::remove(path_, ec);
        }
    }
    AgregOutWriteSeqFunc(const AgregOutWriteSeqFunc&) = delete;
    AgregOutWriteSeqFunc& operator=(const AgregOutWriteSeqFunc&) = delete;

    bool outBlock(BlockFunc<T, S>& block, const DateTimeSpan& end, const DateTimeSpan& duration) override {
        block.writeRecord(record_, *descriptor_);
        pending_.insert(pending_.end(), record_.begin(), record_.end());
        if (pending_.size() >= flushBytes)
            flush();
        timeAxis_->appendPeriod(SeqPeriod(end - duration + DateTimeSpan(1), duration,
                                          timeAxis_->getRecsCount(), 1, fileOffset_, DateTimeSpan()),
                                static_cast<std::uint32_t>(recordSize_));
        fileOffset_ += recordSize_;
        return true;
    }
    void outGap(const DateTimeSpan&, const DateTimeSpan&, unsigned char) override {}

    // Writes what is buffered; throws std::system_error when the file cannot be written.
    void flush() {
        if (!pending_.empty())
            file_.writeAt(written_, pending_.data(), pending_.size());
        written_ += pending_.size();
        pending_.clear();
    }
    // The file is the caller's from now on.
    void keepFile() {
        flush();
        file_.close();
        keep_ = true;
    }

    const std::shared_ptr<SeqCommon>& timeAxis() const { return timeAxis_; }
    const std::filesystem::path& path() const { return path_; }
    std::int32_t recordSize() const { return recordSize_; }

private:
    static constexpr std::size_t flushBytes = std::size_t{256} << 10;

    std::shared_ptr<SeqCommon> timeAxis_;
    const S* descriptor_;
    std::vector<std::uint8_t> record_;
    std::int32_t recordSize_;
    std::int64_t fileOffset_ = 0;
    std::filesystem::path path_;
    vm::platform::PositionalFile file_;
    std::vector<std::uint8_t> pending_;
    std::uint64_t written_ = 0;
    bool keep_ = false;
};

// Places the records it receives on the grid nextStart + k sampleStep - 1 inside [rangeStart,
// rangeEnd]: a record at its own end tick with fill kind 0, repeated at further grid points it covers
// with kind 1; grid points without a record get an empty record with kind 2. A sample step below 1
// passes every record through.
template <class T>
class AgregSamplingFunc : public SeqResultFunc<T> {
public:
    AgregSamplingFunc(SeqResultFuncEx<T>* target, const DateTimeSpan& sampleStep)
        : target_(target), sampleStep_(sampleStep) {
        if (sampleStep_ > DateTimeSpan())
            target_->onStep(sampleStep_);
    }

    void setRange(const DateTimeSpan& start, const DateTimeSpan& end) {
        rangeStart_ = start;
        rangeEnd_ = end;
        nextStart_ = start;
    }
    void onStep(const DateTimeSpan& s) override {
        recordStep_ = s;
        if (sampleStep_ < DateTimeSpan(1))
            target_->onStep(s);
    }
    bool operator()(const T& rec, const DateTimeSpan& t, unsigned char status) override;
    void onBreak(const DateTimeSpan& duration, const DateTimeSpan& t, unsigned char flag) override;

    bool keepGoing() const { return keepGoing_; }

private:
    SeqResultFuncEx<T>* target_;
    DateTimeSpan recordStep_;
    DateTimeSpan sampleStep_;
    DateTimeSpan rangeStart_;
    DateTimeSpan rangeEnd_;
    DateTimeSpan nextStart_;
    T emptyRecord_{};
    bool keepGoing_ = true;
};

template <class T>
bool AgregSamplingFunc<T>::operator()(const T& rec, const DateTimeSpan& t, unsigned char status) {
    const DateTimeSpan one(1);
    if (sampleStep_ < one)
        return keepGoing_ = (*target_)(rec, t, status, fill_kind::record);
    if (t < rangeStart_)
        return true;
    if (t - recordStep_ + one > rangeEnd_)
        return false;
    const DateTimeSpan e = std::min(rangeEnd_, t);
    if (nextStart_ + sampleStep_ - one > e) {
        // The record ends before the next grid point.
        nextStart_ = t + one;
        return keepGoing_ = (*target_)(rec, t, status, fill_kind::record);
    }
    for (DateTimeSpan u = nextStart_ + sampleStep_ - one; u <= e && keepGoing_; u += sampleStep_) {
        keepGoing_ = (*target_)(rec, u, status, u == t ? fill_kind::record : fill_kind::spanned);
        nextStart_ += sampleStep_;
    }
    return keepGoing_;
}

template <class T>
void AgregSamplingFunc<T>::onBreak(const DateTimeSpan& duration, const DateTimeSpan& t, unsigned char) {
    const DateTimeSpan one(1);
    if (sampleStep_ < one) {
        keepGoing_ = (*target_)(emptyRecord_, t, 0, fill_kind::noData);
        return;
    }
    if (t < rangeStart_ || t - duration + one > rangeEnd_)
        return;
    const DateTimeSpan e = std::min(rangeEnd_, t);
    for (DateTimeSpan u = nextStart_ + sampleStep_ - one; u <= e && keepGoing_; u += sampleStep_) {
        keepGoing_ = (*target_)(emptyRecord_, u, 0, fill_kind::noData);
        nextStart_ += sampleStep_;
    }
}

// Widens [begin, end] to whole cells of the grid k step + 1 .. (k + 1) step.
inline void alignToSteps(const DateTimeSpan& step, DateTimeSpan& begin, DateTimeSpan& end) {
    const double s = static_cast<double>(step.span);
    end = DateTimeSpan(static_cast<std::int64_t>(std::ceil(static_cast<double>(end.span) / s) * s));
    begin = DateTimeSpan(
        static_cast<std::int64_t>((std::ceil(static_cast<double>(begin.span) / s) - 1.0) * s) + 1);
}

// The records of axis that the aligned range [begin, end] covers; false when none.
bool rangeToRecords(const SeqCommon& axis, DateTimeSpan& begin, DateTimeSpan& end, const DateTimeSpan& step,
                    std::int64_t& first, std::int64_t& last);

}  // namespace seq_agreg_ex
