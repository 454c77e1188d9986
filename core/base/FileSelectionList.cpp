#include "core/base/FileSelectionList.hpp"

#include "core/base/PathText.hpp"

FilesList FilesList::fromPaths(const std::vector<std::wstring>& paths) {
    FilesList list;
    bool first = true;
    for (const auto& path : paths) {
        if (path.empty())
            continue;
        if (first) {
            list.folder = FolderOf(path);
            first = false;
        }
        list.fileNames.push_back(FileNameOf(path));
    }
    return list;
}

void FilesList::clear() {
    folder.clear();
    fileNames.clear();
}

void FilesList::AddName(std::wstring_view name) {
    fileNames.emplace_back(name);
}

std::wstring FilesList::getFilePath(std::wstring_view name) const {
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'/' && path.back() != L'\\')
        path += L'/';
    path += name;
    return path;
}
