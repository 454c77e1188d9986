#include "core/archive/TonalityInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/SpectrumInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, TonalityInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("shortBandInfo", v.shortBandInfo);
    ar& make_nvp("fullBandInfo", v.fullBandInfo);
}

VM_INSTANTIATE_SERIALIZE(TonalityInfo)
