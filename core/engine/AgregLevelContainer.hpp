#pragma once
// The working aggregation container of the five aggregated value types (see AgregBufferContainer.hpp);
// included only by the sequence's instance units.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <semaphore>
#include <stop_token>
#include <string>
#include <thread>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/PathText.hpp"
#include "core/engine/AgregBufferContainer.hpp"
#include "core/engine/AgregFunc.hpp"
#include "core/engine/AgregInterruption.hpp"
#include "core/engine/CalcSequence.hpp"
#include "core/engine/FuncParams.hpp"
#include "core/engine/GetResultSeqFunc.hpp"
#include "core/engine/SeqDataParams.hpp"
#include "core/engine/Sequence.hpp"

namespace seq_agreg_ex {

namespace container_detail {

// The builds that may run at once, for the whole program.
std::counting_semaphore<>& buildSlots();

// Holds one of the slots while a build runs; waits for one, giving up with AgregInterrupted once stop
// is requested.
class BuildSlot {
public:
    explicit BuildSlot(const std::stop_token& stop);
    ~BuildSlot();
    BuildSlot(const BuildSlot&) = delete;
    BuildSlot& operator=(const BuildSlot&) = delete;
};

// Levels are built for steps of at least this many of the source's longest record step.
inline constexpr std::int64_t minLevelRatio = 8;

}  // namespace container_detail

template <class T, class S>
class AgregBufferContainer<T, S, std::enable_if_t<IsAggregatedType<T, S>::value>> {
public:
    using Record = AgregResultType<T>;
    using LevelSequence = CalcSequence<Record, S>;

    explicit AgregBufferContainer(Sequence<T, S>* owner) : owner_(owner) {}
    virtual ~AgregBufferContainer() {
        {
            std::lock_guard guard(mutex_);
            retireBuilds();
        }
        joinBuilds(false);
    }
    AgregBufferContainer(const AgregBufferContainer&) = delete;
    AgregBufferContainer& operator=(const AgregBufferContainer&) = delete;

    bool accepts(const S& info) const {
        if constexpr (std::is_same_v<T, double>)
            return hasDoubleAggregation(info.resultType);
        else if constexpr (std::is_same_v<T, Db100>)
            return hasLoggerAggregation(info.resultType);
        else
            return true;
    }

    // The total of the whole sequence: from the coarsest finished level when there is one (all its
    // blocks folded into one), else from the records; `time` gets the end of the total block and `step`
    // its duration.
    bool getTotal(T& total, DateTimeSpan& time, DateTimeSpan& step, bool& overload, const bool* running,
                  std::uint64_t generation);
    // The total over the ranges, flat begin, end pairs in time order, from the records.
    bool getRangesTotal(const std::vector<DateTimeSpan>& ranges, T& total, DateTimeSpan& time, bool& overload,
                        const bool* running);
    // The records of the ranges re-stepped onto the grid of `step`: a level of exactly that step serves
    // them when there is one. False for a step below 1 ms or when `running` turned false.
    bool reStepRanges(const std::vector<DateTimeSpan>& ranges, SeqResultFuncEx<T>* target,
                      const DateTimeSpan& step, const bool* running, std::uint64_t generation);
    // The records of [start, end] aggregated at `step`: from a finished level of exactly that step, else
    // from the records (grid anchored at the aligned start), asking for that level to be built.
    bool readAggregated(const DateTimeSpan& start, const DateTimeSpan& end, SeqResultFuncEx<T>* target,
                        const DateTimeSpan& step, const bool* running, std::uint64_t generation);
    // Starts the build of the level of `step` from the sequence; true when it is built, being built or
    // started; false for a step below 8 x the sequence's longest record step.
    bool requestLevel(const DateTimeSpan& step, std::uint64_t generation);
    bool hasLevel(const DateTimeSpan& step, std::uint64_t generation) const {
        std::lock_guard guard(mutex_);
        const auto it = levels_.find(step.span);
        return generation_ == generation && it != levels_.end();
    }
    // The finished level of exactly `step`, or null.
    std::shared_ptr<LevelSequence> findLevel(const DateTimeSpan& step) const {
        std::lock_guard guard(mutex_);
        return level(step.span);
    }
    // Stops the builds and drops the levels.
    void clear() {
        std::lock_guard guard(mutex_);
        retireBuilds();
        levels_.clear();
    }
    // Joins the builds that were retired or have ended (or only those that have ended). Call with no
    // lock of the owner held.
    void joinBuilds(bool endedOnly);

private:
    struct Build {
        std::atomic<bool> ended{false};
        std::jthread thread;  // last: started once the rest is set
    };

