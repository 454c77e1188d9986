// Single commands that change or question an instrument's memory: its name, clearing, deleting files,
// folders and memories, creating folders, loading setups, and the file-size and existence queries.
#include <cstdio>

#include "core/base/CommException.hpp"
#include "core/base/ResString.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelDirectory.hpp"
#include "platform/TextCodec.hpp"

namespace {

std::string narrow(const std::wstring& text) {
    return vm::platform::toCodePage(text);
}

// A name without its extension: the text up to the first ".".
std::string stem(const std::wstring& name) {
    return narrow(name.substr(0, name.find(L'.')));
}

}  // namespace

bool TrelComm::singleCommand(int stage, bool check, const std::string& command, const std::string& expected,
                             std::int32_t timeoutMs, const std::stop_token& brk, const DeviceAddr* addr) {
    if (stage >= 0) {
        if (IAsyncComm* l = listener_.load())
            l->OnStage(stage);
    }
    if (check && !EnsureMeasurementStopped(brk, addr))
        return false;
    Send(command, false, brk, addr);
    BufFunc reply;
    ReceiveReply(reply, timeoutMs, false, brk, addr);
    const bool ok = reply.text().find(expected) != std::string::npos;
    LogReceived(addr, reply.text(), ok);
    if (!ok)
        throw CommException(14);
    return true;
}

void TrelComm::SetUnitName(const std::wstring& name, const std::stop_token& brk, const DeviceAddr* addr) {
    if (IAsyncComm* l = listener_.load())
        l->OnStage(stageSendingName);
    const std::string command = "#7,UN," + narrow(name) + ";";
    std::string reply;
    Exchange(command, reply, true, brk, addr);
    if (reply.find("#7,?;") != std::string::npos)
        throw CommException(14);
    Exchange(";#7,UN;", reply, true, brk, addr);
    if (reply.find(command) == std::string::npos)
        throw CommException(14);
    itemsDone = 1;
}

bool TrelComm::ClearLoggerMemory(std::int32_t timeoutMs, bool check, bool full, const std::stop_token& brk,
                                 const DeviceAddr* addr) {
    if (check && !EnsureMeasurementStopped(brk, addr))
        return false;
    auto exchange = [&](const std::string& command) {
        Send(command, false, brk, addr);
        BufFunc reply;
        ReceiveReply(reply, timeoutMs, false, brk, addr);
        return reply.text();
    };
    std::string reply = exchange(full ? ";#7,CL,1;" : ";#7,CB;");
    bool known = false;
    for (const char* answer : {"#7,CB;", "#7,CL,0;", "#7,CL,1;", "#7,CL,2;"})
        known = known || reply.find(answer) != std::string::npos;
    LogReceived(addr, reply, known);
    if (!known)
        return false;
    // A failed clearing is reported as such even though the answer itself was a proper one.
    if (reply.find("#7,CL,2;") != std::string::npos)
        throw CommException(35);
    if (!full)
        return true;
    const std::uint64_t start = clock_->nowMs();
    for (;;) {
        reply = exchange(";#7,CL;");
        LogReceived(addr, reply, true);
        if (reply.find("#7,CL,0;") != std::string::npos)
            return true;
        if (reply.find("#7,CL,2;") != std::string::npos)
            throw CommException(35);
        if (timeoutMs != -1 && clock_->nowMs() - start > static_cast<std::uint64_t>(timeoutMs)) {
            LogStatus(addr, kTextTimedOut);
            throw CommException(1);
        }
        clock_->sleepMs(1000);
    }
}

void TrelComm::SendCS(std::int32_t timeoutMs, const std::stop_token& brk, const DeviceAddr* addr) {
    singleCommand(stageClearingSettings, true, ";#7,CS;", "#7,CS;", timeoutMs, brk, addr);
}

void TrelComm::DeleteFilesOfKinds(const std::vector<std::int32_t>& kinds, std::int32_t timeoutMs, bool check,
                                  const std::stop_token& brk, const DeviceAddr* addr) {
    if (IAsyncComm* l = listener_.load())
        l->OnStage(stageDeletingSeveral);
    if (check && !EnsureMeasurementStopped(brk, addr))
        return;
    for (std::int32_t kind : kinds) {
        if (IAsyncComm* l = listener_.load(); l && !l->ConfirmKind(&kind))
            continue;
        if (kind == kindLogger) {
            ClearLoggerMemory(timeoutMs, check, false, brk, addr);
        } else if (kind == 0 || kind == kindMeasurement) {
            singleCommand(-1, false, ";#7,DF;", "#7,DF;", timeoutMs, brk, addr);
        } else if (kind == kindSetup) {
            singleCommand(-1, false, ";#7,DS;", "#7,DS;", timeoutMs, brk, addr);
        } else {
            throw CommException(14);
        }
    }
}

