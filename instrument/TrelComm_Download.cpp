// Downloading an instrument's files into the owner's outputs: the read command of a file, block
// transfers, files whose size comes first, the unit's setup as the file "Settings", folders.
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>

#include "core/base/CommException.hpp"
#include "core/base/SetupFileDataException.hpp"
#include "core/types/DeviceCaps.hpp"
#include "instrument/IStreamFunc.hpp"
#include "instrument/SetupFile.hpp"
#include "instrument/SetupTextRecords.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelDirectory.hpp"
#include "platform/TextCodec.hpp"

namespace {

std::string narrow(const std::wstring& text) {
    return vm::platform::toCodePage(text);
}

void appendNumber(std::string& text, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

bool isDeleted(const DirEntry& entry) {
    return !entry.name.empty() && entry.name[0] == 0xE5;
}

}  // namespace

int TrelComm::GetReadMode(const UnitInfo& unit, bool firstMemoryFlag, bool secondMemory, bool deleted) const {
    if (deleted && decodeDeletedEntries())
        return 4;
    if (unit.isM24() && unit.unitSubType == 2)
        return 2;
    if (firstMemoryFlag)
        return 1;
    if (secondMemory)
        return 3;
    return 0;
}

namespace {

// The fields after "#D,l," of a last-file reply; none when the reply has no such part.
std::optional<std::vector<std::string>> lastFileFields(const std::string& reply) {
    const auto at = reply.find("#D,l,");
    if (at == std::string::npos)
        return std::nullopt;
    std::string rest = reply.substr(at + 5);
    rest = rest.substr(0, rest.find(';'));
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
        const auto comma = rest.find(',', from);
        fields.push_back(rest.substr(from, comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return fields;
}

std::int64_t sizeField(const std::string& text) {
    std::int64_t size = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (ec != std::errc() || p != text.data() + text.size() || size < 0)
        throw CommException(0);
    return size;
}

}  // namespace

std::int64_t TrelComm::GetFileSize(const UnitInfo& unit, const DirEntry& entry,
                                   const StorageDescriptor& position, std::stop_token brk,
                                   const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    auto logSize = [&](std::int64_t size) {
        LogText(addr, L"Read file size (" + entry.name + L"): " + std::to_wstring(size));
        return size;
    };
    // A file the unit is recording grows: its directory record lags, the last-file query does not.
    const std::int32_t workingSelector = position.storage.code == 7 ? 2 : position.storage.code == 3 ? 1 : 0;
    const bool recordingHere =
        position.selector == workingSelector &&
        (position.storage.value2 < 0 || position.folderCluster == position.storage.value2);
    const bool growingLogger = entry.kind == kindLogger && recordingHere && unitSupportsLastFileQuery(unit);
    const bool growingCsv = entry.kind == kindCsv && unit.isModel(L"M40") &&
                            unit.softwareVersion.int100 * 10 + unit.softwareSubVersion > 1176;
    if (growingLogger || growingCsv) {
        std::string reply;
        Exchange(";#D,l;", reply, true, brk, addr);
        const auto fields = lastFileFields(reply);
        if (fields && fields->size() == 1 && fields->front() == "?") {
            // The unit does not answer the query: its directory record is all there is.
        } else if (fields) {
            if (fields->size() < (growingLogger ? 2u : 3u))
                throw CommException(14);
            const std::wstring name = vm::platform::fromCodePage(fields->front());
            if (growingLogger && name == entry.name) {
                bool sameFolder = true;
                if (DeviceCaps(unit).supportsDMQuery()) {
                    Exchange(";#D,M,?;", reply, true, brk, addr);
                    const auto at = reply.find("#D,M,");
                    int memory = 0;
                    int folder = 0;
                    if (at != std::string::npos &&
                        std::sscanf(reply.c_str() + at, "#D,M,%i,%i", &memory, &folder) == 2)
                        sameFolder = memory == position.drive() && folder == entry.folder;
                }
                if (sameFolder)
                    return logSize(sizeField((*fields)[1]));
            } else if (growingCsv && name + L".csv" == entry.name) {
                return logSize(sizeField((*fields)[2]));
            }
        }
    }
    const std::string path = std::to_string(position.drive()) + "," + std::to_string(entry.folder);
    const std::string command = ";#D,r," + path + "," + std::to_string(entry.ordinalOrOffset) + ",32;";
    std::vector<std::uint8_t> bytes;
    std::string reply;
    MultiDiskFileBinInfo info(32);
    ExchangeBinary(command, reply, bytes, info, true, brk, addr);
    if (bytes.size() != 32)
        throw CommException(13);
    DirEntry fresh;
    // Another file in the entry's place: the file is gone.
    if (ParseDirectoryEntry(bytes.data(), fresh) != 1 || fresh.startCluster != entry.startCluster)
        throw CommException(13);
    return logSize(fresh.size);
}

std::string TrelComm::GetReadCommand(const DirEntry& entry, const UnitInfo& unit, std::int64_t& base,
                                     std::int64_t& size, const StorageDescriptor& position, bool capital,
                                     const std::stop_token& brk, const DeviceAddr* addr) {
    base = -1;
    const bool fileSystem = SupportsMemoryCommands(unit) && !position.isCatalogueRead();
    // The catalogue memory; the other group-4 memory is the second one ("#4,6").
    const bool legacy = position.isCatalogueRead();
    const std::string name = narrow(entry.name);
    std::string command;
    if (fileSystem) {
        command = std::string(capital && DeviceCaps(unit).usesUpperCaseDR() ? ";#D,R," : ";#D,r,") +
                  std::to_string(position.drive()) + "," + std::to_string(entry.startCluster) + ",";
        base = entry.startCluster;
        if (size < 0)
            size = GetFileSize(unit, entry, position, brk, addr);
        return command;
    }
    if (entry.kind == kindLogger) {
        if (legacy && (unit.isInFamily(L"G3x") || unit.isModel(L"G45"))) {
            const auto underscore = name.rfind('_');
            if (underscore == std::string::npos)
                throw CommException(0);
            command = ";#4,2,B" + name.substr(underscore + 1);
        } else {
            command = (legacy ? ";#4,2," : ";#4,6,") + name;
        }
    } else if (legacy && entry.name == L"Settings") {
        command = ";#4,4";
    } else if (legacy && entry.name == L"RAMfile") {
        command = ";#4,3";
    } else if (legacy &&
               (entry.startCluster == 0xFFFFFFFFu || !unit.isModel(L"G45") || position.storage.flag1)) {
        command = ";#4,1," + name;
    } else if (legacy) {
        command = ";#4,1<";
        base = entry.startCluster;
    } else {
        command = ";#4,6," + name;
    }
    if (size < 0) {
        if (legacy && (entry.kind == 0 || entry.kind == kindMeasurement) && entry.size > 0)
            size = entry.size;
        else
            size = QueryFileSize(command == ";#4,1<" ? ";#4,1," + name : command, true, brk, addr);
    }
    return command;
}

std::int64_t TrelComm::ReadFileRange(const std::string& command, std::ostream& out, std::int64_t start,
                                     std::int64_t size, std::int64_t base, int mode, bool countRequested,
                                     IStreamFunc* streamSink, std::stop_token brk, const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    const bool fileSystem = command.size() > 2 && command[2] == 'D';
    // Recovery of a deleted file: cluster after cluster from its start cluster.
    bool recovery = false;
    std::string prefix = command;
    std::int64_t cluster = 0;
    if (fileSystem && decodeDeletedEntries() && mode == 4) {
        recovery = true;
        std::string body = command;
        if (!body.empty() && body.back() == ',')
            body.pop_back();
        const auto last = body.rfind(',');
        cluster = std::atoll(body.c_str() + last + 1);
        prefix = body.substr(0, last + 1);
        mode = 0;
    }
    const std::int64_t end = size >= 0 ? size : QueryFileSize(command, true, brk, addr);
    std::int64_t pos = start;
    IAsyncComm* listener = listener_.load();
    if (listener) {
        listener->OnProgress(progressTotalBytes, &end);
        listener->OnProgress(progressBytesDone, &pos);
    }
    const std::int64_t block = GetTransferBlockLength(mode);
    std::int64_t written = 0;
    // Each block goes from the link's receive buffer straight into the output. A failed write is not
    // the link's failure: it is noted and raised after the exchange, never retried.
    class OutputSink : public PayloadSink {
    public:
        explicit OutputSink(std::ostream& out) : out_(out) {}
        void take(std::span<const std::uint8_t> bytes) override {
            out_.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            failed = failed || !out_;
        }
        bool failed = false;

    private:
        std::ostream& out_;
    } sink(out);
    // The unit stays marked busy for the whole range rather than block by block. When that mark cannot
    // be had now, each block waits for its own under its retries.
    const LinkHold rangeHold(currentLink_, addr, brk, true);
    std::string request;
    std::string reply;
    while (pos < end) {
        const std::int64_t n = std::min(end - pos, block);
        if (recovery && cluster != 0) {
            request = prefix;
            appendNumber(request, cluster);
            request += ',';
        } else {
            request = command;
        }
        if (base == -1) {
            if (!request.empty() && request.back() != ',')
                request += ',';
            appendNumber(request, pos);
        } else if (!fileSystem) {
            appendNumber(request, base + pos / 2);  // the instrument addresses 16-bit words
        } else {
            appendNumber(request, recovery && cluster != 0 ? 0 : pos);
        }
        request += ',';
        appendNumber(request, n);
        request += ';';
        std::int64_t rate = 0;
        bool endOfFile = false;
        std::size_t received = 0;
        if (fileSystem) {
            FileBinInfo info(static_cast<std::int32_t>(n));
            received = exchangeBinary(request, reply, sink, info, true, brk, addr, &rate);
            endOfFile = IsDataReply(reply, 1);
        } else {
            MultiDiskFileBinInfo info(static_cast<std::int32_t>(n));
            received = exchangeBinary(request, reply, sink, info, true, brk, addr, &rate);
        }
        if (received == 0) {
            if (streamSink)
                streamSink->OnBlock(endOfFile, static_cast<std::uint32_t>(block), rate);
            // A block without bytes before the end is a failed transfer, never a complete file.
            throw CommException(0);
        }
        if (sink.failed)
            throw CommException(11);
        written += static_cast<std::int64_t>(received);
        pos += (!fileSystem || countRequested) ? n : static_cast<std::int64_t>(received);
        if (recovery)
            ++cluster;
        if (streamSink)
            streamSink->OnBlock(endOfFile, static_cast<std::uint32_t>(block), rate);
        if (listener)
            listener->OnProgress(progressBytesDone, &pos);
    }
    return written;
}

std::uint32_t TrelComm::readLengthWord(const std::stop_token& brk, const DeviceAddr* addr) {
    std::vector<std::uint8_t> bytes;
    RawDataBinInfo info(4);
    ReadBinaryBlock(bytes, info, 4, brk, addr);
    if (bytes.size() != 4)
        throw CommException(0);
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::int64_t TrelComm::ReadSizedFile(const std::string& command, std::ostream& out, int mode,
                                     const std::stop_token& brk, const DeviceAddr* addr) {
    // The break is honoured here too.
    std::string reply;
    Exchange(command + ";", reply, false, brk, addr);
    if (reply.empty())
        throw CommException(0);
    if (reply.find('?') != std::string::npos)
        throw CommException(13);
    const std::int64_t size = readLengthWord(brk, addr);
    IAsyncComm* listener = listener_.load();
    std::int64_t done = 0;
    if (listener) {
        listener->OnProgress(progressTotalBytes, &size);
        listener->OnProgress(progressBytesDone, &done);
    }
    const std::int64_t block = GetTransferBlockLength(mode);
    while (done < size) {
        const std::int64_t n = std::min(size - done, block);
        std::vector<std::uint8_t> bytes;
        RawDataBinInfo piece(static_cast<std::int32_t>(n));
        ReadBinaryBlock(bytes, piece, static_cast<std::uint32_t>(n), brk, addr);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw CommException(11);
        done += static_cast<std::int64_t>(bytes.size());
        if (listener)
            listener->OnProgress(progressBytesDone, &done);
    }
    return size;
}

std::int64_t TrelComm::ReadWholeFile(const DirEntry& entry, std::ostream& out, const TrelDirectory& dir,
                                     IStreamFunc* sink, const std::stop_token& brk, const DeviceAddr* addr) {
    if (IAsyncComm* l = listener_.load())
        l->OnStage(stageReadingFile);
    const UnitInfo& unit = dir.unit();
    std::int64_t base = -1;
    if (UsesLegacyCatalogue(unit)) {
        std::int64_t size = 0;
        const std::string command = GetReadCommand(entry, unit, base, size, dir.storage(), false, brk, addr);
        return ReadSizedFile(command, out, 0, brk, addr);
    }
    std::int64_t size = -1;
    const std::string command = GetReadCommand(entry, unit, base, size, dir.storage(), false, brk, addr);
    const int mode =
        GetReadMode(unit, dir.storage().storage.flag1, dir.storage().selector == 2, isDeleted(entry));
    return ReadFileRange(command, out, 0, size, base, mode, false, sink, brk, addr);
}

void TrelComm::ReadSetups(std::ostream& out, const UnitInfo& unit, const StorageDescriptor& position,
                          IStreamFunc* sink, std::stop_token brk, const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    if (unit.isM26()) {
        // A text setup: the replies to the setup queries, made into the unit's setup file.
        std::vector<std::string> queries;
        GetSetupQueries(queries);
        IAsyncComm* listener = listener_.load();
        if (listener) {
            listener->OnStage(stageReadingFile);
            const std::int64_t count = static_cast<std::int64_t>(queries.size());
            const std::int64_t zero = 0;
            listener->OnProgress(progressTotalBytes, &count);
            listener->OnProgress(progressBytesDone, &zero);
        }
        std::vector<std::string> replies;
        for (std::size_t i = 0; i < queries.size(); ++i) {
            std::string reply;
            Exchange(queries[i], reply, false, brk, addr);
            replies.push_back(std::move(reply));
            if (listener) {
                const std::int64_t index = static_cast<std::int64_t>(i + 1);
                listener->OnProgress(progressBytesDone, &index);
            }
        }
        std::vector<std::uint8_t> image;
        BuildSetupFileFromReplies(replies, image, unit);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        if (!out)
            throw CommException(11);
        return;
    }
    switch (setupFileSupport ? setupFileSupport(unit) : 0) {
        case 1:
            throw SetupFileDataException(4);
        case 2:
            throw SetupFileDataException(5);
        default:
            break;
    }
    const int mode = GetReadMode(unit, position.storage.flag1, position.selector == 2, false);
    if (mode == 2)
        ReadFileRange(";#4,4", out, 0, -1, -1, mode, true, sink, brk, addr);
    else
        ReadSizedFile(";#4,4", out, mode, brk, addr);
}

bool TrelComm::DownloadSetups(IStreamFunc& sink, const StorageDescriptor& position,
                              const std::stop_token& brk, const DeviceAddr* addr) {
    if (IAsyncComm* l = listener_.load())
        l->OnStage(stageReadingFile);
    UnitInfo unit;
    std::uint8_t state = 0;
    Identify(unit, &state, true, brk, addr);
    sink.OnCounts(0, 1);
    DirEntry settings;
    settings.name = L"Settings";
    settings.kind = kindSetup;
    settings.size = 0xFFFFFFFFu;
    settings.startCluster = 0xFFFFFFFFu;
    int result = 0;
    std::int64_t start = 0;
    std::int64_t size = -1;
    std::ostream* output = sink.OpenOutput(settings, result, settings.localPath, start, size);
    if (!output)
        return sink.EndDownload();
    try {
        ReadSetups(*output, unit, position, &sink, brk, addr);
    } catch (...) {
        sink.CloseOutput(settings, output, false);
        sink.EndDownload();
        throw;
    }
    sink.CloseOutput(settings, output, true);
    return sink.EndDownload();
}

void TrelComm::ExpandFolder(IStreamFunc& sink, DirEntry& folder, const UnitInfo& unit,
                            const StorageDescriptor& position, const std::wstring& parentPath,
                            const std::stop_token& brk, const DeviceAddr* addr) {
    folder.setSubDirectory(true);
    TrelDirectory& child = *folder.subDirectory;
    StorageDescriptor inner = position;
    inner.folderCluster = static_cast<std::int32_t>(folder.startCluster);
    const std::wstring path = parentPath.empty() ? folder.name : parentPath + L"\\" + folder.name;
    RefreshDirectory(child, unit, inner, path, brk, addr);
    child.setAddress(defaultAddress_);
    child.setStorage(inner);
    child.setUnitInfo(unit);
    child.selectByMask(-1);
    for (std::size_t i = 0; i < child.entries().size(); ++i) {
        DirEntry& entry = child.entryAt(i);
        if (entry.kind == kindFolder)
            ExpandFolder(sink, entry, unit, inner, path, brk, addr);
    }
}

namespace {

// Files to fetch: the selected files, those of expanded folders included.
std::int32_t filesToFetch(const TrelDirectory& dir) {
    std::int32_t n = 0;
    for (const auto& e : dir.entries()) {
        if (!e.selected || e.done)
            continue;
        if (e.kind == kindFolder)
            n += e.subDirectory ? filesToFetch(*e.subDirectory) : 0;
        else
            ++n;
    }
    return n;
}

// Whether every entry of a folder (its folders' entries too) is done.
bool folderDone(const DirEntry& folder) {
    if (!folder.subDirectory)
        return folder.done;
    for (const auto& e : folder.subDirectory->entries()) {
        if (!(e.kind == kindFolder ? folderDone(e) : e.done))
            return false;
    }
    return true;
}

}  // namespace

bool TrelComm::DownloadEntries(TrelDirectory& dir, IStreamFunc& sink, bool firstCall, std::int32_t& filesDone,
                               std::int32_t& filesTotal, std::stop_token brk, const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    const UnitInfo& unit = dir.unit();
    const bool fileSystem = SupportsMemoryCommands(unit) && !dir.storage().isCatalogueRead();
    auto skipped = [&](const DirEntry& e) {
        return !e.selected ||
               (e.kind != kindFolder && e.name != L"Settings" && e.startCluster == 0 && fileSystem);
    };
    if (firstCall) {
        itemsDone = 0;
        itemsLeft = 0;
        if (IAsyncComm* l = listener_.load())
            l->OnStage(stagePreparingDownload);
        for (std::size_t i = 0; i < dir.entries().size(); ++i) {
            DirEntry& e = dir.entryAt(i);
            if (skipped(e))
                e.done = true;
            else if (e.kind == kindFolder)
                ExpandFolder(sink, e, unit, dir.storage(), e.extraText, brk, addr);
        }
    }
    if (IAsyncComm* l = listener_.load())
        l->OnStage(stageDownloading);
    if (firstCall) {
        filesTotal = filesToFetch(dir);
        itemsLeft = static_cast<std::uint32_t>(filesTotal);
        dir.filesToFetch = filesTotal;
        sink.OnCounts(filesDone, filesTotal);
    }
    bool stop = false;
    for (std::size_t i = 0; i < dir.entries().size() && !stop; ++i) {
        DirEntry& e = dir.entryAt(i);
        if (skipped(e)) {
            e.done = true;
            continue;
        }
        if (e.kind == kindFolder) {
            if (e.subDirectory)
                stop = !DownloadEntries(*e.subDirectory, sink, false, filesDone, filesTotal, brk, addr);
            continue;
        }
        ++filesDone;
        int result = 0;
        std::int64_t start = 0;
        std::int64_t size = -1;
        std::ostream* output = sink.OpenOutput(e, result, e.localPath, start, size);
        if (result == IStreamFunc::kStop)
            break;
        if (result == IStreamFunc::kSkip || !output) {
            e.done = true;
            sink.OnCounts(filesDone, filesTotal);
            continue;
        }
        e.done = false;
        e.failed = false;
        try {
            if (start > 0 || size != -1) {
                std::int64_t base = -1;
                const std::string command =
                    GetReadCommand(e, unit, base, size, dir.storage(), false, brk, addr);
                const int mode =
                    GetReadMode(unit, dir.storage().storage.flag1, dir.storage().selector == 2, isDeleted(e));
                ReadFileRange(command, *output, start, size, base, mode, false, &sink, brk, addr);
            } else if (e.name == L"Settings") {
                ReadSetups(*output, unit, dir.storage(), &sink, brk, addr);
            } else {
                ReadWholeFile(e, *output, dir, &sink, brk, addr);
            }
        } catch (const CommException& error) {
            sink.CloseOutput(e, output, false);
            e.failed = true;
            if (error.code() == 13) {
                // A missing file is skipped; the others still come.
                e.done = true;
                --filesDone;
                continue;
            }
            sink.EndDownload();
            throw;
        } catch (...) {
            sink.CloseOutput(e, output, false);
            e.failed = true;
            sink.EndDownload();
            throw;
        }
        e.done = true;
        sink.OnCounts(filesDone, filesTotal);
        ++itemsDone;
        if (itemsLeft > 0)
            --itemsLeft;
        if (!sink.CloseOutput(e, output, true))
            stop = true;
    }
    if (!firstCall)
        return !stop;
    for (std::size_t i = 0; i < dir.entries().size(); ++i) {
        DirEntry& e = dir.entryAt(i);
        if (!e.selected)
            e.done = true;
        else if (e.kind == kindFolder)
            e.done = folderDone(e);  // a selected folder is done when all it holds is
    }
    return sink.EndDownload();
}
