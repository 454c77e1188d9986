#include "core/archive/STIPAInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, STIPAInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("gender", v.gender);
    ar& make_nvp("nofMeasurements", v.nofMeasurements);
    ar& make_nvp("nofBands", v.nofBands);
    ar& make_nvp("nofMf", v.nofMf);
    ar& make_nvp("correction", v.correction);
    ar& make_nvp("source", v.source);
}

VM_INSTANTIATE_SERIALIZE(STIPAInfo)
