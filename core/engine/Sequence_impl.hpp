#pragma once
// Bodies of Sequence<R,I>; included only by the instance units (Sequence_<R>_<I>.cpp).

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/base/FixedPoint.hpp"
#include "core/engine/AgregInterruption.hpp"
#include "core/engine/AgregLevelContainer.hpp"
#include "core/engine/GetResultSeqFunc.hpp"
#include "core/engine/RecordTransforms.hpp"
#include "core/engine/SeqAgregBuffer_impl.hpp"
#include "core/engine/SeqBlockTimes.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceAgreg_impl.hpp"
#include "core/engine/WalkConverters.hpp"

namespace sequence_detail {

// Result-flag bit of descriptors whose record files may end before their axis does (files still written).
inline constexpr std::uint32_t acceptShortReadsFlag = 0x2000;
// Smallest file read of a block walk: fewer bytes per system call cost more in calls than they save.
inline constexpr std::int64_t minWalkReadBytes = std::int64_t{256} * 1024;
// Records per callback run of the block walk: runs for small records that copy as bytes (a few KiB on
// the stack), single records for the rest.
template <class R>
inline constexpr std::uint32_t walkRunLength =
    std::is_trivially_copyable_v<R>&& std::is_default_constructible_v<R> && sizeof(R) <= 32 ? 256 : 1;

// The status byte of a record's flag. Written so that g++ forms the byte in a register: from `flag ? 1 : 0`
// it stores the converted word's low byte and then masks it in memory, a read-modify-write per record.
constexpr unsigned char statusByte(bool flag) {
    return static_cast<unsigned char>(static_cast<unsigned>(-static_cast<int>(flag)) >> 31);
}

// Whether conv is exactly one of the walk's own converters: those decode a record from its bytes alone,
// with no side work, so the walk may decode records without handing each of them on.
template <class R, class I, class... C>
bool isPlainConverter(const SeqRawDataConvertFunc<R, I>& conv, std::tuple<C...>*) {
    return ((typeid(conv) == typeid(C)) || ...);
}
template <class R, class I>
bool isPlainConverter(const SeqRawDataConvertFunc<R, I>& conv) {
    return isPlainConverter(conv, static_cast<typename WalkConverters<R, I>::types*>(nullptr));
}

// The container of the descriptor's kind, or null when the sequence keeps none or the container does
// not accept the descriptor.
template <class R, class I>
std::unique_ptr<seq_agreg_ex::AgregBufferContainer<R, I>> makeAgregContainer(Sequence<R, I>* owner,
                                                                             const I& info) {
    if constexpr (!seq_agreg_ex::SequenceKeepsContainer<R, I>::value)
        return nullptr;
    auto container = std::make_unique<seq_agreg_ex::AgregBufferContainer<R, I>>(owner);
    if (!container->accepts(info)) {
        container.reset();
    }
    return container;
}

}  // namespace sequence_detail

template <class R, class I>
Sequence<R, I>::Sequence(SeqCommon* axis, SequenceDataAccess* dataAccess, const I& info, ConvFuncPtr convFunc)
    : ResultBaseEx<I>(info),
      axis(axis),
      dataAccess(dataAccess),
      dataParams(dataAccess),
      convFunc(std::move(convFunc)),
      agregBuffer(std::make_unique<SeqAgregBuffer<R, I>>(this)),
      agregContainer(sequence_detail::makeAgregContainer(this, info)) {
    setReadBlockCount(1);
}

template <class R, class I>
Sequence<R, I>::Sequence(SequenceDataAccess* dataAccess, const SeqCommon& axisContents, const I& info,
                         ConvFuncPtr convFunc)
    : ResultBaseEx<I>(info),
      ownAxis(std::make_shared<SeqCommon>(axisContents)),
      ownDataAccess(dataAccess),
      axis(ownAxis.get()),
      dataAccess(dataAccess),
      dataParams(dataAccess),
      convFunc(std::move(convFunc)),
      agregBuffer(std::make_unique<SeqAgregBuffer<R, I>>(this)),
      agregContainer(sequence_detail::makeAgregContainer(this, info)) {
    setReadBlockCount(1);
}

