// Identification of the connected unit, its memories and working folder, the clock, the measurement
// stop and the small link settings per model.
#include <cstdio>

#include "core/base/CommException.hpp"
#include "core/types/InstrumentModels.hpp"
#include "instrument/DirEntry.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelSettings.hpp"

namespace {

std::int32_t firmwareValue(const UnitInfo& unit) {
    return unit.softwareVersion.int100 * 10 + unit.softwareSubVersion;
}

}  // namespace

void TrelComm::Identify(UnitInfo& unit, std::uint8_t* state, bool useRetries, const std::stop_token& brk,
                        const DeviceAddr* addr) {
    const std::string command = std::string(";#1,U?,N?,W?") + (state ? ",S?" : "") + ";";
    std::string reply;
    Exchange(command, reply, useRetries, brk, addr);
    TrelSettings parser;
    parser.setReply(reply);
    std::int32_t version = -1;
    std::int32_t subVersion = -1;
    bool ok = reply.find("#1,") != std::string::npos && parser.getUnitType(unit.unitType, unit.unitSubType) &&
              parser.getUnitNumber(unit.unitNumber) && parser.getSoftwareVersion(version, subVersion);
    if (ok) {
        unit.softwareVersion = Int100::fromRaw(version);
        unit.softwareSubVersion = subVersion;
        if (subVersion > 0)
            unit.featMask |= UnitInfo::subVersionValidBit;
    }
    if (ok && state) {
        bool measuring = false;
        ok = parser.getStateFlag(measuring);
        *state = measuring ? 1 : 0;
    }
    if (!ok) {
        LogStatus(addr, kTextUnitInfoFailed);
        throw CommException(0);
    }
    ReadUnitSubType(unit.unitSubType, true, useRetries, brk, addr);
    RememberUnit(unit);
    adjustLinkForModel(unit);
}

void TrelComm::ReadUnitSubType(std::int32_t& subType, bool swallow, bool useRetries,
                               const std::stop_token& brk, const DeviceAddr* addr) {
    try {
        std::string reply;
        Exchange(";#7,US;", reply, useRetries, brk, addr);
        const auto p = reply.find("#7,US,");
        if (p != std::string::npos && reply.size() - p > 7)
            subType = std::atoi(reply.c_str() + p + 6);
    } catch (const CommException&) {
        if (!swallow)
            throw;
    }
}

bool TrelComm::SupportsMemoryCommands(const UnitInfo& unit) {
    if (unit.isModel(L"H59"))
        return unit.softwareVersion.int100 > 112;
    if (unit.isInFamily(L"H5x"))
        return true;
    auto sub = [&](std::initializer_list<std::int32_t> subTypes) {
        for (std::int32_t s : subTypes) {
            if (unit.unitSubType == s)
                return true;
        }
        return false;
    };
    return unit.isModel(L"M40") || unit.isModel(L"M45") || (unit.isModel(L"M20") && sub({2, 3})) ||
           (unit.isModel(L"M22") && sub({3, 4})) || unit.isModel(L"M23") || unit.isModel(L"M24") ||
           (unit.isModel(L"M26") && (sub({2, 3}) || firmwareValue(unit) > 3301));
}

bool TrelComm::UsesLegacyCatalogue(const UnitInfo& unit) {
    if (unit.isModel(L"G38"))
        return true;
    if (unit.isModel(L"G45")) {
        const std::int32_t v = unit.softwareVersion.int100;
        return v < 307 || (v == 307 && unit.softwareSubVersion < 3);
    }
    return false;
}

