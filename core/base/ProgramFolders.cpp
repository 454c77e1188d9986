#include "core/base/ProgramFolders.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <utility>

#include "core/base/PathText.hpp"
#include "core/base/TextConv.hpp"
#include "platform/FileDescriptor.hpp"
#include "platform/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* programSubfolder = L"veltramond";

std::wstring envFolder(const char* name) {
    const char* v = std::getenv(name);
    return v && *v == '/' ? Utf8ToWide(v)
                          : std::wstring();  // relative values are ignored, as the desktop does
}

std::wstring homeFolder() {
    return envFolder("HOME");
}

std::wstring joinPath(std::wstring folder, std::wstring_view name) {
    if (folder.empty())
        return std::wstring(name);
    if (folder.back() != L'/' && folder.back() != L'\\')
        folder += L'/';
    folder += name;
    return folder;
}

std::wstring commandLineArgument0() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string arg0;
    std::getline(in, arg0, '\0');
    return Utf8ToWide(arg0);
}

// Creates the folder and its missing parents with `mode`; true when it is a folder afterwards.
bool makeFolders(const fs::path& folder, mode_t mode) {
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return true;
    const fs::path parent = folder.parent_path();
    if (parent != folder && !parent.empty() && !makeFolders(parent, mode))
        return false;
    if (::mkdir(folder.c_str(), mode) == 0)
        return true;
    return errno == EEXIST && fs::is_directory(folder, ec);
}

// A prefix must not lead the name out of its folder.
std::wstring safeNamePart(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        if (c == L'/' || c == L'\\' || c == L'\0')
            c = L'_';
    return out;
}

bool pathIsFree(const fs::path& path, bool& free) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        free = true;
        return true;
    }
    if (ec)
        return false;  // cannot tell (name too long, no rights ...)
    free = false;
    return true;
}

}  // namespace

std::wstring GetModuleFilePath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty())
        return PathToText(exe);
    return commandLineArgument0();
}

std::wstring GetModuleFolder() {
    return FolderOf(GetModuleFilePath());
}

std::wstring GetAppDataFolder(bool allUsers) {
    std::wstring base;
    if (allUsers) {
        const char* dirs = std::getenv("XDG_DATA_DIRS");
        std::string first = dirs ? std::string(dirs).substr(0, std::string(dirs).find(':')) : std::string();
        base = !first.empty() && first[0] == '/' ? Utf8ToWide(first) : L"/usr/local/share";
    } else {
        base = envFolder("XDG_DATA_HOME");
        if (base.empty() && !homeFolder().empty())
            base = joinPath(homeFolder(), L".local/share");
    }
    if (base.empty())
        return GetModuleFolder();
    RemoveTrailingBackslash(base);
    std::wstring folder = joinPath(base, programSubfolder);
    // Shared data must stay readable by the other users; the user's own is private.
    if (!makeFolders(PathFromText(folder), allUsers ? 0755 : 0700))
        return GetModuleFolder();
    return folder;
}

std::wstring GetConfigFolder() {
    std::wstring base = envFolder("XDG_CONFIG_HOME");
    if (base.empty() && !homeFolder().empty())
        base = joinPath(homeFolder(), L".config");
    if (base.empty())
        return GetModuleFolder();
    RemoveTrailingBackslash(base);
    std::wstring folder = joinPath(base, programSubfolder);
    makeFolders(PathFromText(folder), 0700);
    return folder;
}

std::wstring GetDocumentsFolder() {
    std::wstring home = homeFolder();
    if (home.empty())
        return GetModuleFolder();
    std::wstring config = envFolder("XDG_CONFIG_HOME");
    if (config.empty())
        config = joinPath(home, L".config");
    // XDG_DOCUMENTS_DIR="$HOME/Documents" or an absolute path, as the desktop writes it.
    std::ifstream in(PathFromText(joinPath(config, L"user-dirs.dirs")));
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        if (line.rfind(key, 0) != 0)
            continue;
        const std::size_t close = line.find('"', key.size());
        if (close == std::string::npos)
            break;
        std::wstring value = Utf8ToWide(line.substr(key.size(), close - key.size()));
        if (value == L"$HOME" || value == L"$HOME/")
            return home;
        if (value.rfind(L"$HOME/", 0) == 0)
            value = joinPath(home, value.substr(6));
        if (!value.empty() && value[0] == L'/') {
            RemoveTrailingBackslash(value);
            return value;
        }
        break;
    }
    const std::wstring documents = joinPath(home, L"Documents");
    std::error_code ec;
    return fs::is_directory(PathFromText(documents), ec) ? documents : home;
}

