#pragma once
// Stored form: the file type of an instrument file.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/FileInfo.hpp"

VM_DECLARE_SERIALIZE(FileInfo::FileType)
BOOST_CLASS_VERSION(FileInfo::FileType, FileInfo::FileType::classVersion)
