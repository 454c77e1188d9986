#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/engine/BlockFunc.hpp"
#include "core/engine/SimpleBlockFunc.hpp"
#include "core/types/SLMResults.hpp"

class DoseMeterInfo;
class SeqInfo;

// Reduces a block of sound-level-meter results field by field: peaks by maximum, equivalent levels by
// energy mean, running levels by the last value, overload time by sum. The fields that are not reduced
// come from the template, the first record of the run; derived fields (SEL, LEPd) are computed anew
// from the reduced ones.
//
// A field has a value in the result only when a record of the block gave it a determined value: a
// field that no record of this block had, or that every record marked undetermined, is not reported
// as 0 dB. A field whose records were all undetermined stays in the mask marked undetermined.
class SLMBlockFunc : public BlockFunc<SLMResults> {
public:
    using BlockFunc<SLMResults>::operator();

    // doseSettings: the unit's dosimeter settings (for LEPd); profileRecord: the descriptor of the
    // profile's sequence, whose seqType 2 lets LC-LA be reduced. Neither is owned; both may be null.
    SLMBlockFunc(const DoseMeterInfo* doseSettings, const SeqInfo* profileRecord,
                 const double& parameter = 0.0);
    SLMBlockFunc(const SLMBlockFunc&) = default;
    SLMBlockFunc& operator=(const SLMBlockFunc&) = default;

    bool operator()(const SLMResults& record, const DateTimeSpan& endTick, unsigned char status) override;
    // The record length; the base step is not set.
    void onStep(const DateTimeSpan& step) override { recordLength_ = step; }
    // The template stays: it is the first record of the whole run.
    void reset() override;
    SLMResults result() const override;

    const DateTimeSpan& recordLength() const { return recordLength_; }
    const DateTimeSpan& totalLength() const { return totalLength_; }

private:
    static constexpr std::size_t rowCount = 16;
    std::array<SimpleBlockFunc*, rowCount> members();
    std::array<const SimpleBlockFunc*, rowCount> members() const;
    bool reducesLca() const;

    SimpleBlockFuncPeak peak_;
    SimpleBlockFuncMin min_;
    SimpleBlockFuncRunningLeq spl_;
    SimpleBlockFuncPeak max_;
    SimpleBlockFuncRms lden_;
    SimpleBlockFuncRms leq_;
    SimpleBlockFuncRms lca_;
    SimpleBlockFuncRms ltm3_;
    SimpleBlockFuncRms ltm5_;
    SimpleBlockFuncRunningLeq lr15_;
    SimpleBlockFuncRunningLeq lr60_;
    SimpleBlockFuncRunningLeq lr1_;
    SimpleBlockFuncRunningLeq lr2_;
    SimpleBlockFuncSum selfVibOvl_;
    SimpleBlockFuncRms ex_;
    SimpleBlockFuncRms sd_;
    std::optional<SLMResults> template_;
    const DoseMeterInfo* doseSettings_;
    const SeqInfo* profileRecord_;
    DateTimeSpan recordLength_;
    DateTimeSpan totalLength_;
    // Fields of this block that came only undetermined.
    std::uint32_t undetermined_ = 0;
};
