#include "parsers/models/UnitFileParserM26_ver311.hpp"

#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"

void UnitFileParserM26_ver311::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t words) {
    switch (id) {
        case 30:
        case 31:
        case 49:
        case 50:
        case 54:
            // Known to this version and of no use: passed over.
            finishRecord(in, static_cast<std::int64_t>(in.tellg()), words);
            return;
        default:
            UnitFileParserG45_ver308::dispatchRecord(in, id, words);
    }
}

void UnitFileParserM26_ver311::readSeatChannels(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 2);
    PayloadReader r(p, 44);
    SeatInfo& s = measureInfo->seatInfo;
    // 0 selects channels 1 to 3, any other word 4 to 6.
    const std::int32_t base = r.u16() == 0 ? 1 : 4;
    const std::int32_t seat = r.u16() == 0 ? 1 : 4;
    s.baseXChannel = base;
    s.baseYChannel = base + 1;
    s.baseZChannel = base + 2;
    s.seatXChannel = seat;
    s.seatYChannel = seat + 1;
    s.seatZChannel = seat + 2;
    measureInfo->featuresMask |= MeasureInfo::seatInfoBit;
}
