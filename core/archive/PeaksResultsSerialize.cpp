#include "core/archive/PeaksResultsSerialize.hpp"

#include <algorithm>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FFTResultsSerialize.hpp"
#include "core/archive/OctaveResultsSerialize.hpp"

template <class Archive, class T>
void serialize(Archive& ar, PeaksResults<T>& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("BaseType_", boost::serialization::base_object<T>(v));
    ar& make_nvp("peaks", v.peaks);
    if constexpr (Archive::is_loading::value) {
        // The look-up stops at the first larger index: peaks out of order would hide some of them.
        std::sort(v.peaks.begin(), v.peaks.end());
        v.peaks.erase(std::unique(v.peaks.begin(), v.peaks.end()), v.peaks.end());
    }
}

#define VM_PEAKS_SERIALIZE_INSTANTIATE_ONE(A, T) \
    template void serialize<A, T>(A&, PeaksResults<T>&, const unsigned);
VM_ARCHIVE_KINDS(VM_PEAKS_SERIALIZE_INSTANTIATE_ONE, OctaveResults)
VM_ARCHIVE_KINDS(VM_PEAKS_SERIALIZE_INSTANTIATE_ONE, FFTResults)
