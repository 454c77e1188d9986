#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

// Temporary files live in one private folder per process, so that no other user can read them or
// guess their names, and so that they all go when the process ends.
namespace vm::platform {

// The process's private folder ("veltramond-<pid>-XXXXXX", mode 0700) under tempBaseDir(). Made on
// first use, after sweeping the folders that dead processes of the same user left behind; removed
// at normal exit. Throws std::system_error when it cannot be made.
std::filesystem::path privateTempDir();

// Creates a new empty file (mode 0600) named prefix + six random characters + suffix in the private
// folder and returns its path. Prefix and suffix may not contain '/' or NUL. Throws std::system_error.
std::filesystem::path uniqueTempPath(std::string_view prefix, std::string_view suffix);

// $TMPDIR when it names an absolute existing folder, else /tmp.
std::filesystem::path tempBaseDir();

// Removes the private folders in `base` that belong to this user and whose process is gone (dead pid
// and no one holding the folder's lock). Anything else, including links and other users' folders,
// is left alone. Returns how many were removed.
std::size_t sweepStaleTempDirs(const std::filesystem::path& base);

}  // namespace vm::platform
