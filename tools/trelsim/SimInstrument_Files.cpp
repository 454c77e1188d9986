// The simulated unit's file system commands: directory pages of its memories and the setup folder.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "tools/trelsim/SimInstrument.hpp"
#include "tools/trelsim/SimMemory.hpp"

namespace {

bool number(const std::string& text, long long& value) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::optional<SimReply> SimInstrument::fileSystem(const SimCommand& command) {
    const auto& f = command.fields;
    const std::string& l = command.letters();
    if (l == "r" && f.size() == 5) {
        long long drive = 0, cluster = 0, offset = 0, size = 0;
        if (!number(f[1], drive) || !number(f[2], cluster) || !number(f[3], offset) || !number(f[4], size) ||
            offset < 0 || size < 0)
            return std::nullopt;
        auto memory = memories.find(static_cast<int>(drive));
        if (memory == memories.end())
            return std::nullopt;
        const auto listing = memory->second->listing(static_cast<std::uint32_t>(cluster));
        if (!listing) {
            // A file's start cluster: the bytes asked for, read from the host file.
            const auto path = memory->second->pathAt(static_cast<std::uint32_t>(cluster));
            std::error_code ec;
            if (!path || !std::filesystem::is_regular_file(*path, ec))
                return std::nullopt;
            const auto fileSize = static_cast<long long>(std::filesystem::file_size(*path, ec));
            const long long count = std::max(0LL, std::min(size, fileSize - offset));
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
            std::ifstream in(*path, std::ios::binary);
            in.seekg(offset);
            in.read(reinterpret_cast<char*>(bytes.data()), count);
            if (!in)
                return std::nullopt;
            return SimReply{"#D,r," + f[1] + "," + f[2] + "," + f[3] + "," + std::to_string(count) + ";",
                            std::move(bytes)};
        }
        const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(offset), listing->size());
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(size), listing->size() - from);
        std::vector<std::uint8_t> page(listing->begin() + static_cast<std::ptrdiff_t>(from),
                                       listing->begin() + static_cast<std::ptrdiff_t>(from + count));
        return SimReply{"#D,r," + f[1] + "," + f[2] + "," + f[3] + "," + std::to_string(count) + ";",
                        std::move(page)};
    }
    if (l == "s" && f.size() == 3 && f[2] == "?") {
        long long drive = 0;
        if (!number(f[1], drive))
            return std::nullopt;
        auto memory = memories.find(static_cast<int>(drive == 1 ? 1 : 0));
        if (memory == memories.end())
            return std::nullopt;
        const auto setup = memory->second->root() / "SETUP";
        return SimReply{"#D,s," + f[1] + "," + std::to_string(memory->second->clusterOf(setup)) + ";", {}};
    }
    return std::nullopt;
}
