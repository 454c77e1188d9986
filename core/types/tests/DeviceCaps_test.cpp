#include <gtest/gtest.h>

#include "core/types/DeviceCaps.hpp"
#include "core/types/InstrumentModels.hpp"

namespace {

UnitInfo unit(const wchar_t* model, std::int32_t version, std::int32_t subVersion) {
    UnitInfo u;
    u.unitType = *instrument_models::code(model);
    u.softwareVersion = Int100::fromRaw(version);
    u.softwareSubVersion = subVersion;
    return u;
}

TEST(DeviceCaps, CommandFormsByModelAndFirmware) {
    struct Case {
        const wchar_t* model;
        std::int32_t version;
        std::int32_t subVersion;
        bool dmQuery;
        bool upperCaseRead;
    };
    for (const Case& c : {Case{L"H59", 300, 0, false, false}, Case{L"H59", 301, 0, true, false},
                          Case{L"M40", 121, 0, false, true}, Case{L"M40", 120, 9, false, false},
                          Case{L"H51", 500, 0, false, false}}) {
        const UnitInfo u = unit(c.model, c.version, c.subVersion);
        const DeviceCaps caps(u);
        EXPECT_EQ(caps.supportsDMQuery(), c.dmQuery) << c.version;
        EXPECT_EQ(caps.usesUpperCaseDR(), c.upperCaseRead) << c.version;
    }
}

}  // namespace