template <class R, class I>
Sequence<R, I>::Sequence(const Sequence& other)
    : ResultBaseEx<I>(other),
      ownAxis(other.ownAxis ? std::make_shared<SeqCommon>(*other.ownAxis) : nullptr),
      ownDataAccess(other.ownDataAccess),
      axis(ownAxis ? ownAxis.get() : other.axis),
      backupAxisCopy(other.backupAxisCopy ? std::make_shared<SeqCommon>(*other.backupAxisCopy) : nullptr),
      backupAxis(backupAxisCopy ? backupAxisCopy.get() : other.backupAxis),
      dataAccess(other.dataAccess),
      dataParams(other.dataAccess),
      convFunc(other.convFunc),
      agregBuffer(other.agregBuffer ? std::make_unique<SeqAgregBuffer<R, I>>(this) : nullptr),
      agregContainer(other.agregContainer ? sequence_detail::makeAgregContainer(this, *other.getInfo())
                                          : nullptr) {
    {
        SequenceLock::SharedHold hold(other.lock);
        valueEdits = other.valueEdits;
    }
    setReadBlockCount(other.readBlockCount);
}

template <class R, class I>
Sequence<R, I>::~Sequence() {
    // First of all: its workers read through this sequence.
    agregContainer.reset();
    agregBuffer.reset();
}

template <class R, class I>
bool Sequence<R, I>::isSeqInfo(const I& info) const {
    return static_cast<const SeqInfo&>(*this->getInfo()) == static_cast<const SeqInfo&>(info);
}

template <class R, class I>
SeqCommon* Sequence<R, I>::getSeqCommon() {
    return axis;
}

template <class R, class I>
SeqCommon* Sequence<R, I>::getBackupSeqCommon() {
    return backupAxis;
}

template <class R, class I>
const SeqCommon* Sequence<R, I>::getSeqCommon() const {
    return axis;
}

template <class R, class I>
SequenceDataAccess* Sequence<R, I>::getDataAccess() {
    return dataAccess;
}

template <class R, class I>
SeqDataParams* Sequence<R, I>::getDataParams() {
    return &dataParams;
}

template <class R, class I>
void Sequence<R, I>::applyValueEdits(R& record, const DateTimeSpan& endTick, const DateTimeSpan& step) const {
    if constexpr (RecordTransforms<R>::changesValues) {
        for (const ValueEdit& edit : valueEdits) {
            if (!edit.covers(endTick, step)) {
                continue;
            }
            if (edit.kind == ValueEdit::Offset) {
                RecordTransforms<R>::offsetInPlace(record, edit.value);
            } else if (edit.kind == ValueEdit::Limit) {
                RecordTransforms<R>::limitInPlace(record, edit.value);
            }
        }
    } else {
        (void)record;
        (void)endTick;
        (void)step;
    }
}

