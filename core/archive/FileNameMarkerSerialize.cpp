#include "core/archive/FileNameMarkerSerialize.hpp"

#include <cstdint>
#include <vector>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"

namespace {

// A time kept in ms in memory and stored as a DateTimeSpan.
template <class Archive>
void serializeSpan(Archive& ar, const char* name, std::int64_t& ms) {
    DateTimeSpan span(ms);
    ar& boost::serialization::make_nvp(name, span);
    ms = span.span;
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, FileNameMarker& v, const unsigned version) {
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
        v = FileNameMarker();
    serializeSpan(ar, "startTime", v.startTime);
    ar& make_nvp("fileName", v.fileName);
    if (version >= 1) {
        serializeSpan(ar, "duration", v.duration);
        ar& make_nvp("wave", v.wave);
    }
    if (version >= 2)
        ar& make_nvp("missingWave", v.missingWave);
    if (version >= 3)
        serializeSpan(ar, "startTimeOfs", v.startTimeOfs);
}

template <class Archive>
void serialize(Archive& ar, FileNameMarkersManager& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("BaseType",
                                       boost::serialization::base_object<std::vector<FileNameMarker>>(v));
}

VM_INSTANTIATE_SERIALIZE(FileNameMarker)
VM_INSTANTIATE_SERIALIZE(FileNameMarkersManager)
