#include "core/archive/SeqInfoSerialize.hpp"

#include <cstdint>

#include <boost/serialization/utility.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/ComplexResultTypeSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

static_assert(SeqInfo::classVersion == 2, "the stored class version follows SeqInfo's");

template <class Archive>
void serialize(Archive& ar, SeqInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("seqType", v.seqType);
    ar& make_nvp("resultType", v.resultType);
    ar& make_nvp("resSubType", v.resSubType);
    ar& make_nvp("simpleResult", v.simpleResult);
    if (version >= 1) {
        // Stored signed: the text form writes -1, not 4294967295.
        std::int32_t flags = static_cast<std::int32_t>(v.resFlags);
        ar& make_nvp("resFlags", flags);
        if constexpr (Archive::is_loading::value)
            v.resFlags = static_cast<std::uint32_t>(flags);
    }
    ar& make_nvp("phon", v.phon);
    ar& make_nvp("srcID", v.srcID);
    ar& make_nvp("chan", v.chan);
    ar& make_nvp("prof", v.prof);
    ar& make_nvp("markerName", v.markerName);
    ar& make_nvp("cumulated", v.cumulated);
    ar& make_nvp("userName", v.userName);
    if (version >= 2)
        ar& make_nvp("filterDetector", v.filterDetector);
}

VM_INSTANTIATE_SERIALIZE(SeqInfo)
