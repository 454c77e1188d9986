#pragma once

#include <filesystem>
#include <string_view>

namespace vm::testsupport {

// A new empty file (mode 0600) in the process's private temporary folder, removed when the object goes.
class ScratchFile {
public:
    // Named prefix + six random characters + suffix. Throws std::system_error when it cannot be made.
    explicit ScratchFile(std::string_view prefix = "scratch-", std::string_view suffix = ".bin");
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vm::testsupport
