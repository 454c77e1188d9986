#pragma once
// Stored form of a calculated result (class version 0): the record as base part "ResultType_", then
// "funcParams". The source descriptor is not stored: a loaded record has none.

#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/engine/CalcResult.hpp"
#include "core/types/ELCOctaveResults.hpp"
#include "core/types/FFTRealResults.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/HistogramResults.hpp"
#include "core/types/OctaveHistogramResults.hpp"
#include "core/types/OctaveRealResults.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/PeaksResults.hpp"
#include "core/types/RT60Results.hpp"

template <class Archive, class T>
void serialize(Archive& ar, CalcResult<T>& value, const unsigned version);

namespace boost::serialization {
template <class T>
struct version<CalcResult<T>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<0> type;
    BOOST_STATIC_CONSTANT(int, value = 0);
};
}  // namespace boost::serialization

// The record types whose calculated form is stored.
#define VM_CALC_RESULT_STORED(X)   \
    X(OctaveResults)               \
    X(ELCOctaveResults)            \
    X(FFTResults)                  \
    X(PeaksResults<OctaveResults>) \
    X(PeaksResults<FFTResults>)    \
    X(HistogramResults)            \
    X(OctaveHistogramResults)      \
    X(RT60Results)

#define VM_CALC_RESULT_SERIALIZE_EXTERN_ONE(A, T) \
    extern template void serialize<A, T>(A&, CalcResult<T>&, const unsigned);
#define VM_CALC_RESULT_SERIALIZE_EXTERN(T) VM_ARCHIVE_KINDS(VM_CALC_RESULT_SERIALIZE_EXTERN_ONE, T)
VM_CALC_RESULT_STORED(VM_CALC_RESULT_SERIALIZE_EXTERN)
#undef VM_CALC_RESULT_SERIALIZE_EXTERN
#undef VM_CALC_RESULT_SERIALIZE_EXTERN_ONE
