#pragma once
// Fixtures of the companion-file tests: a fresh folder per test and a writer of small wave files.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "platform/TempFolder.hpp"

namespace companion_test {

// A new empty folder in the private temporary folder, removed with its contents at the end.
class Folder {
public:
    Folder() {
        path_ = vm::platform::uniqueTempPath("companion-", "");
        std::filesystem::remove(path_);
        std::filesystem::create_directory(path_);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::wstring file(const std::string& name) const { return (path_ / name).wstring(); }

private:
    std::filesystem::path path_;
};

struct Instrument {
    std::int32_t unitType = 0;
    std::int32_t unitSubType = 0;
    std::int32_t unitNumber = 0;
    vm::platform::SYSTEMTIME start;
};

inline vm::platform::SYSTEMTIME at(int hour, int minute, int second, int ms = 0) {
    vm::platform::SYSTEMTIME st;
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 15;
    st.wHour = static_cast<std::uint16_t>(hour);
    st.wMinute = static_cast<std::uint16_t>(minute);
    st.wSecond = static_cast<std::uint16_t>(second);
    st.wMilliseconds = static_cast<std::uint16_t>(ms);
    return st;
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

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace companion_test
