#pragma once

// Merging the fields of a single main-result record one by one (adder modes 2 and 3): each present field
// that the merging options select becomes a one-value sequence of the field's own result kind and is merged
// into the calculated logger sequences of the target (time values of a vibration dose into its calculated
// time sequences), so that merging many measurements builds one time series per field.

#include <cstdint>
#include <functional>
#include <list>
#include <optional>

#include "core/results/ResultsAdder.hpp"

class ResultFieldMerger {
public:
    // The result kind of a field's flag (low word, high word).
    using KindOfBit = std::function<ComplexResultType(std::uint32_t low, std::uint32_t high)>;

    ResultFieldMerger(ResultsAdder& adder, std::list<CalcSequence<Db100, SeqInfo>>& target,
                      std::list<CalcSequence<DateTimeSpan, SeqInfo>>* timeList, const SeqInfo& recordInfo,
                      std::uint64_t fieldMask, const SeqInfo* sourceInfo, std::optional<SeqInfo> infoCopy,
                      KindOfBit kindOf);
    virtual ~ResultFieldMerger() = default;

    // The value operations, by kind; `high` is the flag's upper word (vibration dose only).
    void level(Db100 value, std::uint32_t bit, bool undefined, std::uint32_t high = 0);
    void ratio(double value, std::uint32_t bit, bool undefined, std::uint32_t high = 0);
    void integer(std::int32_t hundredths, std::uint32_t bit, bool undefined, std::uint32_t high = 0);
    void time(DateTimeSpan value, std::uint32_t bit, bool undefined, std::uint32_t high = 0);

    // True until a merge fails; after that no field is merged.
    bool ok = true;

protected:
    // Called after the field of a flag was merged into `target`.
    virtual void merged(std::uint32_t low, std::uint32_t high, CalcSequence<Db100, SeqInfo>* target);

    ResultsAdder& adder;
    const SeqInfo& recordInfo;

private:
    bool wanted(std::uint32_t low, std::uint32_t high, bool undefined) const;
    SeqInfo fieldInfo(std::uint32_t low, std::uint32_t high) const;
    void mergeLevel(std::int32_t hundredths, std::uint32_t low, std::uint32_t high);

    std::list<CalcSequence<Db100, SeqInfo>>& target;
    std::list<CalcSequence<DateTimeSpan, SeqInfo>>* timeList;
    std::uint64_t fieldMask;
    const SeqInfo* sourceInfo;
    std::optional<SeqInfo> infoCopy;
    KindOfBit kindOf;
};

// The vibration-dose merger: after the vector value (bit 0x8000000) or the A-weighted value (bit 4) is
// merged into a sequence whose calculation parameters lack them, the parameters get the vector weights or
// the A-weighted channel list of the record's settings.
class VibDoseFieldMerger : public ResultFieldMerger {
public:
    using ResultFieldMerger::ResultFieldMerger;

protected:
    void merged(std::uint32_t low, std::uint32_t high, CalcSequence<Db100, SeqInfo>* target) override;
};

// Hand every present field of a record, in the record type's fixed order, to the merger's value operation of
// the field's kind, with the field's undefined flag.
void mergeFields(const SLMResults& record, ResultFieldMerger& merger);
void mergeFields(const VLMResults& record, ResultFieldMerger& merger);
void mergeFields(const DoseMeterResults& record, ResultFieldMerger& merger);
void mergeFields(const VibDoseResults& record, ResultFieldMerger& merger);

// The vector weights of a calculated sequence from a vector setup: factor j + 1 is the j-th selected axis'
// weight (at most six), the others 1.0 and not from the instrument.
FuncParams::VectorParams vectorParamsOf(const VectorInfo& info);
// The channels that enter the combined A-weighted level: the setup's axis selection.
FuncParams::AeqParams aeqParamsOf(const VectorInfo& info);
