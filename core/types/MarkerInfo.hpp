#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/TimeRange.hpp"
#include "core/types/AlarmRecord.hpp"
#include "core/types/SystemCheckParams.hpp"
#include "core/types/TriggerEvent.hpp"

class SeqInfo;
class string_codec;

// One marker of a measurement: its periods (the TimeRange part, period i from element 2i to element
// 2i + 1), its number, kind, name and colour, and what is attached to each period. Per-period members
// are keyed by the period's (start, end).
class MarkerInfo : public TimeRange {
public:
    static constexpr unsigned int classVersion = 10;

    using Period = std::pair<DateTimeSpan, DateTimeSpan>;
    struct PeriodHash {
        std::size_t operator()(const Period& p) const { return hashSpanPair(p.first, p.second); }
    };

    // One item attached to a marker period (a file with its skip time).
    struct MMInfo {
        static constexpr unsigned int classVersion = 1;

        std::int32_t type = 0;
        std::wstring path;
        DateTimeSpan skipTime;

        friend bool operator==(const MMInfo&, const MMInfo&) = default;
    };

    MarkerInfo() = default;
    // Number, kind and periods set; no name, colour, flags or attachments.
    MarkerInfo(std::int32_t markerNo, std::int32_t markerType, const std::vector<DateTimeSpan>& spans);
    MarkerInfo(const MarkerInfo&) = default;
    MarkerInfo& operator=(const MarkerInfo&) = default;
    ~MarkerInfo() override = default;

    // Markers are told apart by their number alone.
    friend bool operator==(const MarkerInfo& a, const MarkerInfo& b) { return a.markerNo == b.markerNo; }

    // Period i as a key; nullopt when the range holds no complete period i.
    std::optional<Period> period(std::size_t i) const;

    // Appends the marker's name to the codec and answers the codec's whole text. A non-empty
    // overrideName is the name. info is the sequence the marker belongs to (may be null).
    const std::wstring& getName(const SeqInfo* info, std::wstring_view overrideName,
                                string_codec& codec) const;
    std::wstring getName(const SeqInfo* info, std::wstring_view overrideName) const;

    // Moves every span and every per-period annotation by `d`.
    void shift(DateTimeSpan d);
    // Adds the per-period annotations of `other` (comments, attributes, audio notes, trigger events, dust
    // errors, alarms), their periods moved by `offset`; those this marker holds for a period stay.
    void addPeriodsOf(const MarkerInfo& other, DateTimeSpan offset);

    std::int32_t markerNo = 0;
    std::int32_t markerType = 0;
    std::wstring markerName;
    std::optional<std::uint32_t> predefinedColor;
    bool pointMarker = false;
    std::int32_t flags = 0;
    std::int32_t rt60ResType = 0;
    std::map<Period, std::wstring> comments;
    std::vector<SystemCheckParams> sysCheckParams;
    std::unordered_map<Period, std::unordered_set<std::int32_t>, PeriodHash> attrs;
    std::map<Period, std::list<MMInfo>> mmInfo;
    std::multimap<Period, TriggerEvent> triggerEvents;
    std::map<Period, std::uint32_t> dustErrors;
    std::multimap<Period, AlarmRecord> alarms;
};

// The names of markers by their kind are given by the marker code that installs them here at
// start-up. Until then a marker names itself plainly: its name, or "Marker" and its number.
class MarkerInfoNaming {
public:
    virtual ~MarkerInfoNaming() = default;
    virtual const std::wstring& getName(const MarkerInfo& marker, const SeqInfo* info,
                                        std::wstring_view overrideName, string_codec& codec) const = 0;
};
// Null goes back to the plain names. The object must outlive every later naming call.
void setMarkerInfoNaming(const MarkerInfoNaming* naming);
