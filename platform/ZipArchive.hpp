#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A small zip kit over libzip: create or open an archive, add files with a method and level, set the
// global comment, list the entries, and unpack a whole archive through one safe routine. Long actions
// report their progress to an action callback, which may cancel them.
//
// Entry names are UTF-8 with '/' between folders. Nothing here throws; failures are results, and
// lastError() tells what went wrong.
struct zip;

namespace vm::platform {

// Compression methods by their numbers in the zip format.
inline constexpr std::uint16_t kZipStored = 0;
inline constexpr std::uint16_t kZipDeflate = 8;
inline constexpr std::uint16_t kZipBzip2 = 12;

enum class ZipAction {
    Add,      // files added to the archive are read and compressed (while it is written)
    Extract,  // entries are unpacked
};

// Told about the progress of the archive's long actions. Callback receives the bytes of the step just
// done; totalToProcess() and processed() are those of the running action. Returning false cancels it.
class ZipActionCallback {
public:
    virtual ~ZipActionCallback() = default;
    virtual bool Callback(std::uint64_t bytesThisStep) = 0;

    ZipAction action() const noexcept { return action_; }
    std::uint64_t totalToProcess() const noexcept { return total_; }
    std::uint64_t processed() const noexcept { return processed_; }

private:
    friend class ZipArchive;
    void begin(ZipAction action, std::uint64_t total) noexcept;
    bool step(std::uint64_t bytes);

    ZipAction action_ = ZipAction::Add;
    std::uint64_t total_ = 0;
    std::uint64_t processed_ = 0;
};

// Bounds on what one extraction may write: archives are outside input.
struct ZipExtractLimits {
    std::uint64_t maxEntries = 200'000;
    std::uint64_t maxTotalBytes = std::uint64_t{64} << 30;  // 64 GiB uncompressed
};

struct ZipEntryInfo {
    std::string name;  // as stored (UTF-8; legacy names converted from code page 437)
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    std::uint16_t method = 0;
    bool directory = false;
    bool link = false;     // a symbolic link (Unix attributes)
    bool special = false;  // a device, pipe or socket (Unix attributes)
};

class ZipArchive {
public:
    enum class Mode {
        Create,    // a new archive; an existing file is replaced when the archive is closed
        Open,      // an existing archive, to add to
        ReadOnly,  // an existing archive, to read
    };

    ZipArchive() = default;
    ~ZipArchive();  // discards what was not closed
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool open(const std::filesystem::path& path, Mode mode);
    bool isOpen() const noexcept { return archive_ != nullptr; }

    // The callback for every later action; null for none. It must outlive the archive's use of it.
    void setCallback(ZipActionCallback* callback) noexcept { callback_ = callback; }

    // Method and level of the files added from now on. Level -1 is the method's default, 1 to 9 trade
    // speed for size, 0 stores the files. False (nothing changed) for an unknown or unavailable method
    // or a level outside -1 to 9.
    bool setCompression(std::uint16_t method, int level = -1);

    // Adds a regular file under `entryName`, replacing an entry of that name. The file is read when the
    // archive is closed. False for a name that is empty or would not unpack safely.
    bool addFile(const std::filesystem::path& source, std::string_view entryName);
    // Adds a folder entry ("name/").
    bool addFolder(std::string_view entryName);

    bool setGlobalComment(std::string_view comment);
    std::string globalComment() const;

    std::uint64_t entryCount() const;
    std::optional<ZipEntryInfo> entry(std::uint64_t index) const;

    // Unpacks every entry under `target`, all or nothing: entries are checked first (no absolute
    // paths, no "..", "\" read as '/', no links or special files, no file named twice, count and size
    // within `limits`), written into a fresh staging folder beside the target and moved into place
    // only when all are complete. Files already in the target stay unless an entry replaces them.
    // After a failure or a cancel the target is as it was. An empty archive creates nothing.
    bool extractAll(const std::filesystem::path& target, const ZipExtractLimits& limits = {});

    // Writes the changes (to a temporary file renamed over the archive, then flushed to disk) and
    // closes. False after a failure or a cancel; the archive file is then as it was before.
    bool close();
    // Closes without writing anything.
    void discard() noexcept;

    const std::string& lastError() const noexcept { return error_; }
    bool cancelled() const noexcept { return cancelled_; }

    // The relative path an entry name unpacks to ("a/b/c", "\" taken as '/', "." and empty parts
    // dropped), or nothing when the name is absolute, climbs with "..", names a drive or is empty.
    static std::optional<std::filesystem::path> safeRelativePath(std::string_view entryName);

private:
    bool fail(std::string message);
    bool failZip();
    bool writeEmptyArchive();
    static void progressThunk(zip* archive, double fraction, void* self);
    static int cancelThunk(zip* archive, void* self);

    zip* archive_ = nullptr;
    std::filesystem::path path_;
    Mode mode_ = Mode::ReadOnly;
    ZipActionCallback* callback_ = nullptr;
    std::int32_t method_ = kZipDeflate;
    std::uint32_t level_ = 0;
    std::uint64_t addedBytes_ = 0;
    std::uint64_t reportedBytes_ = 0;
    bool cancelled_ = false;
    std::string error_;
};

}  // namespace vm::platform
