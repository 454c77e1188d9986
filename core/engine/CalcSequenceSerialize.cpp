#include "core/engine/CalcSequenceSerialize.hpp"

#include <memory>
#include <optional>
#include <string>

#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/FFTSeqInfoSerialize.hpp"
#include "core/archive/OctaveSeqInfoSerialize.hpp"
#include "core/archive/RT60SeqInfoSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/archive/SeqInfoSerialize.hpp"
#include "core/archive/StatSeqInfoSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"
#include "core/archive/TonalityNordicSeqInfoSerialize.hpp"
#include "core/base/PathText.hpp"
#include "core/engine/FuncParamsSerialize.hpp"
#include "core/storage/SeqBinFileConvFuncSerialize.hpp"
#include "core/storage/SeqCommonSerialize.hpp"
#include "core/types/ResultBase_impl.hpp"  // the Nordic tonality descriptor has no compiled result base

namespace {

// The sequence part of the stored form. One class per sequence type, as the sequence classes are.
template <class R, class I>
struct SequenceStoredForm {
    ResultBaseEx<I> base;
    std::int32_t bufCount = 1;
};

// A stored data-file name is joined to the owner's folder later: only a plain name will do.
bool isPlainFileName(const std::wstring& name) {
    if (name == L"." || name == L"..")
        return false;
    return name.find_first_of(std::wstring(L"/\\\0:", 4)) == std::wstring::npos;
}

}  // namespace

template <class Archive, class R, class I>
void serialize(Archive& ar, SequenceStoredForm<R, I>& v, const unsigned) {
    using boost::serialization::make_nvp;
    ar& make_nvp("BaseType", v.base);
    ar& make_nvp("bufCount", v.bufCount);
}

template <class Archive, class R, class I>
void serialize(Archive& ar, CalcSequence<R, I>& seq, const unsigned version) {
    using boost::serialization::make_nvp;
    SequenceStoredForm<R, I> part;
    std::wstring fileName;
    std::int32_t recSize = 0;
    std::optional<DateTime> merged;
    std::shared_ptr<SeqCommon> savedAxis;
    if constexpr (Archive::is_saving::value) {
        part.base = ResultBaseEx<I>(*seq.getInfo());
        part.bufCount = seq.getReadBlockCount();
        fileName = FileNameOf(seq.getSeqFile());
        recSize = seq.getRecSize();
        merged = seq.lastMergedMeasDate;
        savedAxis = seq.getOrgSeqCommon();
    }
    ar& make_nvp("CalcSeqBaseType", part);
    ar& make_nvp("seqFile", fileName);
    ar& make_nvp("recSize", recSize);
    if (version >= 1)
        ar& make_nvp("lastMergedMeasDate", merged);
    if (version >= 2)
        ar& make_nvp("orgSeqCommon", savedAxis);
    if constexpr (Archive::is_loading::value) {
        if (part.bufCount < 1 || part.bufCount > maxStoredReadBlockCount)
            throw StoredSequenceError("stored sequence: read-buffer size out of range");
        if (recSize < 0 || recSize > maxStoredRecordSize)
            throw StoredSequenceError("stored sequence: record size out of range");
        if (!isPlainFileName(fileName))
            throw StoredSequenceError("stored sequence: data file name is not a plain file name");
        if (version < 1)
            merged = seq.lastMergedMeasDate;
        seq.applyStored(*part.base.getInfo(), part.bufCount, std::move(fileName), recSize, std::move(merged),
                        std::move(savedAxis));
    }
}

template <class Archive, class R, class I>
void save_construct_data(Archive& ar, const CalcSequence<R, I>* seq, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    const std::shared_ptr<SeqCommon> axis = seq->getTimeAxis();
    const typename CalcSequence<R, I>::ConvFuncPtr conv = *seq->getConvFunc();
    ar << make_nvp("pSeqCommon", axis);
    ar << make_nvp("pConvFunc", conv);
    ar << make_nvp("funcParams", seq->funcParams);
}

template <class Archive, class R, class I>
void load_construct_data(Archive& ar, CalcSequence<R, I>* seq, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    std::shared_ptr<SeqCommon> axis;
    typename CalcSequence<R, I>::ConvFuncPtr conv;
    FuncParams params;
    ar >> make_nvp("pSeqCommon", axis);
    ar >> make_nvp("pConvFunc", conv);
    ar >> make_nvp("funcParams", params);
    // The element storage belongs to the caller (a list element being read); nothing is built in it.
    if (!axis)
        throw boost::archive::archive_exception(boost::archive::archive_exception::pointer_conflict);
    // No file yet: the owner attaches the data file named in the element's body.
    ::new (seq) CalcSequence<R, I>(std::move(axis), I(), std::move(conv),
                                   std::make_shared<SequenceDataAccess>(1), params);
    // The parameters are tracked objects: a later reference to them must find the sequence's copy, not
    // the local they were read into.
    ar.reset_object_address(&seq->funcParams, &params);
}

#define VM_CALC_SEQUENCE_SERIALIZE_INSTANTIATE(R, I)                                                      \
    template void serialize(vm::archive::BinaryIArchive&, CalcSequence<R, I>&, const unsigned);           \
    template void serialize(vm::archive::BinaryOArchive&, CalcSequence<R, I>&, const unsigned);           \
    template void serialize(vm::archive::WideTextIArchive&, CalcSequence<R, I>&, const unsigned);         \
    template void serialize(vm::archive::WideTextOArchive&, CalcSequence<R, I>&, const unsigned);         \
    template void save_construct_data(vm::archive::BinaryOArchive&, const CalcSequence<R, I>*,            \
                                      const unsigned);                                                    \
    template void save_construct_data(vm::archive::WideTextOArchive&, const CalcSequence<R, I>*,          \
                                      const unsigned);                                                    \
    template void load_construct_data(vm::archive::BinaryIArchive&, CalcSequence<R, I>*, const unsigned); \
    template void load_construct_data(vm::archive::WideTextIArchive&, CalcSequence<R, I>*, const unsigned);
VM_CALC_SEQUENCE_STORED(VM_CALC_SEQUENCE_SERIALIZE_INSTANTIATE)
