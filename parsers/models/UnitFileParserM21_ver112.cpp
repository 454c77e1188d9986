#include "parsers/models/UnitFileParserM21_ver112.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

TriggerInfo UnitFileParserM21_ver112::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    if (kind != 0)
        return UnitFileParserM20_ver111::readTriggerRecord(in, words, kind);
    const auto p = readPayloadAtLeast(in, words, 14);
    PayloadReader r(p, 43);
    TriggerInfo& t = deviceInfo->measureTriggerInfo;
    // Word 1 of the mode table means nothing here; 6 is the M21's own mode.
    static constexpr std::int32_t modes[] = {0, -1, 1, 2, 3, 4, 9};
    const std::uint16_t mode = r.u16();
    if (mode < std::size(modes) && modes[mode] >= 0)
        t.triggerMode = modes[mode];
    static constexpr std::int32_t sources[] = {-1, 5, 6, 11, 7, 12, 13, 14};
    const std::uint16_t source = r.u16();
    t.triggerSource = source < std::size(sources) ? sources[source] : -1;
    t.triggerLevel = Db10::fromRaw(r.i16());
    t.triggerGrad = r.u16();
    t.triggerChannel = 1;
    deviceInfo->featuresMask |= 0x2;
    return t;
}

void UnitFileParserM21_ver112::readExtIoRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 6);
    PayloadReader r(p, 46);
    std::uint16_t w[6];
    for (std::uint16_t& x : w)
        x = r.u16();
    ExtendedIOInfo& io = deviceInfo->extIOInfo;
    std::int32_t flags = 0;
    io.mode = w[0] == 0 ? 1 : w[0] == 1 ? 3 : w[0] == 2 ? 4 : 0;
    io.function = 0;
    if (io.mode == 3 || io.mode == 4) {
        flags |= 0x1;
        if (w[1] == 0)
            io.function = io.mode == 3 ? 1 : 2;
    }
    io.polarisation = 0;
    if (io.mode == 3 && io.function == 1) {
        flags |= 0x80;
        io.polarisation = w[5] == 0 ? 3 : w[5] == 1 ? 4 : 0;
    } else if (io.mode == 4 && io.function == 2) {
        flags |= 0x80;
        io.polarisation = w[5] == 0 ? 1 : w[5] == 1 ? 2 : 0;
    }
    io.featuresMask = flags;
    deviceInfo->featuresMask |= 0x40;
}
