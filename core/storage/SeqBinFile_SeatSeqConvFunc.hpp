#pragma once
// Reads the seat values of the groups the descriptor's mask selects. Every stored value is a value:
// the record cannot tell one stored as 0.0 for lack of a value from a measured 0.0.

#include <optional>

#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SeatResults.hpp"
#include "core/types/SeatSeqInfo.hpp"

class SeqBinFile_SeatSeqConvFunc : public SeqRawDataConvertFunc<SeatResults, SeatSeqInfo> {
public:
    explicit SeqBinFile_SeatSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const SeatSeqInfo& info, SeatResults& result) override {
        result = SeatResults(info);
        result.seqInfo.simpleResult = true;
    }
    void convert(const char* raw, const SeatSeqInfo& info, SeatResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        status = false;
        const char* p = raw + ofsInRec;
        auto read = [&p](std::optional<double>& v) {
            v = seq_bin::loadDouble(p);
            p += 8;
        };
        if (info.resMask & SeatSeqInfo::overallBit)
            for (auto* v : {&result.rms, &result.vdv})
                read(*v);
        if (info.resMask & SeatSeqInfo::axesBit)
            for (auto* v :
                 {&result.rms_x, &result.rms_y, &result.rms_z, &result.vdv_x, &result.vdv_y, &result.vdv_z})
                read(*v);
    }
    std::int64_t readEnd(const SeatSeqInfo& info) const override {
        return std::int64_t{ofsInRec} + SeqBinFile::seatRecordSize(info.resMask);
    }
};
