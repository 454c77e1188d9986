#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The instrument model numbers the program compares unit types with. The maker's numbers are not
// known here; the table holds placeholders (resources/models/instrument-models.txt is its source).
namespace instrument_models {

struct Model {
    std::wstring_view name;
    std::int32_t code;
};
struct Family {
    std::wstring_view name;
    std::int32_t tensDigit;
};
struct Range {
    std::wstring_view name;
    std::int32_t first;
    std::int32_t last;
};
// A maker's or alias unit type and the model it stands for; a sub-type of -1 matches any.
struct Mapping {
    std::int32_t unitType;
    std::int32_t unitSubType;
    std::int32_t model;
};

std::span<const Model> models();  // models and raw codes
std::span<const Family> families();
std::span<const Range> ranges();
std::span<const Mapping> mappings();

// The number of a model or raw code by name; none for an unknown name.
std::optional<std::int32_t> code(std::wstring_view name);
// The tens digit of a family; none for an unknown family.
std::optional<std::int32_t> familyDigit(std::wstring_view name);
// Whether a raw unit type lies in a named range; false for an unknown range.
bool inRange(std::wstring_view name, std::int32_t unitType);

}  // namespace instrument_models

// The model number of a unit: maker's and alias codes map onto the model they stand for, every other
// unit type is its own model number.
std::int32_t GetUnitModelNumber(std::int32_t unitType, std::int32_t unitSubType);
