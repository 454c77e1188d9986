#pragma once
// Wave samples, which are linear values (calibrated or not), not levels: shown as they are, as
// non-metric values, or as the level of their magnitude.

#include "core/units/UnitsConverter.hpp"

class UnitsConverterWave : public UnitsConverter {
public:
    // The unit description of a wave recording: what a calibrated signal measures and the recording
    // instrument's reference levels.
    // Its reference levels are offsets from the quantity's 0 dB reference (20 µPa, 1e-6 m/s², 1e-9 m/s,
    // 1e-12 m), 0 when the recording needs no correction.
    struct WaveUnitInfo {
        int quantityClass = quantityAcceleration;  // 0 acceleration, 1 velocity, 2 displacement
        Db100 sound;
        Db100 acc;
        Db100 vel;
        Db100 dil;

        // The dB offset that turns pascals into a sound pressure level.
        double pressureRef() const;
    };

    // Without a valid description the signal is uncalibrated: no unit, or dB of its magnitude.
    UnitsConverterWave(UnitSetting unitTypeSetting, const WaveUnitInfo& waveUnitInfo, bool waveUnitInfoValid,
                       bool vibration);

protected:
    void selectFor(const Requested& requested) override;

private:
    WaveUnitInfo waveUnitInfo;
    bool waveUnitInfoValid;
};
