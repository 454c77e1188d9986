#include "parsers/TRNExtraDataHeader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/TRNExtraDataInfo.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The 32 header bytes as the layout gives them, written out by hand.
Bytes header(std::uint16_t blockSize, std::uint8_t modelCode = 0, std::uint16_t multiFile = 0) {
    Bytes b = {0x56, 0x65, 0x6C, 0x74, 0x72, 0x61, 0x1A, 0x00};
    b.push_back(static_cast<std::uint8_t>(blockSize & 0xFF));
    b.push_back(static_cast<std::uint8_t>(blockSize >> 8));
    b.push_back(modelCode);
    b.resize(18, 0);
    b.push_back(static_cast<std::uint8_t>(multiFile & 0xFF));
    b.push_back(static_cast<std::uint8_t>(multiFile >> 8));
    b.resize(32, 0);
    return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes toBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The merged-logger record of flags 1, 0, 1 and further byte 0.
const Bytes mergedRecord = {0x01, 0x00, 0x0C, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00};
// Instrument data that follows a block: a short record header.
const Bytes instrumentData = {0x05, 0x01};

TEST(TRNExtraDataHeader, SavesAPlainBlockOf32Bytes) {
    TRNExtraDataHeader h;
    h.modelCode = 45;
    std::ostringstream out;
    EXPECT_EQ(h.SaveTrnExtraData(out), 32);
    EXPECT_EQ(h.status, TRNExtraDataHeader::statusDone);
    EXPECT_EQ(toBytes(out.str()), header(32, 45));
}

TEST(TRNExtraDataHeader, SavesTheMergedLoggerRecord) {
    TRNExtraDataInfo info;
    info.presentMask = TRNExtraDataInfo::mergedLoggerPresent;
    info.mergedLoggerInfo.profileValues = {1, 0, 1};
    TRNExtraDataHeader h;
    h.extraData = &info;
    std::ostringstream out;
    EXPECT_EQ(h.SaveTrnExtraData(out), 44);
    EXPECT_EQ(toBytes(out.str()), header(44) + mergedRecord);

    // A model code in the header means no payload, whatever is linked.
    h.modelCode = 45;
    std::ostringstream coded;
    EXPECT_EQ(h.SaveTrnExtraData(coded), 32);
    EXPECT_EQ(toBytes(coded.str()), header(32, 45));
}

TEST(TRNExtraDataHeader, LoadsTheMergedLoggerRecord) {
    const Bytes file = header(44) + mergedRecord + instrumentData;
    MemoryStream in(file);
    TRNExtraDataInfo info;
    TRNExtraDataHeader h;
    h.extraData = &info;
    h.LoadTrnExtraData(in);
    EXPECT_EQ(h.status, TRNExtraDataHeader::statusDone);
    EXPECT_EQ(info.presentMask, TRNExtraDataInfo::mergedLoggerPresent);
    EXPECT_EQ(info.mergedLoggerInfo.profileValues, (Bytes{1, 0, 1}));
    EXPECT_EQ(info.mergedLoggerInfo.trailingValue, 0);
    EXPECT_EQ(static_cast<std::int64_t>(in.tellg()), 44);
}

TEST(TRNExtraDataHeader, LoadsPayloadsOfEveryShape) {
    struct Case {
        const char* what;
        Bytes payload;
        std::uint32_t mask;
        Bytes flags;
        std::uint8_t further;
    };
    const Case cases[] = {
        {"no payload", {}, 0, {}, 0},
        {"unknown record skipped", {0x07, 0x00, 0x04, 0x00}, 0, {}, 0},
        {"no flags", {0x01, 0x00, 0x09, 0x00, 0, 0, 0, 0, 0x2A}, 1, {}, 0x2A},
        {"non-zero reads as set", {0x01, 0x00, 0x0B, 0x00, 2, 0, 0, 0, 0xFF, 0x00, 0x07}, 1, {1, 0}, 7},
        {"longer record, tail skipped",
         {0x01, 0x00, 0x0B, 0x00, 1, 0, 0, 0, 1, 9, 0xEE, 0x07, 0x00, 0x04, 0x00},
         1,
         {1},
         9},
        {"after another record", Bytes{0x09, 0x00, 0x06, 0x00, 0xAB, 0xCD} + mergedRecord, 1, {1, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file =
            header(static_cast<std::uint16_t>(32 + c.payload.size())) + c.payload + instrumentData;
        MemoryStream in(file);
        TRNExtraDataInfo info;
        TRNExtraDataHeader h;
        h.extraData = &info;
        h.LoadTrnExtraData(in);
        ASSERT_EQ(h.status, TRNExtraDataHeader::statusDone);
        EXPECT_EQ(info.presentMask, c.mask);
        EXPECT_EQ(info.mergedLoggerInfo.profileValues, c.flags);
        EXPECT_EQ(info.mergedLoggerInfo.trailingValue, c.further);
        EXPECT_EQ(static_cast<std::size_t>(in.tellg()), 32 + c.payload.size());
    }
}

TEST(TRNExtraDataHeader, RefusesDamagedBlocksAndKeepsWhatItHad) {
    struct Case {
        const char* what;
        Bytes file;
        int status;
    };
    const Bytes plain = header(32);
    const Bytes goodMagicOnly(plain.begin(), plain.begin() + 8);
    const Case cases[] = {
        {"5-byte file", {0x56, 0x65, 0x6C, 0x74, 0x72}, 2},
        {"raw instrument file", Bytes{0x01, 0x0E} + Bytes(30, 0x20), 1},
        {"another signature", Bytes{0x56, 0x65, 0x6C, 0x74, 0x72, 0x61, 0x1A, 0x01} + Bytes(24, 0), 1},
        {"no block size", goodMagicOnly, 2},
        {"block size 31", header(31), 1},
        {"header cut", Bytes(plain.begin(), plain.begin() + 20), 2},
        {"payload cut", header(44) + Bytes(mergedRecord.begin(), mergedRecord.begin() + 6), 2},
        {"head does not fit", header(35) + Bytes{0x07, 0x00, 0x04}, 2},
        {"record past the payload", header(40) + Bytes{0x07, 0x00, 0x0A, 0x00, 0, 0, 0, 0}, 2},
        {"record length 0", header(36) + Bytes{0x07, 0x00, 0x00, 0x00}, 2},
        {"record length 2", header(36) + Bytes{0x07, 0x00, 0x02, 0x00}, 2},
        {"flag count beyond the record", header(41) + Bytes{0x01, 0x00, 0x09, 0x00, 0xE8, 0x03, 0, 0, 0}, 2},
        {"flag count of 4 billion", header(41) + Bytes{0x01, 0x00, 0x09, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0}, 2},
        {"merged record without its byte", header(40) + Bytes{0x01, 0x00, 0x08, 0x00, 0, 0, 0, 0}, 2},
        {"good record, then a broken one", header(48) + mergedRecord + Bytes{0x07, 0x00, 0x09, 0x00}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream in(c.file);
        TRNExtraDataInfo info;
        info.mergedLoggerInfo.trailingValue = 99;
        TRNExtraDataHeader h;
        h.extraData = &info;
        h.modelCode = 7;
        h.multiFileFlag = 3;
        h.reservedWord = 11;
        h.LoadTrnExtraData(in);
        EXPECT_EQ(h.status, c.status);
        EXPECT_EQ(h.modelCode, 7);
        EXPECT_EQ(h.multiFileFlag, 3);
        EXPECT_EQ(h.reservedWord, 11u);
        EXPECT_EQ(info.presentMask, 0u);
        EXPECT_EQ(info.mergedLoggerInfo.trailingValue, 99);
        EXPECT_TRUE(info.mergedLoggerInfo.profileValues.empty());
    }
}

TEST(TRNExtraDataHeader, StepsOverPayloadsItDoesNotParse) {
    // A broken record that is never parsed: no extra data linked, or a model code or multi-file flag set.
    const Bytes broken = {0x07, 0x00, 0x00, 0x00};
    struct Case {
        Bytes file;
        bool link;
        int modelCode;
        bool multi;
    };
    const Case cases[] = {
        {header(36) + broken, false, 0, false},
        {header(36, 0, 1) + broken, true, 0, true},
        {header(36, 54) + broken, true, 54, true},
    };
    for (const Case& c : cases) {
        MemoryStream in(c.file);
        TRNExtraDataInfo info;
        TRNExtraDataHeader h;
        h.extraData = c.link ? &info : nullptr;
        h.LoadTrnExtraData(in);
        EXPECT_EQ(h.status, TRNExtraDataHeader::statusDone);
        EXPECT_EQ(h.modelCode, c.modelCode);
        EXPECT_EQ(h.isMultiFile(), c.multi);
        EXPECT_EQ(static_cast<std::int64_t>(in.tellg()), 36);
        EXPECT_EQ(info.presentMask, 0u);
    }
}

TEST(TRNExtraDataHeader, TakesOverTheHeaderFields) {
    Bytes file = header(32, 85);
    file[11] = 0x12;
    file[12] = 0x34;
    file[14] = 0x78;
    file[15] = 0x56;
    file[16] = 0x34;
    file[17] = 0x12;
    MemoryStream in(file);
    TRNExtraDataHeader h;
    h.LoadTrnExtraData(in);
    ASSERT_EQ(h.status, TRNExtraDataHeader::statusDone);
    EXPECT_EQ(h.reserved1, 0x12);
    EXPECT_EQ(h.reserved2, 0x34);
    EXPECT_EQ(h.reservedWord, 0x12345678u);
    EXPECT_TRUE(h.hasRejectedModelCode());
    EXPECT_FALSE(h.isMultiFile());

    // Saved again, the same header bytes come out.
    std::ostringstream out;
    EXPECT_EQ(h.SaveTrnExtraData(out), 32);
    EXPECT_EQ(toBytes(out.str()), file);
}

TEST(TRNExtraDataHeader, MultiFileCodes) {
    const std::tuple<int, int, bool> cases[] = {
        {53, 0, true}, {54, 0, true},  {57, 0, true}, {58, 0, false}, {59, 0, true},
        {60, 1, true}, {61, 1, false}, {0, 1, true},  {0, 0, false},  {0, 2, false},
    };
    for (const auto& [code, flag, multi] : cases) {
        TRNExtraDataHeader h;
        h.modelCode = code;
        h.multiFileFlag = flag;
        EXPECT_EQ(h.isMultiFile(), multi) << code << " " << flag;
    }
}

TEST(TRNExtraDataHeader, RefusesPayloadsTooLargeForTheSizeField) {
    TRNExtraDataInfo info;
    info.presentMask = TRNExtraDataInfo::mergedLoggerPresent;
    TRNExtraDataHeader h;
    h.extraData = &info;

    info.mergedLoggerInfo.resizeFlags(65494);  // the largest record that fits
    std::ostringstream fits;
    EXPECT_EQ(h.SaveTrnExtraData(fits), 65535);
    EXPECT_EQ(h.status, TRNExtraDataHeader::statusDone);
    EXPECT_EQ(fits.str().size(), 65535u);

    info.mergedLoggerInfo.resizeFlags(65495);
    std::ostringstream tooLarge;
    EXPECT_EQ(h.SaveTrnExtraData(tooLarge), 0);
    EXPECT_EQ(h.status, TRNExtraDataHeader::statusReadWriteFailure);
    EXPECT_TRUE(tooLarge.str().empty());
}

TEST(TRNExtraDataHeader, ReportsAFailedWrite) {
    std::ostringstream out;
    out.setstate(std::ios_base::badbit);
    TRNExtraDataHeader h;
    EXPECT_EQ(h.SaveTrnExtraData(out), 32);
    EXPECT_EQ(h.status, TRNExtraDataHeader::statusReadWriteFailure);
}

TEST(TRNExtraDataHeader, RoundTripsManyFlags) {
    TRNExtraDataInfo written;
    written.presentMask = TRNExtraDataInfo::mergedLoggerPresent;
    written.mergedLoggerInfo.resizeFlags(300);
    for (std::size_t i = 0; i < 300; i += 7)
        written.mergedLoggerInfo.setFlag(i, true);
    written.mergedLoggerInfo.trailingValue = 0x5A;
    TRNExtraDataHeader out;
    out.extraData = &written;
    std::ostringstream file;
    const std::uint16_t size = out.SaveTrnExtraData(file);
    file.write("\x05\x01", 2);

    const std::string bytes = file.str();
    MemoryStream in(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    TRNExtraDataInfo read;
    TRNExtraDataHeader h;
    h.extraData = &read;
    h.LoadTrnExtraData(in);
    ASSERT_EQ(h.status, TRNExtraDataHeader::statusDone);
    EXPECT_EQ(read, written);
    EXPECT_EQ(static_cast<std::int64_t>(in.tellg()), size);
}

TEST(TRNExtraDataHeader, InitTakesTheModelCodeOfTheUnit) {
    const auto g38 = *instrument_models::code(L"G38");
    const auto m26 = *instrument_models::code(L"M26");
    UnitInfo unit;
    TRNExtraDataInfo info;
    TRNExtraDataHeader h;

    unit.unitType = g38;
    h.extraData = &info;
    h.status = 2;
    h.multiFileFlag = 1;
    h.InitTrnExtraData(unit, 3);
    EXPECT_EQ(h.modelCode, TRNExtraDataHeader::modelCodeOf(g38));
    EXPECT_NE(h.modelCode, 0);
    EXPECT_EQ(h.extraData, nullptr);
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.multiFileFlag, 0);

    // A maker's code is taken as the model it stands for.
    for (const auto& m : instrument_models::mappings()) {
        if (m.model != g38 || m.unitSubType != -1)
            continue;
        unit.unitType = m.unitType;
        h.InitTrnExtraData(unit, 0);
        EXPECT_EQ(h.modelCode, TRNExtraDataHeader::modelCodeOf(g38));
    }

    // The M26 has no code of its own except for setup files.
    unit.unitType = m26;
    h.InitTrnExtraData(unit, 0);
    EXPECT_EQ(h.modelCode, 0);
    h.InitTrnExtraData(unit, TRNExtraDataHeader::setupFileKind);
    EXPECT_EQ(h.modelCode, m26);
}

}  // namespace
