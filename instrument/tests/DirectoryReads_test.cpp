// Reading a simulated unit's memories: folder trees, the setup folder, payload limits and the
// incremental refresh of a directory.
#include <gtest/gtest.h>

#include <fstream>

#include "core/base/CommException.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelDirectory.hpp"
#include "instrument/tests/LinkFixture.hpp"
#include "tools/trelsim/SimMemory.hpp"

namespace fs = std::filesystem;

namespace {

struct MemoryFixture : CommFixture {
    vm::testsupport::ScratchFolder scratch{"trelmem-"};
    const fs::path& root = scratch.path();
    std::shared_ptr<SimInstrument> unit;
    std::shared_ptr<SimMemory> memory;

    void SetUp() override { plug("1.05.2"); }
    void plug(const std::string& firmware) {
        comm.reset();
        if (unit)
            bus.unplug(unit);
        unit = std::make_shared<SimInstrument>(L"H51", 'B', 501, firmware);
        memory = std::make_shared<SimMemory>(root);
        unit->memories[0] = memory;
        bus.plug(unit);
        openComm();
    }
    void write(const fs::path& relative, std::size_t size) {
        scratch.write(relative, std::string(size, 'x'));
    }
};

std::vector<std::wstring> names(const DirNode& node) {
    std::vector<std::wstring> out;
    for (const auto& child : node.children)
        out.push_back(child.name);
    return out;
}

TEST_F(MemoryFixture, AFolderTreeListsItsChildrenInReverse) {
    fs::create_directories(root / "A" / "INNER");
    fs::create_directories(root / "B");
    fs::create_directories(root / "A long folder name");
    write("A/DATA.TRN", 10);
    TrelDirectory dir;
    comm->ReadDirectoryTree(dir, info, 2);
    EXPECT_EQ(names(dir.folderTree2()), (std::vector<std::wstring>{L"B", L"A long folder name", L"A"}));
    ASSERT_EQ(dir.folderTree2().children.back().children.size(), 1u);
    EXPECT_EQ(dir.folderTree2().children.back().children[0].name, L"INNER");
    EXPECT_EQ(dir.folderTree2().children.back().cluster,
              static_cast<std::int32_t>(memory->clusterOf(root / "A")));
}

TEST_F(MemoryFixture, AFolderLeadingBackToAnAncestorIsReadOnce) {
    fs::create_directories(root / "A");
    const std::uint32_t a = memory->clusterOf(root / "A");
    memory->extraEntries[a].push_back(SimMemory::shortEntry("LOOP", 0x10, a, 0, 0x5821, 0));
    memory->extraEntries[a].push_back(SimMemory::shortEntry("UP", 0x10, 0, 0, 0x5821, 0));
    TrelDirectory dir;
    comm->ReadDirectoryTree(dir, info, 2);
    ASSERT_EQ(dir.folderTree2().children.size(), 1u);
    const DirNode& inA = dir.folderTree2().children[0];
    EXPECT_EQ(names(inA), (std::vector<std::wstring>{L"UP", L"LOOP"}));
    EXPECT_TRUE(inA.children[0].children.empty()) << "not read again";
    EXPECT_TRUE(inA.children[1].children.empty());
}

TEST_F(MemoryFixture, APayloadBeyondTheSizeAskedIsRefused) {
    unit->on("D,r", [](const SimCommand& c) {
        return std::optional<SimReply>(
            SimReply{"#D,r," + c.fields[1] + "," + c.fields[2] + "," + c.fields[3] + ",999999;", {}});
    });
    TrelDirectory dir;
    EXPECT_EQ(failure([&] { comm->ReadDirectoryTree(dir, info, 2); }), 0);
}

TEST_F(MemoryFixture, FindingTheSetupFolder) {
    fs::create_directories(root / "SETUP");
    fs::create_directories(root / "OTHER");
    const std::uint32_t setup = memory->clusterOf(root / "SETUP");
    EXPECT_EQ(comm->FindSetupFolder(info, false, false), setup);
    EXPECT_EQ(unit->received.back().text, "#D,s,0,?;");
    plug("1.05.1");
    unit->received.clear();
    EXPECT_EQ(comm->FindSetupFolder(info, false, false), memory->clusterOf(root / "SETUP"));
    EXPECT_EQ(unit->received.back().fields[0], "r") << "an older H51 scans its root";
}

TEST_F(MemoryFixture, ARefreshReadsOnlyWhatIsNew) {
    write("A.TRN", 10);
    write("B.CSV", 100);
    StorageDescriptor position(2);
    position.folderCluster = 0;
    TrelDirectory dir;
    comm->RefreshDirectory(dir, info, position, L"root");
    ASSERT_EQ(dir.countByMask(-1), 2);
    EXPECT_EQ(dir.entryAt(0).extraText, L"root");
    const auto readTo = dir.readPosition;
    EXPECT_EQ(readTo, 4 * 32) << ". .. A B; the end marker's slot is read again next time";
    dir.entryAt(1).done = true;

    // The CSV file grows and a new file appears.
    write("B.CSV", 150);
    write("C.TRN", 5);
    unit->received.clear();
    comm->RefreshDirectory(dir, info, position, L"root");
    EXPECT_EQ(dir.countByMask(-1), 3);
    EXPECT_EQ(dir.entryAt(1).size, 150u);
    EXPECT_FALSE(dir.entryAt(1).done) << "a grown file counts as not fetched";
    ASSERT_GE(unit->received.size(), 2u);
    EXPECT_EQ(unit->received[0].fields[3], "96") << "the last CSV entry at its offset";
    EXPECT_EQ(unit->received[1].fields[3], "128") << "pages from where the last read stopped";
}

TEST_F(MemoryFixture, ARefreshedLoggerWithAnotherCreationTimeDoesNotMatch) {
    write("&LOG.TRN", 10);
    StorageDescriptor position(2);
    position.folderCluster = 0;
    TrelDirectory dir;
    comm->RefreshDirectory(dir, info, position, L"");
    ASSERT_EQ(dir.countByMask(maskLogger), 1);
    dir.entryAt(0).created = dir.entryAt(0).created + DateTimeSpan(60'000);
    unit->received.clear();
    EXPECT_EQ(failure([&] { comm->RefreshDirectory(dir, info, position, L""); }), 38);
    EXPECT_EQ(unit->received.size(), 1u) << "no page was read";
}

}  // namespace
