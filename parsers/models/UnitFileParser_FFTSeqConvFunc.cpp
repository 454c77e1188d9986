#include "parsers/models/UnitFileParser_FFTSeqConvFunc.hpp"

#include <algorithm>

#include "core/storage/SeqBinFile_FFTSeqConvFunc.hpp"
#include "parsers/RawRecordWords.hpp"

namespace {

std::int64_t lineCount(const FFTSeqInfo& info) {
    return std::int64_t{info.fftFreqInfo.nofLines} + info.fftFreqInfo.nofTotals;
}

}  // namespace

void UnitFileParser_FFTSeqConvFunc::prepareResult(const FFTSeqInfo& info, FFTResults& result) {
    // The same result layout as a spectrum read from a record file.
    SeqBinFile_FFTSeqConvFunc(ofsInRec).prepareResult(info, result);
}

void UnitFileParser_FFTSeqConvFunc::convert(const char* raw, const FFTSeqInfo& info, FFTResults& result,
                                            bool& status, const DateTimeSpan&, const DateTimeSpan&) const {
    // Every FFT layout has a flag word; a negative offset only reads as "no overload".
    status = flagOffset >= 0 && (raw_record::s16(raw + flagOffset) & 1) != 0;
    result.overload = status;
    result.fft.resize(static_cast<std::size_t>(std::max<std::int64_t>(lineCount(info), 0)));
    const char* p = raw + ofsInRec;
    for (std::size_t i = 0; i < result.fft.size(); ++i, p += 2)
        result.fft[i] = Db100::fromRaw(raw_record::s16(p) * 10);
}

std::int64_t UnitFileParser_FFTSeqConvFunc::readBegin(const FFTSeqInfo&) const {
    return flagOffset >= 0 ? std::min(ofsInRec, flagOffset) : ofsInRec;
}

std::int64_t UnitFileParser_FFTSeqConvFunc::readEnd(const FFTSeqInfo& info) const {
    if (info.fftFreqInfo.nofLines < 0 || info.fftFreqInfo.nofTotals < 0)
        return -1;
    const std::int64_t end = std::int64_t{ofsInRec} + 2 * lineCount(info);
    return flagOffset >= 0 ? std::max(end, std::int64_t{flagOffset} + 2) : end;
}
