#include "parsers/UnitFileParser_SystemCheckSeqConvFunc.hpp"

#include "parsers/RawRecordWords.hpp"

void UnitFileParser_SystemCheckSeqConvFunc::prepareResult(const SystemCheckSeqInfo& info,
                                                          SystemCheckParams& result) {
    result = SystemCheckParams(info);
    result.seqInfo.simpleResult = true;
    result.mask = info.mask;
}

void UnitFileParser_SystemCheckSeqConvFunc::convert(const char* raw, const SystemCheckSeqInfo&,
                                                    SystemCheckParams& result, bool& status,
                                                    const DateTimeSpan&, const DateTimeSpan&) const {
    status = false;
    auto word = [raw](int i) { return raw + std::ptrdiff_t{2} * i; };
    auto level = [&](int i, std::int32_t scale) {
        return raw_record::isUndefined(word(i)) ? Db100::fromRaw(Db100::undefinedLevel)
                                                : Db100::fromRaw(raw_record::s16(word(i)) * scale);
    };
    result.type = raw_record::s16(word(0));
    result.dt = DateTime(raw_record::u16(word(1)), raw_record::u16(word(2)));
    result.result = raw_record::s16(word(3)) != 0 ? 1 : 0;
    result.factor = level(4, 1);
    result.level = level(5, 1);
    result.preBackground = level(6, 10);
    result.postBackground = level(7, 10);
    result.assigned = raw_record::s16(word(8)) != 0 ? 1 : 0;
}
