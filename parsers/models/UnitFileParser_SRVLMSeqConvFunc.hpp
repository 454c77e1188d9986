#pragma once
// Converters of stored summary-result records of the three-channel vibration meters, decoding
// through the vibration block reader of the parser class P (a static member, so a converter needs no
// parser and stays valid after the parse):
//   UnitFileParser_SRVLMSeqConvFunc<P>        one profile's block as VLMResults
//   UnitFileParser_SRLoggerVLMSeqConvFunc<P>  one value of it (by its result bit) as Db100
//   UnitFileParser_SRVibDoseSeqConvFunc<P>    the daily exposure from the three axes' blocks
// Each decode reads its block up to the block's end and the stored record's length only.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MainResSeqInfo.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/VLMResults.hpp"
#include "core/types/VibDoseResults.hpp"
#include "core/types/VibDoseSeqInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/models/UnitFileParser_SRMainResultsSeqConvFunc.hpp"

namespace srconv {

// The bytes [begin, end) of a stored record of `recordBytes`, cut to the record.
inline std::span<const std::uint8_t> range(const char* raw, std::int32_t begin, std::int32_t end,
                                           std::int32_t recordBytes) {
    return block(raw, begin, std::min(end, recordBytes));
}

}  // namespace srconv

template <class P>
class UnitFileParser_SRVLMSeqConvFunc : public SeqRawDataConvertFunc<VLMResults, MainResSeqInfo> {
public:
    UnitFileParser_SRVLMSeqConvFunc(std::int32_t begin, std::int32_t measureOfs, std::int32_t overloadOfs,
                                    std::int32_t end, std::int32_t recordBytes)
        : SeqRawDataConvertFunc(begin),
          measureOfs(measureOfs),
          overloadOfs(overloadOfs),
          end(end),
          recordBytes(recordBytes) {}

    void prepareResult(const MainResSeqInfo& info, VLMResults& r) override { r = VLMResults(info); }
    void convert(const char* raw, const MainResSeqInfo& info, VLMResults& r, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        r.seqInfo = info;
        MemoryStream in(srconv::range(raw, ofsInRec, end, recordBytes));
        P::readVlmValues(in, r);
        // A time past the stored record is not read: no overload.
        srconv::readTimes(raw, recordBytes, measureOfs, overloadOfs, r);
        status = r.overloadTime.span > 0;
        if (info.settingsInfo && info.profileInfo)
            r.calcDerivedResults(*info.profileInfo);
    }
    std::int64_t readEnd(const MainResSeqInfo&) const override { return recordBytes; }
    std::int64_t readBegin(const MainResSeqInfo&) const override { return 0; }

    std::int32_t measureOfs, overloadOfs, end, recordBytes;
};

// One value of the block: a level, or the crest factor in hundredths; 0 when the block lacks it.
template <class P>
class UnitFileParser_SRLoggerVLMSeqConvFunc : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    static constexpr std::uint32_t crestFactorBit = 0x100;

    UnitFileParser_SRLoggerVLMSeqConvFunc(std::uint32_t bit, std::int32_t begin, std::int32_t measureOfs,
                                          std::int32_t overloadOfs, std::int32_t end,
                                          std::int32_t recordBytes)
        : SeqRawDataConvertFunc(0), bit(bit), vlm(begin, measureOfs, overloadOfs, end, recordBytes) {}

    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override {
        const MainResSeqInfo main(info);
        VLMResults r(main);
        vlm.convert(raw, main, r, status, time, step);
        result = Db100::fromRaw(0);
        if ((r.vlmResultsMask & bit) == 0)
            return;
        Db100 level;
        if (bit != crestFactorBit && r.getLevel(bit, level))
            result = level;
        else if (bit == crestFactorBit)
            result = Db100::fromRaw(static_cast<std::int32_t>(std::floor(r.crf * 100.0 + 0.5)));
    }
    std::int64_t readEnd(const SeqInfo&) const override { return vlm.recordBytes; }
    std::int64_t readBegin(const SeqInfo&) const override { return 0; }

    std::uint32_t bit;
    UnitFileParser_SRVLMSeqConvFunc<P> vlm;
};

// The daily exposure of channels 1 to 3 (profile 1 each) from their blocks in one stored record.
template <class P>
class UnitFileParser_SRVibDoseSeqConvFunc : public SeqRawDataConvertFunc<VibDoseResults, VibDoseSeqInfo> {
public:
    UnitFileParser_SRVibDoseSeqConvFunc(std::int32_t end, std::int32_t x, std::int32_t y, std::int32_t z,
                                        std::int32_t recordBytes)
        : SeqRawDataConvertFunc(0), end(end), begins{x, y, z}, recordBytes(recordBytes) {}

    void prepareResult(const VibDoseSeqInfo& info, VibDoseResults& r) override {
        r = VibDoseResults();
        r.seqInfo = info;
    }
    void convert(const char* raw, const VibDoseSeqInfo& info, VibDoseResults& r, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        if (info.settingsInfo == nullptr)
            return;
        VLMResults axes[3] = {VLMResults(0, 0, info.settingsInfo), VLMResults(1, 0, info.settingsInfo),
                              VLMResults(2, 0, info.settingsInfo)};
        for (int i = 0; i < 3; ++i) {
            MemoryStream in(srconv::range(raw, begins[i], std::max(begins[i], end), recordBytes));
            P::readVlmValues(in, axes[i]);
        }
        axes[1].measureTime = axes[0].measureTime;
        axes[2].measureTime = axes[0].measureTime;
        r.calculateFromAxes(info.doseInfo, axes[0], axes[1], axes[2], nullptr);
        r.overload =
            axes[0].overloadTime.span > 0 || axes[1].overloadTime.span > 0 || axes[2].overloadTime.span > 0;
        status = r.overload;
    }
    std::int64_t readEnd(const VibDoseSeqInfo&) const override { return recordBytes; }
    std::int64_t readBegin(const VibDoseSeqInfo&) const override { return 0; }

    std::int32_t end;
    std::int32_t begins[3];
    std::int32_t recordBytes;
};
