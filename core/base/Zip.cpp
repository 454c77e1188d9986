#include "core/base/Zip.hpp"

#include <sys/vfs.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/PathText.hpp"
#include "core/base/TextConv.hpp"

namespace utilities {
namespace {

namespace fs = std::filesystem;
using vm::platform::ZipArchive;

void logFailure(std::wstring_view what, std::wstring_view path, const std::string& detail) {
    logDiagnostic(std::wstring(what) + L" " + std::wstring(path) + L": " + Utf8ToWide(detail));
}

bool nameMatches(const fs::path& name, const std::wstring& filter) {
    if (filter.empty())
        return true;
    return MatchWildcard(ToLower(PathToText(name)), ToLower(filter));
}

bool onFatVolume(const fs::path& path) {
    constexpr decltype(statfs::f_type) kFatMagic = 0x4d44;
    struct statfs info {};
    return ::statfs(path.c_str(), &info) == 0 && info.f_type == kFatMagic;
}

struct FolderItem {
    std::string entryName;  // relative, '/' between folders
    fs::path path;
    bool folder;
};

// What a folder contributes: matching files and folders, sub-folders walked when recursive whether or
// not their own names match. Links are left out: they could lead outside the folder or round in
// circles. The archive itself is left out when it lies inside the folder. Sorted so that the same
// folder always gives the same archive.
std::vector<FolderItem> collectFolder(const fs::path& root, const settings::ZipSettings& settings,
                                      const fs::path& archive) {
    std::vector<FolderItem> items;
    std::error_code ec;
    const fs::path archiveAbsolute = fs::weakly_canonical(archive, ec);
    std::vector<fs::path> pending{root};
    while (!pending.empty()) {
        const fs::path folder = pending.back();
        pending.pop_back();
        for (const auto& entry : fs::directory_iterator(folder)) {
            const auto status = entry.symlink_status();
            const fs::path rel = entry.path().lexically_relative(root);
            if (fs::is_directory(status)) {
                if (nameMatches(entry.path().filename(), settings.nameFilter))
                    items.push_back({rel.generic_string(), entry.path(), true});
                if (settings.recursive)
                    pending.push_back(entry.path());
            } else if (fs::is_regular_file(status)) {
                if (!nameMatches(entry.path().filename(), settings.nameFilter) ||
                    settings.excludedFiles.count(PathToText(rel)) != 0)
                    continue;
                if (!archiveAbsolute.empty() && fs::weakly_canonical(entry.path(), ec) == archiveAbsolute)
                    continue;
                items.push_back({rel.generic_string(), entry.path(), false});
            }
        }
    }
    std::sort(items.begin(), items.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.entryName < b.entryName; });
    return items;
}

}  // namespace

bool Zip::compress(std::wstring_view archivePath, std::wstring_view sourcePath,
                   const settings::ZipSettings& settings, vm::platform::ZipActionCallback* progress) {
    ZipArchive archive;
    archive.setCallback(progress);
    try {
        const fs::path archiveFile = PathFromText(archivePath);
        const fs::path source = PathFromText(sourcePath);
        // A new archive of a source on a FAT volume is asked to be split into volumes; the kit here
        // writes single archives only, and one archive beyond FAT's file size limit would fail late.
        if (!settings.append && settings.volumeSize != 0 && onFatVolume(source)) {
            logFailure(L"Split archives are not supported; not packing", archivePath, "FAT volume");
            return false;
        }
        if (!archive.open(archiveFile, settings.append ? ZipArchive::Mode::Open : ZipArchive::Mode::Create)) {
            logFailure(L"Cannot open archive", archivePath, archive.lastError());
            return false;
        }
        // New archives take the settings' method; additions to an existing one the default method.
        const std::uint16_t method = settings.append ? vm::platform::kZipDeflate : settings.compressionMethod;
        if (!archive.setCompression(method, settings.compressionLevel)) {
            logFailure(L"Compression refused for", archivePath, archive.lastError());
            return false;
        }

        // Entries are named relative to the source folder; the process's current folder is not
        // touched, other threads rely on it.
        bool added = true;
        if (fs::is_directory(source)) {
            for (const FolderItem& item : collectFolder(source, settings, archiveFile)) {
                added = item.folder ? archive.addFolder(item.entryName)
                                    : archive.addFile(item.path, item.entryName);
                if (!added)
                    break;
            }
        } else if (fs::is_regular_file(source)) {
            const std::string name =
                settings.fullPath ? fs::absolute(source).lexically_normal().relative_path().generic_string()
                                  : source.filename().generic_string();
            added = archive.addFile(source, name);
        } else {
            logFailure(L"Nothing to pack at", sourcePath, "not a file or folder");
            return false;
        }
        if (!added) {
            logFailure(L"Cannot add to archive", archivePath, archive.lastError());
            return false;  // the archive is discarded: a half-packed one would pass for whole
        }
        if (settings.partialExport && !archive.setGlobalComment(kPartialExportComment)) {
            logFailure(L"Cannot mark archive", archivePath, archive.lastError());
            return false;
        }
        if (!archive.close()) {
            logFailure(L"Cannot write archive", archivePath, archive.lastError());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        logFailure(L"Packing failed for", archivePath, e.what());
        return false;
    }
}

bool Zip::extract(std::wstring_view archivePath, std::wstring_view targetFolder,
                  const settings::ZipSettings& settings, vm::platform::ZipActionCallback* progress,
                  int& error) {
    error = 0;
    ZipArchive archive;
    archive.setCallback(progress);
    try {
        if (!archive.open(PathFromText(archivePath), ZipArchive::Mode::ReadOnly)) {
            logFailure(L"Cannot open archive", archivePath, archive.lastError());
            error = 1;
            return false;
        }
        const vm::platform::ZipExtractLimits limits{settings.maxExtractEntries, settings.maxExtractBytes};
        if (!archive.extractAll(PathFromText(targetFolder), limits)) {
            logFailure(L"Cannot extract archive", archivePath, archive.lastError());
            error = 2;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        logFailure(L"Extraction failed for", archivePath, e.what());
        return false;
    }
}

}  // namespace utilities
