#pragma once

// The per-record callback of a sequence walk: a walk hands each record with its end tick and status
// byte, tells the step before the records that have it and reports the breaks it passes.
//
// The block walk hands records in runs (onBlock). The default hands each record of a run to operator()
// in order, so a callback that only knows single records sees exactly what it saw before; callbacks
// that run once per record of day-long loggers override onBlock to save a virtual call per record.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/DateTimeSpan.hpp"

// A run of consecutive decoded records of one period: record k ends at firstTick + k * step and has
// status byte status[k]. Edits are already applied.
template <class T>
struct SeqResultBlock {
    const T* records = nullptr;
    const unsigned char* status = nullptr;
    std::size_t count = 0;
    DateTimeSpan firstTick;
    DateTimeSpan step;

    DateTimeSpan endTick(std::size_t k) const {
        return DateTimeSpan(firstTick.span + step.span * static_cast<std::int64_t>(k));
    }
    // Hands each record to take(record, endTick, status) in order until take answers false.
    template <class F>
    bool forEachRecord(F&& take) const {
        DateTimeSpan tick = firstTick;
        for (std::size_t k = 0; k < count; ++k, tick.span += step.span) {
            if (!take(records[k], tick, status[k]))
                return false;
        }
        return true;
    }
};

// Records counted per level in hundredths, for callbacks that need of each record only its level: not
// its place, tick or status. Levels in [lowest, lowest + bins) are counted per level, the others kept
// in the order met. A walk that decodes levels without side work may count into it directly in place
// of handing runs; the callback's runs count through add, so both ways give the same counts.
struct SeqLevelCounts {
    SeqLevelCounts(std::int32_t lowest, std::int32_t bins, const bool* keepGoing)
        : counts(static_cast<std::size_t>(bins), 0), lowest(lowest), firstBin(bins), keepGoing(keepGoing) {}

    // times records of the given level.
    void add(std::int32_t level, std::int64_t times) {
        records += times;
        const auto bin = static_cast<std::uint64_t>(std::int64_t{level} - lowest);
        if (bin < counts.size()) {
            counts[bin] += times;
            // Totals visit only the bins between the lowest and highest level met.
            firstBin = std::min(firstBin, static_cast<std::int32_t>(bin));
            lastBin = std::max(lastBin, static_cast<std::int32_t>(bin));
        } else {
            others.insert(others.end(), static_cast<std::size_t>(times), level);
        }
    }
    // n records in order, levelAt(j) giving the level of record j. A record that ends a repeat is asked
    // for again as the next one's first, so levelAt must have no side work. Repeats are counted in a
    // register (adding to the same bin record after record would wait on the store before); the
    // table and its edges are held in locals, so that the loop reloads nothing after a store.
    template <class LevelAt>
    void addEach(std::size_t n, LevelAt&& levelAt) {
        std::int64_t* const bins = counts.data();
        const std::uint64_t binCount = counts.size();
        const std::int64_t low = lowest;
        std::int32_t first = firstBin;
        std::int32_t last = lastBin;
        for (std::size_t j = 0; j < n;) {
            const std::int32_t level = levelAt(j);
            std::size_t end = j + 1;
            while (end < n && levelAt(end) == level) {
                ++end;
            }
            const auto times = static_cast<std::int64_t>(end - j);
            const auto bin = static_cast<std::uint64_t>(std::int64_t{level} - low);
            if (bin < binCount) {
                bins[bin] += times;
                first = std::min(first, static_cast<std::int32_t>(bin));
                last = std::max(last, static_cast<std::int32_t>(bin));
            } else {
                others.insert(others.end(), static_cast<std::size_t>(times), level);
            }
            j = end;
        }
        records += static_cast<std::int64_t>(n);
        firstBin = first;
        lastBin = last;
    }
    // False once the walk is to stop: looked at before and after each run of records, as the callback
    // does for the runs handed to it.
    bool goOn() const { return keepGoing == nullptr || *keepGoing; }

    std::vector<std::int64_t> counts;
    std::vector<std::int32_t> others;
    std::int32_t lowest;
    std::int32_t firstBin;
    std::int32_t lastBin = -1;
    std::int64_t records = 0;
    const bool* keepGoing;
};

template <class T>
class SeqResultFunc {
public:
    virtual ~SeqResultFunc() = default;

    // False ends the walk; the walk then ends normally.
    virtual bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status) = 0;
    // A run of records. False ends the walk as operator() does: records after the one that asked to stop
    // count as not handed. An override must behave as the default does for the same records.
    virtual bool onBlock(const SeqResultBlock<T>& block) {
        return block.forEachRecord([this](const T& record, const DateTimeSpan& tick, unsigned char status) {
            return (*this)(record, tick, status);
        });
    }
    // A break of the given length ending at lastTick was passed; periodFlags are those of its period.
    virtual void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick,
                         unsigned char periodFlags) {
        (void)length;
        (void)lastTick;
        (void)periodFlags;
    }
    virtual void onStep(const DateTimeSpan& step) { (void)step; }
    // Callbacks over levels whose runs do no more than count them return their counts: while goOn()
    // holds, onBlock must add every record of the run and answer goOn(). The walk may then add runs
    // there itself in place of handing them.
    virtual SeqLevelCounts* levelCounts() { return nullptr; }
};
