#include "core/archive/SeatInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, SeatInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("baseChannel", v.baseChannel);
    ar& make_nvp("seatChannel", v.seatChannel);
    ar& make_nvp("baseXChannel", v.baseXChannel);
    ar& make_nvp("seatXChannel", v.seatXChannel);
    ar& make_nvp("baseYChannel", v.baseYChannel);
    ar& make_nvp("seatYChannel", v.seatYChannel);
    ar& make_nvp("baseZChannel", v.baseZChannel);
    ar& make_nvp("seatZChannel", v.seatZChannel);
}

VM_INSTANTIATE_SERIALIZE(SeatInfo)
