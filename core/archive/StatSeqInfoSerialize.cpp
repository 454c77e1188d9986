#include "core/archive/StatSeqInfoSerialize.hpp"

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/HistogramInfoSerialize.hpp"
#include "core/archive/OctaveFreqInfoSerialize.hpp"
#include "core/archive/ResultBaseSerialize_impl.hpp"
#include "core/archive/SeqInfoSerialize.hpp"
#include "core/archive/SpectrumInfoSerialize.hpp"
#include "core/archive/StatInfoSerialize.hpp"

static_assert(StatSeqInfo::classVersion == 0 && OctaveStatSeqInfo::classVersion == 0 &&
              HistogramSeqInfo::classVersion == 0);

template <class Archive>
void serialize(Archive& ar, StatSeqInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("SeqInfo", boost::serialization::base_object<SeqInfo>(v));
    ar& make_nvp("statInfo", v.statInfo);
}

template <class Archive>
void serialize(Archive& ar, OctaveStatSeqInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("StatSeqInfo", boost::serialization::base_object<StatSeqInfo>(v));
    ar& make_nvp("octHistInfo", v.octHistInfo);
    ar& make_nvp("spectInfo", v.spectInfo);
    ar& make_nvp("octFreqInfo", v.octFreqInfo);
}

template <class Archive>
void serialize(Archive& ar, HistogramSeqInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("SeqInfo", boost::serialization::base_object<SeqInfo>(v));
    ar& make_nvp("histInfo", v.histInfo);
}

VM_INSTANTIATE_SERIALIZE(StatSeqInfo)
VM_INSTANTIATE_SERIALIZE(OctaveStatSeqInfo)
VM_INSTANTIATE_SERIALIZE(HistogramSeqInfo)
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(StatSeqInfo)
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(OctaveStatSeqInfo)
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(HistogramSeqInfo)
