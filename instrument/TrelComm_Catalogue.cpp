// Reading what an instrument's memory holds into a directory: the group-4 catalogue of older
// instruments and memories (whole, by range, or only what is new), the file system of the others,
// and the setup folder beside them.
#include <cstdio>

#include "core/base/CommException.hpp"
#include "instrument/IStreamFunc.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelDirectory.hpp"

namespace {

constexpr std::int32_t kRecordSize = 32;

bool isFrontRecord(const std::wstring& name) {
    return name == L"Settings" || name == L"RAMfile";
}

}  // namespace

std::uint32_t TrelComm::catalogueBlockLength(const UnitInfo& unit, const StorageDescriptor& position) const {
    std::uint32_t length = blockLength_;
    if (length > 16384 && ((unit.isM24() && unit.unitSubType == 2) || position.storage.flag1))
        length = 16384;
    return length;
}

std::vector<DirEntry> TrelComm::readCatalogueRecords(const std::string& head, std::int32_t first,
                                                     std::int32_t count, bool catalogueLayout,
                                                     const std::stop_token& brk, const DeviceAddr* addr) {
    const std::string command = ";" + head + std::to_string(first) + "," + std::to_string(count) + ";";
    std::string reply;
    std::vector<std::uint8_t> bytes;
    DirBinInfo info(count * kRecordSize);
    ExchangeBinary(command, reply, bytes, info, true, brk, addr);
    if (reply.find("#4,?;") != std::string::npos || bytes.empty())
        throw CommException(14);
    std::vector<DirEntry> records;
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
        DirEntry entry;
        if (catalogueLayout)
            ParseCatalogueEntry(bytes.data() + at, entry);
        else
            ParseOldCatalogueEntry(bytes.data() + at, entry);
        records.push_back(std::move(entry));
    }
    return records;
}

void TrelComm::ReadCatalogueRange(TrelDirectory& dir, const UnitInfo& unit, const StorageDescriptor& position,
                                  const std::string& head, std::int32_t first, std::int32_t end,
                                  std::int32_t known, IStreamFunc* sink, std::stop_token brk,
                                  const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    const std::uint32_t blockLength = catalogueBlockLength(unit, position);
    const std::int32_t perBlock =
        std::max<std::int32_t>(1, static_cast<std::int32_t>(blockLength) / kRecordSize);
    const bool catalogueLayout = position.isCatalogueRead();
    const bool setupsOnly = position.selector == 3;
    bool checking = known >= 0 && static_cast<std::size_t>(known) < dir.entries().size();
    const std::wstring knownName = checking ? dir.entryAt(static_cast<std::size_t>(known)).name : L"";
    int differing = 0;
    IAsyncComm* listener = listener_.load();
    while (first < end) {
        const std::int32_t n = std::min(perBlock, end - first);
        for (DirEntry& record : readCatalogueRecords(head, first, n, catalogueLayout, brk, addr)) {
            if (checking) {
                // The records read again must meet the last entry already stored: one new record in
                // between is taken, a second means the catalogue changed under us.
                if (record.name == knownName) {
                    checking = false;
                    continue;
                }
                if (!catalogueLayout || ++differing > 1)
                    throw CommException(38);
            }
            if (setupsOnly && !isFrontRecord(record.name))
                continue;
            if (!record.name.empty())
                dir.addEntry(record);
        }
        first += n;
        if (listener) {
            const std::int64_t done = first;
            listener->OnProgress(progressItemsDone, &done);
        }
        if (sink)
            sink->OnBlock(false, blockLength, 0);
    }
}

void TrelComm::ReadCatalogueByLength(TrelDirectory& dir, std::int32_t recordSize, std::stop_token brk,
                                     const DeviceAddr* addr) {
    if (recordSize <= 0 || static_cast<std::uint32_t>(recordSize) > CommParams::kLargestBlock)
        throw CommException(0);
    brk = effectiveBreak(brk);
    dir.reset();
    std::string reply;
    Exchange(";#4,0,\\;", reply, false, brk, addr);
    if (reply.find("#4,?;") != std::string::npos)
        throw CommException(14);
    const std::uint32_t length = readLengthWord(brk, addr);
    const std::int64_t records = length / static_cast<std::uint32_t>(recordSize);
    IAsyncComm* listener = listener_.load();
    if (listener) {
        const std::int64_t zero = 0;
        listener->OnProgress(progressTotalItems, &records);
        listener->OnProgress(progressItemsDone, &zero);
    }
    for (std::int64_t i = 0; i < records; ++i) {
        std::vector<std::uint8_t> bytes;
        RawDataBinInfo recordInfo(recordSize);
        ReadBinaryBlock(bytes, recordInfo, static_cast<std::uint32_t>(recordSize), brk, addr);
        if (bytes.size() < static_cast<std::size_t>(kRecordSize))
            throw CommException(0);
        DirEntry entry;
        ParseCatalogueEntry(bytes.data(), entry);
        dir.addEntry(entry);
        if (listener) {
            const std::int64_t entries = static_cast<std::int64_t>(dir.entries().size());
            listener->OnProgress(progressItemsDone, &entries);
        }
    }
}

