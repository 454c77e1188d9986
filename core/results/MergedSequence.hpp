#pragma once
// The companion sequence of a logger joined from several measurement files: for every record of the
// joined time axis, the source file it came from and that source's elapsed time.
//
// It keeps no record file. Its records are the entries of an in-memory list, one per record of the
// axis, and its data access is a virtual record file in which record i holds the index i, so that the
// engine's ordinary read path (seek, read a raw record, convert it) works unchanged: the converter
// looks the index up in the list. An index outside the list reads as the empty record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/BlockFunc.hpp"
#include "core/engine/CalcSequence.hpp"
#include "core/engine/FuncParams.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqPeriod.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MergedResult.hpp"
#include "core/types/MergedSeqInfo.hpp"

// The virtual record file: 4-byte records, record i holding the signed 32-bit number i. Opens nothing
// and never fails.
class MergedSequenceDataAccess : public SequenceDataAccess {
public:
    static constexpr unsigned recordSize = 4;

    MergedSequenceDataAccess() : SequenceDataAccess(recordSize) {}
    ~MergedSequenceDataAccess() override = default;

    bool open(const std::wstring&, unsigned) override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    const std::wstring& getFileName() const override { return noName; }
    // Writes the indices of the count records from the position on (an index beyond the 32-bit range
    // reads as -1, the empty record) and moves past them.
    bool read(void* buffer, unsigned count, bool allowShort) override;
    bool seek(const std::int64_t& position) override {
        pos = position;
        return true;
    }
    std::int64_t tell() override { return pos; }
    bool truncate() override { return true; }
    unsigned getRecordSize() const override { return recordSize; }
    SequenceDataAccess* clone() override { return new MergedSequenceDataAccess; }

private:
    inline static const std::wstring noName;
    std::int64_t pos = 0;
};

// Raw record (an index) to the list entry it names. Points at the list of the sequence that made it
// and must not outlive it.
class MergedSeqDataConvertFunc : public SeqRawDataConvertFunc<MergedResult, MergedSeqInfo> {
public:
    explicit MergedSeqDataConvertFunc(const std::vector<MergedResult>* list) : list(list) {}

    void convert(const char* raw, const MergedSeqInfo& info, MergedResult& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const MergedSeqInfo&) const override { return MergedSequenceDataAccess::recordSize; }

private:
    const std::vector<MergedResult>* list;
};

// A block keeps a name only when all its records carry it, and an elapsed time only when all agree on
// it; a cleared name or zeroed time stays so for the rest of the block.
class MergedBlockFunc : public BlockFunc<MergedResult> {
public:
    using BlockFunc<MergedResult>::operator();

    MergedBlockFunc() = default;
    MergedBlockFunc(const MergedBlockFunc&) = default;
    MergedBlockFunc& operator=(const MergedBlockFunc&) = default;
    ~MergedBlockFunc() override = default;

    bool operator()(const MergedResult& record, const DateTimeSpan& endTick, unsigned char status) override;
    void reset() override {
        held.reset();
        BlockFunc<MergedResult>::reset();
    }
    MergedResult result() const override { return held ? *held : MergedResult(); }

private:
    std::optional<MergedResult> held;
};

// Built before the sequence part, which refers to the axis, the access and the list.
struct MergedSequenceInit {
    explicit MergedSequenceInit(std::shared_ptr<SeqCommon> axis)
        : pSeqCommon(std::move(axis)), mergedDataAccess(std::make_shared<MergedSequenceDataAccess>()) {}
    MergedSequenceInit(const MergedSequenceInit&) = delete;
    MergedSequenceInit& operator=(const MergedSequenceInit&) = delete;
    virtual ~MergedSequenceInit() = default;

    std::shared_ptr<SeqCommon> pSeqCommon;
    std::shared_ptr<MergedSequenceDataAccess> mergedDataAccess;
    // Entry i is the record with index i.
    std::vector<MergedResult> mergedResults;
};

class MergedSequence : public MergedSequenceInit, public CalcSequence<MergedResult, MergedSeqInfo> {
public:
    using CalcBase = CalcSequence<MergedResult, MergedSeqInfo>;

    // Record size 0 until loaded: the form an archive creates.
    MergedSequence();
    explicit MergedSequence(const MergedSeqInfo& info);
    // A copy of the other's axis and list, with an access and a converter of its own.
    MergedSequence(const MergedSequence& other);
    // Shares the given axis; the given access and converter are not used (it reads through its own).
    MergedSequence(std::shared_ptr<SeqCommon> axis, const MergedSeqInfo& info, const ConvFuncPtr& convFunc,
                   const std::shared_ptr<SequenceDataAccess>& access, const FuncParams& params);
    MergedSequence& operator=(const MergedSequence&) = delete;
    ~MergedSequence() override;

    // Appends one piece of a source: the period goes onto the axis (replacing what it overlaps only with
    // allowOverlap) and the list gains one entry per record of the period. False when the axis refuses
    // the period; nothing changes then.
    bool appendPeriod(const MergedResult& source, const SeqPeriod& period, bool allowOverlap);
    // The logger body's name for appendPeriod.
    bool addPart(const MergedResult& source, const SeqPeriod& period, bool allowOverlap) {
        return appendPeriod(source, period, allowOverlap);
    }
    // Turns the records from `span` before the end of the last record (span <= 0) to the end into
    // break time and drops their list entries; the number of records removed.
    std::int64_t truncateFrom(const DateTimeSpan& span);
    // The calculated-sequence cut: the same as truncateFrom, no record file being involved.
    std::int64_t removeLastSpan(const DateTimeSpan& span) override { return truncateFrom(span); }
    // Appends the other's list entries; the axis is not touched.
    void appendRecordsOf(const MergedSequence& other);

    // One record per read, whatever is asked.
    int setReadBlockCount(int n) override;
    // Aggregation reduces with MergedBlockFunc.
    void setupAgregFunc(SeqAgregFunc<MergedResult, MergedSeqInfo>& func, const std::int64_t& factor,
                        const DateTimeSpan& step, bool& not3s, bool& not5s) override;

    // After a load: the stored axis contents and list replace the present ones (the sequence part keeps
    // reading through the same axis object).
    void applyStoredMerged(const SeqCommon& axis, std::vector<MergedResult> list);

private:
    void bindOwnParts(std::int32_t recordSize);
};
