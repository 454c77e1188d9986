#include "parsers/testkit/RecordStreamWriter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/types/InstrumentModels.hpp"
#include "parsers/FileHeader.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/RecordHeader.hpp"
#include "parsers/TRNExtraDataHeader.hpp"
#include "parsers/TRNExtraDataInfo.hpp"
#include "parsers/UnitSubTypeWord.hpp"
#include "platform/TempFolder.hpp"

namespace {

using vm::testkit::ExtraDataBlock;
using vm::testkit::FileHeader;
using vm::testkit::MergedLoggerRecord;
using vm::testkit::RecordStreamWriter;
using Bytes = std::vector<std::uint8_t>;
using Form = RecordStreamWriter::Form;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RecordStreamWriter, WritesTheHeaderFormsByteForByte) {
    EXPECT_EQ(RecordStreamWriter().record(5, {}).take(), (Bytes{0x05, 0x01}));
    EXPECT_EQ(RecordStreamWriter().record(3, std::vector<std::uint16_t>(14), Form::Long).take(),
              (Bytes{0x03, 0x00, 0x10, 0x00} + Bytes(28, 0)));
    // Auto: short while the total fits 255 words, long beyond.
    EXPECT_EQ(RecordStreamWriter().record(5, std::vector<std::uint16_t>(254)).take(),
              (Bytes{0x05, 0xFF} + Bytes(508, 0)));
    EXPECT_EQ(RecordStreamWriter().record(5, std::vector<std::uint16_t>(255)).take(),
              (Bytes{0x05, 0x00, 0x01, 0x01} + Bytes(510, 0)));
    // Nested records: the inner one is part of the outer payload.
    RecordStreamWriter nested;
    nested.beginRecord(0x10).record(5, {0x1234}).word(0xBEEF).endRecord().endMarker();
    EXPECT_EQ(nested.take(), (Bytes{0x10, 0x04, 0x05, 0x02, 0x34, 0x12, 0xEF, 0xBE, 0xFF, 0xFF}));
}

TEST(RecordStreamWriter, WritesValuesByteForByte) {
    RecordStreamWriter w;
    w.packedDateTime(2021, 1, 21, 13, 20, 0)
        .level(std::nullopt)
        .db100(Db100::fromRaw(-150))
        .u32(0x12345678)
        .text("AB", 4)
        .text("ABCDEF", 3, '\0');
    EXPECT_EQ(w.take(), (Bytes{0x35, 0x2A, 0xC0, 0x5D, 0x00, 0xD0, 0x6A, 0xFF, 0x78, 0x56, 0x34, 0x12, 'A',
                               'B', ' ', ' ', 'A', 'B', 'C'}));
}

TEST(RecordStreamWriter, RefusesWhatItCannotWriteTruthfully) {
    RecordStreamWriter w;
    EXPECT_THROW(w.db100(Db100::fromRaw(40000)), std::out_of_range);
    EXPECT_THROW(w.db100(Db100::fromRaw(-12288)), std::out_of_range);  // would read as no value
    EXPECT_THROW(w.packedDate(1999, 1, 1), std::out_of_range);
    EXPECT_THROW(w.endRecord(), std::logic_error);
    w.beginRecord(1).byte(0);
    EXPECT_THROW(w.endRecord(), std::logic_error);
    RecordStreamWriter tooLong;
    tooLong.beginRecord(1, Form::Short).words(std::vector<std::uint16_t>(255));
    EXPECT_THROW(tooLong.endRecord(), std::logic_error);
}

TEST(RecordStreamWriter, WritesTheFileHeaderRecord) {
    FileHeader h;
    h.name = "AB";
    h.typeWord = 0x0300;
    h.date = 0x2A35;
    h.time = 0x5DC0;
    h.title = "T1";
    EXPECT_EQ(RecordStreamWriter().fileHeaderRecord(h).take(),
              (Bytes{0x01, 0x0E, 'A', 'B', ' ', ' ', ' ', ' ', ' ', ' ', 0x00, 0x03, 0x35, 0x2A,
                     0xC0, 0x5D, 'T', '1', 0,   0,   0,   0,   0,   0,   0,    0,    0,    0}));
    EXPECT_EQ(RecordStreamWriter::packDate(2021, 1, 21), 0x2A35);
    EXPECT_EQ(RecordStreamWriter::packTime(13, 20, 0), 0x5DC0);
}

TEST(RecordStreamWriter, WritesTheExtraDataBlockByteForByte) {
    const Bytes signature = {0x56, 0x65, 0x6C, 0x74, 0x72, 0x61, 0x1A, 0x00};
    ExtraDataBlock merged;
    merged.mergedLogger = MergedLoggerRecord{{1, 0, 1}, 0, std::nullopt};
    EXPECT_EQ(vm::testkit::extraDataBlockBytes(merged),
              (signature + Bytes{44, 0} + Bytes(22, 0) +
               Bytes{0x01, 0x00, 0x0C, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00}));

    ExtraDataBlock plain;
    plain.modelCode = 45;
    plain.multiFileFlag = 0x0102;
    plain.reservedWord = 0xA1B2C3D4;
    EXPECT_EQ(vm::testkit::extraDataBlockBytes(plain),
              (signature + Bytes{32, 0, 45, 0, 0, 0, 0xD4, 0xC3, 0xB2, 0xA1, 0x02, 0x01} + Bytes(12, 0)));
}

