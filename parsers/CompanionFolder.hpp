#pragma once
// The folder beside a measurement file and the files in it. Names of companion files come from the
// measurement (markers, file headers) and from Windows, where names ignore letter case: a name is
// only ever looked up among the folder's own entries, case ignored, and never joined onto the folder
// as a path, so no name can reach outside the folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace companion {

// Lower case, letter by letter.
std::wstring lowerCase(std::wstring_view text);

// A bare file name: not empty, no separator ("/", "\"), no drive colon, no control character, not
// "." or "..".
bool isPlainFileName(std::wstring_view name);

// The folder of a measurement file's full path ("." for a bare name).
std::filesystem::path folderOf(const std::wstring& measurementFile);

// The regular files directly in `folder` (links and subfolders left out), sorted by name so that a
// scan does not depend on the file system's order. Empty when the folder cannot be listed.
std::vector<std::filesystem::path> regularFiles(const std::filesystem::path& folder);

// The regular file of `folder` named `name`, letter case ignored (an exact match wins over others);
// none for a name that is not plain or not there.
std::optional<std::filesystem::path> findInFolder(const std::filesystem::path& folder,
                                                  std::wstring_view name);

// Whether the file name's extension equals `extension` (with its dot), case ignored.
bool hasExtension(const std::filesystem::path& file, std::wstring_view extension);

}  // namespace companion
