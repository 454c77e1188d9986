#pragma once
// Reads a GPS fix from its 80-byte record. The fix time's validity is not stored: a fix read back has
// a valid time.

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/GPSResults.hpp"
#include "core/types/GPSSeqInfo.hpp"

class SeqBinFile_GPSSeqConvFunc : public SeqRawDataConvertFunc<GPSResults, GPSSeqInfo> {
public:
    explicit SeqBinFile_GPSSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const GPSSeqInfo& info, GPSResults& result) override {
        result = GPSResults(info);
        result.seqInfo.simpleResult = true;
    }
    void convert(const char* raw, const GPSSeqInfo&, GPSResults& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        status = false;
        const char* p = raw + ofsInRec;
        auto word = [&p] {
            const std::int32_t v = seq_bin::loadI32(p);
            p += 4;
            return v;
        };
        auto real = [&p] {
            const double v = seq_bin::loadDouble(p);
            p += 8;
            return v;
        };
        auto position = [&word](GPSPosition& g) {
            for (std::int32_t* v : {&g.degree, &g.minute, &g.second, &g.millisecond, &g.direction})
                *v = word();
        };
        result.gpsResultsMask = static_cast<std::uint32_t>(word());
        result.undefinedMask = static_cast<std::uint32_t>(word());
        result.signalQuality = word();
        result.dateTime = DateTime();
        result.dateTime.SetDays(real());
        position(result.latitude);
        position(result.longitude);
        result.altitude = real();
        result.speed = Int100::fromRaw(word());
        result.heading = Int10::fromRaw(word());
        result.hdop = Int10::fromRaw(word());
    }
    std::int64_t readEnd(const GPSSeqInfo&) const override {
        return std::int64_t{ofsInRec} + seq_bin::gpsRecordBytes;
    }
};
