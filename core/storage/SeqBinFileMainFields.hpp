#pragma once
// The tables of main-results fields: for each mask bit a kind's writer stores, the field and its
// encoding, lowest bit first. Included only by the writer and the layout functions, which see the
// tables whole so that the writer's loop over them compiles to straight code.

#include <array>

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/VLMResults.hpp"

namespace seq_bin {

#define VM_LEVEL(T, bit, member)                                                           \
    MainField<T> {                                                                         \
        bit, FieldEnc::Level, [](const T& r) -> std::int64_t { return r.member; }, nullptr \
    }

inline constexpr std::array<MainField<SLMResults>, 19> slmTable{{
    VM_LEVEL(SLMResults, 0x1, peak.db100),
    VM_LEVEL(SLMResults, 0x2, max.db100),
    VM_LEVEL(SLMResults, 0x4, min.db100),
    VM_LEVEL(SLMResults, 0x8, spl.db100),
    VM_LEVEL(SLMResults, 0x10, leq.db100),
    VM_LEVEL(SLMResults, 0x20, sel.db100),
    {0x40, FieldEnc::LevelWithLden, [](const SLMResults& r) -> std::int64_t { return r.lden.db100; },
     nullptr},
    VM_LEVEL(SLMResults, 0x80, ltm3.db100),
    VM_LEVEL(SLMResults, 0x100, ltm5.db100),
    VM_LEVEL(SLMResults, 0x200, lr15.db100),
    VM_LEVEL(SLMResults, 0x400, lr60.db100),
    VM_LEVEL(SLMResults, 0x800, lca.db100),
    VM_LEVEL(SLMResults, 0x1000, lepd.db100),
    VM_LEVEL(SLMResults, 0x2000, lr1.db100),
    VM_LEVEL(SLMResults, 0x4000, lr2.db100),
    VM_LEVEL(SLMResults, 0x10000, ex.db100),
    VM_LEVEL(SLMResults, 0x20000, sd.db100),
    VM_LEVEL(SLMResults, 0x40000, le1.db100),
    VM_LEVEL(SLMResults, 0x80000, le2.db100),
}};

inline constexpr std::array<MainField<VLMResults>, 11> vlmTable{{
    VM_LEVEL(VLMResults, 0x1, peak.db100),
    VM_LEVEL(VLMResults, 0x2, p_p.db100),
    VM_LEVEL(VLMResults, 0x4, max.db100),
    VM_LEVEL(VLMResults, 0x8, rms.db100),
    VM_LEVEL(VLMResults, 0x10, vdv.db100),
    VM_LEVEL(VLMResults, 0x20, vec.db100),
    VM_LEVEL(VLMResults, 0x40, msdv.db100),
    VM_LEVEL(VLMResults, 0x80, mtvv.db100),
    {0x100, FieldEnc::DoubleLevel, nullptr, [](const VLMResults& r) { return r.crf; }},
    {0x200, FieldEnc::DurationLevel,
     [](const VLMResults& r) -> std::int64_t { return r.idle.GetTotalSeconds() * 100; }, nullptr},
    VM_LEVEL(VLMResults, 0x400, vecP2.db100),
}};

#define VM_DOUBLE(T, bit, expr)                                                          \
    MainField<T> {                                                                       \
        bit, FieldEnc::FlaggedDouble, nullptr, [](const T& r) -> double { return expr; } \
    }
#define VM_SECONDS(T, bit, member)                                                               \
    MainField<T> {                                                                               \
        bit, FieldEnc::DurationLevel,                                                            \
            [](const T& r) -> std::int64_t { return r.member.GetTotalSeconds() * 100; }, nullptr \
    }

inline constexpr std::array<MainField<DoseMeterResults>, 30> doseTable{{
    VM_LEVEL(DoseMeterResults, 0x1, peak.db100),
    VM_LEVEL(DoseMeterResults, 0x2, max.db100),
    VM_LEVEL(DoseMeterResults, 0x4, min.db100),
    VM_LEVEL(DoseMeterResults, 0x8, spl.db100),
    VM_LEVEL(DoseMeterResults, 0x10, leq.db100),
    VM_LEVEL(DoseMeterResults, 0x20, ltm3.db100),
    VM_LEVEL(DoseMeterResults, 0x40, ltm5.db100),
    VM_LEVEL(DoseMeterResults, 0x80, lav.db100),
    VM_LEVEL(DoseMeterResults, 0x100, tlav.db100),
    VM_LEVEL(DoseMeterResults, 0x200, sel.db100),
    VM_LEVEL(DoseMeterResults, 0x400, sel8.db100),
    VM_LEVEL(DoseMeterResults, 0x800, psel.db100),
    VM_LEVEL(DoseMeterResults, 0x1000, lepd.db100),
    VM_DOUBLE(DoseMeterResults, 0x2000, r.dose.perc),
    VM_DOUBLE(DoseMeterResults, 0x4000, r.dose_8h.perc),
    VM_LEVEL(DoseMeterResults, 0x8000, e.pa2h100),
    VM_LEVEL(DoseMeterResults, 0x10000, e_8h.pa2h100),
    VM_LEVEL(DoseMeterResults, 0x20000, pctp.perc10),
    VM_LEVEL(DoseMeterResults, 0x40000, pctc),
    VM_LEVEL(DoseMeterResults, 0x80000, twa.db100),
    VM_SECONDS(DoseMeterResults, 0x100000, ult),
    VM_LEVEL(DoseMeterResults, 0x200000, lca.db100),
    VM_LEVEL(DoseMeterResults, 0x400000, prtwa.db100),
    VM_DOUBLE(DoseMeterResults, 0x800000, r.prdose.perc),
    VM_SECONDS(DoseMeterResults, 0x1000000, idle),
    VM_LEVEL(DoseMeterResults, 0x2000000, ex.db100),
    VM_LEVEL(DoseMeterResults, 0x4000000, sd.db100),
    VM_LEVEL(DoseMeterResults, 0x8000000, lex8h.db100),
    VM_LEVEL(DoseMeterResults, 0x10000000, lex8hKurtosis.db100),
    VM_DOUBLE(DoseMeterResults, 0x20000000, r.kurtosis),
}};

#undef VM_LEVEL
#undef VM_DOUBLE
#undef VM_SECONDS

}  // namespace seq_bin
