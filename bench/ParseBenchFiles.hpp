#pragma once
// What the parse benchmarks share: one large test file per size for the whole run (written on first
// use, deleted at exit), the raw sequential read that is their floor, and the peak resident size.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/TempFolder.hpp"

namespace bench {

inline constexpr std::uint64_t MiB = std::uint64_t{1024} * 1024;

// Writes a file of about `bytes` bytes at `path` and returns its exact size.
using LargeFileWriter = std::function<std::uint64_t(const std::filesystem::path&, std::uint64_t)>;

struct LargeTempFile {
    LargeTempFile(const std::string& prefix, const std::string& extension, std::uint64_t mib,
                  const LargeFileWriter& write)
        : path(vm::platform::uniqueTempPath(prefix, extension)), bytes(write(path, mib * MiB)) {}
    ~LargeTempFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    LargeTempFile(const LargeTempFile&) = delete;
    LargeTempFile& operator=(const LargeTempFile&) = delete;

    std::filesystem::path path;
    std::uint64_t bytes = 0;
};

// One file per size and writer for the whole run; each benchmark program keeps its own cache.
class LargeTempFiles {
public:
    LargeTempFiles(std::string prefix, std::string extension, LargeFileWriter write)
        : prefix_(std::move(prefix)), extension_(std::move(extension)), write_(std::move(write)) {}

    const LargeTempFile& of(std::uint64_t mib) {
        auto& f = files_[mib];
        if (!f)
            f = std::make_unique<LargeTempFile>(prefix_, extension_, mib, write_);
        return *f;
    }

private:
    std::string prefix_;
    std::string extension_;
    LargeFileWriter write_;
    std::map<std::uint64_t, std::unique_ptr<LargeTempFile>> files_;
};

// The floor: the whole file read in 1 MiB pieces; returns the bytes read.
inline std::uint64_t readWholeFile(const std::filesystem::path& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::uint64_t total = 0;
    if (fd < 0)
        return 0;
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
        total += static_cast<std::uint64_t>(n);
    ::close(fd);
    return total;
}

inline double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace bench
