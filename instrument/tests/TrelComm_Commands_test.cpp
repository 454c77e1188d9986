// The single commands on a unit's memory against the simulator: deleting, clearing, names, queries.
#include <gtest/gtest.h>

#include "core/base/CommException.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelDirectory.hpp"
#include "instrument/tests/LinkFixture.hpp"

namespace {

struct CommandFixture : CommFixture {
    std::shared_ptr<SimInstrument> unit = std::make_shared<SimInstrument>(L"H51", 'B', 700);

    void SetUp() override {
        bus.plug(unit);
        openComm();
        unit->received.clear();
    }
};

DirEntry named(const wchar_t* name, std::int32_t kind, bool selected = true) {
    DirEntry e;
    e.name = name;
    e.kind = kind;
    e.selected = selected;
    e.folder = 9;
    e.startCluster = 33;
    return e;
}

TEST_F(CommandFixture, DeletingSelectedEntriesNeverTheSettings) {
    TrelDirectory dir;
    dir.setUnitInfo(info);
    StorageDescriptor position(2);
    position.storage.presentStorages = 1;
    position.folderCluster = 0;
    dir.setStorage(position);
    for (const DirEntry& e : {named(L"Settings", kindSetup), named(L"A.TRN", kindMeasurement),
                              named(L"B.TRN", kindMeasurement, false), named(L"DIR", kindFolder)})
        dir.addEntry(e);
    for (std::size_t i = 0; i < dir.entries().size(); ++i)
        dir.entryAt(i).selected = dir.entries()[i].name != L"B.TRN";
    std::int32_t count = 0;
    EXPECT_EQ(comm->DeleteEntries(dir, count, 3000), 2);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(unit->deleted, (std::vector<std::string>{"#D,e,A.TRN,9;", "#D,f,33;"}));
    EXPECT_EQ(comm->itemsDone, 2);
}

TEST_F(CommandFixture, DeletingAMemoryAddressesItsCode) {
    struct Case {
        std::int32_t selector;
        const char* command;
    };
    for (const Case& c : {Case{1, "#D,f,2,0;"}, Case{2, "#D,f,0,0;"}}) {
        StorageDescriptor position(c.selector);
        position.storage.presentStorages = 3;
        unit->deleted.clear();
        comm->DeleteMemory(info, position, 3000, false);
        ASSERT_EQ(unit->deleted.size(), 1u) << c.selector;
        EXPECT_EQ(unit->deleted[0], c.command);
    }
    StorageDescriptor catalogue(3);  // the internal RAM is read as a catalogue
    unit->deleted.clear();
    comm->DeleteMemory(info, catalogue, 3000, false);
    EXPECT_EQ(unit->deleted, (std::vector<std::string>{"#7,DA;"}));
}

TEST_F(CommandFixture, ClearingTheLoggerMemory) {
    const auto start = clock.nowMs();
    EXPECT_TRUE(comm->ClearLoggerMemory(-1, false, true));
    const auto polls = std::count_if(unit->received.begin(), unit->received.end(),
                                     [](const SimCommand& c) { return c.text == "#7,CL;"; });
    EXPECT_EQ(polls, 3) << "busy twice, then done";
    EXPECT_GE(clock.nowMs() - start, 2000u) << "a second between polls";
    EXPECT_TRUE(comm->ClearLoggerMemory(-1, false, false));
    EXPECT_EQ(unit->received.back().text, "#7,CB;");

    unit->clearingFails = true;
    EXPECT_EQ(failure([&] { comm->ClearLoggerMemory(-1, false, true); }), 35)
        << "even when the answer is proper";
    unit->clearingFails = false;
    unit->on("7,CB", [](const SimCommand&) { return std::optional<SimReply>(SimReply{"#7,XX;", {}}); });
    EXPECT_FALSE(comm->ClearLoggerMemory(-1, false, false));
}

TEST_F(CommandFixture, KindDeletesAndQueries) {
    comm->DeleteKindFile(named(L"M12.TRN", kindMeasurement), 3000);
    EXPECT_EQ(unit->deleted.back(), "#7,DF,M12;");
    comm->DeleteKindFile(named(L"S1.TRT", kindSetup), 3000);
    EXPECT_EQ(unit->deleted.back(), "#7,DS,S1;");
    EXPECT_EQ(failure([&] { comm->DeleteKindFile(named(L"W.WAV", kindWave), 3000); }), 14);
    EXPECT_EQ(failure([&] { comm->DeleteKindFile(named(L".TRN", kindMeasurement), 3000); }), 0);

    unit->firstRecord = 17;
    EXPECT_EQ(comm->GetBN(false), 17);
    unit->on("4", [](const SimCommand& c) -> std::optional<SimReply> {
        if (c.fields.size() >= 3 && c.fields.back() == "?")
            return SimReply{
                "#4," + c.fields[0] + "," + c.fields[1] + "," + (c.fields[1] == "EMPTY" ? "0" : "512") + ";",
                {}};
        return std::nullopt;
    });
    EXPECT_EQ(comm->QueryFileSize(";#4,1,DATA", false), 512);
    EXPECT_EQ(failure([&] { comm->QueryFileSize(";#4,1,EMPTY", false); }), 13);
    EXPECT_TRUE(comm->FileExistsInMemory(L"DATA", 0, false));

    comm->SetUnitName(L"ROOF");
    EXPECT_EQ(comm->itemsDone, 1);
    comm->LoadSetup(L"CITY.TRT", 3000);
    EXPECT_EQ(unit->received.back().text, "#7,LS,CITY;");
}

}  // namespace
