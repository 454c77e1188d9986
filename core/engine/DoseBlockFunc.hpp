#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/engine/BlockFunc.hpp"
#include "core/engine/SimpleBlockFunc.hpp"
#include "core/types/DoseMeterResults.hpp"

class DoseMeterInfo;
class SeqInfo;

// Reduces a block of dosimeter results field by field, like SLMBlockFunc, with the average levels
// (Lav, TLAV) at the profile's exchange rate, counts and times by sum and kurtosis by geometric mean.
// The dose and exposure values are computed anew from the reduced fields. Missing slots and breaks
// counted by this block function weigh in the average levels.
class DoseBlockFunc : public BlockFunc<DoseMeterResults> {
public:
    using BlockFunc<DoseMeterResults>::operator();

    // As SLMBlockFunc; the exchange rate of the average levels is the settings' rate for the profile
    // of profileRecord (3 dB without settings).
    DoseBlockFunc(const DoseMeterInfo* doseSettings, const SeqInfo* profileRecord,
                  const double& parameter = 0.0);
    DoseBlockFunc(const DoseBlockFunc&) = default;
    DoseBlockFunc& operator=(const DoseBlockFunc&) = default;

    bool operator()(const DoseMeterResults& record, const DateTimeSpan& endTick,
                    unsigned char status) override;
    // The record length, also the TLAV member's; the base step is not set.
    void onStep(const DateTimeSpan& step) override;
    void reset() override;
    DoseMeterResults result() const override;

    const DateTimeSpan& recordLength() const { return recordLength_; }
    const DateTimeSpan& totalLength() const { return totalLength_; }
    double exchangeRate() const { return exchangeRate_; }

private:
    static constexpr std::size_t rowCount = 16;
    std::array<SimpleBlockFunc*, rowCount> members();
    std::array<const SimpleBlockFunc*, rowCount> members() const;
    bool reducesLca() const;

    double exchangeRate_;
    SimpleBlockFuncPeak peak_;
    SimpleBlockFuncPeak max_;
    SimpleBlockFuncMin min_;
    SimpleBlockFuncRunningLeq spl_;
    SimpleBlockFuncRms leq_;
    SimpleBlockFuncRms lca_;
    SimpleBlockFuncRms ltm3_;
    SimpleBlockFuncRms ltm5_;
    SimpleBlockFuncLav lav_;
    SimpleBlockFuncTlav tlav_;
    SimpleBlockFuncSum pctc_;
    SimpleBlockFuncSum ult_;
    SimpleBlockFuncSum idle_;
    SimpleBlockFuncRms ex_;
    SimpleBlockFuncRms sd_;
    SimpleBlockFuncGeomMean kurtosis_;
    std::optional<DoseMeterResults> template_;
    const DoseMeterInfo* doseSettings_;
    const SeqInfo* profileRecord_;
    DateTimeSpan recordLength_;
    DateTimeSpan totalLength_;
    std::uint32_t undetermined_ = 0;
};