void TrelComm::ReadCatalogue(TrelDirectory& dir, const UnitInfo* given, ReadPosition& request,
                             bool useRetries, std::int32_t firstIndex, IStreamFunc* sink, std::stop_token brk,
                             const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    dir.doneFlag = false;
    if (IAsyncComm* l = listener_.load())
        l->OnStage(stageReadingCatalogue);
    UnitInfo unit;
    std::uint8_t state = dir.unitState();
    if (given)
        unit = *given;
    else
        Identify(unit, &state, useRetries, brk, addr);
    auto store = [&](const StorageDescriptor* position) {
        dir.setUnitInfo(unit);
        dir.setUnitState(state);
        dir.setAddress(defaultAddress_);
        if (position)
            dir.setStorage(*position);
    };
    if (UsesLegacyCatalogue(unit)) {
        ReadCatalogueByLength(dir, kRecordSize, brk, addr);
        store(nullptr);
        return;
    }

    // Which memory, and which folder of it.
    StorageInfo memory;
    ReadMemoryInfo(unit, memory, true, useRetries, brk, addr);
    const bool fileSystem = SupportsMemoryCommands(unit);
    std::int32_t diskKind = 0;
    std::int32_t folder = 0;
    if (fileSystem) {
        std::int32_t mode = request.selector;
        if (!request.selectorFixed && mode != 3)
            mode = memory.code == 3 ? 1 : memory.code == 7 ? 2 : 0;
        // A drive that is present is read at the folder asked for, or at the unit's current folder
        // when it is the unit's current drive.
        auto drive = [&](std::int32_t kind, bool present, std::int32_t currentCode) {
            if (!present)
                return;
            diskKind = kind;
            if (request.folderCluster != -1)
                folder = request.folderCluster;
            else if (memory.code == currentCode && memory.value2 >= 0)
                folder = memory.value2;
        };
        if (mode == 2)
            drive(2, memory.hasStorage0(unit), 7);
        else if (mode == 1)
            drive(1, memory.hasStorage1(), 3);
        else
            diskKind = mode == 3 || !memory.hasStorage2() ? 3 : 0;
    } else {
        diskKind = request.selector;
        if ((diskKind == 1 && !memory.hasStorage1()) || (diskKind == 2 && !memory.hasStorage0(unit)) ||
            diskKind < 0 || diskKind > 3)
            diskKind = 0;
        request.selector = diskKind;
    }
    StorageDescriptor position(diskKind);
    position.storage = memory;
    position.folderCluster = folder;
    position.folder = request.folder;
    if (fileSystem && diskKind == 0 && memory.code != 1) {
        // The internal flash is read while it is the unit's working drive.
        DirEntry root;
        root.kind = kindFolder;
        root.startCluster = 0;
        SelectWorkingFolder(unit, 0, root, useRetries, brk, addr);
        position.storage.code = 1;
    }
    const bool catalogue = position.isCatalogueRead();

    if (fileSystem && !catalogue) {
        const bool sameFolder = dir.hasUnit() && dir.unit().unitNumber == unit.unitNumber &&
                                dir.storage().selector == position.selector &&
                                dir.storage().folderCluster == position.folderCluster;
        if (!sameFolder)
            dir.reset();  // what another unit or folder listed is no part of this one
        RefreshDirectory(dir, unit, position, L"", brk, addr, sink);
        store(&position);
        dir.setIncomplete(false);
        return;
    }

    // The group-4 catalogue.
    const std::string head = !catalogue && (diskKind == 1 || diskKind == 2) ? "#4,5," : "#4,0,";
    std::string reply;
    Exchange(";" + head + "?;", reply, useRetries, brk, addr);
    const auto at = reply.find(head);
    long count = 0;
    if (reply.find("#4,?;") != std::string::npos || at == std::string::npos ||
        std::sscanf(reply.c_str() + at + head.size(), "%ld", &count) != 1 || count < 0 || count > INT32_MAX)
        throw CommException(14);
    const bool setupsOnly = position.selector == 3;
    if (setupsOnly)
        count = std::min(count, 2L);
    const std::int32_t records = static_cast<std::int32_t>(count);
    const std::int32_t perBlock = std::max<std::int32_t>(
        1, static_cast<std::int32_t>(catalogueBlockLength(unit, position)) / kRecordSize);
    if (IAsyncComm* l = listener_.load()) {
        const std::int64_t total = records;
        const std::int64_t zero = 0;
        l->OnProgress(progressTotalItems, &total);
        l->OnProgress(progressItemsDone, &zero);
    }
    const std::int32_t stored = static_cast<std::int32_t>(dir.entries().size());
    const bool sameCatalogue = dir.hasUnit() && dir.unit().unitNumber == unit.unitNumber &&
                               dir.storage().storage.code == position.storage.code &&
                               dir.storage().selector == position.selector;
    const bool incremental = !setupsOnly && catalogue && sameCatalogue && stored > 0 && records >= stored &&
                             records > 3 * perBlock;
    if (firstIndex >= 0 || incremental) {
        try {
            dir.readerValue = GetBN(true, brk, addr);
        } catch (const CommException& e) {
            if (e.code() != 0)
                throw;
        }
    }
    try {
        if (incremental) {
            // The first records ("Settings", "RAMfile") may change in place: they are read again and kept
            // at the front.
            const bool supported = !setupFileSupport || setupFileSupport(unit) == 0;
            const std::int32_t front = std::min(supported ? 2 : 1, records);
            std::int32_t place = 0;
            for (DirEntry& record : readCatalogueRecords(head, 0, front, catalogue, brk, addr)) {
                if (!isFrontRecord(record.name))
                    continue;
                const auto index = static_cast<std::size_t>(place);
                if (index < dir.entries().size() && dir.entryAt(index).name == record.name)
                    dir.replaceEntry(record, index);
                else
                    dir.addEntry(record, place);
                ++place;
            }
            const std::int32_t known = static_cast<std::int32_t>(dir.entries().size()) - 1;
            ReadCatalogueRange(dir, unit, position, head, known, records, known, sink, brk, addr);
        } else {
            if (!sameCatalogue || records < stored)
                dir.reset();  // another unit's, or a catalogue that lost records: read it whole
            const std::int32_t start = static_cast<std::int32_t>(dir.entries().size());
            // The newest logger may still grow, and the caller may want one record fresh.
            std::int32_t lastLogger = -1;
            for (std::int32_t cursor = dir.firstIndexByMask(maskLogger); cursor >= 0;) {
                lastLogger = cursor;
                dir.nextByMask(cursor, maskLogger);
            }
            ReadCatalogueRange(dir, unit, position, head, start, records, -1, sink, brk, addr);
            for (std::int32_t index : {firstIndex, lastLogger}) {
                if (index < 0 || index >= start || index >= records)
                    continue;
                const auto again = readCatalogueRecords(head, index, 1, catalogue, brk, addr);
                if (!again.empty() && !again.front().name.empty())
                    dir.replaceEntry(again.front(), static_cast<std::size_t>(index));
            }
        }
    } catch (const CommException& e) {
        if (e.code() != 0 && e.code() != 38) {
            store(&position);
            dir.setIncomplete(true);
        }
        throw;
    }
    store(&position);
    dir.setIncomplete(false);
}

