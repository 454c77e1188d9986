#pragma once
// Fixtures of the companion-file tests: a fresh folder per test and a writer of small wave files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/testsupport/DateBuilders.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFolder.hpp"

namespace companion_test {

// A scratch folder that also names its files the way the parsers take them.
class Folder : public vm::testsupport::ScratchFolder {
public:
    Folder() : ScratchFolder("companion-") {}
    std::wstring file(const std::string& name) const { return (*this / name).wstring(); }
};

struct Instrument {
    std::int32_t unitType = 0;
    std::int32_t unitSubType = 0;
    std::int32_t unitNumber = 0;
    vm::platform::SYSTEMTIME start;
};

// A time of the day the companion tests' measurements are taken.
inline vm::platform::SYSTEMTIME at(int hour, int minute, int second, int ms = 0) {
    return vm::testsupport::systemTime(2024, 3, 15, hour, minute, second, ms);
}

// A RIFF/WAVE byte image: the format chunk (plain PCM unless `formatTag` says otherwise), the
// instrument chunk when given, then the samples (interleaved, little-endian, `bits` wide).
inline std::string waveImage(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                             const std::vector<std::int32_t>& samples,
                             const std::optional<Instrument>& instrument, std::uint16_t formatTag = 1,
                             bool withData = true) {
    std::string body;
    auto put = [&body](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            body.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    body += "WAVE";
    body += "fmt ";
    put(16, 4);
    put(formatTag, 2);
    put(channels, 2);
    put(rate, 4);
    put(std::uint64_t{rate} * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    if (instrument) {
        body += "tinf";
        put(26, 4);
        put(static_cast<std::uint32_t>(instrument->unitType), 4);
        put(static_cast<std::uint32_t>(instrument->unitSubType), 4);
        put(static_cast<std::uint32_t>(instrument->unitNumber), 4);
        const vm::platform::SYSTEMTIME& s = instrument->start;
        for (std::uint16_t v : {s.wYear, s.wMonth, s.wDay, s.wHour, s.wMinute, s.wSecond, s.wMilliseconds})
            put(v, 2);
    }
    if (withData) {
        body += "data";
        put(samples.size() * bits / 8, 4);
        for (std::int32_t v : samples)
            put(static_cast<std::uint32_t>(v), bits / 8);
    }
    std::string out = "RIFF";
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((body.size() >> (8 * i)) & 0xFF));
    return out + body;
}

using vm::testsupport::writeFile;

}  // namespace companion_test
