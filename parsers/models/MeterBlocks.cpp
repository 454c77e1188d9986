#include "parsers/models/MeterBlocks.hpp"

#include "core/types/ChannelInfo.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/FilterType.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/VLMResults.hpp"

namespace {

constexpr std::uint16_t undefinedWord = 0xD000;

// One level field of a meter block.
struct Level {
    std::size_t offset;
    std::uint32_t bit;
    std::int32_t code;
    std::uint32_t extraBit = 0;   // also set when undefined
    std::int32_t extraCode = -1;  // also reported when undefined
};

// Reads one level; `store` false marks an undefined word without storing the value.
template <class R>
void readLevel(const ShortBlock& p, const Level& l, Db100& field, R& result, int scale,
               const UndefinedReport* report, bool store = true) {
    if (!p.has(l.offset, 2))
        return;
    const std::uint16_t w = p.u16(l.offset);
    if (store)
        field = Db100::fromRaw(static_cast<std::int16_t>(w) * scale);
    if (w != undefinedWord)
        return;
    result.undefinedMask |= l.bit | l.extraBit;
    if (report && *report) {
        (*report)(l.code);
        if (l.extraCode >= 0)
            (*report)(l.extraCode);
    }
}

std::int32_t profileNoOf(const ResultBaseEx<SeqInfo>& r) {
    const SeqInfo* info = r.getInfo();
    return info && info->profileInfo ? info->profileInfo->profileNo : -1;
}

// The leading time of a block: the measurement time in profile 1, the overload time in profile 2.
template <class R>
void readProfileTime(const ShortBlock& p, std::int32_t profileNo, R& r) {
    if (!p.has(0, 4))
        return;
    const DateTimeSpan t(std::int64_t{1000} * p.u32(0));
    if (profileNo == 1)
        r.measureTime = t;
    else if (profileNo == 2)
        r.overloadTime = t;
}

}  // namespace

ShortBlock::ShortBlock(std::istream& in, std::size_t want) : bytes_(want) {
    in.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(want));
    bytes_.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
}

void readSlmBlock(std::istream& in, SLMResults& r, const SettingsInfo* settings, std::uint16_t setupFlags,
                  const UndefinedReport* report, const SlmBlockLayout& layout) {
    const ShortBlock p(in, layout.bytes);
    const std::int32_t profileNo = profileNoOf(r);
    const bool rolling = settings && settings->measureInfo.deviceFunction == -5 && profileNo == 1;
    const int scale = layout.scale;
    r.undefinedMask = 0;
    readProfileTime(p, profileNo, r);
    readLevel(p, {4, 0x1, 1}, r.peak, r, scale, report);
    readLevel(p, {6, 0x20, 7}, r.sel, r, scale, report);
    readLevel(p, {8, 0x2, 2}, r.max, r, scale, report);
    readLevel(p, {10, 0x4, 3}, r.min, r, scale, report);
    readLevel(p, {12, 0x8, 5}, r.spl, r, scale, report);
    const bool leqUnscaled = layout.leqFollowsSetupFlags && (setupFlags & 0x100) != 0;
    readLevel(p, {14, 0x10, 6}, r.leq, r, leqUnscaled ? 1 : scale, report);
    readLevel(p, {16, 0x40, 11}, r.lden, r, scale, report);
    readLevel(p, {18, 0x80, 8}, r.ltm3, r, scale, report);
    readLevel(p, {20, 0x100, 9}, r.ltm5, r, scale, report);
    if (layout.rollingLr) {
        readLevel(p, {22, 0x200, 130, 0x2000, 213}, r.lr1, r, scale, report);
        readLevel(p, {24, 0x400, 131, 0x4000, 214}, r.lr2, r, scale, report);
    } else if (rolling || layout.marksUnstoredRollingLeq) {
        readLevel(p, {22, 0x200, 130}, r.lr15, r, scale, report, rolling);
        readLevel(p, {24, 0x400, 131}, r.lr60, r, scale, report, rolling);
    }
    if (p.has(26, 2))
        r.underrange = p.u16(26) != 0;
    if (p.has(layout.ldenTypeOffset, 2))
        r.ldenType = (p.u16(layout.ldenTypeOffset) >> 5) & 0x7;
    std::uint32_t mask = 0x1FF | (rolling ? 0x600u : 0u);
    if (layout.exSd) {
        readLevel(p, {38, 0x10000, 235}, r.ex, r, scale, report);
        readLevel(p, {40, 0x20000, 232}, r.sd, r, scale, report);
        mask |= 0x30000;
    }
    r.slmResultsMask = layout.rollingLr ? 0x361FF : mask;
}

