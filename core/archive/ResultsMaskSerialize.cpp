#include "core/archive/ResultsMaskSerialize.hpp"

#include <string>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>

#include "core/archive/AllArchives.hpp"

namespace {

// The bit-set part, stored as the library stores a std::bitset.
struct MaskBits {
    std::bitset<ResultsMask::bitCount>* bits;
};

}  // namespace

BOOST_CLASS_VERSION(MaskBits, 0)
BOOST_CLASS_TRACKING(MaskBits, boost::serialization::track_never)

namespace {

template <class Archive>
void serialize(Archive& ar, MaskBits& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    std::string text;
    if constexpr (Archive::is_saving::value)
        text = v.bits->to_string();
    ar& make_nvp("bits", text);
    if constexpr (Archive::is_loading::value) {
        if (text.size() != ResultsMask::bitCount || text.find_first_not_of("01") != std::string::npos)
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                                    "resultsMask");
        *v.bits = std::bitset<ResultsMask::bitCount>(text);
    }
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, ResultsMask& v, const unsigned /*version*/) {
    MaskBits bits{&v};
    ar& boost::serialization::make_nvp("BaseType", bits);
}

VM_INSTANTIATE_SERIALIZE(ResultsMask)
