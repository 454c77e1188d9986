// Downloading a simulated unit's files into a test sink.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/base/CommException.hpp"
#include "core/base/SetupFileDataException.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "instrument/IStreamFunc.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelDirectory.hpp"
#include "instrument/tests/LinkFixture.hpp"
#include "parsers/TRNExtraDataHeader.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "platform/TempFolder.hpp"
#include "tools/trelsim/SimMemory.hpp"

namespace fs = std::filesystem;

namespace {

struct Sink : IStreamFunc {
    std::map<std::wstring, std::ostringstream> outputs;
    std::map<std::wstring, bool> closed;  // name -> success
    bool ended = false;
    std::ostream* OpenOutput(const DirEntry& entry, int& result, const std::wstring&, std::int64_t&,
                             std::int64_t&) override {
        result = 0;
        return &outputs[entry.name];
    }
    void OnBlock(bool, std::uint32_t, std::int64_t) override {}
    bool CloseOutput(const DirEntry& entry, std::ostream*, bool success) override {
        closed[entry.name] = success;
        return true;
    }
    bool EndDownload() override {
        ended = true;
        return true;
    }
    void OnCounts(std::int32_t, std::int32_t) override {}
};

struct DownloadFixture : CommFixture {
    vm::testsupport::ScratchFolder scratch{"treldl-"};
    const fs::path& root = scratch.path();
    std::shared_ptr<SimInstrument> unit = std::make_shared<SimInstrument>(L"H51", 'B', 900);
    std::shared_ptr<SimMemory> memory = std::make_shared<SimMemory>(root);

    void SetUp() override {
        unit->memories[0] = memory;
        bus.plug(unit);
        openComm();
    }
    std::string write(const fs::path& relative, std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + size) % 251);
        scratch.write(relative, bytes);
        return bytes;
    }
    // The SD disk's root, the unit's working drive and folder.
    static StorageDescriptor sdRoot() {
        StorageDescriptor position(2);
        position.storage.presentStorages = 1;
        position.storage.code = 7;
        position.storage.value2 = 0;
        position.folderCluster = 0;
        return position;
    }
    const DirEntry& entryNamed(const TrelDirectory& dir, const std::wstring& name) {
        for (const auto& e : dir.entries()) {
            if (e.name == name)
                return e;
        }
        throw std::runtime_error("no such entry");
    }
    TrelDirectory read() {
        TrelDirectory dir;
        StorageDescriptor position = sdRoot();
        dir.setUnitInfo(info);
        dir.setStorage(position);
        comm->RefreshDirectory(dir, info, position, L"");
        return dir;
    }
};

TEST_F(DownloadFixture, AFolderTreeArrivesByteIdentical) {
    std::map<std::wstring, std::string> expected;
    for (std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 1u << 20}) {
        const std::string name = "F" + std::to_string(size) + ".TRN";
        expected[std::wstring(name.begin(), name.end())] = write(name, size);
    }
    expected[L"A rather long file name.csv"] = write("SUB/A rather long file name.csv", 5000);
    TrelDirectory dir = read();
    dir.selectByMask(-1);
    Sink sink;
    std::int32_t done = 0;
    std::int32_t total = 0;
    EXPECT_TRUE(comm->DownloadEntries(dir, sink, true, done, total));
    EXPECT_TRUE(sink.ended);
    for (const auto& e : dir.entries())
        EXPECT_TRUE(e.done) << "every entry, the folder SUB once its file came";
    for (const auto& [name, bytes] : expected) {
        if (bytes.empty())
            continue;  // an empty file has start cluster 0 on the file system: nothing to fetch
        ASSERT_TRUE(sink.outputs.count(name)) << std::string(name.begin(), name.end());
        EXPECT_EQ(sink.outputs[name].str(), bytes) << std::string(name.begin(), name.end());
        EXPECT_TRUE(sink.closed[name]);
    }
}

