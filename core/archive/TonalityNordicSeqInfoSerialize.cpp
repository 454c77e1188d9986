#include "core/archive/TonalityNordicSeqInfoSerialize.hpp"

#include <cstdint>

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/RT60ResultsSerialize.hpp"
#include "core/archive/ResultBaseSerialize_impl.hpp"
#include "core/archive/SeqInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, TonalityNordicInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    Perc maxToneBandwidth = Perc::fromRaw(v.maxToneBandwidth);
    Db100 toneSeek = Db100::fromRaw(v.toneSeek);
    Perc regressionRange = Perc::fromRaw(v.regressionRange);
    Db100 toneBandwidth = Db100::fromRaw(v.toneBandwidth);
    ar& make_nvp("maxToneBandwidth", maxToneBandwidth);
    ar& make_nvp("toneSeek", toneSeek);
    ar& make_nvp("regressionRange", regressionRange);
    ar& make_nvp("toneBandwidth", toneBandwidth);
    if constexpr (Archive::is_loading::value) {
        v.maxToneBandwidth = maxToneBandwidth.perc;
        v.toneSeek = toneSeek.db100;
        v.regressionRange = regressionRange.perc;
        v.toneBandwidth = toneBandwidth.db100;
    }
}

template <class Archive>
void serialize(Archive& ar, TonalityNordicSeqInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("SeqInfo", boost::serialization::base_object<SeqInfo>(v));
    ar& make_nvp("info", v.info);
    std::int32_t mask = static_cast<std::int32_t>(v.mask);
    ar& make_nvp("mask", mask);
    if constexpr (Archive::is_loading::value)
        v.mask = static_cast<std::uint32_t>(mask);
    ar& make_nvp("tonesLimit", v.tonesLimit);
}

VM_INSTANTIATE_SERIALIZE(TonalityNordicInfo)
VM_INSTANTIATE_SERIALIZE(TonalityNordicSeqInfo)
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(TonalityNordicSeqInfo)
