#include "core/archive/EventDataSerialize.hpp"

#include <cstdint>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"

namespace {

// Frames that chain from sample 0, each starting where the one before ends, and add up to the
// event's count: what every reader of the sound relies on.
bool framesChain(const EventData::Frames& frames, std::int64_t nofSamples) {
    std::int64_t next = 0;
    for (const EventData::EventFrame& f : frames) {
        if (f.startSample != next || f.nofSamples > INT64_MAX - next || f.nofSamples < INT64_MIN + next)
            return false;
        next += f.nofSamples;
    }
    return next == nofSamples;
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, EventData::EventFrame& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ofs", v.ofs);
    ar& make_nvp("nofSamples", v.nofSamples);
    ar& make_nvp("startSample", v.startSample);
}

template <class Archive>
void serialize(Archive& ar, EventData& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
        v = EventData();
    ar& make_nvp("eventNo", v.eventNo);
    ar& make_nvp("startTime", v.startTime);
    ar& make_nvp("frames", v.frames);
    ar& make_nvp("nofSamples", v.nofSamples);
    if constexpr (Archive::is_loading::value) {
        if (!framesChain(v.frames, v.nofSamples))
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                                    "event frames do not add up");
    }
}

VM_INSTANTIATE_SERIALIZE(EventData::EventFrame)
VM_INSTANTIATE_SERIALIZE(EventData)
