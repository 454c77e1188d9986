#include "core/results/ImpulseSequenceSerialize.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/ImpulseSeqInfoSerialize.hpp"
#include "core/engine/CalcSequenceSerialize.hpp"
#include "core/engine/FuncParamsSerialize.hpp"
#include "core/storage/SeqBinFileConvFuncSerialize.hpp"  // the impulses' own stored form
#include "core/storage/SeqCommonSerialize.hpp"

using boost::serialization::make_nvp;

namespace {

// The sequence part of the stored form, as the sequence template stores it (class version 0). Saving
// points it at the sequence's own descriptor part, so that no two elements are written from one address.
struct ImpulseSequencePart {
    ResultBaseEx<ImpulseSeqInfo>* base;
    std::int32_t bufCount;
};

template <class Archive>
void serialize(Archive& ar, ImpulseSequencePart& p, const unsigned) {
    ar& make_nvp("BaseType", *p.base);
    ar& make_nvp("bufCount", p.bufCount);
}

// What an element is built from.
struct ImpulseSequenceArgs {
    std::shared_ptr<SeqCommon> axis;
    ImpulseSeqInfo info;
    std::shared_ptr<ImpulseSequence::ImpulseList> impulses;
    FuncParams params;
};

template <class Archive>
void loadArgs(Archive& ar, ImpulseSequenceArgs& a) {
    ar >> make_nvp("pSeqCommon", a.axis);
    ar >> make_nvp("info", a.info);
    ar >> make_nvp("pImpulses", a.impulses);
    ar >> make_nvp("funcParams", a.params);
    if (!a.axis || !a.impulses)
        throw boost::archive::archive_exception(boost::archive::archive_exception::pointer_conflict);
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, ImpulseSequence& seq, const unsigned /*version*/) {
    if constexpr (Archive::is_saving::value) {
        ImpulseSequencePart part{&seq, static_cast<std::int32_t>(seq.getReadBlockCount())};
        ar& make_nvp("ImpulseSequenceBaseType", part);
    } else {
        ResultBaseEx<ImpulseSeqInfo> base;
        ImpulseSequencePart part{&base, 1};
        ar& make_nvp("ImpulseSequenceBaseType", part);
        if (part.bufCount < 1 || part.bufCount > maxStoredReadBlockCount)
            throw StoredSequenceError("stored sequence: read-buffer size out of range");
        *seq.getInfo() = *base.getInfo();
        seq.setReadBlockCount(part.bufCount);
    }
}

template <class Archive>
void save_construct_data(Archive& ar, const ImpulseSequence* seq, const unsigned /*version*/) {
    // The members themselves, not copies: the parameters are tracked objects, told apart by address.
    ar << make_nvp("pSeqCommon", seq->pSeqCommon);
    ar << make_nvp("info", *seq->getInfo());
    ar << make_nvp("pImpulses", seq->pImpulses);
    ar << make_nvp("funcParams", seq->funcParams);
}

template <class Archive>
void load_construct_data(Archive& ar, ImpulseSequence* seq, const unsigned /*version*/) {
    ImpulseSequenceArgs a;
    loadArgs(ar, a);
    // The storage belongs to the caller; nothing was built in it if the arguments failed.
    ::new (seq) ImpulseSequence(std::move(a.axis), a.info, std::move(a.impulses), a.params);
    // A later reference to the parameters must find the sequence's copy, not the local read into.
    ar.reset_object_address(&seq->funcParams, &a.params);
}

template <class Archive>
void serialize(Archive& ar, ImpulseSequenceList& l, const unsigned /*version*/) {
    using boost::serialization::collection_size_type;
    using boost::serialization::item_version_type;
    if constexpr (Archive::is_saving::value) {
        const collection_size_type count(l.list->size());
        const item_version_type itemVersion(boost::serialization::version<ImpulseSequence>::value);
        ar << make_nvp("count", count);
        ar << make_nvp("item_version", itemVersion);
        for (const ImpulseSequence& seq : *l.list) {
            save_construct_data(ar, &seq, itemVersion);
            ar << make_nvp("item", seq);
        }
    } else {
        collection_size_type count(0);
        ar >> make_nvp("count", count);
        item_version_type itemVersion(0);
        if (boost::archive::library_version_type(3) < ar.get_library_version())
            ar >> make_nvp("item_version", itemVersion);
        std::list<ImpulseSequence> fresh;
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            ImpulseSequenceArgs a;
            loadArgs(ar, a);
            ImpulseSequence& seq =
                fresh.emplace_back(std::move(a.axis), a.info, std::move(a.impulses), a.params);
            ar.reset_object_address(&seq.funcParams, &a.params);
            ar >> make_nvp("item", seq);
        }
        l.list->swap(fresh);
    }
}

VM_IMPULSE_SEQUENCE_SERIALIZE()
VM_INSTANTIATE_SERIALIZE(ImpulseSequenceList)
