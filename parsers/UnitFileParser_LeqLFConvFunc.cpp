#include "parsers/UnitFileParser_LeqLFConvFunc.hpp"

void UnitFileParser_LeqLFConvFunc::convert(const char* raw, const SeqInfo& info, Db100& result, bool& status,
                                           const DateTimeSpan& time, const DateTimeSpan& step) const {
    if (!octaveConvFunc) {
        status = false;
        result = Db100();
        return;
    }
    OctaveResults spectrum;
    octaveConvFunc->prepareResult(octaveInfo, spectrum);
    octaveConvFunc->convert(raw, OctaveSeqInfo(info), spectrum, status, time, step);
    result = spectrum.getLowFreqAWeighted();
}

std::int64_t UnitFileParser_LeqLFConvFunc::readBegin(const SeqInfo&) const {
    return octaveConvFunc ? octaveConvFunc->readBegin(octaveInfo) : 0;
}

std::int64_t UnitFileParser_LeqLFConvFunc::readEnd(const SeqInfo&) const {
    return octaveConvFunc ? octaveConvFunc->readEnd(octaveInfo) : 0;
}
