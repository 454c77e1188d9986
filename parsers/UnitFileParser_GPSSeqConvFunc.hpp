#pragma once
// A GPS fix of a logger record. The record is the GPS block's payload as the instrument wrote it; its
// length in words is fixed when the sequence is made, and the decoding is DecodeGPSRecord's.

#include <cstddef>
#include <cstdint>

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/GPSResults.hpp"
#include "core/types/GPSSeqInfo.hpp"

// Fills `out` from the words of a GPS record (20 words: signal quality, second, minute, hour, day,
// month, year, latitude and longitude as five words each, altitude, its decimal digits, speed). False
// for fewer than 20 words, `out` then untouched. A value the instrument marks undefined sets its bit in
// the undefined mask instead of the results mask; time, position, altitude and speed are taken only
// from a valid fix.
bool DecodeGPSRecord(const std::uint16_t* words, std::size_t count, GPSResults& out);

class UnitFileParser_GPSSeqConvFunc : public SeqRawDataConvertFunc<GPSResults, GPSSeqInfo> {
public:
    explicit UnitFileParser_GPSSeqConvFunc(std::uint16_t recordLength)
        : SeqRawDataConvertFunc(0), recordLength(recordLength) {}

    void prepareResult(const GPSSeqInfo& info, GPSResults& result) override;
    void convert(const char* raw, const GPSSeqInfo& info, GPSResults& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const GPSSeqInfo&) const override { return std::int64_t{recordLength} * 2; }

    std::uint16_t recordLength;  // in words
};
