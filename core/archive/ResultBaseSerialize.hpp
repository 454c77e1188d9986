#pragma once
// Stored form of the result base (class version 0 for every descriptor type): the descriptor "seqInfo".
// Instances for SeqInfo are compiled here; a library with its own descriptor types includes
// ResultBaseSerialize_impl.hpp in one source file and instantiates them with
// VM_INSTANTIATE_RESULT_BASE_SERIALIZE(Info).

#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/ResultBase.hpp"

template <class Archive, class Info>
void serialize(Archive& ar, ResultBaseEx<Info>& value, const unsigned version);

namespace boost::serialization {
template <class Info>
struct version<ResultBaseEx<Info>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<0> type;
    BOOST_STATIC_CONSTANT(int, value = 0);
};
}  // namespace boost::serialization

#define VM_RESULT_BASE_SERIALIZE_EXTERN_ONE(A, Info) \
    extern template void serialize<A, Info>(A&, ResultBaseEx<Info>&, const unsigned);
#define VM_RESULT_BASE_SERIALIZE_INSTANTIATE_ONE(A, Info) \
    template void serialize<A, Info>(A&, ResultBaseEx<Info>&, const unsigned);
#define VM_DECLARE_RESULT_BASE_SERIALIZE(Info) VM_ARCHIVE_KINDS(VM_RESULT_BASE_SERIALIZE_EXTERN_ONE, Info)
#define VM_INSTANTIATE_RESULT_BASE_SERIALIZE(Info) \
    VM_ARCHIVE_KINDS(VM_RESULT_BASE_SERIALIZE_INSTANTIATE_ONE, Info)

VM_DECLARE_RESULT_BASE_SERIALIZE(SeqInfo)
