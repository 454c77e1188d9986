#pragma once
// Converters of the kurtosis that the H51K from version 113 and the M24LRS from version 111 store
// behind the profiles of their main-results copies, and the WELMEC value of their counter copies:
//   UnitFileParser_SRKurtosisSeqConvFunc_H51K_ver113   the kurtosis word as a real value
//   UnitFileParser_SRDoseKurtosisSeqConvFunc<P>        dose results with the kurtosis (the M24LRS
//                                                      111 and H51K 113 instances)
//   UnitFileParser_SRSLMKurtosisSeqConvFunc<P>         meter results with the kurtosis (H51K 113)
//   UnitFileParser_SRLoggerDoseSeqConvFuncEx<D>        one value of what a dose converter D decodes
//   UnitFileParser_SRLoggerSeqConvFuncWelmec_H57_ver125  a signed 32-bit value kept as it stands
// A kurtosis word holds 1000 log10(kurtosis); 0xD000 is the undefined word. Nothing past a stored
// copy is read: a field the copy does not hold leaves its value absent and its bit clear.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/MainResSeqInfo.hpp"
#include "core/types/SeqInfo.hpp"
#include "parsers/models/UnitFileParser_SRMainResultsSeqConvFunc.hpp"

namespace srconv {

constexpr std::uint16_t undefinedKurtosisWord = 0xD000;

inline bool u16At(const char* raw, std::int32_t offset, std::int32_t recordBytes, std::uint16_t& out) {
    if (offset < 0 || offset + 2 > recordBytes)
        return false;
    std::uint8_t b[2];
    std::memcpy(b, raw + offset, 2);
    out = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
}

}  // namespace srconv

// The kurtosis of a copy: 10^(w / 1000) of the signed word w. The undefined word gives no value (the
// record readers cut such cycles from the sequence); overloaded when the 32-bit value at the overload
// offset is not 0.
class UnitFileParser_SRKurtosisSeqConvFunc_H51K_ver113 : public SeqRawDataConvertFunc<double, SeqInfo> {
public:
    UnitFileParser_SRKurtosisSeqConvFunc_H51K_ver113(std::int32_t offset, std::int32_t overloadOffset,
                                                     std::int32_t recordBytes)
        : SeqRawDataConvertFunc(offset), overloadOffset(overloadOffset), recordBytes(recordBytes) {}

    void prepareResult(const SeqInfo&, double&) override {}
    void convert(const char* raw, const SeqInfo&, double& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        std::uint16_t w = 0;
        if (srconv::u16At(raw, ofsInRec, recordBytes, w) && w != srconv::undefinedKurtosisWord)
            result = std::pow(10.0, static_cast<std::int16_t>(w) / 1000.0);
        else
            result = std::nan("");
        status = srconv::u32At(raw, overloadOffset, recordBytes) != 0;
    }
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 2; }

    std::int32_t overloadOffset;
    std::int32_t recordBytes;
};

// Dose results decoded by P's readers, with the kurtosis of the unsigned word at the kurtosis offset
// (none: -1) and, from it, the kurtosis-corrected LEX,8h.
template <class P>
class UnitFileParser_SRDoseKurtosisSeqConvFunc : public UnitFileParser_SRDoseSeqConvFunc<P> {
public:
    using Base = UnitFileParser_SRDoseSeqConvFunc<P>;

    UnitFileParser_SRDoseKurtosisSeqConvFunc(std::int32_t offset, std::int32_t measureOfs,
                                             std::int32_t overloadOfs, std::int32_t thirdOfs,
                                             std::int32_t kurtosisOfs, std::int32_t recordBytes,
                                             std::uint32_t resultMask = 0x3FFFFFFF)
        : Base(offset, measureOfs, overloadOfs, thirdOfs, recordBytes, resultMask),
          kurtosisOfs(kurtosisOfs) {}