template <class R, class I>
void Sequence<R, I>::readBlock(const std::int64_t& filePos, DateTimeSpan firstTick, const std::int64_t& count,
                               const DateTimeSpan& step, SeqResultFunc<R>& func, bool& stop,
                               SeqDataParams& params, ConvFuncPtr conv, R& record) {
    stop = false;
    SequenceDataAccess* access = params.dataAccess;
    if (!conv || access == nullptr || !access->seek(filePos)) {
        return;
    }
    const I& info = *this->getInfo();
    const bool acceptShort = (info.resFlags & sequence_detail::acceptShortReadsFlag) != 0;
    const std::int64_t recSize = access->getRecordSize();
    // Read at least 64 KiB at a time whatever the block count, but never past the run.
    std::int64_t block = std::max(readBlockCount, 1);
    if (recSize > 0) {
        block = std::max<std::int64_t>(block, (sequence_detail::minWalkReadBytes + recSize - 1) / recSize);
    }
    block = std::min(block, std::max<std::int64_t>(count, 0));
    if (block <= 0) {
        return;
    }
    params.reserveRecords(static_cast<std::size_t>(block));
    // Level callbacks that only count levels get them counted in the decoding loop itself, when the
    // converter does nothing but decode. Blocks that an edit meets go the general way.
    SeqLevelCounts* levelCounts = nullptr;
    if constexpr (std::is_same_v<R, Db100>) {
        if (sequence_detail::isPlainConverter(*conv)) {
            levelCounts = func.levelCounts();
        }
    }

    // The loop runs on locals (the caller's flag and tick are written back once), converts through the
    // converter's own body when its type is known, and looks at the value edits per record only in
    // blocks that an edit meets. Small records that copy as bytes go to the callback in runs (one call
    // per run, not per record); others go one at a time from `record`, so they are never copied.
    const auto walk = [&](auto convert) {
        bool stopped = false;
        std::int64_t done = 0;
        DateTimeSpan tick = firstTick;
        // Locals, so that the stores into a run need not make the loop read them again.
        const std::int64_t stepTicks = step.span;
        const std::int64_t size = recSize;
        constexpr std::uint32_t runMax = sequence_detail::walkRunLength<R>;
        // Single records are handed from `record` itself: no slot is built for them.
        [[maybe_unused]] std::conditional_t<(runMax > 1), std::array<R, runMax>, char> run;
        std::array<unsigned char, runMax> runStatus;
        // Runs decode into a local copy (kept in registers; the caller's record is written back at the
        // end); single records decode into the caller's record itself.
        [[maybe_unused]] std::conditional_t<(runMax > 1), R, char> local{};
        R* current = &record;
        if constexpr (runMax > 1) {
            local = record;
            current = &local;
        }
        R& rec = *current;
        while (done < count && !stopped) {
            AgregInterruption::point();
            const auto n = static_cast<unsigned>(std::min(count - done, block));
            const std::uint32_t got = access->readRecords(params.buffer.data(), n, true);
            const bool edited = !valueEdits.empty() && editsMeet(tick, got, step);
            // Only whole records that arrived are handed out: the buffer's remainder holds an earlier block.
            const char* raw = params.buffer.data();
            for (std::uint32_t k = 0; k < got && !stopped;) {
                const std::uint32_t m = runMax > 1 ? std::min(got - k, runMax) : 1;
                if constexpr (std::is_same_v<R, Db100>) {
                    // Runs of the same length as the general way, the counts' stop flag looked at
                    // before and after each: a run met when it is already off goes the general way,
                    // so the callback takes it exactly as it takes a run handed to it.
                    if (levelCounts != nullptr && !edited && levelCounts->goOn()) {
                        // Decoded into a fresh local, so that a scan stores nothing and keeps the
                        // converter's fields in registers.
                        const auto levelAt = [&](std::uint32_t j) {
                            R value{};
                            bool flag = false;
                            const DateTimeSpan t(tick.span + stepTicks * j);
                            convert(raw + static_cast<std::int64_t>(j) * size, info, value, flag, t, step);
                            return value.db100;
                        };
                        levelCounts->addEach(m, levelAt);
                        rec = Db100::fromRaw(levelAt(m - 1));
                        tick.span += stepTicks * m;
                        raw += static_cast<std::int64_t>(m) * size;
                        k += m;
                        done += m;
                        stopped = !levelCounts->goOn();
                        continue;
                    }
                }
                const DateTimeSpan runFirst = tick;
                // Two copies of the loop, so that the common one (no edit met) calls nothing and keeps
                // its state in registers.
                const auto decode = [&](auto withEdits) {
                    DateTimeSpan t = tick;
                    const char* p = raw;
                    for (std::uint32_t j = 0; j < m; ++j, p += size) {
                        bool flag = false;
                        convert(p, info, rec, flag, t, step);
                        if constexpr (decltype(withEdits)::value) {
                            applyValueEdits(rec, t, step);
                        }
                        if constexpr (runMax > 1) {
                            run[j] = rec;
                        }
                        runStatus[j] = sequence_detail::statusByte(flag);
                        t.span += stepTicks;
                    }
                    tick = t;
                    raw = p;
                };
                if (edited) {
                    decode(std::true_type{});
                } else {
                    decode(std::false_type{});
                }
                const R* records = &record;
                if constexpr (runMax > 1) {
                    records = run.data();
                }
                const SeqResultBlock<R> handed{records, runStatus.data(), m, runFirst, step};
                k += m;
                done += m;
                stopped = !func.onBlock(handed);
            }
            if (got < n) {
                params.truncated = true;
                stopped = stopped || got == 0 || !acceptShort;
                break;
            }
        }
        if constexpr (runMax > 1) {
            record = local;
        }
        stop = stopped;
    };
    withWalkConverter(*conv, walk);
}

