#include "core/types/MarkerInfo.hpp"

#include <atomic>

#include "core/base/StringCodec.hpp"

namespace {

std::atomic<const MarkerInfoNaming*> naming{nullptr};

constexpr int markerTextId = 3340;  // "Marker"

}  // namespace

void setMarkerInfoNaming(const MarkerInfoNaming* n) {
    naming.store(n);
}

MarkerInfo::MarkerInfo(std::int32_t no, std::int32_t type, const std::vector<DateTimeSpan>& spans)
    : markerNo(no), markerType(type) {
    assign(spans.begin(), spans.end());
}

std::optional<MarkerInfo::Period> MarkerInfo::period(std::size_t i) const {
    if (2 * i + 1 >= size())
        return std::nullopt;
    return Period((*this)[2 * i], (*this)[2 * i + 1]);
}

const std::wstring& MarkerInfo::getName(const SeqInfo* info, std::wstring_view overrideName,
                                        string_codec& codec) const {
    if (const auto* n = naming.load())
        return n->getName(*this, info, overrideName, codec);
    if (!overrideName.empty())
        return codec.append(overrideName);
    if (!markerName.empty())
        return codec.append(markerName);
    codec.appendText(markerTextId);
    codec.appendChar(L' ');
    return codec.append(std::to_wstring(markerNo));
}

std::wstring MarkerInfo::getName(const SeqInfo* info, std::wstring_view overrideName) const {
    transparent_string_codec codec;
    return getName(info, overrideName, codec);
}

namespace {

MarkerInfo::Period moved(const MarkerInfo::Period& p, DateTimeSpan d) {
    return {p.first + d, p.second + d};
}

template <class Map>
void shiftKeys(Map& map, DateTimeSpan d) {
    Map out;
    for (auto& entry : map)
        out.emplace(moved(entry.first, d), std::move(entry.second));
    map = std::move(out);
}

template <class Map>
void addEntries(Map& to, const Map& from, DateTimeSpan d) {
    for (const auto& entry : from) {
        if constexpr (requires { to.try_emplace(entry.first, entry.second); })
            to.try_emplace(moved(entry.first, d), entry.second);
        else
            to.emplace(moved(entry.first, d), entry.second);
    }
}

}  // namespace

void MarkerInfo::shift(DateTimeSpan d) {
    for (DateTimeSpan& t : *this)
        t += d;
    shiftKeys(comments, d);
    shiftKeys(attrs, d);
    shiftKeys(mmInfo, d);
    shiftKeys(triggerEvents, d);
    shiftKeys(dustErrors, d);
    shiftKeys(alarms, d);
}

void MarkerInfo::addPeriodsOf(const MarkerInfo& other, DateTimeSpan offset) {
    addEntries(comments, other.comments, offset);
    addEntries(attrs, other.attrs, offset);
    addEntries(mmInfo, other.mmInfo, offset);
    addEntries(triggerEvents, other.triggerEvents, offset);
    addEntries(dustErrors, other.dustErrors, offset);
    addEntries(alarms, other.alarms, offset);
}
