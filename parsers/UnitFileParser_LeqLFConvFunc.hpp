#pragma once
// Low-frequency level of a logger record, derived from the record's third-octave spectrum: the
// record is converted through the octave sequence's own converter and its low-frequency level taken.
// Without an octave converter the level is 0.

#include <memory>

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/OctaveSeqInfo.hpp"
#include "core/types/SeqInfo.hpp"

class UnitFileParser_LeqLFConvFunc : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    using OctaveConvFuncPtr = std::shared_ptr<SeqRawDataConvertFunc<OctaveResults, OctaveSeqInfo>>;

    UnitFileParser_LeqLFConvFunc(OctaveConvFuncPtr octaveConvFunc, const OctaveSeqInfo& octaveInfo)
        : SeqRawDataConvertFunc(-1), octaveConvFunc(std::move(octaveConvFunc)), octaveInfo(octaveInfo) {}

    void prepareResult(const SeqInfo&, Db100&) override {}
    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override;
    // The octave converter decides what it reads; the offset -1 is only the key of this kind.
    std::int64_t readEnd(const SeqInfo& info) const override;
    std::int64_t readBegin(const SeqInfo& info) const override;

    OctaveConvFuncPtr octaveConvFunc;
    OctaveSeqInfo octaveInfo;
};
