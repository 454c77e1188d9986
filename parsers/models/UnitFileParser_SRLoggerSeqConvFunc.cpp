#include "parsers/models/UnitFileParser_SRLoggerSeqConvFunc.hpp"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

std::uint32_t u32At(const char* p) {
    std::uint8_t b[4];
    std::memcpy(b, p, 4);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::int16_t i16At(const char* p) {
    std::uint8_t b[2];
    std::memcpy(b, p, 2);
    return static_cast<std::int16_t>(b[0] | (b[1] << 8));
}

// An overload offset whose 4 bytes lie outside the stored record reads nothing.
std::int32_t boundedOverload(std::int32_t offset, std::int32_t recordBytes) {
    return offset >= 0 && offset + 4 <= recordBytes ? offset : -1;
}

}  // namespace

UnitFileParser_SRLoggerSeqConvFunc::UnitFileParser_SRLoggerSeqConvFunc(std::int32_t offset,
                                                                       std::int32_t overload, int scaleFlag,
                                                                       std::int32_t recordBytes)
    : SeqRawDataConvertFunc(offset),
      overloadOffset(boundedOverload(overload, recordBytes)),
      scale(scaleFlag == 1 ? 1 : 10) {}

void UnitFileParser_SRLoggerSeqConvFunc::convert(const char* raw, const SeqInfo&, Db100& result, bool& status,
                                                 const DateTimeSpan&, const DateTimeSpan&) const {
    result = Db100::fromRaw(i16At(raw + ofsInRec) * scale);
    status = overloadOffset >= 0 && u32At(raw + overloadOffset) != 0;
}

bool UnitFileParser_SRLoggerSeqConvFunc::isSpecialRecord(const char* raw) const {
    return static_cast<std::uint16_t>(i16At(raw + ofsInRec)) == 0xD000;
}

UnitFileParser_SRLoggerSeqConvFuncEx::UnitFileParser_SRLoggerSeqConvFuncEx(std::int32_t offset,
                                                                           std::int32_t overload,
                                                                           std::int32_t recordBytes)
    : SeqRawDataConvertFunc(offset), overloadOffset(boundedOverload(overload, recordBytes)) {}

void UnitFileParser_SRLoggerSeqConvFuncEx::convert(const char* raw, const SeqInfo&, Db100& result,
                                                   bool& status, const DateTimeSpan&,
                                                   const DateTimeSpan&) const {
    // A value beyond the level's range saturates as Db100 does for a finite level.
    const std::int64_t v = std::int64_t{static_cast<std::int32_t>(u32At(raw + ofsInRec))} * 100;
    result = Db100::fromRaw(static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN + 1, INT32_MAX)));
    status = overloadOffset >= 0 && u32At(raw + overloadOffset) != 0;
}
