// The result kind of each field of the main result records, by the field's bit of the record's mask: a
// field merged on its own becomes a sequence of that kind.

#include <cstdint>
#include <utility>

#include "core/types/DoseMeterResults.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/VLMResults.hpp"
#include "core/types/VibDoseResults.hpp"

namespace {

using Row = std::pair<std::uint32_t, std::int32_t>;

template <std::size_t N>
ComplexResultType kindIn(const Row (&rows)[N], std::uint32_t bit) {
    for (const Row& row : rows) {
        if (row.first == bit)
            return ComplexResultType(row.second, 0, 0);
    }
    return ComplexResultType();
}

constexpr Row slmKinds[] = {
    {0x1, 1},       {0x2, 2},       {0x4, 3},        {0x8, 5},        {0x10, 6},       {0x20, 7},
    {0x40, 11},     {0x80, 8},      {0x100, 9},      {0x200, 130},    {0x400, 131},    {0x800, 173},
    {0x1000, 23},   {0x2000, 213},  {0x4000, 214},   {0x8000, 221},   {0x10000, 235},  {0x20000, 232},
    {0x40000, 247}, {0x80000, 248}, {0x100000, 212}, {0x200000, 276}, {0x400000, 289},
};
constexpr Row vlmKinds[] = {
    {0x1, 1},   {0x2, 42},   {0x4, 2},     {0x8, 4},     {0x10, 43},   {0x20, 39},
    {0x40, 73}, {0x80, 122}, {0x100, 132}, {0x200, 220}, {0x400, 243},
};
constexpr Row doseKinds[] = {
    {0x1, 1},         {0x2, 2},        {0x4, 3},         {0x8, 5},         {0x10, 6},
    {0x20, 8},        {0x40, 9},       {0x80, 19},       {0x100, 20},      {0x200, 7},
    {0x400, 21},      {0x800, 22},     {0x1000, 23},     {0x8000000, 281}, {0x10000000, 288},
    {0x2000, 24},     {0x4000, 25},    {0x800000, 175},  {0x8000, 26},     {0x10000, 27},
    {0x20000, 28},    {0x40000, 29},   {0x80000, 71},    {0x400000, 174},  {0x100000, 91},
    {0x1000000, 220}, {0x200000, 173}, {0x2000000, 235}, {0x4000000, 232}, {0x20000000, 289},
};
constexpr Row vibDoseLowKinds[] = {
    {0x1, 40},         {0x2, 41},         {0x4, 38},        {0x8, 30},        {0x10, 31},
    {0x10000000, 195}, {0x20000000, 196}, {0x20, 32},       {0x40, 33},       {0x80, 34},
    {0x100, 35},       {0x200, 36},       {0x400, 37},      {0x800, 146},     {0x1000, 147},
    {0x2000, 159},     {0x4000, 160},     {0x8000, 161},    {0x10000, 162},   {0x20000, 163},
    {0x40000, 164},    {0x80000, 165},    {0x100000, 166},  {0x200000, 167},  {0x400000, 168},
    {0x800000, 169},   {0x1000000, 170},  {0x2000000, 171}, {0x4000000, 172}, {0x8000000, 39},
};

}  // namespace

ComplexResultType SLMResults::kindOfBit(std::uint32_t bit) {
    return kindIn(slmKinds, bit);
}

ComplexResultType VLMResults::kindOfBit(std::uint32_t bit) {
    return kindIn(vlmKinds, bit);
}

ComplexResultType DoseMeterResults::kindOfBit(std::uint32_t bit, const ProfileInfo* profile) {
    // The peak counts of a profile with a peak filter.
    if (profile != nullptr && profile->peakFilter) {
        if (bit == 0x40000)
            return ComplexResultType(145, 0, 0);
        if (bit == 0x20000)
            return ComplexResultType(144, 0, 0);
    }
    return kindIn(doseKinds, bit);
}

ComplexResultType VibDoseResults::kindOfBit(std::uint32_t lowBits, std::int32_t highBits) {
    const std::uint32_t high = highBits == -1 ? 0 : static_cast<std::uint32_t>(highBits);
    if (high != 0) {
        // High-word bits 0x1 to 0x1000, each doubling: kinds 197 to 209.
        for (std::int32_t i = 0; i <= 12; ++i) {
            if (high == (1u << i))
                return ComplexResultType(197 + i, 0, 0);
        }
        return ComplexResultType();
    }
    return kindIn(vibDoseLowKinds, lowBits);
}
