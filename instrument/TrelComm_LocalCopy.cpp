// Whether a file already downloaded in part can be continued: the head of the file on the instrument
// parsed through a private temporary file and compared with the local copy.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/base/CommException.hpp"
#include "core/base/ExceptionText.hpp"
#include "core/base/ParserException.hpp"
#include "core/types/SettingsCompare.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelDirectory.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/TRNExtraDataHeader.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::int64_t kHeadBytes = 2048;

void ensureParsers() {
    static std::once_flag once;
    std::call_once(once, [] { registerModelParsers(); });
}

// Whether the stream at its position begins with the extra-data block of a stored file.
bool beginsWithExtraData(std::istream& in) {
    std::array<char, 8> head{};
    const auto at = in.tellg();
    in.read(head.data(), head.size());
    const bool found = in.gcount() == static_cast<std::streamsize>(head.size()) &&
                       std::equal(head.begin(), head.end(), TRNExtraDataHeader::magic.begin(),
                                  [](char c, std::uint8_t m) { return static_cast<std::uint8_t>(c) == m; });
    in.clear();
    in.seekg(at);
    return found;
}

// Removes the temporary file whatever way the read ends.
struct TempFile {
    std::filesystem::path path;
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

}  // namespace

std::optional<SettingsInfo> TrelComm::ReadFileHeader(const UnitInfo& unit, const DirEntry& entry,
                                                     std::int64_t& size,
                                                     UnitFileParser::ParserState* parserState,
                                                     const StorageDescriptor& position, std::stop_token brk,
                                                     const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    ensureParsers();
    TempFile temp;
    try {
        temp.path = vm::platform::uniqueTempPath("cmp", ".tmp");
    } catch (const std::exception&) {
    }
    std::int64_t base = -1;
    size = -1;
    const std::string command = GetReadCommand(entry, unit, base, size, position, false, brk, addr);
    std::fstream file;
    if (!temp.path.empty())
        file.open(temp.path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    if (!file) {
        LogText(addr, L"Cannot create file.\n" + temp.path.wstring());
        return std::nullopt;
    }
    const bool deleted = !entry.name.empty() && entry.name[0] == 0xE5;
    const int mode = GetReadMode(unit, position.storage.flag1, position.selector == 2, deleted);
    ReadFileRange(command, file, 0, std::min(size, kHeadBytes), base, mode, false, nullptr, brk, addr);
    file.flush();
    file.seekg(0);
    try {
        // What comes from the instrument is the instrument's own record stream, never a stored file.
        const bool fileSystem = SupportsMemoryCommands(unit) && !position.isCatalogueRead();
        if (fileSystem && beginsWithExtraData(file))
            throw InvalidFileFormatException(0);
        SingleFile parsed;
        UnitFileParser parser(parsed, nullptr);
        UnitFileParser::ParserState state;
        parser.parse(file, temp.path.wstring(), UnitFileParser::stopAfterLoggerRecord, &state);
        if (parserState) {
            state.state.events = nullptr;
            state.state.logger = nullptr;
            *parserState = state;
        }
        return parsed.settInfo;
    } catch (const ParserException& e) {
        LogText(addr, L"Downloaded file has invalid format.");
        LogText(addr, exceptionText(e));
        return std::nullopt;
    }
}

bool TrelComm::CheckLocalCopy(const UnitInfo& unit, const DirEntry& entry, std::istream& local,
                              std::int64_t& localSize, std::int64_t& bytesToRead,
                              const StorageDescriptor& position, std::stop_token brk,
                              const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    local.clear();
    local.seekg(0, std::ios::end);
    const std::int64_t length = std::max<std::int64_t>(0, static_cast<std::int64_t>(local.tellg()));
    local.seekg(0);
    if (unit.isModel(L"M40") && entry.kind != kindLogger && entry.name.find(L".LOG") != std::wstring::npos) {
        // The unit appends whole 16-bit words: an odd last byte is read again.
        localSize = length & ~std::int64_t{1};
        bytesToRead = GetFileSize(unit, entry, position, brk, addr) - localSize;
        return true;
    }
    std::int64_t instrumentSize = 0;
    std::optional<SettingsInfo> head;
    try {
        head = ReadFileHeader(unit, entry, instrumentSize, nullptr, position, brk, addr);
    } catch (const CommBreakException&) {
        return false;
    } catch (const CommException&) {
        return false;
    }
    if (!head)
        return false;
    std::int64_t leading = 0;
    try {
        // A stored copy begins with the program's extra-data block; the instrument's bytes follow it.
        if (beginsWithExtraData(local)) {
            TRNExtraDataHeader block;
            block.LoadTrnExtraData(local);
            if (block.status != TRNExtraDataHeader::statusDone)
                throw InvalidFileFormatException(0);
            leading = static_cast<std::int64_t>(local.tellg());
        }
        SingleFile parsed;
        UnitFileParser parser(parsed, nullptr);
        UnitFileParser::ParserState state;
        parser.parse(local, L"", UnitFileParser::stopAfterLoggerRecord, &state);
        const auto type = parsed.headerInfo.fileType.type;
        const bool holdsLogger =
            type == FileInfo::FileType::Logger || type == FileInfo::FileType::CommentedLogger;
        if (!holdsLogger || !settingsEqual(parsed.settInfo, *head))
            return false;
    } catch (const ParserException& e) {
        LogText(addr, L"Downloaded file has invalid format.");
        LogText(addr, exceptionText(e));
        return false;
    }
    localSize = length - leading;
    bytesToRead = instrumentSize - localSize;
    return true;
}
