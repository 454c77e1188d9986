#pragma once
// Converters of stored summary-result records that decode through the value readers of the parser
// class P (static members, so a converter needs no parser and stays valid after the parse):
//   UnitFileParser_SRSLMSeqConvFunc<P>    main results of one profile as SLMResults
//   UnitFileParser_SRDoseSeqConvFunc<P>   the same as DoseMeterResults
//   UnitFileParser_SRLoggerDoseSeqConvFunc<P>  one derived dose value (by its result bit) as Db100
//   UnitFileParser_SRLoggerSLMSeqConvFunc<P>   one derived meter value (by its result bit) as Db100
//   UnitFileParser_SRStatSeqConvFunc<P>   a statistics record as StatResults
//   UnitFileParser_SROctaveSeqConvFunc<P> an octave-spectrum record as OctaveResults
// Each decode reads the bytes from its block offset to the stored record's length only; a record
// shorter than the block decodes nothing and leaves the result as constructed.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/MainResSeqInfo.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/OctaveSeqInfo.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/StatResults.hpp"
#include "core/types/StatSeqInfo.hpp"
#include "parsers/MemoryStream.hpp"

namespace srconv {

inline std::span<const std::uint8_t> block(const char* raw, std::int32_t offset, std::int32_t recordBytes) {
    const std::int32_t n = std::max(0, recordBytes - offset);
    return {reinterpret_cast<const std::uint8_t*>(raw) + std::max(0, offset), static_cast<std::size_t>(n)};
}

inline std::uint32_t u32At(const char* raw, std::int32_t offset, std::int32_t recordBytes) {
    if (offset < 0 || offset + 4 > recordBytes)
        return 0;
    std::uint8_t b[4];
    std::memcpy(b, raw + offset, 4);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// Times past the stored record are not read (a one-profile copy has no overload time).
template <class R>
void readTimes(const char* raw, std::int32_t recordBytes, std::int32_t measureOfs, std::int32_t overloadOfs,
               R& r) {
    if (measureOfs >= 0 && measureOfs + 4 <= recordBytes)
        r.measureTime = DateTimeSpan(std::int64_t{1000} * u32At(raw, measureOfs, recordBytes));
    if (overloadOfs >= 0 && overloadOfs + 4 <= recordBytes)
        r.overloadTime = DateTimeSpan(std::int64_t{1000} * u32At(raw, overloadOfs, recordBytes));
}

}  // namespace srconv

template <class P>
class UnitFileParser_SRSLMSeqConvFunc : public SeqRawDataConvertFunc<SLMResults, MainResSeqInfo> {
public:
    UnitFileParser_SRSLMSeqConvFunc(std::int32_t offset, std::int32_t measureOfs, std::int32_t overloadOfs,
                                    std::int32_t thirdOfs, std::int32_t recordBytes, std::uint16_t setupFlags,
                                    std::uint32_t resultMask = 0x7FFFFF)
        : SeqRawDataConvertFunc(offset),
          measureOfs(measureOfs),
          overloadOfs(overloadOfs),
          thirdOfs(thirdOfs),
          recordBytes(recordBytes),
          setupFlags(setupFlags),
          resultMask(resultMask) {}

    void convert(const char* raw, const MainResSeqInfo& info, SLMResults& r, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        r.seqInfo = info;
        MemoryStream in(srconv::block(raw, ofsInRec, recordBytes));
        if (info.settingsInfo)
            P::readSlmValues(in, r, info.settingsInfo, setupFlags, nullptr);
        srconv::readTimes(raw, recordBytes, measureOfs, overloadOfs, r);
        if (thirdOfs >= 0 && thirdOfs + 4 <= recordBytes)
            r.selfVibOvl = DateTimeSpan(std::int64_t{1000} * srconv::u32At(raw, thirdOfs, recordBytes));
        status = r.overloadTime.span > 0;
        if (info.settingsInfo)
            r.calcDerivedResults(info.settingsInfo->measureInfo, resultMask);
    }
    std::int64_t readEnd(const MainResSeqInfo&) const override { return recordBytes; }
    std::int64_t readBegin(const MainResSeqInfo&) const override { return 0; }

    std::int32_t measureOfs, overloadOfs, thirdOfs, recordBytes;
    std::uint16_t setupFlags;
    std::uint32_t resultMask;
};

template <class P>
class UnitFileParser_SRDoseSeqConvFunc : public SeqRawDataConvertFunc<DoseMeterResults, MainResSeqInfo> {
public:
    UnitFileParser_SRDoseSeqConvFunc(std::int32_t offset, std::int32_t measureOfs, std::int32_t overloadOfs,
                                     std::int32_t thirdOfs, std::int32_t recordBytes,
                                     std::uint32_t resultMask = 0x3FFFFFFF)
        : SeqRawDataConvertFunc(offset),
          measureOfs(measureOfs),
          overloadOfs(overloadOfs),
          thirdOfs(thirdOfs),
          recordBytes(recordBytes),
          resultMask(resultMask) {}

