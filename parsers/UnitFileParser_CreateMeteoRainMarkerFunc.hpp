#pragma once
// Walks a meteo sequence and collects the spans of the records in which it rained: a record at end
// tick t with rain above 0 (and the rain bit set) adds the span (t - step + 1, t). The rain-marker
// step joins the spans afterwards and lays a marker over them.

#include "core/base/TimeRange.hpp"
#include "core/engine/SeqResultFunc.hpp"
#include "core/types/MeteoResults.hpp"

class UnitFileParser_CreateMeteoRainMarkerFunc : public SeqResultFunc<MeteoResults> {
public:
    bool operator()(const MeteoResults& record, const DateTimeSpan& t, unsigned char status) override;
    void onStep(const DateTimeSpan& s) override { step = s; }

    TimeRange range;
    DateTimeSpan step{0};
};