template <class R, class I>
bool Sequence<R, I>::editsMeet(const DateTimeSpan& firstTick, std::uint32_t records,
                               const DateTimeSpan& step) const {
    if (step.span <= 0 || records == 0) {
        return true;  // no span to test: look at every record
    }
    // The block as one record from the first record's start to the last record's end.
    const DateTimeSpan lastTick(firstTick.span + step.span * (static_cast<std::int64_t>(records) - 1));
    const DateTimeSpan span(lastTick.span - firstTick.span + step.span);
    return std::any_of(valueEdits.begin(), valueEdits.end(),
                       [&](const ValueEdit& e) { return e.covers(lastTick, span); });
}

template <class R, class I>
SeqResultFuncEx<R>& Sequence<R, I>::readRanges(const TimeRange& ranges, SeqCommon& targetAxis,
                                               SeqCommon& baseAxis, SeqResultFuncEx<R>& func,
                                               const std::int64_t& n, const bool* keepGoing) {
    joinAgregWorkers(true);
    SequenceLock::SharedHold hold(lock);
    // A factor of 1 re-steps onto the target's own axis below, not onto the engine's grid.
    if (n > 1 && agregContainer &&
        agregContainer->reStepRanges(ranges, &func, baseAxis.getMaxStep() * n, keepGoing,
                                     lock.writeGeneration())) {
        return func;
    }
    if (keepGoing != nullptr && !*keepGoing) {
        return func;
    }
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        AgregInterruption::point();
        if (keepGoing != nullptr && !*keepGoing) {
            break;
        }
        readSpan(ranges[i], ranges[i + 1], targetAxis, baseAxis, func, n, keepGoing);
    }
    return func;
}

template <class R, class I>
SeqResultFuncEx<R>& Sequence<R, I>::readSpan(const DateTimeSpan& first, const DateTimeSpan& last,
                                             SeqCommon& targetAxis, SeqCommon& baseAxis,
                                             SeqResultFuncEx<R>& func, const std::int64_t& n,
                                             const bool* keepGoing) {
    joinAgregWorkers(true);
    SequenceLock::SharedHold hold(lock);
    if (n <= 1) {
        SeqDataParamsEx<Sequence> params(*this);
        reStep(first, last, &targetAxis, &func, getSeqCommon(), &params);
        return func;
    }
    const DateTimeSpan blockFirst = blockStartTime(baseAxis, first, n);
    const DateTimeSpan blockLast = blockEndTime(baseAxis, last, n);
    if (keepGoing != nullptr && !*keepGoing) {
        return func;
    }
    if (blockFirst.span < 0 || blockLast.span < 0) {
        return func;
    }
    if (agregContainer &&
        agregContainer->readAggregated(blockFirst, blockLast, &func, baseAxis.getMinStep() * n, keepGoing,
                                       lock.writeGeneration())) {
        return func;
    }
    if (keepGoing != nullptr && !*keepGoing) {
        return func;
    }
    if (agregBuffer && agregBuffer->read(blockFirst, blockLast, baseAxis, func, n, false, keepGoing,
                                         lock.writeGeneration())) {
        return func;
    }
    AgregInterruption::point();
    if (keepGoing != nullptr && !*keepGoing) {
        return func;
    }
    sequence_agreg::readAggregated(*this, blockFirst, blockLast, baseAxis, func, n);
    return func;
}

template <class R, class I>
bool Sequence<R, I>::getRecord(const std::int64_t& index, R& record, DateTimeSpan& time,
                               unsigned char& status, DateTimeSpan& step) {
    SequenceLock::SharedHold hold(lock);
    std::unique_lock own(ownParamsMutex, std::try_to_lock);
    if (own.owns_lock()) {
        return getRecordWithParams(index, record, time, status, step, dataParams);
    }
    // Another thread is reading through the own parameters: read through a private clone.
    SeqDataParamsEx<Sequence> params(*this);
    return getRecordWithParams(index, record, time, status, step, params);
}

