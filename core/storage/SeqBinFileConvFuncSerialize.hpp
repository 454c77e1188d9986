#pragma once
// Stored form of the record-file converters: the archive identifies the class by its export key, then
// reads the construct data (the 32-bit "ofsInRec"; the duration converter keeps none) and the base
// object under the class's base-object name. The base stores no members.
//
// A loaded converter is checked by its owner right after loading, with checkStoredConverter: its offset
// must lie on a 4-byte value (every layout is made of 4-byte units) and its reads must stay inside
// the sequence's records. The check is not made inside the pointer load itself, because an exception
// there leaves the archive library's allocation for the object unowned.
// Include only where converters are archived.

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "core/storage/SeqBinFile64_TimeSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_DoubleSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"

class StoredConverterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws StoredConverterError naming `what` when the loaded converter is missing or would read
// outside a record of recSize bytes for this descriptor.
template <class R, class I>
void checkStoredConverter(const std::shared_ptr<SeqRawDataConvertFunc<R, I>>& conv, const I& info,
                          std::int64_t recSize, const char* what) {
    if (!conv)
        throw StoredConverterError(std::string(what) + ": the stored sequence has no record converter");
    const std::int32_t ofs = conv->getOfsInRec();
    if (ofs % 4 != 0 || !conv->fitsRecord(info, recSize))
        throw StoredConverterError(std::string(what) + ": stored record offset " + std::to_string(ofs) +
                                   " does not lie on a value inside a record of " + std::to_string(recSize) +
                                   " bytes");
}

namespace boost::serialization {

template <class Ar, class R, class I>
void serialize(Ar&, SeqRawDataConvertFunc<R, I>&, const unsigned int) {}

}  // namespace boost::serialization

// Serialize body and construct data of a converter built from its offset.
#define VM_SEQ_CONV_FUNC_SERIALIZE(Class, BaseName)                                        \
    namespace boost::serialization {                                                       \
    template <class Ar>                                                                    \
    void serialize(Ar& ar, Class& f, const unsigned int) {                                 \
        ar& boost::serialization::make_nvp(                                                \
            BaseName, boost::serialization::base_object<Class::SeqRawDataConvertFunc>(f)); \
    }                                                                                      \
    template <class Ar>                                                                    \
    void save_construct_data(Ar& ar, const Class* f, const unsigned int) {                 \
        const std::int32_t ofsInRec = f->getOfsInRec();                                    \
        ar << boost::serialization::make_nvp("ofsInRec", ofsInRec);                        \
    }                                                                                      \
    template <class Ar>                                                                    \
    void load_construct_data(Ar& ar, Class* f, const unsigned int) {                       \
        std::int32_t ofsInRec = 0;                                                         \
        ar >> boost::serialization::make_nvp("ofsInRec", ofsInRec);                        \
        ::new (f) Class(ofsInRec);                                                         \
    }                                                                                      \
    }                                                                                      \
    BOOST_CLASS_EXPORT_KEY2(Class, #Class)

VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_LoggerSeqConvFunc, "LoggerSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_DoubleSeqConvFunc, "DoubleSeqConvertFunc")

namespace boost::serialization {

template <class Ar>
void serialize(Ar& ar, SeqBinFile64_TimeSeqConvFunc& f, const unsigned int) {
    ar& make_nvp("TimeSeqConvertFunc", base_object<SeqBinFile64_TimeSeqConvFunc::SeqRawDataConvertFunc>(f));
}
template <class Ar>
void save_construct_data(Ar&, const SeqBinFile64_TimeSeqConvFunc*, const unsigned int) {}
template <class Ar>
void load_construct_data(Ar&, SeqBinFile64_TimeSeqConvFunc* f, const unsigned int) {
    ::new (f) SeqBinFile64_TimeSeqConvFunc(0);
}

}  // namespace boost::serialization

BOOST_CLASS_EXPORT_KEY2(SeqBinFile64_TimeSeqConvFunc, "SeqBinFile64_TimeSeqConvFunc")

// Defined beside the class registrations. Every unit that archives converters includes this header and
// so pulls the registrations out of the static library; without them the archive would refuse the
// classes as unregistered.
void linkSeqBinFileConvFuncExports();
namespace {
[[maybe_unused]] const bool seqBinFileConvFuncExportsLinked = (linkSeqBinFileConvFuncExports(), true);
}
