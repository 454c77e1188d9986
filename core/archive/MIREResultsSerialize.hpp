#pragma once
// Stored form of the MIRE levels (class version 0): "ResultBase", "lff", "ldf".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/MIREResults.hpp"

VM_DECLARE_SERIALIZE(MIREResults)
BOOST_CLASS_VERSION(MIREResults, MIREResults::classVersion)
