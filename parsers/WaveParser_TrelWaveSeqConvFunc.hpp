#pragma once
// Audio envelope of an instrument recording: one sample at the offset, scaled so that full scale is
// the channel's full-scale level in physical units, 10^(F / 20) with F in dB re 1 unit.

#include <cstdint>

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/WaveEnvelopeResult.hpp"
#include "core/types/WaveFormatExtensible.hpp"
#include "core/types/WaveInfo.hpp"
#include "core/types/WaveSeqInfo.hpp"
#include "parsers/WaveSampleReader.hpp"

class WaveParser_TrelWaveSeqConvFunc : public SeqRawDataConvertFunc<WaveEnvelopeResult, WaveSeqInfo> {
public:
    // Which reference level of the channel turns its range into a level re 1 unit.
    enum Quantity : std::uint8_t { sound = 0, acceleration = 1, velocity = 2, displacement = 3 };

    WaveParser_TrelWaveSeqConvFunc(std::int32_t offset, const vm::platform::WaveFormatExtensible& format,
                                   const WaveInfo& waveInfo, std::uint8_t quantity);

    // The full-scale level F of a channel: its range plus the reference level of the quantity (sound
    // for an unknown quantity byte).
    static double fullScaleLevel(const WaveInfo& waveInfo, std::uint8_t quantity);

    void prepareResult(const WaveSeqInfo&, WaveEnvelopeResult&) override {}
    void convert(const char* raw, const WaveSeqInfo& info, WaveEnvelopeResult& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const WaveSeqInfo&) const override {
        return std::int64_t{ofsInRec} + wave_sample::bytesOf(sampleReader);
    }

    wave_sample::Reader sampleReader = wave_sample::read24;
    double scale = 1.0;
};