    void convert(const char* raw, const MainResSeqInfo& info, DoseMeterResults& r, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        r.seqInfo = info;
        MemoryStream in(srconv::block(raw, ofsInRec, recordBytes));
        if (info.settingsInfo)
            P::readDoseValues(in, r, info.settingsInfo, nullptr);
        srconv::readTimes(raw, recordBytes, measureOfs, overloadOfs, r);
        if (thirdOfs >= 0 && thirdOfs + 4 <= recordBytes) {
            r.idle = DateTimeSpan(std::int64_t{1000} * srconv::u32At(raw, thirdOfs, recordBytes));
            r.doseMeterResultsMask |= 0x1000000;
        }
        status = r.overloadTime.span > 0;
        if (info.settingsInfo && info.profileInfo)
            r.calcDerivedResults(info.settingsInfo->measureInfo, *info.profileInfo, resultMask);
    }
    std::int64_t readEnd(const MainResSeqInfo&) const override { return recordBytes; }
    std::int64_t readBegin(const MainResSeqInfo&) const override { return 0; }

    std::int32_t measureOfs, overloadOfs, thirdOfs, recordBytes;
    std::uint32_t resultMask;
};

// One value of the dose results a stored copy decodes into: a level, or an exposure in its own
// hundredths; no value (the undefined level) when the results do not hold it.
template <class P>
class UnitFileParser_SRLoggerDoseSeqConvFunc : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    UnitFileParser_SRLoggerDoseSeqConvFunc(std::uint32_t bit, std::int32_t offset, std::int32_t measureOfs,
                                           std::int32_t overloadOfs, std::int32_t recordBytes)
        : SeqRawDataConvertFunc(offset),
          bit(bit),
          dose(offset, measureOfs, overloadOfs, -1, recordBytes, bit) {}

    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override {
        DoseMeterResults r;
        dose.convert(raw, MainResSeqInfo(info), r, status, time, step);
        Db100 level;
        Pa2h100 exposure;
        if (r.getLevel(bit, level))
            result = level;
        else if (r.getExposure(bit, exposure))
            result = Db100::fromRaw(exposure.pa2h100);
        else
            result = Db100::fromRaw(Db100::undefinedLevel);
    }
    std::int64_t readEnd(const SeqInfo&) const override { return dose.recordBytes; }
    std::int64_t readBegin(const SeqInfo&) const override { return 0; }

    std::uint32_t bit;
    UnitFileParser_SRDoseSeqConvFunc<P> dose;
};

// One derived value of the meter results a stored copy decodes into (decoded with setup flags 0).
template <class P>
class UnitFileParser_SRLoggerSLMSeqConvFunc : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    UnitFileParser_SRLoggerSLMSeqConvFunc(std::uint32_t bit, std::int32_t offset, std::int32_t measureOfs,
                                          std::int32_t overloadOfs, std::int32_t recordBytes)
        : SeqRawDataConvertFunc(offset),
          bit(bit),
          slm(offset, measureOfs, overloadOfs, -1, recordBytes, 0, bit) {}

    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override {
        SLMResults r;
        slm.convert(raw, MainResSeqInfo(info), r, status, time, step);
        Db100 level;
        result = r.getLevel(bit, level) ? level : Db100::fromRaw(Db100::undefinedLevel);
    }
    std::int64_t readEnd(const SeqInfo&) const override { return slm.recordBytes; }
    std::int64_t readBegin(const SeqInfo&) const override { return 0; }

    std::uint32_t bit;
    UnitFileParser_SRSLMSeqConvFunc<P> slm;
};

template <class P>
class UnitFileParser_SRStatSeqConvFunc : public SeqRawDataConvertFunc<StatResults, StatSeqInfo> {
public:
    UnitFileParser_SRStatSeqConvFunc(std::int32_t offset, std::int32_t recordBytes)
        : SeqRawDataConvertFunc(offset), recordBytes(recordBytes) {}

    void convert(const char* raw, const StatSeqInfo& info, StatResults& r, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        r.seqInfo = info;
        const auto bytes = srconv::block(raw, ofsInRec, recordBytes);
        MemoryStream in(bytes);
        try {
            P::readStatValues(in, static_cast<std::uint16_t>(std::min<std::size_t>(bytes.size() / 2, 0xFFFF)),
                              r);
        } catch (const std::exception&) {
            // A damaged copy decodes as no values.
        }
        status = false;
    }
    std::int64_t readEnd(const StatSeqInfo&) const override { return recordBytes; }

    std::int32_t recordBytes;
};

template <class P>
class UnitFileParser_SROctaveSeqConvFunc : public SeqRawDataConvertFunc<OctaveResults, OctaveSeqInfo> {
public:
    UnitFileParser_SROctaveSeqConvFunc(std::int32_t offset, std::int32_t recordBytes)
        : SeqRawDataConvertFunc(offset), recordBytes(recordBytes) {}

    void convert(const char* raw, const OctaveSeqInfo& info, OctaveResults& r, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        r.seqInfo = info;
        r.spectInfo = info.spectInfo;
        r.octFreqInfo = info.octFreqInfo;
        const auto bytes = srconv::block(raw, ofsInRec, recordBytes);
        MemoryStream in(bytes);
        P::readOctaveValues(in, static_cast<std::uint16_t>(std::min<std::size_t>(bytes.size() / 2, 0xFFFF)),
                            r, false);
        status = false;
    }
    std::int64_t readEnd(const OctaveSeqInfo&) const override { return recordBytes; }

    std::int32_t recordBytes;
};
