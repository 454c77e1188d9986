#pragma once
// Stored form of the record-file converters: the archive identifies the class by its export key, then
// reads the construct data (the 32-bit "ofsInRec"; the duration converter keeps none) and the base
// object under the class's base-object name. The base stores no members.
//
// The impulse converter's construct data is the measurement's impulse list ("pImpulses"); a stored
// null list cannot make a converter and fails the load.
//
// A loaded converter is checked by its owner right after loading, with checkStoredConverter: its offset
// must lie on a 4-byte value (every layout is made of 4-byte units) and its reads must stay inside
// the sequence's records for the sequence's descriptor. The check is not made inside the pointer load
// itself, because the offset alone cannot be judged without the descriptor and the record length.
// Include only where converters are archived.

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "core/archive/FixedPointSerialize.hpp"
#include "core/storage/ImpulseSeqDataConvertFunc.hpp"
#include "core/storage/SeqBinFile64_TimeSeqConvFunc.hpp"
#include "core/storage/SeqBinFileEmpty_MergedSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_DoubleSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_FFTSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_ForceSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_GPSSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_Histogram64SeqConvFunc.hpp"
#include "core/storage/SeqBinFile_HistogramSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_MeteoSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveHistogram64SeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveHistogramSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveStatSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_RT60SeqConvFunc.hpp"
#include "core/storage/SeqBinFile_SeatSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_SoundClassSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_SoundIntensitySeqConvFunc.hpp"
#include "core/storage/SeqBinFile_StatSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_TonalityNordicSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_TonalitySeqConvFunc.hpp"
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
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFileEmpty_MergedSeqConvFunc, "MergedSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_FFTSeqConvFunc, "FFTSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_ForceSeqConvFunc, "ForceSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_GPSSeqConvFunc, "GPSSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_Histogram64SeqConvFunc, "HistogramSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_HistogramSeqConvFunc, "HistogramSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_MeteoSeqConvFunc, "MeteoSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_OctaveHistogram64SeqConvFunc, "OctaveHistogramSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_OctaveHistogramSeqConvFunc, "OctaveHistogramSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_OctaveSeqConvFunc, "OctaveSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_OctaveStatSeqConvFunc, "OctaveStatSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_RT60SeqConvFunc, "RT60SeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_SeatSeqConvFunc, "SeatSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_SoundClassSeqConvFunc, "SoundClassSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_SoundIntensitySeqConvFunc, "SoundIntensitySeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_StatSeqConvFunc, "StatSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_TonalityNordicSeqConvFunc, "TonalityNordicSeqConvertFunc")
VM_SEQ_CONV_FUNC_SERIALIZE(SeqBinFile_TonalitySeqConvFunc, "TonalitySeqConvertFunc")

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

namespace boost::serialization {

template <class Ar>
void serialize(Ar& ar, ImpulseResult& r, const unsigned int) {
    ar& make_nvp("impulseNo", r.impulseNo);
    ar& make_nvp("impulseVal", r.impulseVal);
}

template <class Ar>
void serialize(Ar& ar, ImpulseSeqDataConvertFunc& f, const unsigned int) {
    ar& make_nvp("ImpulseSeqDataConvFuncBaseType",
                 base_object<ImpulseSeqDataConvertFunc::SeqRawDataConvertFunc>(f));
}
template <class Ar>
void save_construct_data(Ar& ar, const ImpulseSeqDataConvertFunc* f, const unsigned int) {
    const std::shared_ptr<ImpulseSeqDataConvertFunc::ImpulseList>& list = f->getImpulses();
    ar << make_nvp("pImpulses", list);
}
template <class Ar>
void load_construct_data(Ar& ar, ImpulseSeqDataConvertFunc* f, const unsigned int) {
    std::shared_ptr<ImpulseSeqDataConvertFunc::ImpulseList> list;
    ar >> make_nvp("pImpulses", list);
    if (!list) {
        // The archive library hands over raw storage and forgets it when this throws; it was
        // allocated with the global operator new, so it is given back here.
        ::operator delete(static_cast<void*>(f));
        throw boost::archive::archive_exception(boost::archive::archive_exception::pointer_conflict);
    }
    ::new (f) ImpulseSeqDataConvertFunc(std::move(list));
}

}  // namespace boost::serialization

BOOST_CLASS_EXPORT_KEY2(ImpulseSeqDataConvertFunc, "ImpulseSeqDataConvertFunc")

// Defined beside the class registrations. Every unit that archives converters includes this header and
// so pulls the registrations out of the static library; without them the archive would refuse the
// classes as unregistered.
void linkSeqBinFileConvFuncExports();
namespace {
[[maybe_unused]] const bool seqBinFileConvFuncExportsLinked = (linkSeqBinFileConvFuncExports(), true);
}
