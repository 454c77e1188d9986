// Decoding of directory entries and catalogue records, built byte by byte from their layouts.
#include "instrument/DirEntry.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"

namespace {

using Bytes = std::array<std::uint8_t, 32>;

void put16(Bytes& b, int at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t fatDate(int y, int m, int d) {
    return static_cast<std::uint16_t>((y - 1980) * 512 + m * 32 + d);
}
std::uint16_t fatTime(int h, int mi, int s) {
    return static_cast<std::uint16_t>(h * 2048 + mi * 32 + s / 2);
}

Bytes fatEntry(const char* name, const char* ext, std::uint8_t attributes, std::uint32_t cluster,
               std::uint32_t size, std::uint16_t cdate = fatDate(2024, 3, 15),
               std::uint16_t ctime = fatTime(10, 20, 30)) {
    Bytes b{};
    std::memset(b.data(), ' ', 11);
    std::memcpy(b.data(), name, std::strlen(name));
    std::memcpy(b.data() + 8, ext, std::strlen(ext));
    b[11] = attributes;
    put16(b, 14, ctime);
    put16(b, 16, cdate);
    put16(b, 20, static_cast<std::uint16_t>(cluster >> 16));
    put16(b, 22, fatTime(11, 0, 0));
    put16(b, 24, fatDate(2024, 4, 1));
    put16(b, 26, static_cast<std::uint16_t>(cluster));
    put32(b, 28, size);
    return b;
}

TEST(DirEntryDecoding, FileSystemEntries) {
    struct Case {
        Bytes bytes;
        int result;
        const wchar_t* name;
        std::int32_t kind;
    };
    const Case cases[] = {
        {fatEntry("DATA", "TRN", 0x20, 0x00010002, 4096), 1, L"DATA.TRN", kindMeasurement},
        {fatEntry("&LOG1", "TRN", 0x20, 5, 1), 1, L"&LOG1.TRN", kindLogger},
        {fatEntry("SETUP", "", 0x10, 9, 0), 1, L"SETUP", kindFolder},
        {fatEntry("A.WAV", "TRT", 0x20, 9, 0), 1, L"A.WAV.TRT", kindSetup},
        {fatEntry("REC", "WAV", 0x20, 9, 0), 1, L"REC.WAV", kindWave},
        {fatEntry("X", "TRL", 0x20, 9, 0), 1, L"X.TRL", kindLogger},
        {fatEntry("X", "TRR", 0x20, 9, 0), 1, L"X.TRR", kindMeasurement},
        {fatEntry("X", "TRA", 0x20, 9, 0), 1, L"X.TRA", kindTra},
        {fatEntry("X", "CSV", 0x20, 9, 0), 1, L"X.CSV", kindCsv},
        {fatEntry("README", "TXT", 0x20, 9, 0), 1, L"README.TXT", kindOther},
        {fatEntry(".", "", 0x10, 9, 0), 4, L".", kindFolder},
        {fatEntry("..", "", 0x10, 0, 0), 3, L"..", kindFolder},
        {fatEntry("VOL", "", 0x08, 0, 0), 0, nullptr, 0},
        {fatEntry("", "", 0x20, 0, 0), 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        DirEntry e;
        EXPECT_EQ(ParseDirectoryEntry(c.bytes.data(), e), c.result) << (c.name ? "" : "skipped");
        if (c.result >= 1 && c.name) {
            EXPECT_EQ(e.name, c.name);
            EXPECT_EQ(e.kind, c.kind) << std::wstring(c.name);
        }
    }
    DirEntry e;
    ParseDirectoryEntry(cases[0].bytes.data(), e);
    EXPECT_EQ(e.startCluster, 0x00010002u);
    EXPECT_EQ(e.size, 4096u);
    EXPECT_EQ(e.fileType, 1u);
    EXPECT_EQ(e.created.GetHour(), 10);
    EXPECT_EQ(e.created.GetSecond(), 30);
    EXPECT_EQ(e.modified.GetMonth(), 4);

    // A creation date of 0: both times are the modification time.
    ParseDirectoryEntry(fatEntry("DATA", "TRN", 0x20, 2, 1, 0, 0).data(), e);
    EXPECT_EQ(e.created, e.modified);

    Bytes end{};
    EXPECT_EQ(ParseDirectoryEntry(end.data(), e), -1);

    Bytes deleted = fatEntry("DATA", "TRN", 0x20, 2, 1);
    deleted[0] = 0xE5;
    EXPECT_EQ(ParseDirectoryEntry(deleted.data(), e), 0);
    setDecodeDeletedEntries(true);
    EXPECT_EQ(ParseDirectoryEntry(deleted.data(), e), 1);
    EXPECT_EQ(e.name.size(), 8u) << "the first byte is kept";
    setDecodeDeletedEntries(false);
}

TEST(DirEntryDecoding, LongNameFragments) {
    Bytes b{};
    b[0] = 0x41;
    b[11] = 0x0F;
    b[13] = 0x5A;
    const std::u16string text = u"A long name!";  // 12 characters, then the end
    const int at[] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
    for (std::size_t i = 0; i < 13; ++i)
        put16(b, at[i], i < text.size() ? text[i] : 0);
    DirEntry e;
    EXPECT_EQ(ParseDirectoryEntry(b.data(), e), 2);
    EXPECT_EQ(e.name, L"A long name!");
    EXPECT_EQ(e.ordinalOrOffset, 0x41);
    EXPECT_EQ(e.nameChecksum, 0x5A);
}

Bytes catalogueRecord(const char* name, std::uint16_t type, std::uint32_t size, std::uint32_t start,
                      std::uint16_t date, std::uint16_t time) {
    Bytes b{};
    std::memset(b.data(), ' ', 8);
    std::memcpy(b.data(), name, std::strlen(name));
    put16(b, 8, type);
    put32(b, 12, size);
    put32(b, 16, start);
    put16(b, 20, date);
    put16(b, 22, time);
    return b;
}

TEST(DirEntryDecoding, CatalogueRecords) {
    struct Case {
        std::uint16_t type;
        std::int32_t kind;
        std::uint32_t raw;
    };
    for (const Case& c : {Case{0, kindLogger, 0}, Case{0x0005, 0, 5}, Case{0x0105, kindMeasurement, 5},
                          Case{0x0200, kindSetup, 0}, Case{0x0300, kindLogger, 0}, Case{0x0400, 5, 0},
                          Case{0x4000, 4, 0}, Case{0x7700, kindOther, 0}}) {
        DirEntry e;
        ParseCatalogueEntry(catalogueRecord("M1", c.type, 100, 2000, 0, 0).data(), e);
        EXPECT_EQ(e.kind, c.kind) << c.type;
        EXPECT_EQ(e.fileType, c.raw) << c.type;
        EXPECT_FALSE(e.created.IsValid()) << "date 0: no time";
    }
    DirEntry e;
    ParseCatalogueEntry(catalogueRecord("M1", 0x0105, 100, 2000, (24 << 9) | (3 << 5) | 15, 3600 / 2).data(),
                        e);
    EXPECT_EQ(e.name, L"M1");
    EXPECT_EQ(e.size, 100u);
    EXPECT_EQ(e.startCluster, 2000u);
    EXPECT_EQ(e.created.GetYear(), 2024);
    EXPECT_EQ(e.created.GetHour(), 1);

    Bytes old = catalogueRecord("LOG7", 0, 55, 0, 0, 0);
    std::memcpy(old.data() + 8, "DAT", 3);
    ParseOldCatalogueEntry(old.data(), e);
    EXPECT_EQ(e.name, L"LOG7.DAT");
    EXPECT_EQ(e.kind, kindLogger);
    std::memcpy(old.data(), "X       ", 8);
    std::memcpy(old.data() + 8, "   ", 3);
    ParseOldCatalogueEntry(old.data(), e);
    EXPECT_EQ(e.name, L"X.") << "a blank extension leaves the dot";
    EXPECT_EQ(e.kind, kindMeasurement);
}

TEST(DirEntryDecoding, KindExtensions) {
    auto unit = [](const wchar_t* model, std::int32_t sub, std::int32_t version, std::int32_t subVersion) {
        UnitInfo u;
        u.unitType = *instrument_models::code(model);
        u.unitSubType = sub;
        u.softwareVersion = Int100::fromRaw(version);
        u.softwareSubVersion = subVersion;
        return u;
    };
    struct Case {
        UnitInfo u;
        std::int32_t kind;
        const wchar_t* ext;
    };
    const Case cases[] = {
        {unit(L"H59", 0, 115, 0), kindMeasurement, L"trn"},
        {unit(L"H59", 0, 119, 0), kindMeasurement, L"trr"},
        {unit(L"H59", 0, 115, 0), kindCsv, L"trn"},
        {unit(L"H59", 0, 113, 0), kindCsv, L"csv"},
        {unit(L"H51", 2, 105, 0), kindSetup, L"trt"},
        {unit(L"H51", 2, 105, 0), kindLogger, L"trl"},
        {unit(L"M20", 1, 105, 0), kindSetup, L"trn"},
        {unit(L"G38", 0, 100, 0), kindWave, L"wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetKindExtension(c.u, c.kind), c.ext) << c.u.unitType << " " << c.kind;
}

}  // namespace
