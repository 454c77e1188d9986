#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/engine/Sequence.hpp"
#include "core/engine/tests/SequenceTestFixture.hpp"

namespace {

using seqtest::CollectFunc;
using seqtest::Delivered;
using seqtest::LevelLogger;
using seqtest::LevelRun;
using seqtest::LevelSequence;

// Runs body on another thread; a deadlock ends the test run with a message instead of hanging it.
template <class F>
void withWatchdog(const char* what, F body) {
    auto done = std::async(std::launch::async, body);
    if (done.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
        std::fprintf(stderr, "deadlock: %s did not finish\n", what);
        std::fflush(stderr);
        std::abort();
    }
    done.get();
}

// A sequence with a whole-sequence read that holds the lock as every public read does.
class WalkingSequence : public LevelSequence {
public:
    using LevelSequence::LevelSequence;

    std::vector<Delivered> readAll() {
        SequenceLock::SharedHold hold(lock);
        SeqDataParamsEx<LevelSequence> params(*this);
        CollectFunc func;
        Db100 record;
        for (const SeqPeriod& p : getSeqCommon()->getPeriods()) {
            bool stop = false;
            if (p.recsCount > 0) {
                readBlock(p.startOfs, p.getEndTime(p.firstRec), p.recsCount, p.step, func, stop, params,
                          *getConvFunc(), record);
            }
        }
        return func.got;
    }

    // A read that, while it holds the lock, lets a writer queue and then reads again on the same thread.
    std::vector<Delivered> readTwiceAroundWaitingWriter(const std::function<void()>& startWriter) {
        SequenceLock::SharedHold hold(lock);
        startWriter();
        return readAll();
    }

    SequenceLock& getLock() { return lock; }
};

std::unique_ptr<WalkingSequence> openWalking(const LevelLogger& logger) {
    auto* access = new SequenceDataAccess;
    access->open(logger.file.path().wstring(), 4);
    return std::make_unique<WalkingSequence>(access, logger.axis, SeqInfo(), seqtest::levelConverter());
}

std::vector<ValueEdit> editScript() {
    std::vector<ValueEdit> edits;
    for (int k = 0; k < 12; ++k) {
        TimeRange r;
        r.add(DateTimeSpan(1 + k * 9000), DateTimeSpan(200000 - k * 6000));
        edits.emplace_back(r, k % 3 == 2 ? ValueEdit::Limit : ValueEdit::Offset,
                           k % 3 == 2 ? 60.0 - k : 0.5 + k);
    }
    return edits;
}

// N readers read the whole sequence again and again while one thread adds edits. Every read must equal the
// single-threaded read after some number of edits, and a reader never sees edits disappear.
TEST(SequenceConcurrency, ReadersSeeWholeEditStatesWhileOneThreadEdits) {
    const LevelRun runs[] = {{800, 100, 0}, {60, 1000, 4000}, {700, 100, 0}};
    LevelLogger logger(runs, 500);
    const std::vector<ValueEdit> edits = editScript();

    std::vector<std::vector<Delivered>> states;
    {
        auto reference = openWalking(logger);
        states.push_back(reference->readAll());
        for (const ValueEdit& e : edits) {
            reference->addValueEdit(e);
            states.push_back(reference->readAll());
            ASSERT_NE(states[states.size() - 2], states.back());  // every edit shows
        }
    }

    withWatchdog("readers and editor", [&] {
        auto seq = openWalking(logger);
        constexpr int readers = 6;
        std::atomic<bool> editing{true};
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        threads.reserve(readers);
        for (int r = 0; r < readers; ++r) {
            threads.emplace_back([&] {
                std::size_t seen = 0;
                int extra = 3;  // a few reads after the last edit
                while (editing.load() || extra-- > 0) {
                    const std::vector<Delivered> got = seq->readAll();
                    std::size_t k = seen;
                    while (k < states.size() && states[k] != got) {
                        ++k;
                    }
                    if (k == states.size()) {
                        ++failures;
                        return;
                    }
                    seen = k;
                }
                if (seen != states.size() - 1) {
                    ++failures;
                }
            });
        }
        for (const ValueEdit& e : edits) {
            seq->addValueEdit(e);
            std::this_thread::yield();
        }
        editing = false;
        for (std::thread& t : threads) {
            t.join();
        }
        EXPECT_EQ(failures.load(), 0);
    });
}

// A read that holds the lock reads again while a writer already waits for the lock: a lock that queued the
// inner read behind the writer would stop both for good.
TEST(SequenceConcurrency, NestedReadDoesNotQueueBehindAWaitingWriter) {
    const LevelRun runs[] = {{100, 100, 0}};
    LevelLogger logger(runs);
    withWatchdog("nested read", [&] {
        auto seq = openWalking(logger);
        std::thread writer;
        std::atomic<bool> writerStarted{false};
        const std::vector<Delivered> got = seq->readTwiceAroundWaitingWriter([&] {
            writer = std::thread([&] {
                writerStarted = true;
                seq->addValueEdit(ValueEdit(TimeRange(), ValueEdit::Limit, 1.0));
            });
            while (!writerStarted.load()) {
                std::this_thread::yield();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let it queue
        });
        EXPECT_EQ(got.size(), 100u);
        writer.join();
        EXPECT_EQ(seq->getValueEdits()->size(), 1u);
    });
}

// A change requested from inside a read of the same thread would wait for itself: it is refused.
TEST(SequenceConcurrency, EditInsideAReadIsRefused) {
    SequenceLock lock;
    {
        SequenceLock::SharedHold outer(lock);
        SequenceLock::SharedHold inner(lock);
        EXPECT_EQ(lock.heldMode(), SequenceLock::Mode::Shared);
        EXPECT_THROW(SequenceLock::ExclusiveHold{lock}, std::logic_error);
        EXPECT_THROW(SequenceLock::UpgradableHold{lock}, std::logic_error);
    }
    EXPECT_EQ(lock.heldMode(), SequenceLock::Mode::None);
    {
        SequenceLock::UpgradableHold totals(lock);
        SequenceLock::SharedHold reader(lock);  // the totals call the readers
        EXPECT_EQ(lock.heldMode(), SequenceLock::Mode::Upgradable);
    }
    {
        SequenceLock::ExclusiveHold writer(lock);
        SequenceLock::ExclusiveHold again(lock);
        SequenceLock::SharedHold read(lock);
        EXPECT_EQ(lock.heldMode(), SequenceLock::Mode::Exclusive);
    }
    EXPECT_EQ(lock.heldMode(), SequenceLock::Mode::None);
}

}  // namespace
