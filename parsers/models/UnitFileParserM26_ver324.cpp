#include "parsers/models/UnitFileParserM26_ver324.hpp"

#include "core/types/ChannelInfo.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"

void UnitFileParserM26_ver324::readEventRecordingSetupTail(PayloadReader& r) {
    UnitFileParserM26_ver321::readEventRecordingSetupTail(r);
    EventInfo& e = deviceInfo->eventInfo;
    r.seek(12);
    const std::uint16_t source = r.u16();
    if (source == 0)
        e.signalSource = 1;
    else if (source == 1)
        e.signalSource = 2;
    e.features |= EventInfo::signalSourceBit;
    if (e.signalSource != 2)
        return;
    // The channel record scaled the range for the first profile's weighting (an A-like weighting adds
    // the acceleration reference less the velocity reference and 3400); the second's applies instead.
    const std::int32_t acc = deviceInfo->refLev.acc.db100;
    const std::int32_t vel = deviceInfo->refLev.vel.db100;
    for (ChannelInfo& c : measureInfo->channelsInfo) {
        if (!c.hasFeature(ChannelInfo::waveRangeDbBit) || c.profilesInfo.size() < 2)
            continue;
        const int f0 = filterFamily(c.profilesInfo.itemAt(0)->filter.filter);
        const int f1 = filterFamily(c.profilesInfo.itemAt(1)->filter.filter);
        if (f0 == f1)
            continue;
        std::int32_t range = c.waveRangeDb.db100;
        if (f0 == 0)
            range += acc;
        else if (f0 == 1)
            range += vel - 3400;
        if (f1 == 0)
            range -= acc;
        else if (f1 == 1)
            range += 3400 - vel;
        c.waveRangeDb = Db100::fromRaw(range);
    }
}