template <class R, class I>
bool Sequence<R, I>::getRecordWithParams(const std::int64_t& index, R& record, DateTimeSpan& time,
                                         unsigned char& status, DateTimeSpan& step, SeqDataParams& params) {
    SequenceLock::SharedHold hold(lock);
    GetResultSeqFunc<R> get(&record, &time, &status, &step);
    readRecordRange(index, 1, static_cast<SeqResultFunc<R>*>(&get), getSeqCommon(), &params);
    return get.found();
}

template <class R, class I>
bool Sequence<R, I>::getAggregatedRecordAt(R& record, DateTimeSpan& time, unsigned char& status, int& kind,
                                           DateTimeSpan& step, SeqCommon& targetAxis, SeqCommon& baseAxis,
                                           const std::int64_t& n) {
    SequenceLock::SharedHold hold(lock);
    if (n <= 1) {
        return getRecordAt(record, time, status, kind, step, targetAxis);
    }
    // The walk writes the delivered tick into `time`; the span must not move under it.
    const DateTimeSpan at = time;
    GetResultSeqFunc<R> get(&record, &time, &status, &step);
    readSpan(at, at, targetAxis, baseAxis, get, n, nullptr);
    kind = get.fillKind();
    return get.found();
}

template <class R, class I>
bool Sequence<R, I>::getRecordAt(R& record, DateTimeSpan& time, unsigned char& status, int& kind,
                                 DateTimeSpan& step, SeqCommon& targetAxis) {
    SequenceLock::SharedHold hold(lock);
    const DateTimeSpan at = time;
    GetResultSeqFunc<R> get(&record, &time, &status, &step);
    std::unique_lock own(ownParamsMutex, std::try_to_lock);
    if (own.owns_lock()) {
        reStep(at, at, &targetAxis, &get, getSeqCommon(), &dataParams);
    } else {
        SeqDataParamsEx<Sequence> params(*this);
        reStep(at, at, &targetAxis, &get, getSeqCommon(), &params);
    }
    kind = get.fillKind();
    return get.found();
}

template <class R, class I>
bool Sequence<R, I>::checkAgregInterval(const std::int64_t& factor, const DateTimeSpan& step, bool& not3s,
                                        bool& not5s) {
    return sequence_agreg::checkInterval(*this, factor, step, not3s, not5s);
}

template <class R, class I>
void Sequence<R, I>::setConvFunc(ConvFuncPtr func) {
    convFunc = std::move(func);
}

template <class R, class I>
int Sequence<R, I>::setReadBlockCount(int n) {
    readBlockCount = n;
    if (dataAccess == nullptr || dataAccess->getRecordSize() == 0) {
        return 0;
    }
    dataParams.resize(n);
    return readBlockCount;
}

template <class R, class I>
int Sequence<R, I>::getReadBlockCount() const {
    return readBlockCount;
}

template <class R, class I>
void Sequence<R, I>::addValueEdits(const ValueEditList& edits) {
    clearAgregBuffer();
    SequenceLock::ExclusiveHold hold(lock);
    valueEdits.insert(valueEdits.end(), edits.begin(), edits.end());
}

template <class R, class I>
void Sequence<R, I>::addValueEdit(const ValueEdit& edit) {
    clearAgregBuffer();
    SequenceLock::ExclusiveHold hold(lock);
    if (valueEdits.empty() || !valueEdits.back().isMergeableWith(edit)) {
        valueEdits.push_back(edit);
        return;
    }
    ValueEdit& last = valueEdits.back();
    if (last.kind == ValueEdit::Offset) {
        last.value += edit.value;
    } else if (last.kind == ValueEdit::Limit) {
        last.value = std::min(last.value, edit.value);
    }
    if (last.isVoid()) {
        valueEdits.pop_back();
    }
}

template <class R, class I>
void Sequence<R, I>::clearValueEdits() {
    clearAgregBuffer();
    SequenceLock::ExclusiveHold hold(lock);
    valueEdits.clear();
}

template <class R, class I>
const typename Sequence<R, I>::ValueEditList* Sequence<R, I>::getValueEdits() const {
    return &valueEdits;
}

template <class R, class I>
typename Sequence<R, I>::ValueEditList Sequence<R, I>::copyValueEdits() const {
    SequenceLock::SharedHold hold(lock);
    return valueEdits;
}