bool TrelComm::confirmDelete(const DirEntry& entry) {
    if (IAsyncComm* l = listener_.load()) {
        l->OnStage(stageDeletingOne);
        return l->ConfirmItem(&entry);
    }
    return true;
}

void TrelComm::DeleteKindFile(const DirEntry& entry, std::int32_t timeoutMs, const std::stop_token& brk,
                              const DeviceAddr* addr) {
    const bool results = entry.kind == 0 || entry.kind == kindMeasurement;
    if (!results && entry.kind != kindSetup)
        throw CommException(14);
    const std::string name = stem(entry.name);
    if (name.empty())
        throw CommException(0);
    if (!confirmDelete(entry))
        return;
    const std::string command = results ? "#7,DF" : "#7,DS";
    singleCommand(-1, false, ";" + command + "," + name + ";", command, timeoutMs, brk, addr);
}

void TrelComm::DeleteFile(const DirEntry& entry, std::int32_t timeoutMs, const std::stop_token& brk,
                          const DeviceAddr* addr) {
    if (!confirmDelete(entry))
        return;
    LogText(addr, LoadResString(kTextDeletingFile) + entry.name);
    std::string command = ";#D,e," + narrow(entry.name);
    if (entry.folder != -1)
        command += "," + std::to_string(entry.folder);
    singleCommand(-1, false, command + ";", "#D,e;", timeoutMs, brk, addr);
}

void TrelComm::DeleteFileInFolder(const DirEntry& entry, std::int32_t folder, std::int32_t timeoutMs,
                                  const std::stop_token& brk, const DeviceAddr* addr) {
    if (!confirmDelete(entry))
        return;
    singleCommand(-1, false, ";#D,e," + narrow(entry.name) + "," + std::to_string(folder) + ";", "#D,e;",
                  timeoutMs, brk, addr);
}

void TrelComm::DeleteFolder(const DirEntry& entry, std::int32_t timeoutMs, const std::stop_token& brk,
                            const DeviceAddr* addr) {
    if (!confirmDelete(entry))
        return;
    LogText(addr, entry.name.empty() ? LoadResString(kTextDeletingWholeFolder)
                                     : LoadResString(kTextDeletingFolder) + entry.name);
    singleCommand(-1, false, "#D,f," + std::to_string(entry.startCluster) + ";", "#D,f;", timeoutMs, brk,
                  addr);
}

void TrelComm::DeleteMemory(const UnitInfo& unit, const StorageDescriptor& position, std::int32_t timeoutMs,
                            bool check, const std::stop_token& brk, const DeviceAddr* addr) {
    if (IAsyncComm* l = listener_.load()) {
        const std::int32_t kind = kindOther;
        if (!l->ConfirmKind(&kind))
            return;
    }
    if (check && !EnsureMeasurementStopped(brk, nullptr))
        return;
    const bool fileSystem = SupportsMemoryCommands(unit) && !position.isCatalogueRead();
    if (fileSystem) {
        const char* code = position.selector == 1 ? "2" : position.selector == 3 ? "1" : "0";
        singleCommand(stageDeletingSeveral, false, std::string(";#D,f,") + code + ",0;", "#D,f;", timeoutMs,
                      brk, addr);
    } else {
        singleCommand(stageDeletingSeveral, false, ";#7,DA;", "#7,DA;", timeoutMs, brk, addr);
    }
    itemsDone = 1;
}

void TrelComm::MakeFolder(std::int32_t number, const std::wstring& name, std::int32_t timeoutMs,
                          const std::stop_token& brk, const DeviceAddr* addr) {
    singleCommand(stageCreatingFolder, true, "#D,m," + std::to_string(number) + "," + narrow(name) + ";",
                  "#D,m;", timeoutMs, brk, addr);
    itemsDone = 1;
}

