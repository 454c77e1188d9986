#pragma once

// Packing a file or a folder into a zip archive and unpacking a whole archive into a folder, with
// progress reported to the caller. The project export and import drive the archive kit through here.

#include <concepts>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/ZipArchive.hpp"

namespace settings {

class ZipSettings {
public:
    virtual ~ZipSettings() = default;

    bool append = false;  // add to an existing archive instead of creating one
    std::uint16_t compressionMethod = vm::platform::kZipDeflate;  // 0 stored, 8 deflate, 12 bzip2
    int compressionLevel = -1;                                    // -1 the method's default, 0 stored, 1 to 9
    bool fullPath = false;           // a single file is stored under its full path
    std::wstring nameFilter = L"*";  // file-name pattern for folders ('*', '?', any case)
    bool recursive = true;           // folders: include sub-folders
    std::uint32_t reserved = 0;      // kept with the record, not read here
    std::uint64_t volumeSize = 0;    // volumes of a split archive, asked for on FAT volumes only
                                     // (refused there: split archives are not written)
    bool partialExport = false;      // mark the archive as a partial export
    // Files of a packed folder left out, by their paths relative to it ('/' between folders).
    std::set<std::wstring> excludedFiles;

    // Bounds on unpacking: archives come from outside.
    std::uint64_t maxExtractEntries = vm::platform::ZipExtractLimits{}.maxEntries;
    std::uint64_t maxExtractBytes = vm::platform::ZipExtractLimits{}.maxTotalBytes;
};

}  // namespace settings

namespace utilities {

// The global comment that marks a partial export.
inline constexpr std::string_view kPartialExportComment = "PartialExport";

// Forwards the kit's progress to a target as a percentage of the running action (0 to 100). A target
// that returns something convertible to bool cancels the action by returning false.
template <class Target>
class CProgressCallback final : public vm::platform::ZipActionCallback {
public:
    explicit CProgressCallback(Target target) : target_(std::move(target)) {}

    static int percentOf(std::uint64_t processed, std::uint64_t total) noexcept {
        if (total == 0)
            return 0;
        if (processed >= total)
            return 100;
        return static_cast<int>(processed * 100 / total);
    }

    bool Callback(std::uint64_t) override {
        const int percent = percentOf(processed(), totalToProcess());
        if constexpr (std::is_convertible_v<std::invoke_result_t<Target&, int>, bool>) {
            return static_cast<bool>(target_(percent));
        } else {
            target_(percent);
            return true;
        }
    }

private:
    Target target_;
};

class Zip {
public:
    // Packs `source` (a file or a folder) into the archive. False when the archive cannot be opened,
    // the settings are refused, anything cannot be added, the packing is cancelled or the archive
    // cannot be written; an archive that was there is then left as it was.
    static bool compress(std::wstring_view archivePath, std::wstring_view sourcePath,
                         const settings::ZipSettings& settings,
                         vm::platform::ZipActionCallback* progress = nullptr);

    // Unpacks every entry of the archive into `targetFolder`, all or nothing. `error` is 0 on success,
    // 1 when the archive cannot be opened, 2 when its entries cannot be extracted (refused, damaged,
    // over the settings' limits, cancelled or not writable); 0 with false for an unexpected failure.
    static bool extract(std::wstring_view archivePath, std::wstring_view targetFolder,
                        const settings::ZipSettings& settings, vm::platform::ZipActionCallback* progress,
                        int& error);

    // The same with a progress target called with the percentage (see CProgressCallback).
    template <class Target>
    requires std::invocable<Target&, int>
    static bool compress(std::wstring_view archivePath, std::wstring_view sourcePath,
                         const settings::ZipSettings& settings, Target progress) {
        CProgressCallback<Target> callback(std::move(progress));
        return compress(archivePath, sourcePath, settings, &callback);
    }
    template <class Target>
    requires std::invocable<Target&, int>
    static bool extract(std::wstring_view archivePath, std::wstring_view targetFolder,
                        const settings::ZipSettings& settings, Target progress, int& error) {
        CProgressCallback<Target> callback(std::move(progress));
        return extract(archivePath, targetFolder, settings, &callback, error);
    }
};

}  // namespace utilities
