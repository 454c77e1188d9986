#pragma once
// The envelope of the audio recordings of measurement events. The init part holds the time axis and
// the data access the builder filled and opened; copies share both with their source, so reads through
// one move the file position of the other.

#include <memory>

#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/WaveEnvelopeResult.hpp"
#include "core/types/WaveSeqInfo.hpp"

class EventsWaveSequenceInit {
public:
    EventsWaveSequenceInit(std::shared_ptr<SeqCommon> axis, std::shared_ptr<SequenceDataAccess> dataAccess)
        : pSeqCommon(std::move(axis)), pDataAccess(std::move(dataAccess)) {}
    virtual ~EventsWaveSequenceInit() = default;

    std::shared_ptr<SeqCommon> pSeqCommon;
    std::shared_ptr<SequenceDataAccess> pDataAccess;
};

class EventsWaveSequence : public EventsWaveSequenceInit, public Sequence<WaveEnvelopeResult, WaveSeqInfo> {
public:
    using Base = Sequence<WaveEnvelopeResult, WaveSeqInfo>;

    // Records read per block once built.
    static constexpr int recordsPerRead = 100;

    // Over a filled time axis and an opened data access; neither may be null.
    EventsWaveSequence(std::shared_ptr<SeqCommon> axis, std::shared_ptr<SequenceDataAccess> dataAccess,
                       const WaveSeqInfo& info, ConvFuncPtr convFunc);
    EventsWaveSequence(const EventsWaveSequence& other)
        : EventsWaveSequenceInit(other.pSeqCommon, other.pDataAccess), Base(other) {}
    EventsWaveSequence& operator=(const EventsWaveSequence&) = delete;
    ~EventsWaveSequence() override = default;
};