    // Drops the levels of another generation; under mutex_.
    void adopt(std::uint64_t generation) {
        if (generation == generation_)
            return;
        retireBuilds();
        levels_.clear();
        generation_ = generation;
    }
    void retireBuilds() {
        for (auto& [step, build] : building_) {
            build->thread.request_stop();
            retired_.push_back(std::move(build));
        }
        building_.clear();
    }
    std::shared_ptr<LevelSequence> level(std::int64_t step) const {
        const auto it = levels_.find(step);
        return it == levels_.end() ? nullptr : it->second;
    }
    void build(std::stop_token stop, Build& self, std::int64_t step, std::uint64_t generation);
    // Reads the records of the level [first, last] into a record function of aggregated records.
    static void readLevel(LevelSequence& level, std::int64_t first, std::int64_t last,
                          SeqResultFunc<Record>& func) {
        SeqDataParamsEx<Sequence<Record, S>> params(level);
        level.readRecordRange(first, last - first + 1, &func, level.getSeqCommon(), &params);
    }
    void readRecords(std::int64_t first, std::int64_t last, SeqResultFunc<T>& func) {
        SeqDataParamsEx<Sequence<T, S>> params(*owner_);
        owner_->readRecordRange(first, last - first + 1, &func, owner_->getSeqCommon(), &params);
    }

