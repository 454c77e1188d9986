#pragma once
// One-record sequences: a single result handed to the sequence operations as a sequence that holds
// exactly that record, lasting the time value T given at construction (the adder passes the
// measurement's measTime).
//
//   MiniSequence<OctaveResults, OctaveSeqInfo> seq(result, info, measTime);   // a Sequence<R, I>
//   CalcMiniSequence<FFTResults, FFTSeqInfo> calc(calcResult, info, measTime); // a CalcSequence<R, I>
//
// Time axis: one period, startTime 1 ms, step T, firstRec 0, recsCount 1, startOfs 0, no break. The data
// access serves records of one byte that nobody reads; the converter hands out a copy of the held record
// for every record asked, with no overload. CalcMiniSequence carries a copy of the result's calculation
// parameters.
//
// A one-record sequence lives on its creator's stack for one sequence operation. It cannot be copied:
// its converter refers to the held record. Do not keep a copy of its Sequence/CalcSequence part either
// (such a copy would share that converter); the operations store records into sequences of their own.

#include <cstdint>
#include <cstring>
#include <memory>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/CalcResult.hpp"
#include "core/engine/CalcSequence.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqPeriod.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"

// Serves any number of one-byte records from nowhere: the record a one-record sequence reads is the one
// its converter holds.
class MiniSequenceDataAccess : public SequenceDataAccess {
public:
    MiniSequenceDataAccess() : SequenceDataAccess(1) {}

    bool open(const std::wstring&, unsigned) override { return false; }
    void close() override {}
    bool isOpen() const override { return true; }
    const std::wstring& getFileName() const override { return noName; }
    bool read(void* buffer, unsigned count, bool) override {
        if (count != 0)
            std::memset(buffer, 0, count);
        setLastReadSize(count);
        position += count;
        return true;
    }
    bool seek(const std::int64_t& pos) override {
        if (pos < 0)
            return false;
        position = pos;
        return true;
    }
    std::int64_t tell() override { return position; }
    bool truncate() override { return false; }
    unsigned getRecordSize() const override { return 1; }
    SequenceDataAccess* clone() override { return new MiniSequenceDataAccess; }

private:
    inline static const std::wstring noName;
    std::int64_t position = 0;
};

// The time axis and data access of a one-record sequence; a base so that both exist before the sequence
// part that uses them.
struct MiniSequenceInit {
    explicit MiniSequenceInit(const DateTimeSpan& t)
        : axis(std::make_shared<SeqCommon>()), access(std::make_shared<MiniSequenceDataAccess>()) {
        axis->addPeriod(SeqPeriod(DateTimeSpan(1), t, 0, 1, 0, DateTimeSpan(0)));
    }

    std::shared_ptr<SeqCommon> axis;
    std::shared_ptr<SequenceDataAccess> access;
};

template <class R, class I>
class MiniSeqDataConvertFunc : public SeqRawDataConvertFunc<R, I> {
public:
    explicit MiniSeqDataConvertFunc(const R& held) : SeqRawDataConvertFunc<R, I>(0), held(held) {}

    // Whatever record is asked, the held one; the stored bytes are not read.
    void convert(const char*, const I&, R& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        result = held;
        status = false;
    }

private:
    const R& held;
};

template <class R, class I>
class MiniSequence : public MiniSequenceInit, public Sequence<R, I> {
public:
    MiniSequence(const R& record, const I& info, const DateTimeSpan& t)
        : MiniSequenceInit(t), Sequence<R, I>(axis.get(), access.get(), info, nullptr), held(record) {
        this->releaseAgregBuffer();
        this->setConvFunc(std::make_shared<MiniSeqDataConvertFunc<R, I>>(held));
    }
    MiniSequence(const MiniSequence&) = delete;
    MiniSequence& operator=(const MiniSequence&) = delete;
    ~MiniSequence() override = default;

    const R& getHeldRecord() const { return held; }

private:
    R held;
};

template <class R, class I>
class CalcMiniSequence : public MiniSequenceInit, public CalcSequence<R, I> {
public:
    CalcMiniSequence(const CalcResult<R>& result, const I& info, const DateTimeSpan& t)
        : MiniSequenceInit(t),
          CalcSequence<R, I>(axis, info, nullptr, access, result.funcParams),
          held(result) {
        this->releaseAgregBuffer();
        this->setConvFunc(std::make_shared<MiniSeqDataConvertFunc<R, I>>(held));
    }
    CalcMiniSequence(const CalcMiniSequence&) = delete;
    CalcMiniSequence& operator=(const CalcMiniSequence&) = delete;
    ~CalcMiniSequence() override = default;

    const CalcResult<R>& getHeldRecord() const { return held; }

private:
    CalcResult<R> held;
};
