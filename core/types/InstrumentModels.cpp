#include "core/types/InstrumentModels.hpp"

#include <array>

namespace instrument_models {

namespace {

// Placeholder values; keep in step with resources/models/instrument-models.txt.
constexpr std::array<Model, 30> modelTable{{
    {L"M20", 101},
    {L"M21", 102},
    {L"M22", 106},
    {L"M23", 107},
    {L"M24", 108},
    {L"M26", 109},
    {L"M31", 111},
    {L"M40", 160},
    {L"M45", 161},
    {L"G38", 238},
    {L"G41", 241},
    {L"G42", 242},
    {L"G43", 247},
    {L"G44", 244},
    {L"G45", 245},
    {L"G46", 246},
    {L"H50", 250},
    {L"H51", 251},
    {L"H53", 253},
    {L"H54", 254},
    {L"H57", 257},
    {L"H58", 258},
    {L"H59", 259},
    {L"V03", 303},
    {L"P", 701},
    {L"Q", 702},
    {L"R", 703},
    {L"D31", 811},
    {L"G3xChannelDefaults", 235},
    {L"G4xChannelDefaults", 243},
}};

constexpr std::array<Family, 3> familyTable{{{L"G3x", 3}, {L"G4x", 4}, {L"H5x", 5}}};

constexpr std::array<Range, 3> rangeTable{{{L"A", 400, 499}, {L"B", 500, 599}, {L"C", 600, 609}}};

constexpr std::array<Mapping, 4> mappingTable{
    {{901, -1, 108}, {902, 2, 257}, {950, -1, 238}, {951, -1, 257}}};

}  // namespace

std::span<const Model> models() {
    return modelTable;
}
std::span<const Family> families() {
    return familyTable;
}
std::span<const Range> ranges() {
    return rangeTable;
}
std::span<const Mapping> mappings() {
    return mappingTable;
}

std::optional<std::int32_t> code(std::wstring_view name) {
    for (const Model& m : modelTable)
        if (m.name == name)
            return m.code;
    return std::nullopt;
}

std::optional<std::int32_t> familyDigit(std::wstring_view name) {
    for (const Family& f : familyTable)
        if (f.name == name)
            return f.tensDigit;
    return std::nullopt;
}

bool inRange(std::wstring_view name, std::int32_t unitType) {
    for (const Range& r : rangeTable)
        if (r.name == name)
            return unitType >= r.first && unitType <= r.last;
    return false;
}

}  // namespace instrument_models

std::int32_t GetUnitModelNumber(std::int32_t unitType, std::int32_t unitSubType) {
    for (const instrument_models::Mapping& m : instrument_models::mappings())
        if (m.unitType == unitType && (m.unitSubType == -1 || m.unitSubType == unitSubType))
            return m.model;
    return unitType;
}