    Sequence<T, S>* owner_;
    mutable std::mutex mutex_;
    std::map<std::int64_t, std::shared_ptr<LevelSequence>> levels_;
    std::map<std::int64_t, std::unique_ptr<Build>> building_;
    std::vector<std::unique_ptr<Build>> retired_;
    std::uint64_t generation_ = 0;
};

template <class T, class S>
void AgregBufferContainer<T, S, std::enable_if_t<IsAggregatedType<T, S>::value>>::joinBuilds(bool endedOnly) {
    std::vector<std::unique_ptr<Build>> joining;
    {
        std::lock_guard guard(mutex_);
        if (!endedOnly)
            retireBuilds();
        for (auto it = retired_.begin(); it != retired_.end();) {
            if (!endedOnly || (*it)->ended.load(std::memory_order_acquire)) {
                joining.push_back(std::move(*it));
                it = retired_.erase(it);
            } else {
                ++it;
            }
        }
    }
    joining.clear();  // joins, outside the mutex that the builds take at their end
}

template <class T, class S>
bool AgregBufferContainer<T, S, std::enable_if_t<IsAggregatedType<T, S>::value>>::requestLevel(
    const DateTimeSpan& step, std::uint64_t generation) {
    const SeqCommon* axis = owner_->getSeqCommon();
    const std::int64_t maxStep = axis != nullptr ? axis->getMaxStep().span : 0;
    const std::int64_t ratio = maxStep > 0 ? step.span / maxStep : 1;
    if (step.span < 1 || ratio < container_detail::minLevelRatio)
        return false;
    std::lock_guard guard(mutex_);
    adopt(generation);
    if (levels_.count(step.span) != 0 || building_.count(step.span) != 0)
        return true;
    auto entry = std::make_unique<Build>();
    Build* b = entry.get();
    const std::int64_t s = step.span;
    entry->thread =
        std::jthread([this, b, s, generation](std::stop_token stop) { build(stop, *b, s, generation); });
    building_.emplace(s, std::move(entry));
    return true;
}

template <class T, class S>
void AgregBufferContainer<T, S, std::enable_if_t<IsAggregatedType<T, S>::value>>::build(
    std::stop_token stop, Build& self, std::int64_t step, std::uint64_t generation) {
    std::shared_ptr<LevelSequence> level;
    try {
        AgregInterruption::Scope interruption(stop);
        // A sequence being cleared or destroyed joins its builds: a build waiting for a writer gives up.
        SequenceLock::ReaderHelperScope helper(stop);
        container_detail::BuildSlot slot(stop);
        const S info = *owner_->getInfo();
        AgregOutWriteSeqFunc<T, S> writer(info);
        AgregFunc<T, S> aggregate(DateTimeSpan(step), info, &writer, nullptr, DateTimeSpan(1));
        readRecords(0, std::numeric_limits<std::int64_t>::max() - 1, aggregate);
        aggregate.finish(DateTimeSpan());
        writer.keepFile();
        const std::wstring path = PathToText(writer.path());
        level =
            std::make_shared<LevelSequence>(writer.timeAxis(), info, std::make_shared<BlockFunc<T, S>>(info),
                                            std::make_shared<SequenceDataAccess>(0), FuncParams());
        if (!level->openSeqFile(path, writer.recordSize(), true)) {
            std::error_code ec;
            std::filesystem::remove(writer.path(), ec);
            level.reset();
        }
    } catch (const AgregInterrupted&) {
        level.reset();  // asked to stop
    } catch (const std::exception& e) {
        logDiagnostic(L"Aggregation level build failed: " +
                      std::wstring(e.what(), e.what() + std::strlen(e.what())));
        level.reset();
    } catch (...) {
        logDiagnostic(L"Aggregation level build failed");
        level.reset();
    }
    {
        std::lock_guard guard(mutex_);
        const auto it = building_.find(step);
        if (it != building_.end() && it->second.get() == &self) {
            if (level && generation == generation_)
                levels_[step] = level;
            retired_.push_back(std::move(it->second));
            building_.erase(it);
        }
        self.ended.store(true, std::memory_order_release);
    }
    // A level dropped meanwhile goes here, on this thread, with its file.
}

template <class T, class S>
bool AgregBufferContainer<T, S, std::enable_if_t<IsAggregatedType<T, S>::value>>::getTotal(
    T& total, DateTimeSpan& time, DateTimeSpan& step, bool& overload, const bool* running,
    std::uint64_t generation) {
    const S& info = *owner_->getInfo();
    unsigned char status = 0;
    GetResultSeqFunc<T> getter(&total, &time, &status, &step);
    AgregOutSeqFunc<T, S, SeqResultFunc<T>> out(info, &getter, running);
    AgregFunc<T, S> aggregate(wholeStep, info, &out, running, DateTimeSpan(1));
    std::shared_ptr<LevelSequence> coarsest;
    {
        std::lock_guard guard(mutex_);
        if (generation == generation_ && !levels_.empty())
            coarsest = levels_.rbegin()->second;
    }
    if (coarsest) {
        // Every block of the level folded into one: the level stands for the records it was built from.
        const std::int64_t n = coarsest->getSeqCommon()->getRecsCount();
        if (n > 0)
            readLevel(*coarsest, 0, n - 1, aggregate);
    } else {
        readRecords(0, std::numeric_limits<std::int64_t>::max() - 1, aggregate);
    }
    aggregate.finish(DateTimeSpan());
    overload = status != 0;
    return getter.found() && (running == nullptr || *running);
}

template <class T, class S>
bool AgregBufferContainer<T, S, std::enable_if_t<IsAggregatedType<T, S>::value>>::getRangesTotal(
    const std::vector<DateTimeSpan>& ranges, T& total, DateTimeSpan& time, bool& overload,
    const bool* running) {
    const S& info = *owner_->getInfo();
    unsigned char status = 0;
    DateTimeSpan step;
    GetResultSeqFunc<T> getter(&total, &time, &status, &step);
    AgregOutSeqFunc<T, S, SeqResultFunc<T>> out(info, &getter, running);
    AgregFunc<T, S> aggregate(wholeStep, info, &out, running, DateTimeSpan(1));
    const SeqCommon* axis = owner_->getSeqCommon();
    DateTimeSpan lastEnd;
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        // Overlapping ranges: what was read for one range is not read again.
        const DateTimeSpan start = std::max(ranges[i], lastEnd + DateTimeSpan(1));
        const DateTimeSpan end = ranges[i + 1];
        if (end < start || (running != nullptr && !*running))
            continue;
        std::int64_t first = -1;
        std::int64_t last = -1;
        axis->getRecordRange(start, end, first, last);
        if (first >= 0 && last >= 0 && last >= first) {
            readRecords(first, last, aggregate);
            lastEnd = axis->getRecordEndTime(last);
        }
    }
    aggregate.finish(DateTimeSpan());
    overload = status != 0;
    return getter.found() && (running == nullptr || *running);
}

