#pragma once
// The byte layout of record files: the value encodings and the tables of main-results fields. The
// writers and the record-length operations read the same tables, so a length always equals the
// bytes a writer writes for the same mask.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

class SLMResults;
class VLMResults;
class DoseMeterResults;

namespace seq_bin {

// Packed level word: hundredths in bits 31..8, a 3-bit extra in bits 3..1, the overload flag in bit 0.
constexpr std::int32_t packedMax = 8388607;
constexpr std::int32_t packedMin = -8388608;

constexpr bool fitsPacked(std::int64_t hundredths) {
    return hundredths >= packedMin && hundredths <= packedMax;
}
// Levels outside the word's range are clamped to its ends.
constexpr std::uint32_t packLevel(std::int64_t hundredths, unsigned extra, bool flag) {
    const std::int64_t v = hundredths < packedMin   ? packedMin
                           : hundredths > packedMax ? packedMax
                                                    : hundredths;
    return (static_cast<std::uint32_t>(v) << 8) | ((extra & 7u) << 1) | (flag ? 1u : 0u);
}
constexpr std::int32_t unpackLevel(std::uint32_t word) {
    return static_cast<std::int32_t>(word) >> 8;
}
constexpr bool unpackFlag(std::uint32_t word) {
    return (word & 1u) != 0;
}
constexpr unsigned unpackExtra(std::uint32_t word) {
    return (word >> 1) & 7u;
}

inline std::uint32_t load32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
// The stored words of packed level words at `ofsInRec` of `count` records of `recSize` bytes: the extra
// bits cleared, as the record writer stores a value with its flag.
inline void storedPackedWords(const char* records, std::size_t count, std::size_t recSize,
                              std::int32_t ofsInRec, std::uint32_t* words) {
    const char* p = records + ofsInRec;
    for (std::size_t i = 0; i < count; ++i, p += recSize)
        words[i] = load32(p) & 0xFFFFFF01u;
}
inline std::int32_t loadI32(const char* p) {
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline std::int64_t load64(const char* p) {
    std::int64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline double loadDouble(const char* p) {
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Fixed sizes of the record kinds that have them.
constexpr int gpsRecordBytes = 80;
constexpr int tonalityFixedBytes = 144;  // the tone table and its figures, before the spectrum
constexpr int nordicFixedBytes = 28;
constexpr int nordicToneBytes = 24;
// The fields of an RT60 band's mask that a record stores: not the band's result (0x10) and nothing
// above the correlation ratios.
constexpr std::uint32_t rt60StoredBits = 0x1FEF;

// End of a read of `count` units of `unit` bytes after `fixed` bytes from `ofs`; -1 when a count is
// negative or the end lies beyond what a record can hold (a damaged descriptor).
constexpr std::int64_t readExtent(std::int64_t ofs, std::int64_t fixed, std::int64_t unit,
                                  std::int64_t count) {
    constexpr std::int64_t limit = 0x7FFFFFFF;
    if (count < 0 || ofs < 0 || count > limit)
        return -1;
    const std::int64_t end = ofs + fixed + unit * count;
    return end > limit ? -1 : end;
}

// Words of hundredths into levels. A level is its 32-bit hundredths alone, so the words go over as
// they stand (readers of whole spectra go at the speed of a copy).
template <class Level>
inline void loadLevels(const char* p, Level* out, std::size_t n) {
    static_assert(sizeof(Level) == 4 && std::is_trivially_copyable_v<Level>);
    if (n != 0)
        std::memcpy(static_cast<void*>(out), p, 4 * n);
}

// A count from a descriptor, as the number of values a converter makes: a negative one makes none.
constexpr std::size_t countOf(std::int64_t n) {
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

// How a main-results field is stored.
enum class FieldEnc : std::uint8_t {
    Level,          // packed level word
    LevelWithLden,  // packed level word, the low 3 bits of "ldenType" as extra
    FlaggedDouble,  // flag word and 8-byte double
    DurationLevel,  // packed level word of the whole seconds times 100
    DoubleLevel,    // packed level word of the double in hundredths
};

constexpr int encodedSize(FieldEnc e) {
    return e == FieldEnc::FlaggedDouble ? 12 : 4;
}

// One stored field of a main-results record. `level` answers the hundredths (64-bit, before the
// word's clamp); `real` answers the double of the double-valued encodings.
template <class T>
struct MainField {
    std::uint32_t bit;
    FieldEnc enc;
    std::int64_t (*level)(const T&);
    double (*real)(const T&);
};

std::span<const MainField<SLMResults>> slmFields();
std::span<const MainField<VLMResults>> vlmFields();
std::span<const MainField<DoseMeterResults>> doseFields();

// The mask bits whose fields the writers store; other bits of a record's mask write nothing.
std::uint32_t slmStoredBits();
std::uint32_t vlmStoredBits();
std::uint32_t doseStoredBits();

// Bytes of one main-results record with this mask.
int slmRecordBytes(std::uint32_t mask);
int vlmRecordBytes(std::uint32_t mask);
int doseRecordBytes(std::uint32_t mask);

// Byte offset of a field inside a main-results record with this mask; -1 when the mask does not
// store it. The sequence of one result of a main file reads at this offset.
int slmFieldOffset(std::uint32_t mask, std::uint32_t bit);
int vlmFieldOffset(std::uint32_t mask, std::uint32_t bit);
int doseFieldOffset(std::uint32_t mask, std::uint32_t bit);

}  // namespace seq_bin