TEST_F(DownloadFixture, AMissingFileIsSkippedAndTheOthersArrive) {
    const std::string kept = write("KEEP.TRN", 3000);
    write("GONE.TRN", 10);
    TrelDirectory dir = read();
    fs::remove(root / "GONE.TRN");
    dir.selectByMask(-1);
    Sink sink;
    std::int32_t done = 0;
    std::int32_t total = 0;
    comm->DownloadEntries(dir, sink, true, done, total);
    EXPECT_EQ(sink.outputs[L"KEEP.TRN"].str(), kept);
    EXPECT_FALSE(sink.closed[L"GONE.TRN"]);
    EXPECT_EQ(done, 1);
}

TEST_F(DownloadFixture, ABlockWithoutBytesIsAFailedTransfer) {
    write("BIG.TRN", 10000);
    TrelDirectory dir = read();
    dir.selectByMask(-1);
    int blocks = 0;
    unit->on("D,r", [&](const SimCommand& c) -> std::optional<SimReply> {
        // The directory record reads normally; the file's first block comes back refused.
        if (c.fields[4] != "32" && ++blocks == 1)
            return SimReply{"#D,r,?;", {}};
        return std::nullopt;
    });
    Sink sink;
    std::int32_t done = 0;
    std::int32_t total = 0;
    try {
        comm->DownloadEntries(dir, sink, true, done, total);
        ADD_FAILURE() << "a short transfer succeeded";
    } catch (const CommException& e) {
        EXPECT_EQ(e.code(), 0);
    }
    EXPECT_FALSE(sink.closed[L"BIG.TRN"]) << "closed as failed";
    EXPECT_TRUE(sink.ended);
}

TEST_F(DownloadFixture, WordAddressedReadsOfTheOldCatalogue) {
    std::ostringstream out;
    unit->on("4", [](const SimCommand& c) -> std::optional<SimReply> {
        return SimReply{c.text.substr(0, c.text.size() - 1) + ";", std::vector<std::uint8_t>(4096, 7)};
    });
    comm->ReadFileRange(";#4,1<", out, 4096, 8192, 1000, 0, false, nullptr);
    EXPECT_EQ(unit->received.back().text, "#4,1<3048,4096;") << "byte 4096 is word 2048 after 1000";
}

TEST_F(DownloadFixture, AGrowingFileTakesItsSizeFromTheLastFileQuery) {
    write("&LOG.TRN", 10);
    write("DATA.csv", 10);
    const TrelDirectory dir = read();
    UnitInfo m40 = info;
    m40.unitType = *instrument_models::code(L"M40");
    m40.softwareVersion = Int100::fromRaw(118);
    UnitInfo olderM40 = m40;
    olderM40.softwareVersion = Int100::fromRaw(117);
    olderM40.softwareSubVersion = 6;
    struct Case {
        const wchar_t* name;
        const UnitInfo* unit;
        std::optional<std::string> lastFile;
        std::int64_t size;
    };
    for (const Case& c :
         {Case{L"&LOG.TRN", &info, "&LOG.TRN,5000", 5000}, Case{L"&LOG.TRN", &info, "OTHER.TRN,5000", 10},
          Case{L"&LOG.TRN", &info, std::nullopt, 10}, Case{L"DATA.csv", &m40, "DATA,1,777", 777},
          Case{L"DATA.csv", &olderM40, "DATA,1,777", 10}}) {
        unit->lastFile = c.lastFile;
        EXPECT_EQ(comm->GetFileSize(*c.unit, entryNamed(dir, c.name), sdRoot()), c.size)
            << std::string(c.name, c.name + 3) << " " << c.lastFile.value_or("none");
    }
    // A last-file answer too short for its kind is no answer of the unit's.
    unit->lastFile = "&LOG.TRN";
    EXPECT_EQ(failure([&] { comm->GetFileSize(info, entryNamed(dir, L"&LOG.TRN"), sdRoot()); }), 14);
}

// Asks for the rest of a file from a given byte on.
struct ContinuingSink : Sink {
    std::int64_t from = 0;
    std::ostream* OpenOutput(const DirEntry& entry, int& result, const std::wstring& path,
                             std::int64_t& start, std::int64_t& size) override {
        start = from;
        return Sink::OpenOutput(entry, result, path, start, size);
    }
};

