#include "core/archive/RT60SeqInfoSerialize.hpp"

#include <cstdint>

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/OctaveFreqInfoSerialize.hpp"
#include "core/archive/ResultBaseSerialize_impl.hpp"
#include "core/archive/SeqInfoSerialize.hpp"

static_assert(RT60SeqInfo::classVersion == 1);

template <class Archive>
void serialize(Archive& ar, RT60SeqInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    if (version == 0) {
        // Saving never gets here: it always writes the current version.
        serialize(ar, static_cast<SeqInfo&>(v), 0);
        return;
    }
    ar& make_nvp("SeqInfo", boost::serialization::base_object<SeqInfo>(v));
    ar& make_nvp("octFreqInfo", v.octFreqInfo);
    std::int32_t mask = static_cast<std::int32_t>(v.rt60ResMask);
    ar& make_nvp("rt60ResMask", mask);
    if constexpr (Archive::is_loading::value)
        v.rt60ResMask = static_cast<std::uint32_t>(mask);
    ar& make_nvp("spectType", v.spectType);
}

VM_INSTANTIATE_SERIALIZE(RT60SeqInfo)
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(RT60SeqInfo)
