// Reading an instrument's file system: binary payloads, directory pages, folder trees, the setup
// folder and the incremental refresh of a directory.
#include <cstdio>
#include <set>
#include <span>

#include "core/base/CommException.hpp"
#include "core/base/ExceptionText.hpp"
#include "core/base/ResString.hpp"
#include "instrument/IStreamFunc.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelDirectory.hpp"

namespace {

// A folder tree deeper than this is no instrument's: a damaged or hostile listing.
constexpr int kMaxFolderDepth = 32;

std::string folderPath(const StorageDescriptor& position, std::int32_t folder) {
    return std::to_string(position.drive()) + "," +
           std::to_string(folder == -1 ? position.folderCluster : folder);
}

// The count of a "#D,r,<path>,<offset>,%d;" reply; false when the reply has another form.
bool pageCount(const std::string& reply, const std::string& head, std::int64_t& count) {
    const auto p = reply.find(head);
    if (p == std::string::npos)
        return false;
    long long n = 0;
    char end = 0;
    if (std::sscanf(reply.c_str() + p + head.size(), "%lld%c", &n, &end) != 2 || end != ';')
        return false;
    count = n;
    return true;
}

}  // namespace

namespace {

// Collects a payload in a vector.
class VectorSink : public PayloadSink {
public:
    explicit VectorSink(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void take(std::span<const std::uint8_t> bytes) override { bytes_.assign(bytes.begin(), bytes.end()); }

private:
    std::vector<std::uint8_t>& bytes_;
};

}  // namespace

void TrelComm::ReadBinaryBlock(std::vector<std::uint8_t>& bytes, BinInfo& info, std::uint32_t maximum,
                               const std::stop_token& brk, const DeviceAddr* addr) {
    bytes.clear();
    VectorSink sink(bytes);
    readBinaryBlock(sink, info, maximum, effectiveBreak(brk), addr);
}

std::size_t TrelComm::readBinaryBlock(PayloadSink& sink, BinInfo& info, std::uint32_t maximum,
                                      const std::stop_token& brk, const DeviceAddr* addr) {
    if (!open_ || !currentLink_)
        throw CommException(12);
    const LinkHold hold(currentLink_, addr, brk);
    const DeviceAddr& unit = addr ? *addr : ownUnitAddr();
    const int headerLength = info.kind == 1 ? 2 : info.kind == 2 ? 4 : 0;
    if (headerLength > 0) {
        std::vector<std::uint8_t> header;
        currentLink_->receiveBinary(unit, header, headerLength, brk);
        if (header.size() != static_cast<std::size_t>(headerLength))
            throw CommException(0);
        std::uint32_t length = 0;
        for (int i = headerLength - 1; i >= 0; --i)
            length = (length << 8) | header[static_cast<std::size_t>(i)];
        if (info.sizeFromHeader)
            info.size = static_cast<std::int32_t>(std::min<std::uint32_t>(length, INT32_MAX));
        if (logging(addr))
            LogText(addr, LoadResString(kTextBinaryLength) + std::to_wstring(length) + L" " +
                              LoadResString(kTextOk));
    }
    if (info.size < 0 || static_cast<std::uint32_t>(info.size) > maximum)
        throw CommException(0);  // the announced size decides no allocation beyond what was asked
    if (info.size == 0)
        return 0;
    // The log line comes before the bytes are handed on: nothing after the hand-over may fail.
    class Logged : public PayloadSink {
    public:
        Logged(TrelComm& comm, const DeviceAddr* addr, PayloadSink& sink)
            : comm_(comm), addr_(addr), sink_(sink) {}
        void take(std::span<const std::uint8_t> bytes) override {
            if (comm_.logging(addr_))
                comm_.LogText(addr_, LoadResString(kTextReceived) + L" " + std::to_wstring(bytes.size()) +
                                         L" " + LoadResString(kTextBytesOfData) + L"..." +
                                         LoadResString(kTextOk));
            sink_.take(bytes);
        }

    private:
        TrelComm& comm_;
        const DeviceAddr* addr_;
        PayloadSink& sink_;
    } logged(*this, addr, sink);
    try {
        currentLink_->receiveBinary(unit, logged, info.size, brk);
    } catch (const CommException& e) {
        // The link hands a payload on whole or not at all: none of it counts as received.
        if (detailedLog && logging(addr))
            LogText(addr, LoadResString(kTextFailed) + L": 0 of " + std::to_wstring(info.size) + L" " +
                              LoadResString(kTextBytesOfData) + L" " + LoadResString(kTextReceived) + L" (" +
                              exceptionText(e) + L")");
        throw;
    }
    return static_cast<std::size_t>(info.size);
}

std::vector<std::uint8_t> TrelComm::readPage(const std::string& path, std::int64_t offset, std::uint32_t size,
                                             bool useRetries, const std::stop_token& brk,
                                             const DeviceAddr* addr) {
    std::string reply;
    Exchange(";#D,r," + path + "," + std::to_string(offset) + "," + std::to_string(size) + ";", reply,
             useRetries, brk, addr);
    std::int64_t count = 0;
    for (const char* refused : {"#D,r,?;", "#D,R,?;", "#D,z,?;"}) {
        if (reply.find(refused) != std::string::npos)
            throw CommException(14);
    }
    if (!pageCount(reply, "#D,r," + path + "," + std::to_string(offset) + ",", count))
        throw CommException(14);
    if (count < 0 || count > size)
        throw CommException(0);
    std::vector<std::uint8_t> page;
    MultiDiskBinInfo info(static_cast<std::int32_t>(count));
    ReadBinaryBlock(page, info, size, brk, addr);
    return page;
}

void TrelComm::ExchangeBinary(const std::string& command, std::string& reply,
                              std::vector<std::uint8_t>& bytes, BinInfo& info, bool useRetries,
                              const std::stop_token& brk, const DeviceAddr* addr, std::int64_t* rate) {
    bytes.clear();
    VectorSink sink(bytes);
    exchangeBinary(command, reply, sink, info, useRetries, effectiveBreak(brk), addr, rate);
}

std::size_t TrelComm::exchangeBinary(const std::string& command, std::string& reply, PayloadSink& sink,
                                     BinInfo& info, bool useRetries, const std::stop_token& brk,
                                     const DeviceAddr* addr, std::int64_t* rate) {
    std::string expected;
    std::string error;
    GetBinaryReplyPrefixes(command, expected, error);
    bool retried = false;
    std::size_t received = 0;
    const std::uint32_t maximum = std::max<std::uint32_t>(CommParams::kLargestBlock,
                                                          static_cast<std::uint32_t>(std::max(info.size, 0)));
    withRetries(
        useRetries, brk, addr,
        [&](std::int32_t, Phase& phase) {
            reply.clear();
            received = 0;
            if (retried) {
                std::string ignored;
                Exchange(";#1,S?;", ignored, false, brk, addr);
            }
            retried = true;
            const LinkHold hold(currentLink_, addr, brk);
            const std::uint64_t start = clock_->nowMs();
            linkSend(addr, command, brk);
            LogSent(addr, command, true);
            phase = Phase::receiving;
            linkReceive(addr, reply, brk);
            if (logging(addr))
                LogReceived(addr, link_.options().debugMode ? reply + " (" + expected + ")" : reply, true);
            if (reply.find(error) != std::string::npos)
                return;
            const auto p = reply.find(expected);
            if (p == std::string::npos)
                throw CommException(14);
            reply.erase(0, p);
            if (info.statusFlag) {
                std::vector<std::uint8_t> status;
                currentLink_->receiveBinary(addr ? *addr : ownUnitAddr(), status, 1, brk);
                if (status.size() != 1)
                    throw CommException(0);
                info.receivedStatus = status[0];
                if (logging(addr)) {
                    static constexpr char digits[] = "0123456789ABCDEF";
                    const wchar_t hex[] = {static_cast<wchar_t>(digits[status[0] >> 4]),
                                           static_cast<wchar_t>(digits[status[0] & 0xF]), 0};
                    LogText(addr,
                            LoadResString(kTextBinaryStatus) + L"0x" + hex + L" " + LoadResString(kTextOk));
                }
                if (status[0] == 0)
                    return;
            }
            BinInfo block = info;
            if (info.kind == 3) {
                block.kind = info.validate(reply) ? 2 : 0;
            } else if (info.kind == 4) {
                // The size is the number after the last comma (after the one before it for a data reply).
                std::size_t comma = reply.rfind(',');
                if (comma != std::string::npos && IsDataReply(reply, 0))
                    comma = comma == 0 ? std::string::npos : reply.rfind(',', comma - 1);
                if (comma == std::string::npos)
                    throw CommException(14);
                long long size = 0;
                if (std::sscanf(reply.c_str() + comma + 1, "%lld", &size) != 1 || size < 0)
                    throw CommException(14);
                if (size == 0)
                    return;
                block.kind = 0;
                block.size = static_cast<std::int32_t>(std::min<long long>(size, INT32_MAX));
            }
            received = readBinaryBlock(sink, block, maximum, brk, addr);
            info.size = block.size;
            const std::uint64_t elapsed = clock_->nowMs() - start;
            const std::int64_t r = elapsed ? static_cast<std::int64_t>(received * 1000 / elapsed) : 0;
            if (IAsyncComm* l = listener_.load())
                l->OnProgress(progressRate, &r);
            if (rate)
                *rate = r;
        },
        [&](Phase phase, const CommException& e) {
            if (phase == Phase::sending)
                LogSendFailure(addr, command, e);
            else
                LogReceived(addr, reply, false);
        });
    return received;
}

void TrelComm::readPages(TrelDirectory& dir, DirNode& node, const UnitInfo& unit, StorageDescriptor position,
                         int depth, std::set<std::int32_t>& visited, const std::stop_token& brk,
                         const DeviceAddr* addr) {
    if (depth > kMaxFolderDepth || !visited.insert(position.folderCluster).second)
        return;  // a folder leading back to an ancestor is not read again
    std::list<LongNamePiece> pieces;
    const std::uint32_t pageSize = blockLength_;
    for (std::int64_t offset = 0;;) {
        const std::vector<std::uint8_t> page =
            readPage(folderPath(position, -1), offset, pageSize, true, brk, addr);
        if (page.empty())
            return;
        for (std::size_t at = 0; at + 32 <= page.size(); at += 32) {
            DirEntry entry;
            const int kind = ParseDirectoryEntry(page.data() + at, entry);
            if (kind == -1)
                return;
            if (kind == 2) {
                insertLongNamePiece(pieces, {entry.name, entry.nameChecksum,
                                             static_cast<std::uint32_t>(entry.ordinalOrOffset)});
                continue;
            }
            if (kind != 1)
                continue;
            if (entry.kind == kindFolder) {
                applyLongName(pieces, entry);
                DirNode child{entry.name, static_cast<std::int32_t>(entry.startCluster), {}};
                if (IAsyncComm* l = listener_.load())
                    l->OnEntryFound(&entry);
                StorageDescriptor inner = position;
                inner.folderCluster = child.cluster;
                readPages(dir, child, unit, inner, depth + 1, visited, brk, addr);
                node.children.insert(node.children.begin(), std::move(child));
            }
            pieces.clear();
        }
        offset += static_cast<std::int64_t>(page.size());
    }
}

void TrelComm::ReadDirectoryPages(TrelDirectory& dir, DirNode& node, const UnitInfo& unit,
                                  const StorageDescriptor& position, const std::stop_token& brk,
                                  const DeviceAddr* addr) {
    std::set<std::int32_t> visited;
    readPages(dir, node, unit, position, 0, visited, effectiveBreak(brk), addr);
}

void TrelComm::ReadDirectoryTree(TrelDirectory& dir, const UnitInfo& unit, std::int32_t diskKind,
                                 const std::stop_token& brk, const DeviceAddr* addr) {
    StorageDescriptor position(diskKind);
    position.storage = dir.storage().storage;
    position.folderCluster = 0;
    DirNode root{L"..", 0, {}};
    ReadDirectoryPages(dir, root, unit, position, brk, addr);
    dir.setFolderTree(root, diskKind == 2 ? 2 : 1);
}

std::uint32_t TrelComm::FindSetupFolder(const UnitInfo& unit, bool selector, bool useRetries,
                                        const std::stop_token& brk, const DeviceAddr* addr) {
    const std::int32_t firmware = unit.softwareVersion.int100 * 10 + unit.softwareSubVersion;
    if (unit.isModel(L"H51") && firmware < 1052) {
        const std::string path = std::string(selector ? "1" : "0") + ",0";
        for (std::int64_t offset = 0;;) {
            const std::vector<std::uint8_t> page =
                readPage(path, offset, blockLength_, useRetries, brk, addr);
            if (page.empty())
                throw CommException(14);
            for (std::size_t at = 0; at + 32 <= page.size(); at += 32) {
                DirEntry entry;
                const int kind = ParseDirectoryEntry(page.data() + at, entry);
                if (kind == -1)
                    throw CommException(14);
                if (kind == 1 && entry.kind == kindFolder && entry.name == L"SETUP")
                    return entry.startCluster;
            }
            offset += static_cast<std::int64_t>(page.size());
        }
    }
    const std::string question = std::string("#D,s,") + (selector ? "1," : "0,");
    std::string reply;
    Exchange(";" + question + "?;", reply, useRetries, brk, addr);
    const auto p = reply.find(question);
    if (p == std::string::npos)
        throw CommException(14);
    unsigned long value = 0;
    if (std::sscanf(reply.c_str() + p + question.size(), "%lu", &value) != 1)
        throw CommException(14);
    return static_cast<std::uint32_t>(value);
}

void TrelComm::RefreshDirectory(TrelDirectory& dir, const UnitInfo& unit, StorageDescriptor& position,
                                const std::wstring& folderName, std::stop_token brk, const DeviceAddr* addr,
                                IStreamFunc* sink) {
    brk = effectiveBreak(brk);
    std::int64_t offset = 0;
    if (dir.countByMask(-1) == 0) {
        dir.readPosition = 0;
        dir.pagedReadState.clear();
    } else {
        offset = dir.readPosition;
    }
    IAsyncComm* listener = listener_.load();
    if (listener) {
        const std::int64_t zero = 0;
        listener->OnProgress(progressTotalItems, &zero);
        listener->OnProgress(progressItemsDone, &zero);
    }
    std::uint32_t pageSize = blockLength_;
    if (pageSize > 16384 && ((unit.isM24() && unit.unitSubType == 2) || position.storage.flag1))
        pageSize = 16384;

    if (offset != 0) {
        struct Last {
            std::int32_t mask;
            unsigned text;
        };
        for (const Last& last : {Last{maskCsv, kTextUpdatingCsv}, Last{maskLogger, kTextUpdatingLogger},
                                 Last{maskWave, kTextUpdatingWave}}) {
            std::int32_t index = -1;
            for (std::int32_t cursor = dir.firstIndexByMask(last.mask); cursor >= 0;) {
                index = cursor;
                dir.nextByMask(cursor, last.mask);
            }
            if (index < 0)
                continue;
            DirEntry& stored = dir.entryAt(static_cast<std::size_t>(index));
            if (stored.ordinalOrOffset >= offset)
                continue;
            LogText(addr, LoadResString(last.text) + stored.name +
                              (stored.altName.empty() ? L"" : L" (" + stored.altName + L")"));
            const std::string path = std::to_string(position.drive()) + "," + std::to_string(stored.folder);
            const std::vector<std::uint8_t> bytes =
                readPage(path, stored.ordinalOrOffset, 32, true, brk, addr);
            DirEntry fresh;
            if (bytes.size() < 32 || ParseDirectoryEntry(bytes.data(), fresh) != 1 ||
                fresh.kind != stored.kind || fresh.created != stored.created || fresh.size < stored.size)
                throw CommException(38);
            stored.startCluster = fresh.startCluster;
            stored.size = fresh.size;
            stored.done = false;
        }
    }

    std::list<LongNamePiece> pieces;
    for (;;) {
        const std::vector<std::uint8_t> page =
            readPage(folderPath(position, -1), offset, pageSize, true, brk, addr);
        if (page.empty())
            return;
        bool end = false;
        for (std::size_t at = 0; at + 32 <= page.size() && !end; at += 32) {
            DirEntry entry;
            const int kind = ParseDirectoryEntry(page.data() + at, entry);
            // The end marker is not counted: a new file takes its slot, and the next refresh must
            // read that slot again.
            if (kind != -1)
                dir.readPosition += 32;
            switch (kind) {
                case -1:
                    end = true;
                    break;
                case 1:
                    entry.folder = position.folderCluster;
                    entry.ordinalOrOffset = static_cast<std::int32_t>(offset + static_cast<std::int64_t>(at));
                    entry.extraText = folderName;
                    applyLongName(pieces, entry);
                    pieces.clear();
                    dir.addEntry(entry);
                    break;
                case 2:
                    insertLongNamePiece(pieces, {entry.name, entry.nameChecksum,
                                                 static_cast<std::uint32_t>(entry.ordinalOrOffset)});
                    break;
                case 3:
                    position.parentCluster = static_cast<std::int32_t>(entry.startCluster);
                    position.parentSize = static_cast<std::int32_t>(entry.size);
                    break;
                default:
                    break;
            }
        }
        offset += static_cast<std::int64_t>(page.size());
        if (listener) {
            const std::int64_t entries = offset / 32;
            listener->OnProgress(progressItemsDone, &entries);
        }
        if (sink)
            sink->OnBlock(false, pageSize, 0);
        if (end) {
            if (listener) {
                const std::int64_t zero = 0;
                listener->OnProgress(progressItemsDone, &zero);
            }
            return;
        }
    }
}
