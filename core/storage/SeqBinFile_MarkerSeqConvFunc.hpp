#pragma once
// Reads a marker state stored as a 32-bit signed word at its offset. Marker states carry no flag.

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MarkerSeqInfo.hpp"
#include "core/types/MarkerState.hpp"

class SeqBinFile_MarkerSeqConvFunc : public SeqRawDataConvertFunc<MarkerState, MarkerSeqInfo> {
public:
    explicit SeqBinFile_MarkerSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void convert(const char* raw, const MarkerSeqInfo&, MarkerState& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        result.state = seq_bin::loadI32(raw + ofsInRec);
        status = false;
    }
    std::int64_t readEnd(const MarkerSeqInfo&) const override { return std::int64_t{ofsInRec} + 4; }
};
