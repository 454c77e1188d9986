#include "core/engine/DeleteFileOnDestroy.hpp"

#include <filesystem>
#include <system_error>

#include "core/base/PathText.hpp"

DeleteFileOnDestroy::~DeleteFileOnDestroy() {
    remove(path);
}

void DeleteFileOnDestroy::reset(std::wstring newPath) {
    remove(path);
    path = std::move(newPath);
}

void DeleteFileOnDestroy::remove(const std::wstring& path) {
    if (path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(PathFromText(path), ec);
}
