#pragma once
// Stored form of std::optional, the same as the library's boost::optional (class version 1): a bool
// that says whether a value is present, then the value. A loaded value starts from T's default, so
// members that an older stored version lacks keep their defaults.

#include <optional>

#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

namespace boost::serialization {

namespace detail_optional {

template <class Archive, class T>
void saveOptional(Archive& ar, const std::optional<T>& t, const unsigned /*version*/) {
    const bool initialized = t.has_value();
    ar << make_nvp("initialized", initialized);
    if (initialized)
        ar << make_nvp("value", *t);
}

template <class Archive, class T>
void loadOptional(Archive& ar, std::optional<T>& t, const unsigned version) {
    bool initialized = false;
    ar >> make_nvp("initialized", initialized);
    if (!initialized) {
        t.reset();
        return;
    }
    if (version == 0 && library_version_type(3) < ar.get_library_version()) {
        // Class version 0 stored an item version before the value.
        item_version_type itemVersion(0);
        ar >> make_nvp("item_version", itemVersion);
    }
    t.emplace();
    ar >> make_nvp("value", *t);
}

}  // namespace detail_optional

// Not split into free save/load: an unqualified load here would also meet the library's smart-pointer
// load template, which cannot be substituted with std::optional.
template <class Archive, class T>
void serialize(Archive& ar, std::optional<T>& t, const unsigned version) {
    if constexpr (Archive::is_saving::value)
        detail_optional::saveOptional(ar, t, version);
    else
        detail_optional::loadOptional(ar, t, version);
}

template <class T>
struct version<std::optional<T>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<1> type;
    BOOST_STATIC_CONSTANT(int, value = 1);
};

}  // namespace boost::serialization
