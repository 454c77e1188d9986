#pragma once
// Stored form of list_ex (class version 0): its list base under "Base", in the library's list form.
// Included only by serialize sources.

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>

#include "core/types/ListEx.hpp"

template <class Archive, class T>
void serialize(Archive& ar, list_ex<T>& value, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("Base", boost::serialization::base_object<std::list<T>>(value));
}
