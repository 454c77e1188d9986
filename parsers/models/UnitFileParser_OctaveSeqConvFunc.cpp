#include "parsers/models/UnitFileParser_OctaveSeqConvFunc.hpp"

#include <algorithm>

#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "parsers/RawRecordWords.hpp"

namespace {

std::int64_t bandCount(const OctaveSeqInfo& info) {
    return std::int64_t{info.octFreqInfo.nofOctaves} + info.octFreqInfo.nofTotals;
}

}  // namespace

void UnitFileParser_OctaveSeqConvFunc::prepareResult(const OctaveSeqInfo& info, OctaveResults& result) {
    // The same result layout as a spectrum read from a record file.
    SeqBinFile_OctaveSeqConvFunc(ofsInRec).prepareResult(info, result);
}

void UnitFileParser_OctaveSeqConvFunc::convert(const char* raw, const OctaveSeqInfo& info,
                                               OctaveResults& result, bool& status, const DateTimeSpan&,
                                               const DateTimeSpan&) const {
    status = flagOffset >= 0 && (raw_record::s16(raw + flagOffset) & 1) != 0;
    result.overload = status;
    const std::int64_t n = std::max<std::int64_t>(bandCount(info), 0);
    result.octaves.resize(static_cast<std::size_t>(n));
    const char* p = raw + ofsInRec;
    for (std::size_t i = 0; i < result.octaves.size(); ++i, p += 2)
        result.octaves[i] = Db100::fromRaw(raw_record::s16(p) * multiplier);
}

std::int64_t UnitFileParser_OctaveSeqConvFunc::readBegin(const OctaveSeqInfo&) const {
    return flagOffset >= 0 ? std::min(ofsInRec, flagOffset) : ofsInRec;
}

std::int64_t UnitFileParser_OctaveSeqConvFunc::readEnd(const OctaveSeqInfo& info) const {
    const std::int64_t n = bandCount(info);
    if (info.octFreqInfo.nofOctaves < 0 || info.octFreqInfo.nofTotals < 0)
        return -1;
    const std::int64_t end = std::int64_t{ofsInRec} + 2 * n;
    return flagOffset >= 0 ? std::max(end, std::int64_t{flagOffset} + 2) : end;
}