TEST_F(DownloadFixture, AnM40LogFileContinuesAtItsLastWholeWord) {
    const std::string bytes = write("RUN.LOG", 1500);
    TrelDirectory dir = read();
    UnitInfo m40 = info;
    m40.unitType = *instrument_models::code(L"M40");
    std::istringstream local(bytes.substr(0, 1001));
    std::int64_t localSize = 0;
    std::int64_t toRead = 0;
    ASSERT_TRUE(comm->CheckLocalCopy(m40, entryNamed(dir, L"RUN.LOG"), local, localSize, toRead, sdRoot()));
    EXPECT_EQ(localSize, 1000);
    EXPECT_EQ(toRead, 500);

    for (std::size_t i = 0; i < dir.entries().size(); ++i)
        dir.entryAt(i).selected = dir.entries()[i].name == L"RUN.LOG";
    ContinuingSink sink;
    sink.from = localSize;
    std::int32_t done = 0;
    std::int32_t total = 0;
    comm->DownloadEntries(dir, sink, true, done, total);
    EXPECT_EQ(sink.outputs[L"RUN.LOG"].str(), bytes.substr(1000));
}

TEST_F(DownloadFixture, ALocalLoggerCopyIsContinuedOnlyWithTheSameSettings) {
    vm::testkit::H51FileOptions options;
    options.loggerRecords = 400;
    const std::vector<std::uint8_t> logger = vm::testkit::h51LoggerFile(options);
    scratch.write("&LOG.TRN", std::string(logger.begin(), logger.end()));
    const TrelDirectory dir = read();
    const DirEntry& entry = entryNamed(dir, L"&LOG.TRN");
    ASSERT_GT(logger.size(), 4096u);
    const std::string head(logger.begin(), logger.begin() + 3000);

    std::int64_t localSize = 0;
    std::int64_t toRead = 0;
    std::istringstream same(head);
    ASSERT_TRUE(comm->CheckLocalCopy(info, entry, same, localSize, toRead, sdRoot()));
    EXPECT_EQ(localSize, 3000);
    EXPECT_EQ(toRead, static_cast<std::int64_t>(logger.size()) - 3000);

    // A stored copy: the program's block in front is no part of the instrument's bytes.
    std::ostringstream storedCopy;
    TRNExtraDataHeader block;
    block.InitTrnExtraData(info, 1);
    block.SaveTrnExtraData(storedCopy);
    storedCopy << head;
    std::istringstream stored(storedCopy.str());
    ASSERT_TRUE(comm->CheckLocalCopy(info, entry, stored, localSize, toRead, sdRoot()));
    EXPECT_EQ(localSize, 3000);

    options.profiles = 1;
    const std::vector<std::uint8_t> other = vm::testkit::h51LoggerFile(options);
    std::istringstream otherSettings(std::string(other.begin(), other.begin() + 3000));
    EXPECT_FALSE(comm->CheckLocalCopy(info, entry, otherSettings, localSize, toRead, sdRoot()));
    std::istringstream garbage(std::string(3000, 'g'));
    EXPECT_FALSE(comm->CheckLocalCopy(info, entry, garbage, localSize, toRead, sdRoot()));

    // The head read from the instrument went through the private temporary folder and is gone.
    for (const auto& item : fs::directory_iterator(vm::platform::privateTempDir()))
        EXPECT_FALSE(item.path().filename().string().starts_with("cmp")) << item.path();

    // A head that does not parse: no settings, and no continuation.
    scratch.write("&LOG.TRN", std::string(logger.size(), 'x'));
    std::int64_t size = 0;
    EXPECT_FALSE(comm->ReadFileHeader(info, entry, size, nullptr, sdRoot()).has_value());
    std::istringstream again(head);
    EXPECT_FALSE(comm->CheckLocalCopy(info, entry, again, localSize, toRead, sdRoot()));
}

