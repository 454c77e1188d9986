#pragma once
// Bodies of SeqAgregBuffer<R,I> and SeqAgregSingleBuffer<R,I>; included only by Sequence_impl.hpp.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <string>

#include "core/base/DiagnosticLog.hpp"
#include "core/engine/SeqAgregBuffer.hpp"
#include "core/engine/SeqAgregBufferFunc.hpp"
#include "core/engine/SeqAgregBufferFuncConv.hpp"
#include "core/engine/SeqAgregBufferReader.hpp"
#include "core/engine/SeqDataParams.hpp"
#include "core/engine/SeqFuncAgregBufferEx.hpp"
#include "core/engine/SeqResultFuncExEmpty.hpp"
#include "core/engine/Sequence.hpp"

template <class R, class I>
SeqAgregSingleBuffer<R, I>::SeqAgregSingleBuffer(Sequence<R, I>* owner, std::int64_t factor,
                                                 std::shared_ptr<const SeqCommon> axis,
                                                 std::uint64_t generation)
    : owner(owner),
      factor(factor),
      aggregator(*owner->getInfo(), owner->isExtraType2(), true),
      baseStep(axis->getMaxStep()),
      blockLength(axis->getMaxStep() * factor),
      endTick(axis->getRecsCount() > 0 ? axis->getRecordEndTime(axis->getRecsCount() - 1) : DateTimeSpan(-1)),
      grid(std::move(axis), factor),
      generation(generation) {
    bool not3s = false;
    bool not5s = false;
    owner->setupAgregFunc(aggregator, factor, baseStep, not3s, not5s);
}

template <class R, class I>
SeqAgregBuffer<R, I>::SeqAgregBuffer(Sequence<R, I>* owner) : owner(owner) {}

