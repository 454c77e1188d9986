#include "core/archive/MarkerInfoSerialize.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/unordered_map.hpp>
#include <boost/serialization/unordered_set.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AlarmRecordSerialize.hpp"
#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"
#include "core/archive/SystemCheckParamsSerialize.hpp"
#include "core/archive/TimeRangeSerialize.hpp"
#include "core/archive/TriggerEventSerialize.hpp"

namespace {

// Versions 1 to 9 kept the comments by period number. Loading keys each comment by its period; a
// comment beyond the last complete period has no period and is dropped, and a period met twice keeps
// its first comment.
template <class Archive>
void serializeCommentList(Archive& ar, MarkerInfo& v) {
    std::vector<std::wstring> cmts;
    if constexpr (Archive::is_saving::value) {
        for (std::size_t i = 0; const auto p = v.period(i); ++i) {
            const auto it = v.comments.find(*p);
            cmts.push_back(it != v.comments.end() ? it->second : std::wstring());
        }
    }
    ar& boost::serialization::make_nvp("cmts", cmts);
    if constexpr (Archive::is_loading::value) {
        for (std::size_t i = 0; i < cmts.size(); ++i) {
            const auto p = v.period(i);
            if (!p)
                break;
            v.comments.emplace(*p, std::move(cmts[i]));
        }
    }
}

// Version 6 kept one trigger event per period.
template <class Archive>
void serializeTriggerEventMap(Archive& ar, MarkerInfo& v) {
    std::map<MarkerInfo::Period, TriggerEvent> map;
    if constexpr (Archive::is_saving::value) {
        for (const auto& [period, event] : v.triggerEvents)
            map.emplace(period, event);
    }
    ar& boost::serialization::make_nvp("map", map);
    if constexpr (Archive::is_loading::value) {
        for (auto& entry : map)
            v.triggerEvents.insert(std::move(entry));
    }
}

// The attribute sets are read by hand rather than by the library's unordered loaders: those take the
// writer's bucket count as a count of data to come (a large table of few attributes at the end of an
// archive would be refused) and allocate that many buckets. The bucket count is only a sizing hint of
// the writer and is skipped here. The wrappers stand in for the library's unordered map, its elements
// and the attribute sets, so that their class information is read where the writer wrote it.
using AttrSet = std::unordered_set<std::int32_t>;
using Attrs = decltype(MarkerInfo::attrs);

template <class Archive>
std::size_t readUnorderedHead(Archive& ar) {
    using namespace boost::serialization;
    collection_size_type count;
    ar >> make_nvp("count", count);
    std::uint32_t buckets = 0;
    ar >> make_nvp("bucket_count", buckets);
    if (library_version_type(3) < ar.get_library_version()) {
        item_version_type itemVersion(0);
        ar >> make_nvp("item_version", itemVersion);
    }
    return count;
}

struct AttrSetLoad {
    AttrSet* set;
};
template <class Archive>
void serialize(Archive& ar, AttrSetLoad& w, const unsigned) {
    const std::size_t n = readUnorderedHead(ar);
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t attr = 0;
        ar >> boost::serialization::make_nvp("item", attr);
        w.set->insert(attr);
    }
}

struct AttrEntryLoad {
    Attrs* attrs;
};
template <class Archive>
void serialize(Archive& ar, AttrEntryLoad& w, const unsigned) {
    MarkerInfo::Period period;
    AttrSet set;
    AttrSetLoad setLoad{&set};
    ar >> boost::serialization::make_nvp("first", period);
    ar >> boost::serialization::make_nvp("second", setLoad);
    w.attrs->emplace(period, std::move(set));
}

struct AttrsLoad {
    Attrs* attrs;
};
template <class Archive>
void serialize(Archive& ar, AttrsLoad& w, const unsigned) {
    const std::size_t n = readUnorderedHead(ar);
    w.attrs->clear();
    for (std::size_t i = 0; i < n; ++i) {
        AttrEntryLoad entry{w.attrs};
        ar >> boost::serialization::make_nvp("item", entry);
    }
}

template <class Archive>
void serializeAttrs(Archive& ar, MarkerInfo& v) {
    if constexpr (Archive::is_saving::value) {
        ar << boost::serialization::make_nvp("attrs", v.attrs);
    } else {
        AttrsLoad load{&v.attrs};
        ar >> boost::serialization::make_nvp("attrs", load);
    }
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, MarkerInfo::MMInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
        v = MarkerInfo::MMInfo();
    ar& make_nvp("type", v.type);
    ar& make_nvp("path", v.path);
    if (version >= 1)
        ar& make_nvp("skipTime", v.skipTime);
}

template <class Archive>
void serialize(Archive& ar, MarkerInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
        v = MarkerInfo();  // members a version lacks keep their defaults
    ar& make_nvp("TimeRange", boost::serialization::base_object<TimeRange>(v));
    ar& make_nvp("markerNo", v.markerNo);
    ar& make_nvp("markerType", v.markerType);
    ar& make_nvp("markerName", v.markerName);
    ar& make_nvp("predefinedColor", v.predefinedColor);
    ar& make_nvp("pointMarker", v.pointMarker);
    ar& make_nvp("rt60ResType", v.rt60ResType);
    if (version >= 10)
        ar& make_nvp("comments", v.comments);
    else if (version >= 1)
        serializeCommentList(ar, v);
    if (version >= 2)
        ar& make_nvp("sysCheckParams", v.sysCheckParams);
    if (version >= 3)
        ar& make_nvp("flags", v.flags);
    if (version >= 4)
        serializeAttrs(ar, v);
    if (version >= 5)
        ar& make_nvp("mmInfo", v.mmInfo);
    if (version >= 7)
        ar& make_nvp("triggerEvents", v.triggerEvents);
    else if (version == 6)
        serializeTriggerEventMap(ar, v);
    if (version >= 8)
        ar& make_nvp("dustErrors", v.dustErrors);
    if (version >= 9)
        ar& make_nvp("alarms", v.alarms);
}

VM_INSTANTIATE_SERIALIZE(MarkerInfo::MMInfo)
VM_INSTANTIATE_SERIALIZE(MarkerInfo)
