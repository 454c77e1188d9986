#pragma once
// The envelope of a set of audio files. The init part holds the time axis and the data access the
// builder filled and opened, and the wave parameters copied from the instrument file's settings; copies
// share time axis and data access with their source and copy the parameters.

#include <array>
#include <cstdint>
#include <memory>

#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/WaveEnvelopeResult.hpp"
#include "core/types/WaveSeqInfo.hpp"

// The wave parameters of the instrument file's settings.
struct WaveFileParams {
    std::array<std::uint32_t, 4> values{};
    std::uint16_t value16 = 0;

    friend bool operator==(const WaveFileParams&, const WaveFileParams&) = default;
};

class WavesWaveSequenceInit {
public:
    WavesWaveSequenceInit(std::shared_ptr<SeqCommon> axis, std::shared_ptr<SequenceDataAccess> dataAccess,
                          const WaveFileParams& params)
        : pSeqCommon(std::move(axis)), pDataAccess(std::move(dataAccess)), waveParams(params) {}
    virtual ~WavesWaveSequenceInit() = default;

    std::shared_ptr<SeqCommon> pSeqCommon;
    std::shared_ptr<SequenceDataAccess> pDataAccess;
    WaveFileParams waveParams;
};

class WavesWaveSequence : public WavesWaveSequenceInit, public Sequence<WaveEnvelopeResult, WaveSeqInfo> {
public:
    using Base = Sequence<WaveEnvelopeResult, WaveSeqInfo>;

    // Records read per block once built.
    static constexpr int recordsPerRead = 100;

    // Over a filled time axis and an opened data access; neither may be null.
    WavesWaveSequence(std::shared_ptr<SeqCommon> axis, std::shared_ptr<SequenceDataAccess> dataAccess,
                      const WaveSeqInfo& info, ConvFuncPtr convFunc, const WaveFileParams& params);
    WavesWaveSequence(const WavesWaveSequence& other)
        : WavesWaveSequenceInit(other.pSeqCommon, other.pDataAccess, other.waveParams), Base(other) {}
    WavesWaveSequence& operator=(const WavesWaveSequence&) = delete;
    ~WavesWaveSequence() override = default;
};
