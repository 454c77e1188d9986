#pragma once
// Converters of stored reverberation-time copies that decode through the value readers of the
// parser class P (static members, so a converter needs no parser and stays valid after the parse):
//   UnitFileParser_SRRT60SeqConvFunc<P>     an RT60 results copy (P::readRt60Values)
//   UnitFileParser_SRAvgRT60SeqConvFunc<P>  an averaged RT60 results copy (P::readAvgRt60Values, with
//                                           the converter's extra value)
// Every record starts from a fresh RT60Results carrying the sequence's descriptor, its band layout
// and spectrum type; the copy is decoded with the settings the descriptor names, without the
// record readers' length checks (a short copy leaves the fresh result). Overload is never reported.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/RT60Results.hpp"
#include "core/types/RT60SeqInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/models/UnitFileParser_SRMainResultsSeqConvFunc.hpp"

namespace rt60conv {

inline void prepare(const RT60SeqInfo& info, RT60Results& r) {
    r = RT60Results(info);
    r.octFreqInfo = info.octFreqInfo;
    r.oct1_3 = info.spectType;
}

// Decodes the copy's bytes with `read`(stream, words, unit, settings) when the descriptor names
// settings.
template <class Read>
void decode(const char* raw, std::int32_t offset, std::int32_t recordBytes, const RT60SeqInfo& info,
            RT60Results& r, Read&& read) {
    prepare(info, r);
    if (info.settingsInfo == nullptr)
        return;
    const std::span<const std::uint8_t> bytes = srconv::block(raw, offset, recordBytes);
    MemoryStream in(bytes);
    const auto words = static_cast<std::uint16_t>(std::min<std::size_t>(bytes.size() / 2, 0xFFFF));
    read(in, words, info.settingsInfo->unitInfo, info.settingsInfo->measureInfo.rt60Info);
}

}  // namespace rt60conv

template <class P>
class UnitFileParser_SRRT60SeqConvFunc : public SeqRawDataConvertFunc<RT60Results, RT60SeqInfo> {
public:
    UnitFileParser_SRRT60SeqConvFunc(std::int32_t offset, std::int32_t recordBytes)
        : SeqRawDataConvertFunc(offset), recordBytes(recordBytes) {}

    void prepareResult(const RT60SeqInfo& info, RT60Results& r) override { rt60conv::prepare(info, r); }
    void convert(const char* raw, const RT60SeqInfo& info, RT60Results& r, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        rt60conv::decode(raw, ofsInRec, recordBytes, info, r,
                         [&](auto& in, auto words, auto& unit, auto& settings) {
                             P::readRt60Values(in, words, unit, settings, r, false);
                         });
        status = false;
    }
    std::int64_t readEnd(const RT60SeqInfo&) const override { return recordBytes; }

    std::int32_t recordBytes;
};

template <class P>
class UnitFileParser_SRAvgRT60SeqConvFunc : public SeqRawDataConvertFunc<RT60Results, RT60SeqInfo> {
public:
    UnitFileParser_SRAvgRT60SeqConvFunc(std::int32_t offset, std::int32_t recordBytes, std::int32_t extra = 0)
        : SeqRawDataConvertFunc(offset), recordBytes(recordBytes), extra(extra) {}

    void prepareResult(const RT60SeqInfo& info, RT60Results& r) override { rt60conv::prepare(info, r); }
    void convert(const char* raw, const RT60SeqInfo& info, RT60Results& r, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        rt60conv::decode(raw, ofsInRec, recordBytes, info, r,
                         [&](auto& in, auto words, auto& unit, auto& settings) {
                             P::readAvgRt60Values(in, words, extra, unit, settings, r, false);
                         });
        status = false;
    }
    std::int64_t readEnd(const RT60SeqInfo&) const override { return recordBytes; }

    std::int32_t recordBytes;
    std::int32_t extra;
};