void TrelComm::LoadSetup(const std::wstring& name, std::int32_t timeoutMs, const std::stop_token& brk,
                         const DeviceAddr* addr) {
    singleCommand(stageLoadingSetup, true, ";#7,LS," + stem(name) + ";", "#7,LS;", timeoutMs, brk, addr);
    itemsDone = 1;
}

void TrelComm::LoadSelectedSetup(const TrelDirectory& dir, std::int32_t timeoutMs, const std::stop_token& brk,
                                 const DeviceAddr* addr) {
    for (const auto& entry : dir.entries()) {
        if (entry.selected)
            return LoadSetup(entry.name, timeoutMs, brk, addr);
    }
    throw CommException(14);
}

std::int32_t TrelComm::GetBN(bool useRetries, const std::stop_token& brk, const DeviceAddr* addr) {
    std::string expected;
    std::string error;
    GetBinaryReplyPrefixes(";#7,BN;", expected, error);
    std::string reply;
    Exchange(";#7,BN;", reply, useRetries, brk, addr);
    int value = 0;
    const auto p = reply.find(expected);
    if (reply.find(error) != std::string::npos || p == std::string::npos ||
        std::sscanf(reply.c_str() + p, "#7,BN,%i;", &value) != 1)
        throw CommException(0);
    return value;
}

bool TrelComm::FileExistsInMemory(const std::wstring& name, std::int32_t memory, bool useRetries,
                                  const std::stop_token& brk, const DeviceAddr* addr) {
    const std::string head = "#4," + std::to_string(memory + 1) + "," + narrow(name);
    std::string reply;
    Exchange(";" + head + ",?;", reply, useRetries, brk, addr);
    return reply.find(head + ",") != std::string::npos;
}

std::int64_t TrelComm::QueryFileSize(const std::string& readCommand, bool useRetries,
                                     const std::stop_token& brk, const DeviceAddr* addr) {
    const std::string command = readCommand + ",?;";
    std::string expected;
    std::string error;
    GetBinaryReplyPrefixes(command, expected, error);
    std::string reply;
    Exchange(command, reply, useRetries, brk, addr);
    const auto comma = reply.rfind(',');
    if (reply.find(error) != std::string::npos || reply.find(expected) == std::string::npos ||
        comma == std::string::npos)
        throw CommException(14);
    long long size = 0;
    if (std::sscanf(reply.c_str() + comma + 1, "%lld", &size) != 1)
        throw CommException(0);
    if (size <= 0)
        throw CommException(13);
    return size;
}

std::int32_t TrelComm::DeleteEntries(TrelDirectory& dir, std::int32_t& count, std::int32_t timeoutMs,
                                     const std::stop_token& brk, const DeviceAddr* addr) {
    itemsDone = 0;
    itemsLeft = static_cast<std::uint32_t>(dir.countSelected(-1));
    if (IAsyncComm* l = listener_.load())
        l->OnStage(stageDeletingSeveral);
    if (!EnsureMeasurementStopped(brk, addr))
        return 0;
    const UnitInfo& unit = dir.unit();
    const bool legacy =
        unit.isModel(L"H51") && unit.softwareVersion.int100 * 10 + unit.softwareSubVersion < 1052;
    const bool fileSystem = SupportsMemoryCommands(unit) && !dir.storage().isCatalogueRead();
    const std::int32_t folder = dir.storage().folderCluster;
    std::int32_t deleted = 0;
    for (std::size_t i = 0; i < dir.entries().size(); ++i) {
        const DirEntry& entry = dir.entryAt(i);
        // The unit's current settings are no file: never deleted.
        if (!entry.selected || entry.name == L"Settings")
            continue;
        if (fileSystem) {
            if (folder > 0 && !legacy)
                DeleteFileInFolder(entry, folder, timeoutMs, brk, addr);
            else if (entry.kind == kindFolder)
                DeleteFolder(entry, timeoutMs, brk, addr);
            else
                DeleteFile(entry, timeoutMs, brk, addr);
        } else if (entry.kind == 0 || entry.kind == kindMeasurement || entry.kind == kindSetup) {
            DeleteKindFile(entry, timeoutMs, brk, addr);
        } else {
            continue;
        }
        ++count;
        ++deleted;
        ++itemsDone;
        if (itemsLeft > 0)
            --itemsLeft;
    }
    return deleted;
}
