// The storage state, the storage descriptor and the capability rules over the placeholder models.
#include "instrument/StorageInfo.hpp"

#include <gtest/gtest.h>

#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"

namespace {

UnitInfo unit(const wchar_t* model, std::int32_t subType, std::int32_t version, std::int32_t subVersion = 0) {
    UnitInfo u;
    u.unitType = *instrument_models::code(model);
    u.unitSubType = subType;
    u.softwareVersion = Int100::fromRaw(version);
    u.softwareSubVersion = subVersion;
    return u;
}

StorageInfo storage(std::int32_t code, std::int32_t present) {
    StorageInfo s(code);
    s.presentStorages = present;
    return s;
}

TEST(StorageInfo, PresentStoragesAndCodes) {
    const UnitInfo h51 = unit(L"H51", 2, 105);
    struct Case {
        std::int32_t code, present;
        bool s0, s1, s2;
    };
    const Case cases[] = {
        {0, 0, false, false, false}, {7, 0, true, false, true},     {3, 0, false, true, true},
        {1, 0, false, false, true},  {0, 0x02, false, true, false}, {7, 0x02, false, true, false},
        {0, 0x07, true, true, true}, {5, 0x01, true, false, false},
    };
    for (const Case& c : cases) {
        const StorageInfo s = storage(c.code, c.present);
        EXPECT_EQ(s.hasStorage0(h51), c.s0) << c.code << "/" << c.present;
        EXPECT_EQ(s.hasStorage1(), c.s1) << c.code << "/" << c.present;
        EXPECT_EQ(s.hasStorage2(), c.s2) << c.code << "/" << c.present;
    }
    // Models that decide storage 0 themselves.
    const StorageInfo none = storage(0, 0);
    EXPECT_FALSE(none.hasStorage0(unit(L"M26", 1, 330, 1)));
    EXPECT_TRUE(none.hasStorage0(unit(L"M26", 1, 330, 2)));
    EXPECT_FALSE(storage(7, 1).hasStorage0(unit(L"M21", 0, 100)));
    EXPECT_FALSE(storage(7, 1).hasStorage0(unit(L"G38", 0, 100)));
    EXPECT_FALSE(storage(7, 1).hasStorage0(unit(L"M20", 1, 100)));
    EXPECT_TRUE(storage(7, 0).hasStorage0(unit(L"M20", 2, 100)));
}

TEST(StorageInfo, Descriptors) {
    struct Case {
        std::int32_t selector, code, present;
        bool legacy, catalogue;
    };
    const Case cases[] = {{3, 0, 0x07, false, true}, {0, 0, 0x07, false, true}, {1, 0, 0x07, false, false},
                          {2, 7, 0, false, true},    {2, 7, 0, true, false},    {1, 1, 0, false, false},
                          {0, 1, 0, false, true}};
    for (const Case& c : cases) {
        StorageDescriptor d(c.selector);
        d.storage = storage(c.code, c.present);
        d.storage.legacyFlag = c.legacy;
        EXPECT_EQ(d.isCatalogueRead(), c.catalogue) << c.selector << " " << c.code << " " << c.present;
    }
    StorageDescriptor usb(1);
    usb.storage = storage(3, 0);
    EXPECT_TRUE(usb.isStorage1Selected());
    EXPECT_FALSE(usb.isStorage1FileSystem()) << "code 3 without the legacy flag reads the catalogue";
    usb.storage.legacyFlag = true;
    EXPECT_TRUE(usb.isStorage1FileSystem());
    StorageDescriptor sd(2);
    sd.storage = storage(7, 0);
    EXPECT_TRUE(sd.isStorage0Selected(unit(L"H51", 2, 105)));
    EXPECT_TRUE(sd.storage0Unflagged());
    EXPECT_EQ(sd.drive(), 0);
    EXPECT_EQ(usb.drive(), 1);
    EXPECT_EQ(StorageDescriptor(0).drive(), 2);
    EXPECT_EQ(StorageDescriptor().folderCluster, -1);
    EXPECT_EQ(StorageInfo().value2, -1);
}

TEST(StorageInfo, CapabilityRules) {
    struct Case {
        UnitInfo u;
        bool setupsInFolder, lastFile;
    };
    const Case cases[] = {
        {unit(L"H59", 0, 300), false, true},    {unit(L"H59", 0, 301), true, true},
        {unit(L"H59", 0, 136), false, false},   {unit(L"M40", 1, 120), false, true},
        {unit(L"M40", 1, 121), true, true},     {unit(L"M40", 1, 115, 5), false, true},
        {unit(L"M40", 3, 100), true, true},     {unit(L"M26", 3, 503), true, false},
        {unit(L"M26", 3, 502), false, false},   {unit(L"M24", 2, 100), false, true},
        {unit(L"M24", 1, 105, 1), true, true},  {unit(L"M24", 1, 105, 0), true, false},
        {unit(L"G38", 0, 100), false, false},   {unit(L"H51", 2, 100), true, true},
        {unit(L"M21", 0, 100), false, false},   {unit(L"H57", 0, 104, 3), true, true},
        {unit(L"H57", 0, 104, 2), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unitKeepsSetupsInFolder(c.u), c.setupsInFolder)
            << c.u.unitType << "/" << c.u.unitSubType << " " << c.u.softwareVersion.int100;
        EXPECT_EQ(unitSupportsLastFileQuery(c.u), c.lastFile)
            << c.u.unitType << "/" << c.u.unitSubType << " " << c.u.softwareVersion.int100;
    }
    EXPECT_TRUE(unitCanDeleteAnyFile(storage(0, 0), unit(L"M26", 2, 100)));
    EXPECT_FALSE(unitCanDeleteAnyFile(storage(0, 0), unit(L"M26", 1, 330, 1)));
    EXPECT_TRUE(unitCanDeleteAnyFile(storage(7, 1), unit(L"H51", 2, 105)));
    EXPECT_FALSE(unitCanDeleteAnyFile(storage(7, 0), unit(L"H51", 2, 105)));
    EXPECT_FALSE(unitCanDeleteAnyFile(storage(7, 1), unit(L"G38", 0, 100)));
}

}  // namespace
