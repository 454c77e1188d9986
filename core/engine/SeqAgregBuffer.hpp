#pragma once
// The aggregation buffer of a sequence: its aggregation levels (one SeqAgregSingleBuffer per factor)
// and the worker that fills missing levels while readers go on.
//
// A coarse read is served from the level of its factor when that level covers the range; otherwise a
// worker builds the level (from the nearest finer level that covers the range, else from the records)
// and the reader waits for the blocks it needs, or aggregates the records itself when the build has not
// yet reached the range. After serving a complete level the next finer level is built in the
// background.
//
// Threads and locks:
// - `mutex` guards the level map, the worker handles and the axis and generation the levels belong to;
//   it is never held while records or level files are read or written.
// - A worker runs on a std::jthread with its own stop flag (AgregRunFlag) and stop token: its functors
//   and interruption points end the build at the next record or block once stop is requested. Its reads
//   of the records take the sequence's lock as a reader's helper (SequenceLock::ReaderHelperScope),
//   since the reader that waits for it holds the lock. Every exception ends the build; none escapes.
// - Workers are never joined under a lock. A worker that must give way (another factor asked for, the
//   levels dropped) is asked to stop and retired; retired workers are joined by joinWorkers, which the
//   sequence calls only when its caller holds none of its locks, and by the destructor.
// - Levels are shared: the map, the worker that writes one and every reader hold it, so dropping the
//   levels never pulls one from under a read or a build; its scratch file goes with its last holder.
// - Levels belong to one axis and one write generation of the sequence's lock. A read over another axis,
//   or after the sequence changed under an exclusive hold, drops them all first.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/AgregInterruption.hpp"
#include "core/engine/AgregLevelTraits.hpp"
#include "core/engine/SeqAgregBufferFuncBase.hpp"
#include "core/engine/SeqAgregSingleBuffer.hpp"
#include "core/engine/SeqResultFuncEx.hpp"
#include "core/storage/SeqCommon.hpp"

template <class R, class I>
class Sequence;

template <class R, class I>
class SeqAgregFunc;

template <class R, class I>
class SeqAgregBuffer {
public:
    using Level = SeqAgregSingleBuffer<R, I>;
    using LevelPtr = std::shared_ptr<Level>;
    using Traits = AgregLevelTraits<R, I>;
    using Visitor = std::function<void(std::int64_t factor, Level& level)>;

    explicit SeqAgregBuffer(Sequence<R, I>* owner);
    SeqAgregBuffer(const SeqAgregBuffer&) = delete;
    SeqAgregBuffer& operator=(const SeqAgregBuffer&) = delete;
    // Stops and joins every worker; the levels and their files go.
    virtual ~SeqAgregBuffer();

    // The blocks of factor over [first, last] (ticks of axis, aligned to blocks of factor records) to
    // func, from the level of factor; see the header comment. generation: the write generation of the
    // owner's lock, read under the caller's hold. With scheduleOnly nothing is delivered: true once the
    // level covers the range or is being built. False: the caller aggregates the records itself.
    bool read(const DateTimeSpan& first, const DateTimeSpan& last, const SeqCommon& axis,
              SeqResultFuncEx<R>& func, std::int64_t factor, bool scheduleOnly, const bool* keepGoing,
              std::uint64_t generation);
    // Schedules the level of factor over the whole axis.
    bool prefetch(const SeqCommon& axis, std::int64_t factor, std::uint64_t generation);

    // Queries over the levels of axis and generation (none for another axis or generation).
    bool hasData(const DateTimeSpan& first, const DateTimeSpan& last, std::int64_t factor) const;
    // Halves factor while it is even and not below the minimum until a level covers the range.
    bool findFinerData(const DateTimeSpan& first, const DateTimeSpan& last, std::int64_t& factor) const;
    bool hasDataOrFiner(const DateTimeSpan& first, const DateTimeSpan& last, std::int64_t factor) const;
    // The largest factor whose level is complete, when not below the minimum.
    bool coarsestComplete(std::int64_t& factor) const;
    bool isComplete(std::int64_t factor) const;
    bool isWorkerRunning() const;
    // Whether the levels were built over axis for generation.
    bool servesAxis(const SeqCommon& axis, std::uint64_t generation) const;

    // Asks the worker to stop and retires it.
    void stopWorkerIfRunning();
    // Retires the worker and drops every level.
    void clear();
    // Stops the worker, then visits the levels in ascending factor order.
    void forEachBuffer(const Visitor& visitor);
    // Joins retired workers: all of them, or only those that have ended. Call with no lock of the owner
    // held.
    void joinWorkers(bool endedOnly);

    // The level of factor, or null.
    LevelPtr level(std::int64_t factor) const;

    // Folds [first, last] of target's records into `into` from the whole blocks of the coarsest
    // suitable level and the records around them; false (into unchanged) when no level serves.
    bool aggregateRange(const DateTimeSpan& first, const DateTimeSpan& last, const SeqCommon& target,
                        SeqAgregFunc<R, I>* into, std::uint64_t generation);

    // Streams the blocks of level that cover [first, last] into sink, combining ratio blocks into one
    // output block; flushLast hands on a partly combined block at the end.
    bool readFromLevel(const LevelPtr& level, const DateTimeSpan& first, const DateTimeSpan& last,
                       SeqAgregBufferFuncBase<R, I>& sink, std::int64_t ratio, bool flushLast);

private:
    struct Worker {
        AgregRunFlag keepRunning{1};
        std::int64_t factor = 0;
        std::atomic<bool> ended{false};
        std::jthread thread;  // last: started once the rest is set
    };

    // Drops the levels (and retires the worker) unless they belong to axis and generation; under mutex.
    void adopt(const SeqCommon& axis, std::uint64_t generation);
    void retireWorker();                                       // under mutex
    bool workerRunning() const;                                // under mutex
    void startBuild(std::int64_t factor, std::int64_t ratio);  // under mutex
    bool waitForData(const DateTimeSpan& first, const DateTimeSpan& last, std::int64_t factor,
                     const bool* keepGoing);
    // The worker's body.
    void build(std::stop_token stop, Worker& worker, LevelPtr target, LevelPtr finer);
    void notifyProgress();

    Sequence<R, I>* owner;
    std::map<std::int64_t, LevelPtr> buffers;
    std::unique_ptr<Worker> worker;
    std::vector<std::unique_ptr<Worker>> retired;
    mutable std::recursive_mutex mutex;
    std::int64_t buildFactor = 0;
    std::shared_ptr<SeqCommon> axis_;
    std::uint64_t generation_ = 0;

    // Readers waiting for blocks are woken by every block written and every build that ends.
    std::mutex progressMutex;
    std::condition_variable progress;
    std::uint64_t progressCount = 0;
};
