#pragma once
// A system check from the first nine words of its record (the offset is not used): type, packed date
// and time, passed flag, factor, level, background before and after (words in tenths of a dB, stored
// in hundredths) and the assigned flag. An undefined word among the levels leaves that level undefined.

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SystemCheckParams.hpp"
#include "core/types/SystemCheckSeqInfo.hpp"

class UnitFileParser_SystemCheckSeqConvFunc
    : public SeqRawDataConvertFunc<SystemCheckParams, SystemCheckSeqInfo> {
public:
    static constexpr std::int64_t recordBytes = 18;

    UnitFileParser_SystemCheckSeqConvFunc() : SeqRawDataConvertFunc(0) {}

    void prepareResult(const SystemCheckSeqInfo& info, SystemCheckParams& result) override;
    void convert(const char* raw, const SystemCheckSeqInfo& info, SystemCheckParams& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const SystemCheckSeqInfo&) const override { return recordBytes; }
};
