#pragma once
// One memory of a simulated unit: a host folder rendered as the instrument's file system lists it —
// 32-byte entries in the FAT layout, long names in fragments with their checksums, "." and "..",
// clusters, packed dates. It is rendered at every request, so a file that grows or is replaced on the
// host shows at the next read; a path keeps its cluster, and an entry its place, for the memory's life
// (a file removed on the host shows as a deleted entry in its place).

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

class SimMemory {
public:
    using Entry = std::array<std::uint8_t, 32>;

    explicit SimMemory(std::filesystem::path root);

    // The listing of the folder with this first cluster (0: the root); none for an unknown cluster.
    std::optional<std::vector<std::uint8_t>> listing(std::uint32_t cluster);
    // The host path of the file or folder with this first cluster.
    std::optional<std::filesystem::path> pathAt(std::uint32_t cluster) const;
    std::uint32_t clusterOf(const std::filesystem::path& path);
    const std::filesystem::path& root() const { return root_; }

    // Entries added at the end of a folder's listing (hostile entries of the tests).
    std::map<std::uint32_t, std::vector<Entry>> extraEntries;

    // A short entry preceded by the long-name fragments of `name` (UTF-8), as a folder lists them.
    static std::vector<Entry> withLongName(const std::string& name, const Entry& shortOne);
    // One entry in the FAT layout.
    static Entry shortEntry(const std::string& name83, std::uint8_t attributes, std::uint32_t cluster,
                            std::uint32_t size, std::uint16_t date, std::uint16_t time);

private:
    std::filesystem::path root_;
    std::map<std::filesystem::path, std::uint32_t> clusters_;
    std::map<std::uint32_t, std::filesystem::path> paths_;
    // The names of each folder in the order of their slots; a name that left the host folder keeps its
    // slot as a deleted entry, as the file system keeps it, and new names take slots at the end.
    std::map<std::uint32_t, std::vector<std::string>> slots_;
    std::uint32_t next_ = 2;
};
