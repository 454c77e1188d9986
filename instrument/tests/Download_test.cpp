// Downloading a simulated unit's files into a test sink.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/base/CommException.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "instrument/IStreamFunc.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/TrelDirectory.hpp"
#include "instrument/tests/LinkFixture.hpp"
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
    TrelDirectory read() {
        TrelDirectory dir;
        StorageDescriptor position(2);
        position.storage.presentStorages = 1;
        position.folderCluster = 0;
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

}  // namespace
