#include "core/archive/OctaveFreqInfoSerialize.hpp"

#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FilterTypeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"

static_assert(OctaveFreqInfo::classVersion == 1);

template <class Archive>
void serialize(Archive& ar, OctaveFreqInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("lowestFreq", v.lowestFreq);
    ar& make_nvp("nofOctaves", v.nofOctaves);
    ar& make_nvp("nofTotals", v.nofTotals);
    ar& make_nvp("totalFilters", v.totalFilters);
    ar& make_nvp("freqAgregLevel", v.freqAgregLevel);
    if (version >= 1)
        ar& make_nvp("base", v.base);
}

VM_INSTANTIATE_SERIALIZE(OctaveFreqInfo)
