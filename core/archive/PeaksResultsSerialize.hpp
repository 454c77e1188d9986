#pragma once
// Stored form of a spectrum with its peaks (class version 0): the spectrum as base part "BaseType_",
// then "peaks", the band or line indices in ascending order.

#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/PeaksResults.hpp"

template <class Archive, class T>
void serialize(Archive& ar, PeaksResults<T>& value, const unsigned version);

namespace boost::serialization {
template <class T>
struct version<PeaksResults<T>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<0> type;
    BOOST_STATIC_CONSTANT(int, value = 0);
};
}  // namespace boost::serialization

#define VM_PEAKS_SERIALIZE_EXTERN_ONE(A, T) \
    extern template void serialize<A, T>(A&, PeaksResults<T>&, const unsigned);
VM_ARCHIVE_KINDS(VM_PEAKS_SERIALIZE_EXTERN_ONE, OctaveResults)
VM_ARCHIVE_KINDS(VM_PEAKS_SERIALIZE_EXTERN_ONE, FFTResults)
#undef VM_PEAKS_SERIALIZE_EXTERN_ONE