template <class R, class I>
SeqAgregBuffer<R, I>::~SeqAgregBuffer() {
    {
        std::lock_guard guard(mutex);
        retireWorker();
    }
    joinWorkers(false);
    buffers.clear();
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::workerRunning() const {
    return worker && !worker->ended.load(std::memory_order_acquire);
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::isWorkerRunning() const {
    std::lock_guard guard(mutex);
    return workerRunning();
}

template <class R, class I>
void SeqAgregBuffer<R, I>::retireWorker() {
    if (!worker)
        return;
    worker->keepRunning.store(0, std::memory_order_relaxed);
    worker->thread.request_stop();
    retired.push_back(std::move(worker));
}

template <class R, class I>
void SeqAgregBuffer<R, I>::joinWorkers(bool endedOnly) {
    std::vector<std::unique_ptr<Worker>> joining;
    {
        std::lock_guard guard(mutex);
        if (!endedOnly && worker && !workerRunning())
            retired.push_back(std::move(worker));
        for (auto it = retired.begin(); it != retired.end();) {
            if (!endedOnly || (*it)->ended.load(std::memory_order_acquire)) {
                joining.push_back(std::move(*it));
                it = retired.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined outside the mutex: a worker takes it to look levels up.
    joining.clear();
}

template <class R, class I>
void SeqAgregBuffer<R, I>::adopt(const SeqCommon& axis, std::uint64_t generation) {
    if (axis_ && generation_ == generation && *axis_ == axis)
        return;
    retireWorker();
    buffers.clear();
    axis_ = std::make_shared<SeqCommon>(axis);
    generation_ = generation;
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::servesAxis(const SeqCommon& axis, std::uint64_t generation) const {
    std::lock_guard guard(mutex);
    return axis_ && generation_ == generation && *axis_ == axis;
}

template <class R, class I>
typename SeqAgregBuffer<R, I>::LevelPtr SeqAgregBuffer<R, I>::level(std::int64_t factor) const {
    std::lock_guard guard(mutex);
    const auto it = buffers.find(factor);
    return it == buffers.end() ? nullptr : it->second;
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::hasData(const DateTimeSpan& first, const DateTimeSpan& last,
                                   std::int64_t factor) const {
    const LevelPtr l = level(factor);
    return l && l->hasData(first, last);
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::findFinerData(const DateTimeSpan& first, const DateTimeSpan& last,
                                         std::int64_t& factor) const {
    std::int64_t f = factor;
    while (f % 2 == 0) {
        f >>= 1;
        if (f < Traits::minAgregFactor)
            return false;
        if (hasData(first, last, f)) {
            factor = f;
            return true;
        }
    }
    return false;
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::hasDataOrFiner(const DateTimeSpan& first, const DateTimeSpan& last,
                                          std::int64_t factor) const {
    std::int64_t f = factor;
    return hasData(first, last, factor) || findFinerData(first, last, f);
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::coarsestComplete(std::int64_t& factor) const {
    if constexpr (!Traits::usesAgregLevels) {
        (void)factor;
        return false;
    }
    std::lock_guard guard(mutex);
    for (auto it = buffers.rbegin(); it != buffers.rend(); ++it) {
        if (it->second->isComplete()) {
            if (it->first < Traits::minAgregFactor)
                return false;
            factor = it->first;
            return true;
        }
    }
    return false;
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::isComplete(std::int64_t factor) const {
    const LevelPtr l = level(factor);
    return l && l->isComplete();
}

template <class R, class I>
void SeqAgregBuffer<R, I>::stopWorkerIfRunning() {
    std::lock_guard guard(mutex);
    if (workerRunning())
        retireWorker();
}

template <class R, class I>
void SeqAgregBuffer<R, I>::clear() {
    std::lock_guard guard(mutex);
    retireWorker();
    buffers.clear();
    axis_.reset();
}

template <class R, class I>
void SeqAgregBuffer<R, I>::forEachBuffer(const Visitor& visitor) {
    std::map<std::int64_t, LevelPtr> levels;
    {
        std::lock_guard guard(mutex);
        if (workerRunning())
            retireWorker();
        levels = buffers;
    }
    for (const auto& [factor, l] : levels)
        visitor(factor, *l);
}

template <class R, class I>
void SeqAgregBuffer<R, I>::notifyProgress() {
    {
        std::lock_guard guard(progressMutex);
        ++progressCount;
    }
    progress.notify_all();
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::prefetch(const SeqCommon& axis, std::int64_t factor, std::uint64_t generation) {
    SeqResultFuncExEmpty<R> none;
    const DateTimeSpan start =
        axis.getPeriods().empty() ? DateTimeSpan() : axis.getPeriods().front().startTime;
    return read(start, axis.getDuration(), axis, none, factor, true, nullptr, generation);
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::read(const DateTimeSpan& first, const DateTimeSpan& last, const SeqCommon& axis,
                                SeqResultFuncEx<R>& func, std::int64_t factor, bool scheduleOnly,
                                const bool* keepGoing, std::uint64_t generation) {
    if constexpr (!Traits::usesAgregLevels) {
        (void)first, (void)last, (void)axis, (void)func, (void)factor, (void)scheduleOnly, (void)keepGoing,
            (void)generation;
        return false;
    } else {
        if (factor < Traits::minAgregFactor || axis.getMaxStep() < DateTimeSpan(1) ||
            axis.getRecsCount() <= 0)
            return false;
        {
            std::lock_guard guard(mutex);
            adopt(axis, generation);
        }
        if (!hasData(first, last, factor)) {
            std::int64_t finer = factor;
            {
                std::lock_guard guard(mutex);
                const bool building = workerRunning() && buildFactor == factor;
                if (findFinerData(first, last, finer)) {
                    if (!building)
                        startBuild(factor, factor / finer);
                } else {
                    const LevelPtr own = level(factor);
                    if (building && own && own->lastKey() < first)
                        return false;  // the build has not got to the range yet
                    startBuild(factor, 1);
                }
            }
            if (scheduleOnly)
                return true;
            if (!waitForData(first, last, factor, keepGoing))
                return false;
        }
        if (scheduleOnly)
            return true;
        SeqAgregBufferFuncConv<R, I> sink(&func);
        if (!readFromLevel(level(factor), first, last, sink, 1, false))
            return false;
        // Keep the levels growing: a complete level asks for the next finer one.
        std::lock_guard guard(mutex);
        if (isComplete(factor)) {
            const std::int64_t half = factor >> 1;
            if (half >= Traits::minAgregFactor && !isComplete(half))
                startBuild(half, 1);
        } else {
            startBuild(factor, 1);
        }
        return true;
    }
}

template <class R, class I>
void SeqAgregBuffer<R, I>::startBuild(std::int64_t factor, std::int64_t ratio) {
    if (workerRunning()) {
        if (buildFactor == factor)
            return;
        retireWorker();  // its level keeps the blocks written so far
    }
    if (!axis_)
        return;
    LevelPtr& target = buffers[factor];
    if (!target) {
        target = std::make_shared<Level>(owner, factor, axis_, generation_);
        target->onWritten = [this] { notifyProgress(); };
    }
    LevelPtr finer;
    if (ratio > 1) {
        const auto it = buffers.find(factor / ratio);
        if (it != buffers.end()) {
            finer = it->second;
            if (const std::optional<R> t = finer->templateRecord())
                target->setTemplate(*t);
        }
    }
    buildFactor = factor;
    worker = std::make_unique<Worker>();
    worker->factor = factor;
    Worker* w = worker.get();
    worker->thread =
        std::jthread([this, w, target, finer](std::stop_token stop) { build(stop, *w, target, finer); });
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::waitForData(const DateTimeSpan& first, const DateTimeSpan& last,
                                       std::int64_t factor, const bool* keepGoing) {
    for (;;) {
        std::uint64_t seen = 0;
        {
            std::lock_guard wait(progressMutex);
            seen = progressCount;
        }
        {
            std::lock_guard guard(mutex);
            // No build of this level goes on: what is there is all there will be.
            if (!workerRunning() || buildFactor != factor)
                return hasData(first, last, factor);
        }
        if (hasData(first, last, factor))
            return true;
        AgregInterruption::point();
        if (keepGoing != nullptr && !*keepGoing)
            return false;
        std::unique_lock wait(progressMutex);
        progress.wait_for(wait, std::chrono::milliseconds(100), [&] { return progressCount != seen; });
    }
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::readFromLevel(const LevelPtr& l, const DateTimeSpan& first,
                                         const DateTimeSpan& last, SeqAgregBufferFuncBase<R, I>& sink,
                                         std::int64_t ratio, bool flushLast) {
    if (!l)
        return false;
    const std::int64_t a = l->grid.blockAt(first, true);
    const std::int64_t b = l->grid.blockAt(last, false);
    if (a < 0 || b < a)
        return false;
    SeqAgregBufferReader<R, I> reader(*l, &sink, ratio);
    const bool ok = l->data.readRecords(a, b - a + 1, reader);
    if (ok && reader.lastContinue && flushLast)
        reader.flush();
    return ok;
}

template <class R, class I>
void SeqAgregBuffer<R, I>::build(std::stop_token stop, Worker& w, LevelPtr target, LevelPtr finer) {
    try {
        AgregInterruption::Scope interruption(stop);
        SequenceLock::ReaderHelperScope helper(stop);
        // One build writes a level at a time: a build that was asked to stop may still be finishing it.
        std::lock_guard writing(target->buildMutex);
        const auto goOn = [&w] { return w.keepRunning.load(std::memory_order_relaxed) != 0; };
        const AgregBlockGrid& grid = target->grid;
        if (goOn() && !target->isComplete()) {
            const std::int64_t next = target->blocksWritten();
            const DateTimeSpan start = grid.startTick(next);
            DateTimeSpan end = grid.axisEnd();
            bool done = false;
            if (finer && finer->blocksWritten() > 0) {
                end = std::min(end, finer->lastKey());
                const std::int64_t ratio = target->factor / finer->factor;
                SeqAgregBufferFunc<R, I> blockSink(target.get(), &w.keepRunning);
                done =
                    start <= end && readFromLevel(finer, start, end, blockSink, ratio, end >= grid.axisEnd());
            }
            if (!done && goOn() && start <= end) {
                SeqFuncAgregBufferEx<R, I> writer(target.get(), &w.keepRunning);
                // The records are read through a clone of the data access: the owner's own position and
                // buffer stay its readers'.
                SeqDataParamsEx<Sequence<R, I>> params(*owner);
                owner->reStep(start, end, const_cast<SeqCommon*>(&grid.axis()), &writer,
                              owner->getSeqCommon(), &params);
                if (goOn())
                    writer.flush();
            }
            if (target->isComplete())
                target->closeWriting();
        }
    } catch (const AgregInterrupted&) {
        // Asked to stop: the blocks written so far stay.
    } catch (const std::exception& e) {
        logDiagnostic(L"Aggregation level build failed: " +
                      std::wstring(e.what(), e.what() + std::strlen(e.what())));
    } catch (...) {
        logDiagnostic(L"Aggregation level build failed");
    }
    w.ended.store(true, std::memory_order_release);
    notifyProgress();
}

template <class R, class I>
bool SeqAgregBuffer<R, I>::aggregateRange(const DateTimeSpan& first, const DateTimeSpan& last,
                                          const SeqCommon& target, SeqAgregFunc<R, I>* into,
                                          std::uint64_t generation) {
    if constexpr (!Traits::usesAgregLevels) {
        (void)first, (void)last, (void)target, (void)into, (void)generation;
        return false;
    } else {
        const DateTimeSpan step = target.getMaxStep();
        if (step < DateTimeSpan(1) || into == nullptr || last < first)
            return false;
        LevelPtr chosen;
        {
            std::lock_guard guard(mutex);
            if (!axis_ || generation_ != generation || !(*axis_ == target))
                return false;
            for (auto it = buffers.rbegin(); it != buffers.rend(); ++it) {
                if (step * it->first < last - first && it->second->hasData(first, last)) {
                    chosen = it->second;
                    break;
                }
            }
        }
        if (!chosen || chosen->factor < Traits::minAgregFactor)
            return false;
        // The whole blocks inside the range.
        const AgregBlockGrid& grid = chosen->grid;
        std::int64_t ka = grid.blockAt(first, true);
        std::int64_t kb = grid.blockAt(last, false);
        if (ka < 0 || kb < 0)
            return false;
        if (grid.startTick(ka) < first)
            ++ka;
        if (grid.endTick(kb) > last)
            --kb;
        if (ka > kb || kb >= chosen->blocksWritten())
            return false;
        const DateTimeSpan a = grid.startTick(ka);
        const DateTimeSpan b = grid.endTick(kb);
        SeqCommon* own = owner->getSeqCommon();
        SeqCommon& targetAxis = const_cast<SeqCommon&>(target);
        BlockFunc<R>& func = into->func();
        if (first < a)
            owner->readSpan(first, a - DateTimeSpan(1), targetAxis, *own, func, 1, nullptr);
        StoredBlockAdder<R, I> adder(*chosen, into);
        chosen->data.readRecords(ka, kb - ka + 1, adder);
        if (b < last)
            owner->readSpan(b + DateTimeSpan(1), last, targetAxis, *own, func, 1, nullptr);
        return true;
    }
}
