#include "core/archive/FileInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, FileInfo::FileType& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("type", v.type);
}

VM_INSTANTIATE_SERIALIZE(FileInfo::FileType)
