#pragma once
// An envelope sequence of the same shape as the events one. It is never built from data: instances
// only arise as copies, which share time axis and data access with their source.

#include <memory>

#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/WaveEnvelopeResult.hpp"
#include "core/types/WaveSeqInfo.hpp"

class OscilloscopeWaveSequenceInit {
public:
    OscilloscopeWaveSequenceInit(std::shared_ptr<SeqCommon> axis,
                                 std::shared_ptr<SequenceDataAccess> dataAccess)
        : pSeqCommon(std::move(axis)), pDataAccess(std::move(dataAccess)) {}
    virtual ~OscilloscopeWaveSequenceInit() = default;

    std::shared_ptr<SeqCommon> pSeqCommon;
    std::shared_ptr<SequenceDataAccess> pDataAccess;
};

class OscilloscopeWaveSequence : public OscilloscopeWaveSequenceInit,
                                 public Sequence<WaveEnvelopeResult, WaveSeqInfo> {
public:
    using Base = Sequence<WaveEnvelopeResult, WaveSeqInfo>;
    // Over a time axis and a data access it shares.
    OscilloscopeWaveSequence(std::shared_ptr<SeqCommon> axis, std::shared_ptr<SequenceDataAccess> dataAccess,
                             const WaveSeqInfo& info, ConvFuncPtr convFunc)
        : OscilloscopeWaveSequenceInit(std::move(axis), std::move(dataAccess)),
          Base(pSeqCommon.get(), pDataAccess.get(), info, std::move(convFunc)) {}
    OscilloscopeWaveSequence(const OscilloscopeWaveSequence& other)
        : OscilloscopeWaveSequenceInit(other.pSeqCommon, other.pDataAccess), Base(other) {}
    OscilloscopeWaveSequence& operator=(const OscilloscopeWaveSequence&) = delete;
    ~OscilloscopeWaveSequence() override = default;
};