template <class R, class I>
bool Sequence<R, I>::backupSeqCommon() {
    if (backupAxis != nullptr) {
        return false;
    }
    if (ownAxis) {
        backupAxisCopy = std::make_shared<SeqCommon>(*ownAxis);
        backupAxis = backupAxisCopy.get();
    }
    return true;
}

template <class R, class I>
bool Sequence<R, I>::setBackupSeqCommon(SeqCommon* backup) {
    if (backupAxis != nullptr || ownAxis) {
        return false;
    }
    backupAxis = backup;
    return true;
}

template <class R, class I>
void Sequence<R, I>::restoreSeqCommon() {
    SequenceLock::ExclusiveHold hold(lock);
    backupAxis = nullptr;
    if (ownAxis && backupAxisCopy) {
        *ownAxis = *backupAxisCopy;
        backupAxisCopy.reset();
    }
}

template <class R, class I>
void Sequence<R, I>::joinAgregWorkers(bool endedOnly) {
    if (lock.heldMode() != SequenceLock::Mode::None) {
        return;
    }
    if (agregBuffer) {
        agregBuffer->joinWorkers(endedOnly);
    }
    if (agregContainer) {
        agregContainer->joinBuilds(endedOnly);
    }
}

template <class R, class I>
void Sequence<R, I>::clearAgregBuffer() {
    // No exclusive hold is needed: levels are shared with their readers, and a level built meanwhile from
    // values about to change is dropped by the first read after the change (the lock's write generation).
    if (agregBuffer) {
        agregBuffer->clear();
    }
    if (agregContainer) {
        agregContainer->clear();
    }
    joinAgregWorkers(false);
}

template <class R, class I>
void Sequence<R, I>::releaseAgregBuffer() {
    agregContainer.reset();
    agregBuffer.reset();
}

template <class R, class I>
bool Sequence<R, I>::prefetchAgregBuffer(const SeqCommon& target, const std::int64_t& factor) {
    joinAgregWorkers(true);
    SequenceLock::SharedHold hold(lock);
    if (agregContainer) {
        agregContainer->requestLevel(target.getMinStep() * factor, lock.writeGeneration());
    }
    return agregBuffer && agregBuffer->prefetch(target, factor, lock.writeGeneration());
}

template <class R, class I>
bool Sequence<R, I>::hasAgregData(const DateTimeSpan& first, const DateTimeSpan& last,
                                  const SeqCommon& target, const std::int64_t& factor) {
    SequenceLock::SharedHold hold(lock);
    // Coarse reads of a sequence with the engine's container are served by it alone.
    if (agregContainer) {
        return agregContainer->hasLevel(target.getMinStep() * factor, lock.writeGeneration());
    }
    if (!agregBuffer || !agregBuffer->servesAxis(target, lock.writeGeneration())) {
        return false;
    }
    const DateTimeSpan a = blockStartTime(target, first, factor);
    const DateTimeSpan b = blockEndTime(target, last, factor);
    return a.span >= 0 && b.span >= 0 && agregBuffer->hasDataOrFiner(a, b, factor);
}

template <class R, class I>
bool Sequence<R, I>::getCoarsestAgregFactor(std::int64_t& factor) {
    return agregBuffer && agregBuffer->coarsestComplete(factor);
}

template <class R, class I>
bool Sequence<R, I>::forEachAgregLevel(const AgregLevelVisitor& visitor) {
    if (!agregBuffer) {
        return false;
    }
    agregBuffer->stopWorkerIfRunning();
    joinAgregWorkers(false);
    agregBuffer->forEachBuffer(visitor);
    return true;
}

template <class R, class I>
void Sequence<R, I>::stopAgregWorker() {
    if (agregBuffer) {
        agregBuffer->stopWorkerIfRunning();
    }
    if (agregContainer) {
        agregContainer->clear();
    }
    joinAgregWorkers(false);
}

template <class R, class I>
bool Sequence<R, I>::isExtraType2() const {
    return this->getInfo()->resultType.extra_type == 2;
}

template <class R, class I>
void Sequence<R, I>::setupAgregFunc(SeqAgregFunc<R, I>& func, const std::int64_t& factor,
                                    const DateTimeSpan& step, bool& not3s, bool& not5s) {
    sequence_agreg::setupInterval(*this->getInfo(), func, factor, step, not3s, not5s);
}
