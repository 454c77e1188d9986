#pragma once
// Writes a record in the stored form of an older class version, for tests of reading old archives: the
// wrapper carries version V in its class information and writes the record's members as that version's
// serialize body does, so the bytes are those of the record stored at version V.

#include <string>

#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/tests/ArchiveTestSupport.hpp"

namespace vmtest {

template <class T, unsigned V>
struct VersionedForm {
    const T* value;
};

template <class Archive, class T, unsigned V>
void serialize(Archive& ar, VersionedForm<T, V>& form, const unsigned) {
    serialize(ar, const_cast<T&>(*form.value), V);
}

// The binary archive of `value` stored at version V, read back into a default record.
template <unsigned V, class T>
T readAsVersion(const T& value) {
    const VersionedForm<T, V> form{&value};
    const std::string stored = vm::archive::test::BinaryKind::save(boost::serialization::make_nvp("v", form));
    T read;
    vm::archive::test::BinaryKind::load(stored, boost::serialization::make_nvp("v", read));
    return read;
}

}  // namespace vmtest

namespace boost::serialization {
template <class T, unsigned V>
struct version<vmtest::VersionedForm<T, V>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<V> type;
    BOOST_STATIC_CONSTANT(int, value = V);
};
}  // namespace boost::serialization
