#pragma once
// Body of the result base's serialize; included only by the source files that instantiate it.

#include <boost/serialization/nvp.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/ResultBaseSerialize.hpp"

template <class Archive, class Info>
void serialize(Archive& ar, ResultBaseEx<Info>& value, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("seqInfo", value.seqInfo);
}
