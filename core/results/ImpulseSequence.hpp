#pragma once
// The impulses of a measurement as a calculated sequence whose records are held in memory: record i of
// the time axis reads index i from its data access and the converter turns it into impulse i of the
// list (the empty impulse outside the list).
//
// A copy is deep: its own time axis, impulse list and data access, so later changes to the source do
// not reach it. The init part comes first so that these exist before the sequence base is built.

#include <memory>
#include <vector>

#include "core/engine/CalcSequence.hpp"
#include "core/engine/FuncParams.hpp"
#include "core/results/ImpulseSequenceDataAccess.hpp"
#include "core/storage/ImpulseSeqDataConvertFunc.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/ImpulseResult.hpp"
#include "core/types/ImpulseSeqInfo.hpp"

class ImpulseSequenceInit {
public:
    using ImpulseList = std::vector<ImpulseResult>;

    ImpulseSequenceInit(std::shared_ptr<SeqCommon> axis, std::shared_ptr<ImpulseList> impulses)
        : pSeqCommon(std::move(axis)),
          pDataAccess(std::make_shared<ImpulseSequenceDataAccess>()),
          pImpulses(std::move(impulses)) {}
    virtual ~ImpulseSequenceInit() = default;

    std::shared_ptr<SeqCommon> pSeqCommon;
    std::shared_ptr<ImpulseSequenceDataAccess> pDataAccess;
    std::shared_ptr<ImpulseList> pImpulses;
};

class ImpulseSequence : public ImpulseSequenceInit, public CalcSequence<ImpulseResult, ImpulseSeqInfo> {
public:
    using Base = CalcSequence<ImpulseResult, ImpulseSeqInfo>;

    // Shares the axis and the impulse list; neither may be null.
    ImpulseSequence(std::shared_ptr<SeqCommon> axis, const ImpulseSeqInfo& info,
                    std::shared_ptr<ImpulseList> impulses, const FuncParams& params);
    ImpulseSequence(const ImpulseSequence& other);
    ImpulseSequence& operator=(const ImpulseSequence&) = delete;
    ~ImpulseSequence() override = default;
};
