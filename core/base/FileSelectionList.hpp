#pragma once

// A group of files that lie in one folder, as a multiple selection, a folder listing or the desktop's
// selection gives them.

#include <string>
#include <string_view>
#include <vector>

struct FilesList {
    std::wstring folder;                  // no trailing separator (except the root "/")
    std::vector<std::wstring> fileNames;  // names without folder, in the order they were added

    FilesList() = default;
    FilesList(const FilesList&) = default;
    FilesList& operator=(const FilesList&) = default;
    FilesList(FilesList&&) = default;
    FilesList& operator=(FilesList&&) = default;
    virtual ~FilesList() = default;

    // From the full paths of a selection: every non-empty path gives its file name, the first one the
    // folder.
    static FilesList fromPaths(const std::vector<std::wstring>& paths);

    void clear();
    void AddName(std::wstring_view name);
    // The folder, a separator and the name; the name alone when there is no folder.
    std::wstring getFilePath(std::wstring_view name) const;
};