    void convert(const char* raw, const MainResSeqInfo& info, DoseMeterResults& r, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override {
        Base::convert(raw, info, r, status, time, step);
        std::uint16_t w = 0;
        if (!srconv::u16At(raw, kurtosisOfs, this->recordBytes, w))
            return;
        r.doseMeterResultsMask |= DoseMeterResults::kurtosisBit;
        if (w == srconv::undefinedKurtosisWord) {
            r.kurtosis = 0.0;
            r.undefinedMask |= DoseMeterResults::kurtosisBit;
        } else {
            r.kurtosis = std::pow(10.0, w / 1000.0);
        }
        if (info.settingsInfo && info.profileInfo)
            r.calcDerivedResults(info.settingsInfo->measureInfo, *info.profileInfo,
                                 DoseMeterResults::lex8hKurtosisBit);
    }

    std::int32_t kurtosisOfs;
};

// Meter results decoded by P's readers, with the kurtosis of the unsigned word at the kurtosis offset
// (none: -1).
template <class P>
class UnitFileParser_SRSLMKurtosisSeqConvFunc : public UnitFileParser_SRSLMSeqConvFunc<P> {
public:
    using Base = UnitFileParser_SRSLMSeqConvFunc<P>;

    UnitFileParser_SRSLMKurtosisSeqConvFunc(std::int32_t offset, std::int32_t measureOfs,
                                            std::int32_t overloadOfs, std::int32_t thirdOfs,
                                            std::int32_t kurtosisOfs, std::int32_t recordBytes,
                                            std::uint16_t setupFlags)
        : Base(offset, measureOfs, overloadOfs, thirdOfs, recordBytes, setupFlags),
          kurtosisOfs(kurtosisOfs) {}

    void convert(const char* raw, const MainResSeqInfo& info, SLMResults& r, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override {
        Base::convert(raw, info, r, status, time, step);
        std::uint16_t w = 0;
        if (!srconv::u16At(raw, kurtosisOfs, this->recordBytes, w))
            return;
        r.slmResultsMask |= SLMResults::kurtosisBit;
        if (w == srconv::undefinedKurtosisWord) {
            r.kurtosis = 0.0;
            r.undefinedMask |= SLMResults::kurtosisBit;
        } else {
            r.kurtosis = std::pow(10.0, w / 1000.0);
        }
    }

    std::int32_t kurtosisOfs;
};

// One value of the dose results an embedded dose converter D decodes: a level, a duration, a real
// value or a count (the last three in hundredths), tried in that order; the output stays as it was
// when the results hold none of them.
template <class D>
class UnitFileParser_SRLoggerDoseSeqConvFuncEx : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    UnitFileParser_SRLoggerDoseSeqConvFuncEx(const D& dose, std::uint32_t bit)
        : SeqRawDataConvertFunc(0), dose(dose), bit(bit) {}

    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override {
        DoseMeterResults r;
        dose.convert(raw, MainResSeqInfo(info), r, status, time, step);
        Db100 level;
        DateTimeSpan span;
        double real = 0.0;
        int count = 0;
        if (r.isUndefined(bit))
            result = Db100::fromRaw(Db100::undefinedLevel);
        else if (r.getLevel(bit, level))
            result = level;
        else if (r.getSpan(bit, span))
            result = Db100::fromRaw(static_cast<std::int32_t>(span.span / 10));
        else if (r.getDouble(bit, real))
            result = Db100(real);
        else if (r.getCount(bit, count))
            result = Db100::fromRaw(100 * count);
    }
    std::int64_t readEnd(const SeqInfo& info) const override { return dose.readEnd(MainResSeqInfo(info)); }
    std::int64_t readBegin(const SeqInfo&) const override { return 0; }

    D dose;
    std::uint32_t bit;
};

// The WELMEC value of a counter copy: the signed 32-bit value at the offset as the level's stored
// value, never overloaded.
class UnitFileParser_SRLoggerSeqConvFuncWelmec_H57_ver125 : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    explicit UnitFileParser_SRLoggerSeqConvFuncWelmec_H57_ver125(std::int32_t offset)
        : SeqRawDataConvertFunc(offset) {}

    void convert(const char* raw, const SeqInfo&, Db100& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        std::uint8_t b[4];
        std::memcpy(b, raw + ofsInRec, 4);
        result = Db100::fromRaw(static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                                          (static_cast<std::uint32_t>(b[3]) << 24)));
        status = false;
    }
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 4; }
    std::int64_t readBegin(const SeqInfo&) const override { return 0; }
};
