#pragma once

// The smallest and largest sample of a stretch of an audio signal.
class WaveEnvelopeResult {
public:
    WaveEnvelopeResult() = default;
    explicit WaveEnvelopeResult(double sample) : min(sample), max(sample) {}
    WaveEnvelopeResult(const WaveEnvelopeResult&) = default;
    WaveEnvelopeResult& operator=(const WaveEnvelopeResult&) = default;
    virtual ~WaveEnvelopeResult() = default;

    bool operator==(const WaveEnvelopeResult&) const = default;

    double min = 0.0;
    double max = 0.0;
};
