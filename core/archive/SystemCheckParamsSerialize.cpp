#include "core/archive/SystemCheckParamsSerialize.hpp"

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"

namespace {

// A 32-bit member stored as a bool.
template <class Archive>
void flagMember(Archive& ar, const char* name, std::int32_t& member) {
    bool flag = member != 0;
    ar& boost::serialization::make_nvp(name, flag);
    if constexpr (Archive::is_loading::value)
        member = flag ? 1 : 0;
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, SystemCheckParams& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    if (version >= 1)
        ar& make_nvp("mask", v.mask);
    ar& make_nvp("type", v.type);
    ar& make_nvp("dt", v.dt);
    flagMember(ar, "result", v.result);
    ar& make_nvp("factor", v.factor);
    ar& make_nvp("level", v.level);
    ar& make_nvp("preBackground", v.preBackground);
    ar& make_nvp("postBackground", v.postBackground);
    flagMember(ar, "assigned", v.assigned);
}

VM_INSTANTIATE_SERIALIZE(SystemCheckParams)
