#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/types/InstrumentModels.hpp"

namespace {

namespace im = instrument_models;

std::wstring wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

// The built-in table and its data file must tell the same numbers.
TEST(InstrumentModelsTest, TableAgreesWithItsDataFile) {
    std::ifstream in(VM_SOURCE_DIR "/resources/models/instrument-models.txt");
    ASSERT_TRUE(in) << "data file missing";
    std::size_t models = 0, families = 0, ranges = 0, maps = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string kind, a, b, c;
        fields >> kind >> a >> b;
        if (kind == "model" || kind == "raw") {
            ++models;
            EXPECT_EQ(im::code(wide(a)), std::stoi(b)) << line;
        } else if (kind == "family") {
            ++families;
            EXPECT_EQ(im::familyDigit(wide(a)), std::stoi(b)) << line;
        } else if (kind == "range") {
            ++ranges;
            fields >> c;
            EXPECT_TRUE(im::inRange(wide(a), std::stoi(b))) << line;
            EXPECT_TRUE(im::inRange(wide(a), std::stoi(c))) << line;
            EXPECT_FALSE(im::inRange(wide(a), std::stoi(b) - 1)) << line;
            EXPECT_FALSE(im::inRange(wide(a), std::stoi(c) + 1)) << line;
        } else if (kind == "map") {
            ++maps;
            fields >> c;
            const int sub = b == "*" ? 12345 : std::stoi(b);
            EXPECT_EQ(GetUnitModelNumber(std::stoi(a), sub), std::stoi(c)) << line;
        } else {
            ADD_FAILURE() << "unknown line: " << line;
        }
    }
    EXPECT_EQ(models, im::models().size());
    EXPECT_EQ(families, im::families().size());
    EXPECT_EQ(ranges, im::ranges().size());
    EXPECT_EQ(maps, im::mappings().size());
}

TEST(InstrumentModelsTest, NumbersAreDistinctAndKeepTheirFamilyDigit) {
    std::set<std::int32_t> codes;
    for (const im::Model& m : im::models())
        EXPECT_TRUE(codes.insert(m.code).second) << m.code;
    for (const im::Model& m : im::models()) {
        const std::int32_t digit = (m.code / 10) % 10;
        for (const im::Family& f : im::families()) {
            // A model (or raw code) belongs to a family exactly when its name starts with the family's
            // first two characters ("G38" and "G3xChannelDefaults" in "G3x").
            const bool member = m.name.substr(0, 2) == f.name.substr(0, 2);
            EXPECT_EQ(digit == f.tensDigit, member) << std::string(m.name.begin(), m.name.end());
        }
    }
}

TEST(InstrumentModelsTest, OnlyMappedCodesChangeTheirModel) {
    EXPECT_EQ(GetUnitModelNumber(902, 2), *im::code(L"H57"));
    EXPECT_EQ(GetUnitModelNumber(902, 3), 902);  // that code maps only with its sub-type
    EXPECT_EQ(GetUnitModelNumber(*im::code(L"M24"), 3), *im::code(L"M24"));
    EXPECT_EQ(GetUnitModelNumber(-5, 0), -5);
    EXPECT_FALSE(im::code(L"X99").has_value());
    EXPECT_FALSE(im::inRange(L"Z", 400));
}

}  // namespace
