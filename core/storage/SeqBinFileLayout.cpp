#include "core/storage/SeqBinFileLayout.hpp"

#include "core/storage/SeqBinFileMainFields.hpp"

namespace seq_bin {
namespace {

template <class T>
std::uint32_t storedBits(std::span<const MainField<T>> table) {
    std::uint32_t bits = 0;
    for (const auto& f : table)
        bits |= f.bit;
    return bits;
}

template <class T>
int recordBytes(std::span<const MainField<T>> table, std::uint32_t mask) {
    int n = 0;
    for (const auto& f : table)
        if (mask & f.bit)
            n += encodedSize(f.enc);
    return n;
}

template <class T>
int fieldOffset(std::span<const MainField<T>> table, std::uint32_t mask, std::uint32_t bit) {
    int ofs = 0;
    for (const auto& f : table) {
        if (!(mask & f.bit))
            continue;
        if (f.bit == bit)
            return ofs;
        ofs += encodedSize(f.enc);
    }
    return -1;
}

}  // namespace

std::span<const MainField<SLMResults>> slmFields() {
    return slmTable;
}
std::span<const MainField<VLMResults>> vlmFields() {
    return vlmTable;
}
std::span<const MainField<DoseMeterResults>> doseFields() {
    return doseTable;
}

std::uint32_t slmStoredBits() {
    return storedBits(slmFields());
}
std::uint32_t vlmStoredBits() {
    return storedBits(vlmFields());
}
std::uint32_t doseStoredBits() {
    return storedBits(doseFields());
}

int slmRecordBytes(std::uint32_t mask) {
    return recordBytes(slmFields(), mask);
}
int vlmRecordBytes(std::uint32_t mask) {
    return recordBytes(vlmFields(), mask);
}
int doseRecordBytes(std::uint32_t mask) {
    return recordBytes(doseFields(), mask);
}

int slmFieldOffset(std::uint32_t mask, std::uint32_t bit) {
    return fieldOffset(slmFields(), mask, bit);
}
int vlmFieldOffset(std::uint32_t mask, std::uint32_t bit) {
    return fieldOffset(vlmFields(), mask, bit);
}
int doseFieldOffset(std::uint32_t mask, std::uint32_t bit) {
    return fieldOffset(doseFields(), mask, bit);
}

}  // namespace seq_bin