void TrelComm::ReadMemoryInfo(const UnitInfo& unit, StorageInfo& info, bool useMemoryCommands,
                              bool useRetries, const std::stop_token& brk, const DeviceAddr* addr) {
    info = StorageInfo(0);
    std::string expected;
    std::string error;
    std::string reply;
    if (useMemoryCommands && SupportsMemoryCommands(unit)) {
        GetBinaryReplyPrefixes(";#D,c,?;", expected, error);
        Exchange(";#D,c,?;", reply, useRetries, brk, addr);
        if (reply.find(error) != std::string::npos)
            return;
        auto p = reply.find(expected);
        if (p == std::string::npos)
            throw CommException(14);
        for (std::size_t i = p + expected.size(); i < reply.size() && reply[i] != ';'; ++i) {
            if (reply[i] == '0')
                info.presentStorages |= 0x01;
            else if (reply[i] == '1')
                info.presentStorages |= 0x02;
            else if (reply[i] == '2')
                info.presentStorages |= 0x04;
        }
        GetBinaryReplyPrefixes(";#D,d,?;", expected, error);
        Exchange(";#D,d,?;", reply, useRetries, brk, addr);
        if (reply.find(error) != std::string::npos)
            return;
        p = reply.find(expected);
        if (p == std::string::npos)
            throw CommException(14);
        int first = 0, second = 0, third = 0;
        const char* text = reply.c_str() + p;
        if (std::sscanf(text, "#D,d,%i,%i,%i;", &first, &second, &third) == 3) {
            info.value3 = third;
        } else if (std::sscanf(text, "#D,d,%i,%i;", &first, &second) != 2) {
            throw CommException(14);
        } else {
            // Two numbers must end the reply: a third that did not read is no reply of this form.
            char end = 0;
            if (std::sscanf(text, "#D,d,%*i,%*i%c", &end) != 1 || end != ';')
                throw CommException(14);
        }
        info.code = first == 0 ? 7 : first == 1 ? 3 : 1;
        info.value2 = second;
        return;
    }
    GetBinaryReplyPrefixes(";#7,UH;", expected, error);
    Exchange(";#7,UH;", reply, useRetries, brk, addr);
    if (reply.find(error) != std::string::npos)
        return;
    if (reply.find(expected) == std::string::npos)
        throw CommException(14);
    TrelSettings parser;
    parser.setReply(reply);
    std::int32_t u = 0;
    if (!parser.getIntItem("UH,", u))
        return;
    std::int32_t code = 0;
    if (unit.isInFamily(L"H5x") || unit.isModel(L"M26")) {
        code = u == 2 ? 7 : u == 1 ? 3 : 1;
    } else if (unit.unitType == instrument_models::code(L"G41") ||
               unit.unitType == instrument_models::code(L"G42")) {
        code = u == 0 ? 1 : u == 1 ? 3 : u == 2 ? 2 : 0;
    } else if (unit.isInFamily(L"G4x")) {
        if (unit.isModel(L"G45"))
            --u;
        code = (u >= 0 && u <= 5) ? u + 1 : 0;
    } else {
        code = 1;
    }
    info.code = code;
    info.flag1 = info.flag2 = info.flag3 = false;
    info.legacyFlag = unit.isModel(L"M26") && firmwareValue(unit) <= 3301;
}

bool TrelComm::SelectWorkingFolder(const UnitInfo& unit, std::int32_t diskKind, const DirEntry& entry,
                                   bool useRetries, const std::stop_token& brk, const DeviceAddr* addr) {
    itemsDone = 0;
    if (!SupportsMemoryCommands(unit) || entry.kind != kindFolder)
        return false;
    if (IAsyncComm* l = listener_.load())
        l->OnStage(stageSelectingFolder);
    if (!EnsureMeasurementStopped(brk, addr))
        throw CommException(21);
    const int disk = diskKind == 2 ? 0 : diskKind == 1 ? 1 : 2;
    const std::string command =
        ";#D,d," + std::to_string(disk) + "," + std::to_string(entry.startCluster) + ";";
    std::string expected;
    std::string error;
    GetBinaryReplyPrefixes(command, expected, error);
    std::string reply;
    Exchange(command, reply, useRetries, brk, addr);
    if (reply.find(error) != std::string::npos)
        return true;
    if (reply.find(expected) == std::string::npos)
        throw CommException(14);
    itemsDone = 1;
    return true;
}

void TrelComm::setClock(const DateTime& time, bool oldForm, const std::stop_token& brk,
                        const DeviceAddr* addr) {
    const DateTime when = time.IsValid() ? time : DateTime::Now();
    const auto st = when.GetSystemTime();
    if (IAsyncComm* l = listener_.load())
        l->OnStage(stageSendingName);  // stage 12: sending a name or setting the clock
    itemsDone = 0;
    std::string reply;
    if (oldForm) {
        const std::string text = "#A,R" + std::to_string(st.wHour) + "h" + std::to_string(st.wMinute) + "m" +
                                 std::to_string(st.wSecond) + "s" + std::to_string(st.wDay) + "D" +
                                 std::to_string(st.wMonth) + "M" + std::to_string(st.wYear - 2000) + "Y;";
        Exchange(";" + text, reply, true, brk, addr);
        if (reply.find("#A,?;") == std::string::npos && reply.find(text) == std::string::npos)
            throw CommException(14);
        ++itemsDone;
        return;
    }
    if (!EnsureMeasurementStopped(brk, addr))
        throw CommException(21);
    const std::string command = ";#7,RT," + std::to_string(st.wHour) + "," + std::to_string(st.wMinute) +
                                "," + std::to_string(st.wSecond) + "," + std::to_string(st.wDay) + "," +
                                std::to_string(st.wMonth) + "," + std::to_string(st.wYear) + ";";
    Exchange(command, reply, true, brk, addr);
    if (reply.find("#7,RT;") == std::string::npos)
        throw CommException(14);
    ++itemsDone;
}

void TrelComm::stopMeasurement(const std::stop_token& brk, const DeviceAddr* addr) {
    Send(";#1,S0;", true, brk, addr);
}

void TrelComm::adjustLinkForModel(const UnitInfo& unit) {
    if (!open_)
        return;
    bool slow = false;
    for (const wchar_t* model :
         {L"M22", L"M24", L"M40", L"G43", L"G44", L"G45", L"G46", L"H51", L"H53", L"H57", L"H59"}) {
        slow = slow || unit.isModel(model);
    }
    link_.setReplyTimeout(slow ? 10'000 : 0);
    link_.setWriteChunkSize(1024);
}

void TrelComm::setTransferTimeout(bool useLongTimeout, const DeviceAddr* addr) {
    if (open_)
        link_.setTransferTimeout(useLongTimeout, addr);
}