void TrelComm::ReadSetupCatalogue(TrelDirectory& dir, TrelDirectory& setupDir, const UnitInfo* unit,
                                  ReadPosition& request, std::int32_t firstIndex, std::stop_token brk,
                                  const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    ReadCatalogue(dir, unit, request, true, firstIndex, nullptr, brk, addr);
    dir.linkIndex = link_.unitIndex(dir.unit().unitType, dir.unit().unitNumber);
    const StorageDescriptor& position = dir.storage();
    const bool fileSystem = SupportsMemoryCommands(dir.unit()) && !position.isCatalogueRead();
    if (!fileSystem || !unitKeepsSetupsInFolder(dir.unit())) {
        setupDir.reset();
        return;
    }
    StorageDescriptor setupPosition = position;
    setupPosition.folderCluster =
        static_cast<std::int32_t>(FindSetupFolder(dir.unit(), position.drive() == 1, true, brk, addr));
    setupPosition.folder = nullptr;
    if (!setupDir.hasUnit() || setupDir.unit().unitNumber != dir.unit().unitNumber ||
        setupDir.storage().folderCluster != setupPosition.folderCluster ||
        setupDir.storage().selector != setupPosition.selector)
        setupDir.reset();
    setupDir.setUnitInfo(dir.unit());
    setupDir.setStorage(setupPosition);
    RefreshDirectory(setupDir, dir.unit(), setupPosition, L"SETUP", brk, addr);
    setupDir.setStorage(setupPosition);
    setupDir.setupFolderRead = true;
}
