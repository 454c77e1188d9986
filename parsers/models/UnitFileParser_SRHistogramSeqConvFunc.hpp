#pragma once
// Converter of a stored histogram copy (record 11) into HistogramResults, decoded by the static
// value reader of the parser class P; the classes come from the sequence's descriptor.

#include <algorithm>
#include <cstdint>
#include <exception>

#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/HistogramResults.hpp"
#include "core/types/HistogramSeqInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/models/UnitFileParser_SRMainResultsSeqConvFunc.hpp"

template <class P>
class UnitFileParser_SRHistogramSeqConvFunc
    : public SeqRawDataConvertFunc<HistogramResults, HistogramSeqInfo> {
public:
    UnitFileParser_SRHistogramSeqConvFunc(std::int32_t offset, std::int32_t recordBytes)
        : SeqRawDataConvertFunc(offset), recordBytes(recordBytes) {}

    void convert(const char* raw, const HistogramSeqInfo& info, HistogramResults& r, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        r.seqInfo = info;
        r.histInfo = info.histInfo;
        r.histogram.clear();
        const auto bytes = srconv::block(raw, ofsInRec, recordBytes);
        MemoryStream in(bytes);
        try {
            P::readHistogramValues(
                in, static_cast<std::uint16_t>(std::min<std::size_t>(bytes.size() / 2, 0xFFFF)), r);
        } catch (const std::exception&) {
            // A damaged copy decodes as no classes.
            r.histogram.clear();
        }
        status = false;
    }
    std::int64_t readEnd(const HistogramSeqInfo&) const override { return recordBytes; }

    std::int32_t recordBytes;
};
