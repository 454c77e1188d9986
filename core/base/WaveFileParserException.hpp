#pragma once

#include <stdexcept>
#include <string>

// Failure reading a wave file: 0 invalid format chunk, 1 not PCM, 2 missing or invalid instrument
// information, 3 invalid channel number (`channel` tells which), 4 invalid wave format, 5 stopped.
class WaveFileParserException : public std::runtime_error {
public:
    explicit WaveFileParserException(int code, int channel = 0, const std::string& what = "Wave file error")
        : std::runtime_error(what), code_(code), channel_(channel) {}

    int code() const noexcept { return code_; }
    int channel() const noexcept { return channel_; }

private:
    int code_;
    int channel_;
};