// Serves a file's blocks by cluster: every byte of a block from cluster c is c's low byte. The root
// folder's pages and records are the unit's own.
void serveBlocksByCluster(SimInstrument& unit) {
    unit.on("D,r", [](const SimCommand& c) -> std::optional<SimReply> {
        if (c.fields.size() != 5 || c.fields[2] == "0")
            return std::nullopt;
        const auto count = static_cast<std::size_t>(std::stoul(c.fields[4]));
        return SimReply{c.text.substr(0, c.text.rfind(',') + 1) + c.fields[4] + ";",
                        std::vector<std::uint8_t>(count, static_cast<std::uint8_t>(std::stoul(c.fields[2])))};
    });
}

TEST_F(DownloadFixture, ADeletedFileIsRecoveredClusterByClusterOnlyWithTheSwitch) {
    SimMemory::Entry lost = SimMemory::shortEntry("LOST.TRN", 0x20, 300, 10000, 0x5821, 0);
    lost[0] = 0xE5;
    memory->extraEntries[0].push_back(lost);
    serveBlocksByCluster(*unit);
    EXPECT_EQ(read().countByMask(-1), 0) << "a deleted entry is not listed";

    setDecodeDeletedEntries(true);
    TrelDirectory dir = read();
    dir.selectByMask(-1);
    Sink sink;
    std::int32_t done = 0;
    std::int32_t total = 0;
    unit->received.clear();
    comm->DownloadEntries(dir, sink, true, done, total);
    setDecodeDeletedEntries(false);
    std::vector<std::string> blocks;
    for (const auto& c : unit->received) {
        if (c.fields[4] != "32")
            blocks.push_back(c.text);
    }
    EXPECT_EQ(blocks,
              (std::vector<std::string>{"#D,r,0,300,0,4096;", "#D,r,0,301,0,4096;", "#D,r,0,302,0,1808;"}));
    const std::wstring name = dir.entryAt(0).name;
    EXPECT_EQ(sink.outputs[name].str(),
              std::string(4096, '\x2C') + std::string(4096, '\x2D') + std::string(1808, '\x2E'));
}

TEST_F(DownloadFixture, HostileNamesReachTheSinkAsReported) {
    const std::vector<std::string> hostile{"../../etc/passwd", "C:\\Windows\\x.trn", "a\x01b.trn"};
    std::uint32_t cluster = 400;
    for (const std::string& name : hostile) {
        const SimMemory::Entry shortOne =
            SimMemory::shortEntry("HOSTIL~1.TRN", 0x20, cluster++, 100, 0x5821, 0);
        for (const auto& e : SimMemory::withLongName(name, shortOne))
            memory->extraEntries[0].push_back(e);
    }
    serveBlocksByCluster(*unit);
    TrelDirectory dir = read();
    dir.selectByMask(-1);
    Sink sink;
    std::int32_t done = 0;
    std::int32_t total = 0;
    comm->DownloadEntries(dir, sink, true, done, total);
    for (const std::string& name : hostile) {
        const std::wstring wide(name.begin(), name.end());
        ASSERT_TRUE(sink.outputs.count(wide)) << name;
        EXPECT_EQ(sink.outputs[wide].str().size(), 100u) << name;
    }
}

TEST_F(DownloadFixture, TheSettingsOfAnOlderUnitAreItsSetupRecord) {
    auto older = std::make_shared<SimInstrument>(L"G45", 'B', 4545, "3.08.0");
    const std::vector<std::uint8_t> setup(300, 0x5A);
    older->catalogues[0].add("Settings", 0x0200, setup);
    older->catalogues[0].add("R1", 0x0100, std::vector<std::uint8_t>(10, 1));
    bus.unplug(unit);
    bus.plug(older);
    openComm();
    TrelDirectory dir;
    ReadPosition request;
    comm->ReadCatalogue(dir, nullptr, request, false, -1, nullptr);
    dir.selectByMask(-1);
    Sink sink;
    std::int32_t done = 0;
    std::int32_t total = 0;
    comm->DownloadEntries(dir, sink, true, done, total);
    EXPECT_EQ(sink.outputs[L"Settings"].str(), std::string(setup.begin(), setup.end()))
        << "read with \"#4,4\"";
    EXPECT_EQ(sink.outputs[L"R1"].str(), std::string(10, '\x01'));

    // A unit whose setup file the instrument frame refuses.
    comm->setupFileSupport = [](const UnitInfo&) { return 2; };
    Sink refused;
    done = 0;
    for (std::size_t i = 0; i < dir.entries().size(); ++i)
        dir.entryAt(i).done = false;
    EXPECT_THROW(comm->DownloadEntries(dir, refused, true, done, total), SetupFileDataException);
    EXPECT_FALSE(refused.closed[L"Settings"]);
}