template <class T, class S>
bool AgregBufferContainer<T, S, std::enable_if_t<IsAggregatedType<T, S>::value>>::reStepRanges(
    const std::vector<DateTimeSpan>& ranges, SeqResultFuncEx<T>* target, const DateTimeSpan& step,
    const bool* running, std::uint64_t generation) {
    if (step.span < 1 || target == nullptr)
        return false;
    const S& info = *owner_->getInfo();
    AgregSamplingFunc<T> sampler(target, step);
    AgregOutSeqFunc<T, S, SeqResultFunc<T>> out(info, &sampler, running);
    const SeqCommon* axis = owner_->getSeqCommon();
    DateTimeSpan lastEnd;
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        DateTimeSpan start = std::max(ranges[i], lastEnd + DateTimeSpan(1));
        DateTimeSpan stop = ranges[i + 1];
        if (stop < start || (running != nullptr && !*running))
            continue;
        std::shared_ptr<LevelSequence> exact;
        {
            std::lock_guard guard(mutex_);
            if (generation == generation_)
                exact = level(step.span);
        }
        alignToSteps(step, start, stop);
        sampler.setRange(start, stop);
        if (!exact) {
            std::int64_t first = -1;
            std::int64_t last = -1;
            DateTimeSpan a = start;
            DateTimeSpan b = stop;
            if (rangeToRecords(*axis, a, b, step, first, last)) {
                AgregFunc<T, S> aggregate(step, info, &out, running, start);
                readRecords(first, last, aggregate);
                aggregate.finish(stop);
            } else {
                out.outGap(step, stop, 0);
            }
        } else {
            std::int64_t first = -1;
            std::int64_t last = -1;
            exact->getSeqCommon()->getRecordRange(start, stop, first, last);
            if (first >= 0 && last >= 0 && last >= first)
                readLevel(*exact, first, last, out);
        }
        lastEnd = stop;
    }
    return running == nullptr || *running;
}

template <class T, class S>
bool AgregBufferContainer<T, S, std::enable_if_t<IsAggregatedType<T, S>::value>>::readAggregated(
    const DateTimeSpan& start, const DateTimeSpan& end, SeqResultFuncEx<T>* target, const DateTimeSpan& step,
    const bool* running, std::uint64_t generation) {
    if (step.span < 1 || target == nullptr)
        return false;
    const S& info = *owner_->getInfo();
    AgregOutSeqFunc<T, S, SeqResultFuncEx<T>> out(info, target, running);
    std::shared_ptr<LevelSequence> exact;
    {
        std::lock_guard guard(mutex_);
        adopt(generation);
        exact = level(step.span);
    }
    // Whole cells, from a level as from the records: a level's block starts with its first record, which
    // may lie after the start of its cell.
    DateTimeSpan a = start;
    DateTimeSpan b = end;
    alignToSteps(step, a, b);
    if (exact) {
        std::int64_t first = -1;
        std::int64_t last = -1;
        exact->getSeqCommon()->getRecordRange(a, b, first, last);
        if (first < 0 || last < 0 || last < first)
            return false;
        readLevel(*exact, first, last, out);
        return running == nullptr || *running;
    }
    requestLevel(step, generation);
    std::int64_t first = -1;
    std::int64_t last = -1;
    DateTimeSpan ra = a;
    DateTimeSpan rb = b;
    if (!rangeToRecords(*owner_->getSeqCommon(), ra, rb, step, first, last))
        return false;
    AgregFunc<T, S> aggregate(step, info, &out, running, a);
    readRecords(first, last, aggregate);
    aggregate.finish(b);
    return running == nullptr || *running;
}

}  // namespace seq_agreg_ex