std::wstring MakeTempName(std::wstring_view prefix, std::wstring_view folder, bool makeFolder) {
    std::wstring dir(folder);
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(PathFromText(dir), ec))
        dir = L".";
    RemoveTrailingBackslash(dir);
    const std::wstring start = safeNamePart(prefix.substr(0, 3));

    std::random_device entropy;
    constexpr int attempts = 100;
    for (int k = 0; k < attempts; ++k) {
        wchar_t number[9];
        std::swprintf(number, std::size(number), L"%08X", unsigned(entropy()));
        std::wstring path = joinPath(dir, start + number + (makeFolder ? L"" : L".tmp"));
        const fs::path target = PathFromText(path);
        if (makeFolder) {
            if (::mkdir(target.c_str(), 0700) == 0)
                return path;
        } else {
            if (vm::platform::FileDescriptor::open(target, O_CREAT | O_EXCL | O_WRONLY, 0600))
                return path;
        }
        if (errno != EEXIST)
            throw std::system_error(errno, std::generic_category(),
                                    "cannot make a temporary name in " + WideToUtf8(dir));
    }
    throw std::system_error(EEXIST, std::generic_category(), "no free temporary name in " + WideToUtf8(dir));
}

std::wstring MakeSystemTempName(std::wstring_view prefix, bool makeFolder) {
    return MakeTempName(prefix, PathToText(vm::platform::privateTempDir()), makeFolder);
}

std::wstring MakeTempPathName(std::wstring_view name, std::wstring_view folder, bool withExtension,
                              bool plainName, std::wstring_view extension) {
    try {
        std::wstring file = (plainName ? L"" : L"temp_") + safeNamePart(name);
        if (withExtension)
            file += L"." + safeNamePart(extension);
        if (file == L"." || file == L"..")
            file = L"_";
        std::wstring dir(folder);
        RemoveTrailingBackslash(dir);
        std::wstring candidate = joinPath(dir, file);
        bool free = false;
        if (pathIsFree(PathFromText(candidate), free)) {
            if (free)
                return candidate;
            std::wstring unique;
            if (MakeUniquePath(candidate, unique))
                return unique;
        }
    } catch (const std::exception&) {
        // fall back to a system-made name below
    }
    return MakeTempName(L"trn", folder, false);
}

std::wstring MakeSystemTempPathName(std::wstring_view name, bool withExtension, bool plainName,
                                    std::wstring_view extension) {
    return MakeTempPathName(name, PathToText(vm::platform::privateTempDir()), withExtension, plainName,
                            extension);
}

bool MakeUniquePath(std::wstring_view path, std::wstring& unique) {
    const std::wstring folder = FolderOf(path);
    const std::wstring name = FileNameOf(path);
    if (name.empty())
        return false;
    const std::size_t dot = name.rfind(L'.');
    const std::wstring stem = dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
    const std::wstring ext = stem.size() == name.size() ? std::wstring() : name.substr(dot);
    constexpr int maxNumber = 9999;
    for (int n = 1; n <= maxNumber; ++n) {
        std::wstring name = stem;
        name.append(L" (").append(std::to_wstring(n)).append(L")").append(ext);
        std::wstring candidate = joinPath(folder, name);
        bool free = false;
        if (!pathIsFree(PathFromText(candidate), free))
            return false;
        if (free) {
            unique = std::move(candidate);
            return true;
        }
    }
    return false;
}

bool MakeUniquePath(fs::path& path) {
    std::wstring unique;
    if (!MakeUniquePath(PathToText(path), unique))
        return false;
    path = PathFromText(unique);
    return true;
}
