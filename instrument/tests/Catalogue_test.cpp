// Reading a simulated unit's catalogue: the group-4 catalogue in full, in part and by its length, and a
// file-system memory with its setup folder.
#include <gtest/gtest.h>

#include "core/base/CommException.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelDirectory.hpp"
#include "instrument/tests/LinkFixture.hpp"
#include "tools/trelsim/SimMemory.hpp"

namespace fs = std::filesystem;

namespace {

struct CatalogueFixture : CommFixture {
    std::shared_ptr<SimInstrument> unit;

    void plug(const wchar_t* model, const std::string& firmware) {
        unit = std::make_shared<SimInstrument>(model, 'B', 321, firmware);
        bus.plug(unit);
        params.blockLength = 64;  // two records a block: a few records make several blocks
        openComm();
    }
    SimCatalogue& main() { return unit->catalogues[0]; }
    void addFiles(int count, const std::string& stem) {
        for (int i = 0; i < count; ++i)
            main().add(stem + std::to_string(i), 0x0100, std::vector<std::uint8_t>(10, 1));
    }
    ReadPosition request;
    // An older unit's catalogue of "Settings" and six results, read whole: more than three blocks.
    TrelDirectory readSevenRecords() {
        plug(L"G45", "3.08.0");
        main().add("Settings", 0x0200, std::vector<std::uint8_t>(8, 2));
        addFiles(6, "A");
        TrelDirectory dir;
        comm->ReadCatalogue(dir, nullptr, request, false, -1, nullptr);
        return dir;
    }
    std::vector<std::string> catalogueCommands() const {
        std::vector<std::string> out;
        for (const auto& c : unit->received) {
            if (c.group == '4' || c.text.starts_with("#7,BN"))
                out.push_back(c.text);
        }
        return out;
    }
};

std::vector<std::wstring> names(const TrelDirectory& dir) {
    std::vector<std::wstring> out;
    for (const auto& e : dir.entries())
        out.push_back(e.name);
    return out;
}

TEST_F(CatalogueFixture, AFullReadTakesEveryRecordInBlocks) {
    plug(L"G45", "3.08.0");
    main().add("Settings", 0x0200, std::vector<std::uint8_t>(8, 2));
    main().add("LOG_1", 0x0300, std::vector<std::uint8_t>(8, 3));
    main().records.push_back(SimCatalogue::record("", 0x0100, 0, 0));  // an empty slot is no file
    addFiles(2, "R");
    TrelDirectory dir;
    comm->ReadCatalogue(dir, nullptr, request, false, -1, nullptr);
    EXPECT_EQ(names(dir), (std::vector<std::wstring>{L"Settings", L"LOG_1", L"R0", L"R1"}));
    EXPECT_EQ(dir.entryAt(1).kind, kindLogger);
    EXPECT_EQ(dir.unit().unitNumber, 321);
    EXPECT_TRUE(dir.storage().isCatalogueRead());
    EXPECT_EQ(catalogueCommands(),
              (std::vector<std::string>{"#4,0,?;", "#4,0,0,2;", "#4,0,2,2;", "#4,0,4,1;"}));
}

TEST_F(CatalogueFixture, AnIncrementalReadTakesOnlyTheNewRecords) {
    TrelDirectory dir = readSevenRecords();
    ASSERT_EQ(dir.entries().size(), 7u);

    addFiles(2, "B");
    unit->firstRecord = 4;
    unit->received.clear();
    comm->ReadCatalogue(dir, nullptr, request, false, -1, nullptr);
    EXPECT_EQ(dir.entries().size(), 9u);
    EXPECT_EQ(dir.entryAt(0).name, L"Settings");
    EXPECT_EQ(dir.entryAt(8).name, L"B1");
    EXPECT_EQ(dir.readerValue, 4);
    EXPECT_EQ(catalogueCommands(),
              (std::vector<std::string>{"#4,0,?;", "#7,BN;", "#4,0,0,2;", "#4,0,6,2;", "#4,0,8,1;"}))
        << "the front again, then from the last stored record on";
}

TEST_F(CatalogueFixture, AChangedCatalogueFailsAtTheSecondDifferingRecord) {
    TrelDirectory dir = readSevenRecords();

    // The last stored record and the one after it are no longer what was read.
    main().records[6] = SimCatalogue::record("X", 0x0100, 1, 5000);
    addFiles(1, "Y");
    main().records.push_back(SimCatalogue::record("Z", 0x0100, 1, 6000));
    EXPECT_EQ(failure([&] { comm->ReadCatalogue(dir, nullptr, request, false, -1, nullptr); }), 38);
    EXPECT_EQ(dir.entries().back().name, L"X") << "the record taken before the failure stays";

    // One differing record before the stored one is met again is taken.
    TrelDirectory again;
    comm->ReadCatalogue(again, nullptr, request, false, -1, nullptr);
    const std::size_t stored = again.entries().size();
    main().records.insert(main().records.end() - 1, SimCatalogue::record("NEW", 0x0100, 1, 7000));
    main().records.push_back(SimCatalogue::record("LAST", 0x0100, 1, 8000));
    EXPECT_EQ(failure([&] { comm->ReadCatalogue(again, nullptr, request, false, -1, nullptr); }), -1);
    EXPECT_EQ(again.entries().size(), stored + 2);
    EXPECT_EQ(again.entries().back().name, L"LAST");
}

TEST_F(CatalogueFixture, AnOldUnitAnnouncesItsCatalogueLength) {
    plug(L"G38", "1.05.2");
    main().add("Settings", 0x0200, std::vector<std::uint8_t>(8, 2));
    addFiles(3, "M");
    TrelDirectory dir;
    comm->ReadCatalogue(dir, nullptr, request, false, -1, nullptr);
    EXPECT_EQ(names(dir), (std::vector<std::wstring>{L"Settings", L"M0", L"M1", L"M2"}));
    EXPECT_EQ(catalogueCommands(), (std::vector<std::string>{"#4,0,\\;"}));
}

TEST_F(CatalogueFixture, AFileSystemMemoryAndItsSetupFolder) {
    vm::testsupport::ScratchFolder scratch{"trelcat-"};
    plug(L"H51", "1.05.2");
    auto memory = std::make_shared<SimMemory>(scratch.path());
    unit->memories[0] = memory;
    scratch.write("DATA.TRN", std::string(40, 'd'));
    scratch.write("SETUP/S1.TRT", std::string(20, 's'));
    TrelDirectory dir;
    TrelDirectory setups;
    request.selector = 2;
    request.folderCluster = 0;
    comm->ReadSetupCatalogue(dir, setups, nullptr, request, -1);
    EXPECT_EQ(names(dir), (std::vector<std::wstring>{L"DATA.TRN", L"SETUP"}));
    EXPECT_EQ(dir.storage().selector, 2);
    EXPECT_GE(dir.linkIndex, 0);
    EXPECT_EQ(names(setups), (std::vector<std::wstring>{L"S1.TRT"}));
    EXPECT_EQ(setups.entryAt(0).extraText, L"SETUP");
    EXPECT_TRUE(setups.setupFolderRead);

    // Another folder read into the same directory replaces what the first one listed.
    request.folderCluster = static_cast<std::int32_t>(memory->clusterOf(scratch.path() / "SETUP"));
    comm->ReadCatalogue(dir, nullptr, request, false, -1, nullptr);
    EXPECT_EQ(names(dir), (std::vector<std::wstring>{L"S1.TRT"}));
}

}  // namespace
