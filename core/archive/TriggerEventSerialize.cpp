#include "core/archive/TriggerEventSerialize.hpp"

#include <cstdint>
#include <vector>

#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/OctaveResultsSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, TriggerEvent& v, const unsigned version) {
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
        v = TriggerEvent();  // members a version lacks keep their defaults
    ar& make_nvp("index", v.index);
    ar& make_nvp("channelNo", v.channelNo);
    ar& make_nvp("values", v.values);
    // Two members no longer used keep their places.
    std::vector<std::int32_t> unusedList;
    DateTimeSpan unusedSpan;
    ar& make_nvp("temp", unusedList);
    ar& make_nvp("temp", unusedSpan);
    if (version >= 1) {
        ar& make_nvp("times", v.times);
        ar& make_nvp("freqs", v.freqs);
    }
    if (version >= 2) {
        ar& make_nvp("start", v.start);
        ar& make_nvp("stop", v.stop);
    }
    if (version >= 3) {
        ar& make_nvp("type", v.type);
        ar& make_nvp("flags", v.flags);
    }
    if (version >= 4) {
        ar& make_nvp("profCriterion1", v.profCriterion1);
        ar& make_nvp("profCriterion2", v.profCriterion2);
    }
    if (version >= 5)
        ar& make_nvp("octSpectrum", v.octSpectrum);
}

VM_INSTANTIATE_SERIALIZE(TriggerEvent)
