#pragma once

#include <filesystem>
#include <string_view>

namespace vm::testsupport {

// A fresh empty folder inside the process's private temporary folder, removed with all it holds when
// the object goes, so that a test leaves nothing behind whether it passes, fails or throws.
class ScratchFolder {
public:
    // The folder is named prefix + six random characters. Throws std::system_error when it cannot
    // be made.
    explicit ScratchFolder(std::string_view prefix = "scratch-");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes `bytes` to a file at `relative` (its folders made as needed) and returns its path.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes = {}) const;

private:
    std::filesystem::path path_;
};

}  // namespace vm::testsupport
