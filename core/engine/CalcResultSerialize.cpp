#include "core/engine/CalcResultSerialize.hpp"

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FFTResultsSerialize.hpp"
#include "core/archive/HistogramResultsSerialize.hpp"
#include "core/archive/OctaveResultsSerialize.hpp"
#include "core/archive/PeaksResultsSerialize.hpp"
#include "core/archive/RT60ResultsSerialize.hpp"
#include "core/archive/RealResultsSerialize.hpp"
#include "core/engine/FuncParamsSerialize.hpp"

template <class Archive, class T>
void serialize(Archive& ar, CalcResult<T>& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultType_", boost::serialization::base_object<T>(v));
    ar& make_nvp("funcParams", v.funcParams);
}

#define VM_CALC_RESULT_SERIALIZE_INSTANTIATE_ONE(A, T) \
    template void serialize<A, T>(A&, CalcResult<T>&, const unsigned);
#define VM_CALC_RESULT_SERIALIZE_INSTANTIATE(T) VM_ARCHIVE_KINDS(VM_CALC_RESULT_SERIALIZE_INSTANTIATE_ONE, T)
VM_CALC_RESULT_STORED(VM_CALC_RESULT_SERIALIZE_INSTANTIATE)
