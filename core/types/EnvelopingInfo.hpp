#pragma once

// Envelope analysis of a channel.
struct EnvelopingInfo {
    static constexpr unsigned int classVersion = 0;

    double envFilterFreq = 0.0;

    friend bool operator==(const EnvelopingInfo&, const EnvelopingInfo&) = default;
};
