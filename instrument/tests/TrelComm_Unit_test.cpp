// Identification, memory information, working folder and clock against simulated units.
#include <gtest/gtest.h>

#include "core/base/CommException.hpp"
#include "core/types/InstrumentModels.hpp"
#include "instrument/DirEntry.hpp"
#include "instrument/StorageInfo.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/tests/LinkFixture.hpp"

namespace {

struct UnitFixture : CommFixture {
    std::shared_ptr<SimInstrument> unit;

    void plug(const wchar_t* model, char letter, const std::string& firmware = "1.05.2") {
        comm.reset();
        if (unit)
            bus.unplug(unit);
        unit = std::make_shared<SimInstrument>(model, letter, 12345, firmware);
        bus.plug(unit);
        openComm(false);
        unit->received.clear();
    }
    void reply(const std::string& key, const std::string& text) {
        unit->on(key, [text](const SimCommand&) { return std::optional<SimReply>(SimReply{text, {}}); });
    }
};

TEST_F(UnitFixture, Identify) {
    plug(L"H51", 'B');
    reply("1", "#1,U321B,N12345,W1.05.2;");
    reply("7,US", "#7,?;");
    UnitInfo info;
    comm->Identify(info, nullptr, false);
    EXPECT_EQ(info.unitType, 321);
    EXPECT_EQ(info.unitSubType, 3);
    EXPECT_EQ(info.unitNumber, 12345);
    EXPECT_EQ(info.softwareVersion.int100, 105);
    EXPECT_EQ(info.softwareSubVersion, 2);
    EXPECT_EQ(info.featMask & UnitInfo::subVersionValidBit, UnitInfo::subVersionValidBit);
    EXPECT_EQ(comm->knownUnits().back().unit.unitNumber, 12345);

    struct Case {
        const char* us;
        std::int32_t subType;
    };
    for (const Case& c : {Case{"#7,US,5;", 5}, Case{"#7,US,;", 3}, Case{"#7,?;", 3}}) {
        reply("7,US", c.us);
        comm->Identify(info, nullptr, false);
        EXPECT_EQ(info.unitSubType, c.subType) << c.us;
    }
    reply("1", "#1,U321B,W1.05.2;");
    EXPECT_EQ(failure([&] { comm->Identify(info, nullptr, false); }), 0) << "without N";
    reply("1", "#1,U321B,N1,W1.05.2;");
    std::uint8_t state = 9;
    EXPECT_EQ(failure([&] { comm->Identify(info, &state, false); }), 0)
        << "the state was asked and is missing";
}

TEST_F(UnitFixture, IdentifyTunesTheLinkForTheModel) {
    plug(L"H51", 'B');
    UnitInfo info;
    comm->Identify(info, nullptr, false);
    EXPECT_EQ(comm->link().replyTimeout(), 10'000u);
    EXPECT_EQ(comm->link().writeChunkSize(), 1024u);
}

TEST_F(UnitFixture, MemoryInformationWithTheMemoryCommands) {
    plug(L"H51", 'B');
    UnitInfo info;
    comm->Identify(info, nullptr, false);
    struct Case {
        const char* c;
        const char* d;
        int failure;
        std::int32_t present, code, folder, extra;
    };
    const Case cases[] = {
        {"#D,c,012;", "#D,d,0,5,1;", -1, 7, 7, 5, 1}, {"#D,c,1;", "#D,d,1,5;", -1, 2, 3, 5, 0},
        {"#D,c,2;", "#D,d,4,9,9;", -1, 4, 1, 9, 9},   {"#D,c,012;", "#D,d,1;", 14, 7, 0, -1, 0},
        {"#D,c,?;", "#D,d,0,5,1;", -1, 0, 0, -1, 0},  {"#D,x;", "#D,d,0,5,1;", 14, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        reply("D,c", c.c);
        reply("D,d", c.d);
        StorageInfo storage(9);
        EXPECT_EQ(failure([&] { comm->ReadMemoryInfo(info, storage, true, false); }), c.failure)
            << c.c << c.d;
        if (c.failure == -1) {
            EXPECT_EQ(storage.presentStorages, c.present) << c.c;
            EXPECT_EQ(storage.code, c.code) << c.d;
            EXPECT_EQ(storage.value2, c.folder) << c.d;
            EXPECT_EQ(storage.value3, c.extra) << c.d;
        }
    }
}

TEST_F(UnitFixture, MemoryInformationFromTheUhItem) {
    struct Case {
        const wchar_t* model;
        char letter;
        std::int32_t uh;
        std::int32_t code;
    };
    const Case cases[] = {
        {L"G45", 'A', 0, 0}, {L"G45", 'A', 3, 3}, {L"G45", 'A', 7, 0}, {L"H51", 'B', 2, 7},
        {L"M26", 'B', 1, 3}, {L"M26", 'B', 5, 1}, {L"M21", 'A', 9, 1},
    };
    for (const Case& c : cases) {
        plug(c.model, c.letter);
        unit->uh = c.uh;
        UnitInfo info;
        comm->Identify(info, nullptr, false);
        StorageInfo storage;
        comm->ReadMemoryInfo(info, storage, false, false);
        EXPECT_EQ(storage.code, c.code) << std::wstring(c.model) << " " << c.uh;
    }
    // The fourth flag for an older M26.
    plug(L"M26", 'B', "3.30.1");
    UnitInfo info;
    comm->Identify(info, nullptr, false);
    StorageInfo storage;
    comm->ReadMemoryInfo(info, storage, false, false);
    EXPECT_TRUE(storage.legacyFlag);
    reply("7,UH", "#7,?;");
    comm->ReadMemoryInfo(info, storage, false, false);
    EXPECT_EQ(storage.code, 0) << "a refusal is no failure";
}

TEST_F(UnitFixture, SelectingTheWorkingFolder) {
    plug(L"H51", 'B');
    UnitInfo info;
    comm->Identify(info, nullptr, false);
    DirEntry file;
    file.kind = kindMeasurement;
    const auto heard = unit->received.size();
    EXPECT_FALSE(comm->SelectWorkingFolder(info, 2, file, false));
    EXPECT_EQ(unit->received.size(), heard) << "nothing is sent for a file";
    DirEntry folder;
    folder.kind = kindFolder;
    folder.startCluster = 17;
    EXPECT_TRUE(comm->SelectWorkingFolder(info, 2, folder, false));
    EXPECT_EQ(unit->received.back().text, "#D,d,0,17;");
    EXPECT_EQ(comm->itemsDone, 1);
    reply("D,d", "#D,d,?;");
    EXPECT_TRUE(comm->SelectWorkingFolder(info, 1, folder, false));
    EXPECT_EQ(comm->itemsDone, 0);
}

TEST_F(UnitFixture, SettingTheClock) {
    plug(L"H51", 'B');
    vm::platform::SYSTEMTIME st;
    st.wYear = 2024;
    st.wMonth = 2;
    st.wDay = 3;
    st.wHour = 14;
    st.wMinute = 5;
    const DateTime when(st);
    comm->setClock(when, false);
    EXPECT_EQ(unit->received.back().text, "#7,RT,14,5,0,3,2,2024;");
    comm->setClock(when, true);
    EXPECT_EQ(unit->clockSetTo, "#A,R14h5m0s3D2M24Y;");
    EXPECT_EQ(comm->itemsDone, 1);
    reply("A", "#A,?;");
    comm->setClock(when, true);
    EXPECT_EQ(comm->itemsDone, 1) << "an old unit's refusal is accepted";
    reply("7,RT", "#7,?;");
    EXPECT_EQ(failure([&] { comm->setClock(when, false); }), 14);

    // A measuring unit whose stop the user declines.
    unit->measuring = true;
    OwnerStub decline;
    decline.stopMeasurement = false;
    comm->Open(&decline, TrelComm::kOpenUsb);
    EXPECT_EQ(failure([&] { comm->setClock(when, false); }), 21);
}

TEST_F(UnitFixture, InstrumentLogs) {
    plug(L"H51", 'B');
    MemoryLog a;
    MemoryLog b;
    comm->setInstrumentLogger(5, nullptr);
    const DeviceAddr five = unitAddr(5);
    EXPECT_EQ(comm->GetLogger(&five), nullptr);
    comm->setInstrumentLogger(5, &a);
    EXPECT_EQ(comm->GetLogger(&five), &a);
    comm->setInstrumentLogger(5, &b);
    EXPECT_EQ(comm->GetLogger(&five), &b);
    comm->setInstrumentLogger(5, nullptr);
    EXPECT_EQ(comm->GetLogger(&five), nullptr);
    comm->Close(false);
    UnitInfo info;
    info.unitType = *instrument_models::code(L"H51");
    const auto before = comm->link().replyTimeout();
    comm->adjustLinkForModel(info);
    EXPECT_EQ(comm->link().replyTimeout(), before) << "a closed link is left alone";
}

}  // namespace