TEST_F(CommFixture, TheSettingsOfATextSetupUnitArriveAsItsSetupFile) {
    auto unit = std::make_shared<SimInstrument>(L"M26", 'A', 777, "3.30.1");
    unit->on("1", [](const SimCommand& c) -> std::optional<SimReply> {
        if (!c.fields.empty())
            return std::nullopt;
        return SimReply{"#1,W3.30.1,U109A,N777,D15m,I21:1;", {}};
    });
    unit->on("7,AN", [](const SimCommand&) { return std::optional<SimReply>(SimReply{"#7,AN,@RES7;", {}}); });
    unit->on("7,IM", [](const SimCommand&) { return std::optional<SimReply>(SimReply{"#7,IM,1;", {}}); });
    bus.plug(unit);
    openComm();
    Sink sink;
    EXPECT_TRUE(comm->DownloadSetups(sink, StorageDescriptor(0)));
    const std::string file = sink.outputs[L"Settings"].str();
    ASSERT_GT(file.size(), 46u);
    EXPECT_EQ(file.substr(0, 10), std::string("\x01\x0CSettings"));
    EXPECT_EQ(static_cast<std::uint8_t>(file[42]), 77) << "the text block behind the header records";
    EXPECT_NE(file.find("\r\n#7,IM,1;\r\n"), std::string::npos);
    EXPECT_TRUE(sink.closed[L"Settings"]);
}

TEST_F(DownloadFixture, AUnitUnpluggedMidFileEndsTheDownloadAsFailed) {
    write("BIG.TRN", 400000);
    TrelDirectory dir = read();
    dir.selectByMask(-1);
    // The record read, two blocks, then the unit is gone instead of answering the third.
    unit->addFault({static_cast<int>(unit->received.size()) + 4, SimFault::Kind::unplug});
    Sink sink;
    std::int32_t done = 0;
    std::int32_t total = 0;
    EXPECT_NE(failure([&] { comm->DownloadEntries(dir, sink, true, done, total); }), -1);
    EXPECT_FALSE(sink.closed[L"BIG.TRN"]);
    EXPECT_TRUE(sink.ended);
    EXPECT_EQ(sink.outputs[L"BIG.TRN"].str().size(), 2u * 131072);
}

TEST_F(DownloadFixture, AMeasuringUnitIsStoppedBeforeADeleteOnlyWhenTheUserAgrees) {
    write("A.TRN", 10);
    TrelDirectory dir = read();
    dir.selectByMask(-1);
    OwnerStub user;
    user.stopMeasurement = false;
    comm->Open(&user, TrelComm::kOpenUsb | TrelComm::kOpenKeepLog);
    comm->Connect();
    unit->measuring = true;
    std::int32_t count = 0;
    EXPECT_EQ(comm->DeleteEntries(dir, count, 3000), 0);
    EXPECT_TRUE(unit->deleted.empty()) << "nothing is deleted while the unit measures";
    EXPECT_TRUE(unit->measuring);

    user.stopMeasurement = true;
    EXPECT_EQ(comm->DeleteEntries(dir, count, 3000), 1);
    EXPECT_FALSE(unit->measuring);
    EXPECT_EQ(unit->deleted.size(), 1u);
}

}  // namespace