void readDoseBlock(std::istream& in, DoseMeterResults& r, const UndefinedReport* report,
                   const DoseBlockLayout& layout) {
    const ShortBlock p(in, layout.bytes);
    const std::int32_t profileNo = profileNoOf(r);
    const bool first = profileNo == 1;
    const int scale = layout.scale;
    r.undefinedMask = 0;
    readProfileTime(p, profileNo, r);
    readLevel(p, {4, 0x1, 1}, r.peak, r, scale, report);
    readLevel(p, {6, 0x200, 7}, r.sel, r, scale, report);
    readLevel(p, {8, 0x2, 2}, r.max, r, scale, report);
    readLevel(p, {10, 0x4, 3}, r.min, r, scale, report);
    readLevel(p, {12, 0x8, 5}, r.spl, r, scale, report);
    readLevel(p, {14, 0x10, 6}, r.leq, r, scale, report);
    if (layout.lca && first)
        readLevel(p, {16, 0x200000, 173}, r.lca, r, scale, report);
    readLevel(p, {18, 0x20, 8}, r.ltm3, r, scale, report);
    readLevel(p, {20, 0x40, 9}, r.ltm5, r, scale, report);
    // An undefined LAV leaves the TLAV derived from it undefined as well.
    readLevel(p, {22, 0x80, 19, 0x100, 20}, r.lav, r, scale, report);
    readLevel(p, {24, 0x100, 20}, r.tlav, r, scale, report);
    if (p.has(26, 2))
        r.underrange = p.u16(26) != 0;
    if (p.has(28, 4) && (first || layout.ultEveryProfile))
        r.ult = DateTimeSpan(std::int64_t{1000} * p.u32(28));
    if (layout.peakCount && p.has(32, 4))
        r.pctc = static_cast<std::int32_t>(p.u32(32));
    if (layout.exSd) {
        readLevel(p, {38, 0x2000000, 235}, r.ex, r, scale, report);
        readLevel(p, {40, 0x4000000, 232}, r.sd, r, scale, report);
    }
    r.doseMeterResultsMask = layout.mask | (first ? layout.firstProfileMask : 0u);
}

void readVlmBlock(std::istream& in, VLMResults& r, const UndefinedReport* report,
                  const VlmBlockLayout& layout) {
    const ShortBlock p(in, layout.bytes);
    const SeqInfo* info = r.getInfo();
    const ProfileInfo* profile = info ? info->profileInfo : nullptr;
    const bool first = layout.everyProfile || (profile && profile->profileNo == 1);
    const bool firstChannel = info && info->channelInfo && info->channelInfo->channelNo == 1;
    const int scale = layout.scale;
    r.undefinedMask = 0;
    if (p.has(0, 4) && (layout.everyProfile || (first && firstChannel)))
        r.measureTime = DateTimeSpan(std::int64_t{1000} * p.u32(0));
    if (p.has(4, 4) && (first || layout.overloadEveryProfile))
        r.overloadTime = DateTimeSpan(std::int64_t{1000} * p.u32(4));
    // Words a condition excludes are dropped before their undefined test.
    readLevel(p, {8, 0x1, 1}, r.peak, r, scale, report);
    if (first) {
        readLevel(p, {10, 0x2, 42}, r.p_p, r, scale, report);
        readLevel(p, {12, 0x4, 2}, r.max, r, scale, report);
    }
    readLevel(p, {14, 0x8, 4}, r.rms, r, scale, report);
    std::uint32_t mask = first ? 0xFu : 0x9u;
    if (layout.vdv) {
        readLevel(p, {16, 0x10, 43}, r.vdv, r, scale, report);
        if (first)
            mask |= 0x10;
    }
    if (layout.vec && first && firstChannel) {
        readLevel(p, {layout.vdv ? 18u : 16u, 0x20, 84}, r.vec, r, scale, report);
        mask |= 0x20;
    }
    if (p.has(22, 2))
        r.underrange = p.u16(22) != 0;
    if (layout.status && p.has(24, 2))
        r.recordFlag = (p.u16(24) & 0x400) != 0;
    r.vlmResultsMask = mask;
    if (profile && layout.vdv)
        r.isVDV = isVibrationWeighting(profile->filter.filter);
    if (profile)
        r.moveMaxToMtvv(*profile);
}
