#include "settings/ProtectorInfoSerialize.hpp"

#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, ProtectorInfo& p, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("vMeanAtt", p.vMeanAtt);
    ar& make_nvp("vStandDev", p.vStandDev);
    ar& make_nvp("vAPV", p.vAPV);
    ar& make_nvp("nH", p.nH);
    ar& make_nvp("nM", p.nM);
    ar& make_nvp("nL", p.nL);
    ar& make_nvp("nSNR", p.nSNR);
    if (version >= 1) {
        ar& make_nvp("nNRR", p.nNRR);
        ar& make_nvp("nType", p.nType);
    }
    if (version >= 2)
        ar& make_nvp("betaFactor", p.betaFactor);
}

VM_INSTANTIATE_SERIALIZE(ProtectorInfo)
