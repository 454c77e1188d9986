#include "parsers/CompanionFolder.hpp"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <system_error>

#include "core/base/PathText.hpp"

namespace fs = std::filesystem;

namespace companion {

std::wstring lowerCase(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
    return out;
}

bool isPlainFileName(std::wstring_view name) {
    if (name.empty() || name == L"." || name == L"..")
        return false;
    return std::none_of(name.begin(), name.end(), [](wchar_t c) {
        return c == L'/' || c == L'\\' || c == L':' || static_cast<std::uint32_t>(c) < 0x20;
    });
}

fs::path folderOf(const std::wstring& measurementFile) {
    const std::wstring folder = FolderOf(measurementFile);
    if (folder.empty())
        return measurementFile.starts_with(L"/") ? fs::path("/") : fs::path(".");
    return PathFromText(folder);
}

std::vector<fs::path> regularFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return out;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::error_code sec;
        // symlink_status: a link is no file of this folder, wherever it points.
        if (fs::is_regular_file(it->symlink_status(sec)) && !sec)
            out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<fs::path> findInFolder(const fs::path& folder, std::wstring_view name) {
    if (!isPlainFileName(name))
        return std::nullopt;
    const std::wstring wanted = lowerCase(name);
    std::optional<fs::path> found;
    for (const fs::path& file : regularFiles(folder)) {
        const std::wstring own = PathToText(file.filename());
        if (own == name)
            return file;
        if (!found && lowerCase(own) == wanted)
            found = file;
    }
    return found;
}

bool hasExtension(const fs::path& file, std::wstring_view extension) {
    return lowerCase(PathToText(file.extension())) == lowerCase(extension);
}

}  // namespace companion
