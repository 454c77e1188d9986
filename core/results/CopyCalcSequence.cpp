#include "core/results/CopyCalcSequence.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/base/PathText.hpp"
#include "platform/FileDescriptor.hpp"
#include "platform/TempFolder.hpp"

namespace {

// A name nobody else holds: the file is created exclusively, so a name taken meanwhile is skipped.
std::wstring reserveInFolder(const std::filesystem::path& folder) {
    std::random_device seed;
    std::mt19937_64 gen(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "seq%08X.tmp", static_cast<unsigned>(gen() & 0xFFFFFFFFu));
        const std::filesystem::path path = folder / name;
        if (vm::platform::FileDescriptor::open(path, O_WRONLY | O_CREAT | O_EXCL, 0644))
            return PathToText(path);
        if (errno != EEXIST)
            return {};
    }
    return {};
}

}  // namespace

SeqDataFileName makeSeqDataFile(const std::wstring& dataFolder) {
    SeqDataFileName result;
    if (!dataFolder.empty()) {
        std::error_code ec;
        const std::filesystem::path folder = PathFromText(dataFolder);
        if (std::filesystem::is_directory(folder, ec)) {
            result.path = reserveInFolder(folder);
            return result;
        }
    }
    // No data folder of the caller's: the private temporary folder, never the working folder.
    try {
        result.path = PathToText(vm::platform::uniqueTempPath("seq", ".tmp"));
        result.temporary = true;
    } catch (const std::exception&) {
        result.path.clear();
    }
    return result;
}

void removeSeqDataFile(const std::wstring& path) {
    if (path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(PathFromText(path), ec);
}
