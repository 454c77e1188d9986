#include "core/archive/CrossSpectrumInfoSerialize.hpp"

#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/BitSetSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, CrossSpectrumInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("refChannel", v.refChannel);
    ar& make_nvp("nofLines", v.nofLines);
    vm::archive::BitSet bits{&v.enabledChannels};
    ar& make_nvp("enabledChannels", bits);
    ar& make_nvp("corrValues", v.corrValues);
    ar& make_nvp("minValues", v.minValues);
}

VM_INSTANTIATE_SERIALIZE(CrossSpectrumInfo)