TEST(RecordStreamWriter, AgreesWithTheProgramsOwnBlockWriter) {
    // Two writers made apart from each other give the same bytes for the same block.
    struct Case {
        int modelCode;
        int multiFile;
        std::optional<Bytes> flags;
    };
    const Case cases[] = {{0, 0, std::nullopt},
                          {45, 0, std::nullopt},
                          {0, 1, std::nullopt},
                          {0, 0, Bytes{}},
                          {0, 0, Bytes{1, 1, 0, 0, 1}}};
    for (const Case& c : cases) {
        TRNExtraDataInfo info;
        ExtraDataBlock block;
        block.modelCode = static_cast<std::uint8_t>(c.modelCode);
        block.multiFileFlag = static_cast<std::uint16_t>(c.multiFile);
        if (c.flags) {
            info.presentMask = TRNExtraDataInfo::mergedLoggerPresent;
            info.mergedLoggerInfo.profileValues = *c.flags;
            info.mergedLoggerInfo.trailingValue = 3;
            if (c.modelCode == 0 && c.multiFile == 0)
                block.mergedLogger = MergedLoggerRecord{*c.flags, 3, std::nullopt};
        }
        TRNExtraDataHeader h;
        h.modelCode = c.modelCode;
        h.multiFileFlag = c.multiFile;
        h.extraData = &info;
        std::ostringstream out;
        h.SaveTrnExtraData(out);
        const std::string s = out.str();
        EXPECT_EQ(Bytes(s.begin(), s.end()), vm::testkit::extraDataBlockBytes(block));
    }
}

// A stored logger file as the readers meet it: the extra-data block, the file header, the unit record, a
// record holding a nested one, a long record, the logger data with its body, and the end marker.
TEST(RecordStreamWriter, WritesFilesTheReadersReadBack) {
    const auto g38 = static_cast<std::uint16_t>(*instrument_models::code(L"G38"));
    ExtraDataBlock block;
    block.mergedLogger = MergedLoggerRecord{{1, 0}, 0x11, std::nullopt};
    FileHeader fh;
    fh.name = "L0001";
    fh.date = RecordStreamWriter::packDate(2021, 1, 21);
    fh.time = RecordStreamWriter::packTime(13, 20, 0);
    fh.title = "Site";

    RecordStreamWriter w;
    w.fileHeaderRecord(fh).unitRecord({1234, g38, 0, 0, 7, 0});
    w.beginRecord(0x30).record(0x31, {1, 2}).level(Db100::fromRaw(9000)).undefined().endRecord();
    w.record(0x40, std::vector<std::uint16_t>(300, 0x0101));
    w.beginLoggerData({0x0001});
    w.word(0x1111).word(0x2222).controlWord(0x8003).word(0x3333).word(0x4444);
    const std::size_t bodyBytes = w.endLoggerData();
    w.endMarker().withExtraDataBlock(block);

    const auto path = vm::platform::uniqueTempPath("kit", ".trl");
    w.saveTo(path);
    InstrumentFileStream in(path, 64);

    TRNExtraDataInfo extra;
    TRNExtraDataHeader header;
    header.extraData = &extra;
    header.LoadTrnExtraData(in);
    ASSERT_EQ(header.status, TRNExtraDataHeader::statusDone);
    EXPECT_EQ(extra.mergedLoggerInfo.profileValues, (Bytes{1, 0}));
    EXPECT_EQ(extra.mergedLoggerInfo.trailingValue, 0x11);
    EXPECT_EQ(static_cast<std::int64_t>(in.tellg()), 32 + 2 + 9);

    std::vector<int> ids;
    RecordHeader h;
    Bytes payload;
    while (readRecordHeader(in, h) && !h.isEndMarker()) {
        ids.push_back(h.id);
        ASSERT_TRUE(readRecordPayload(in, h, payload));
        PayloadReader r(payload, h.id);
        switch (h.id) {
            case RecordHeader::fileHeaderId: {
                MemoryStream copy(payload);
                FileInfo info;
                readFileHeader(copy, h.payloadWords, info, false);
                EXPECT_EQ(info.name, L"L0001");
                EXPECT_EQ(info.title, L"Site");
                EXPECT_EQ(info.fileType.type, FileInfo::FileType::Logger);
                EXPECT_EQ(info.date.GetHour(), 13);
                EXPECT_EQ(info.date2.GetYear(), 1970);
                break;
            }
            case RecordHeader::unitId: {
                const std::uint16_t word0 = r.u16();
                const std::uint16_t code = r.u16();
                EXPECT_EQ(code, g38);
                r.seek(2 * unitSubTypeWordIndex(code, word0));
                EXPECT_EQ(r.u16(), 7);
                break;
            }
            case 0x30: {
                MemoryStream inner(payload);
                RecordHeader nested;
                ASSERT_TRUE(readRecordHeader(inner, nested));
                EXPECT_EQ(nested.id, 0x31);
                EXPECT_EQ(nested.payloadWords, 2);
                r.skip(6);
                EXPECT_EQ(r.optionalDb100(), Db100::fromRaw(9000));
                EXPECT_EQ(r.optionalDb100(), std::nullopt);
                EXPECT_TRUE(r.atEnd());
                break;
            }
            case 0x40:
                EXPECT_TRUE(h.longForm);
                EXPECT_EQ(h.payloadWords, 300);
                break;
            case RecordHeader::loggerDataId: {
                // The body runs past the declared payload: its reader reports how far.
                EXPECT_EQ(h.payloadWords, 1);
                ASSERT_EQ(bodyBytes, 10u);
                in.seekg(static_cast<std::streamoff>(bodyBytes), std::ios_base::cur);
                break;
            }
            default:
                ADD_FAILURE() << "unexpected record " << h.id;
        }
    }
    EXPECT_TRUE(h.isEndMarker());
    EXPECT_FALSE(h.endOfStream);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 0x30, 0x40, 4}));
    EXPECT_EQ(static_cast<std::uint64_t>(in.tellg()), in.fileSize());
}

}  // namespace
