#include "core/archive/EventsManagerSerialize.hpp"

#include <boost/serialization/list.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/EventDataSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, EventsManager& v, const unsigned /*version*/) {
    if constexpr (Archive::is_loading::value)
        v.clear();
    ar& boost::serialization::make_nvp("events", v.events);
}

VM_INSTANTIATE_SERIALIZE(EventsManager)
