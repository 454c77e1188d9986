#pragma once
// The sound-level-meter and dose-meter blocks of the main-lineage models: the payload of nested
// record 8 of record 7, which the instruments also store in their summary-result copies. Every
// version lays the same fields at the same offsets; what changes between versions is the scale of
// the levels, the block's length and a few fields, so one reader per meter takes the version's
// layout. Level words are signed; 0xD000 stands for "undefined": it sets the field's bit in the
// result's undefinedMask and is told to the undefined-value report, and the field still receives the
// word as read (scaled like any other). A block cut short leaves the fields behind the cut as they
// are. The profile is the one the result's SeqInfo names (-1 for none): profile 1's leading time is
// the measurement time, profile 2's the overload time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <vector>

class DoseMeterResults;
class SLMResults;
class VLMResults;
class SettingsInfo;

// Little-endian fields of a block that may be cut short (a stored copy shorter than its layout):
// the bytes at hand are read, and a field past them is absent.
class ShortBlock {
public:
    ShortBlock(std::istream& in, std::size_t want);
    bool has(std::size_t offset, std::size_t width) const { return offset + width <= bytes_.size(); }
    std::uint16_t u16(std::size_t o) const {
        return static_cast<std::uint16_t>(bytes_[o] | (bytes_[o + 1] << 8));
    }
    std::uint32_t u32(std::size_t o) const { return u16(o) | (static_cast<std::uint32_t>(u16(o + 2)) << 16); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Told of each undefined value with its result code.
using UndefinedReport = std::function<void(std::int32_t code)>;

struct SlmBlockLayout {
    std::size_t bytes = 34;
    int scale = 10;                    // 10: stored in tenths of a dB; 1: hundredths
    bool leqFollowsSetupFlags = true;  // bit 8 of the setup flags stores leq unscaled
    std::size_t ldenTypeOffset = 32;   // bits 5-7 of the word there
    // Whether the rolling-Leq words mark their undefined bits also where they are not stored.
    bool marksUnstoredRollingLeq = false;
    // Ex at 38 and SD at 40 (bits 0x10000 and 0x20000, results 235 and 232).
    bool exSd = false;
    // The words at 22 and 24 are the rolling Leq LR1 and LR2 of every profile (each undefined word
    // also marks the H51's LR15 or LR60 bit and result), and the results mask is 0x361FF whatever the
    // function.
    bool rollingLr = false;
};

struct DoseBlockLayout {
    std::size_t bytes = 34;
    int scale = 10;
    bool lca = false;              // Lc-a at 16 on profile 1 (bit 0x200000, result 173)
    bool ultEveryProfile = false;  // the upper-limit time at 28 in every profile, else profile 1's only
    bool peakCount = false;        // the peak count at 32
    std::uint32_t mask = 0x3FF;    // doseMeterResultsMask
    std::uint32_t firstProfileMask = 0x100000;  // added for profile 1
    bool exSd = false;                          // Ex at 38, SD at 40 (bits 0x2000000, 0x4000000)
};

// The layouts of the versions that introduced them.
inline constexpr SlmBlockLayout slmBlockTenths{};                                                   // H51 101
inline constexpr SlmBlockLayout slmBlockHundredths{34, 1, false, 32, false};                        // H51 103
inline constexpr SlmBlockLayout slmSummaryBlock{38, 1, false, 36, true};                            // H51 107
inline constexpr SlmBlockLayout slmSummaryBlockExSd{42, 1, false, 36, true, true};                  // H51 112
inline constexpr SlmBlockLayout slmSummaryBlockLr{42, 1, false, 36, false, true, true};             // H53 105
inline constexpr DoseBlockLayout doseBlockTenths{};                                                 // H51 101
inline constexpr DoseBlockLayout doseBlockHundredths{34, 1, false, false, false, 0x3FF, 0x100000};  // H51 103
inline constexpr DoseBlockLayout doseBlockM24{38, 1, false, true, true, 0x1403FF, 0};               // M24 101
inline constexpr DoseBlockLayout doseBlockM24Lca{38, 1, true, true, true, 0x1403FF, 0x200000};      // M24 102
inline constexpr DoseBlockLayout doseBlockExSd{42,   1,         true,     true,
                                               true, 0x61403FF, 0x200000, true};  // H51 112

// `settings` decides the rolling-Leq values (device function -5, profile 1); `report` may be null.
void readSlmBlock(std::istream& in, SLMResults& result, const SettingsInfo* settings,
                  std::uint16_t setupFlags, const UndefinedReport* report, const SlmBlockLayout& layout);
void readDoseBlock(std::istream& in, DoseMeterResults& result, const UndefinedReport* report,
                   const DoseBlockLayout& layout);

// The vibration-meter block of the three-channel meters (M20 lineage): time, overload time, peak,
// p-p, max, rms, then vdv and/or vec, two unused words, the underrange word and (from M23 105) a
// status word. Channel 1's profile 1 holds the measurement time (and the vector), profile 1 the
// overload time, p-p and max, unless the version stores them in every profile.
struct VlmBlockLayout {
    std::size_t bytes = 26;
    int scale = 1;
    bool vdv = true;                    // vdv at 16 (vec behind it at 18); else vec at 16
    bool vec = true;                    // the vector, channel 1 and profile 1 only
    bool everyProfile = false;          // times, p-p and max in every profile, mask 0x1F
    bool overloadEveryProfile = false;  // the overload time in every profile
    bool status = false;                // word 12: bit 0x400 is the record's flag
};

inline constexpr VlmBlockLayout vlmBlockM20{24, 10, true, false, true, true, false};        // M20 104
inline constexpr VlmBlockLayout vlmBlockM20K{26, 1, true, true, false, false, false};       // M20K 101
inline constexpr VlmBlockLayout vlmBlockM23{24, 10, false, true, false, true, false};       // M23 104
inline constexpr VlmBlockLayout vlmBlockM23Status{26, 1, false, true, false, false, true};  // M23 105

// The channel and profile are those the result's SeqInfo names (-1 for none). Sets isVDV from the
// profile's filter when the block has a vdv, and completes the profile's derived values.
void readVlmBlock(std::istream& in, VLMResults& result, const UndefinedReport* report,
                  const VlmBlockLayout& layout);
