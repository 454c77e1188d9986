#include "core/results/MergedSequenceSerialize.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/MergedResultSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"
#include "core/engine/CalcSequenceSerialize.hpp"
#include "core/storage/SeqCommonSerialize.hpp"
#include "core/types/ResultBase_impl.hpp"  // the stored descriptor part is built here

namespace {

// What the stored form holds, read before anything is handed to the sequence.
struct MergedStored {
    std::shared_ptr<SeqCommon> axis;
    std::vector<MergedResult> list;
    ResultBaseEx<MergedSeqInfo> base;
    std::int32_t bufCount = 1;
    std::wstring seqFile;
    std::int32_t recSize = 0;
    std::optional<DateTime> mergedMeasDate;
    std::shared_ptr<SeqCommon> savedAxis;
};

// The parts of the stored form, each with the class version of the part it stands for.
struct InitPart {
    MergedStored* v;
};
struct SequencePart {
    MergedStored* v;
};
struct CalcPart {
    MergedStored* v;
};

template <class Archive>
void serialize(Archive& ar, InitPart& p, const unsigned) {
    using boost::serialization::make_nvp;
    ar& make_nvp("pSeqCommon", p.v->axis);
    ar& make_nvp("mergedResults", p.v->list);
}

template <class Archive>
void serialize(Archive& ar, SequencePart& p, const unsigned) {
    using boost::serialization::make_nvp;
    ar& make_nvp("BaseType", p.v->base);
    ar& make_nvp("bufCount", p.v->bufCount);
}

template <class Archive>
void serialize(Archive& ar, CalcPart& p, const unsigned version) {
    using boost::serialization::make_nvp;
    SequencePart sequence{p.v};
    ar& make_nvp("CalcSeqBaseType", sequence);
    ar& make_nvp("seqFile", p.v->seqFile);
    ar& make_nvp("recSize", p.v->recSize);
    if (version >= 1)
        ar& make_nvp("lastMergedMeasDate", p.v->mergedMeasDate);
    if (version >= 2)
        ar& make_nvp("orgSeqCommon", p.v->savedAxis);
}

bool isPlainFileName(const std::wstring& name) {
    return name != L"." && name != L".." &&
           name.find_first_of(std::wstring(L"/\\\0:", 4)) == std::wstring::npos;
}

}  // namespace

BOOST_CLASS_VERSION(InitPart, 0)
BOOST_CLASS_VERSION(SequencePart, 0)
BOOST_CLASS_VERSION(CalcPart, 2)

template <class Archive>
void serialize(Archive& ar, MergedSequence& seq, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    MergedStored stored;
    if constexpr (Archive::is_saving::value) {
        stored.axis = seq.pSeqCommon;
        stored.list = seq.mergedResults;
        stored.base = ResultBaseEx<MergedSeqInfo>(*seq.getInfo());
        stored.bufCount = seq.getReadBlockCount();
        stored.recSize = seq.getRecSize();
        stored.mergedMeasDate = seq.lastMergedMeasDate;
        stored.savedAxis = seq.getOrgSeqCommon();
    }
    InitPart init{&stored};
    CalcPart calc{&stored};
    ar& make_nvp("MergedSequenceInit", init);
    ar& make_nvp("MergedSequenceBaseType", calc);
    if constexpr (Archive::is_loading::value) {
        if (!stored.axis)
            throw StoredSequenceError("stored merged sequence: no time axis");
        if (stored.bufCount < 1 || stored.bufCount > maxStoredReadBlockCount)
            throw StoredSequenceError("stored sequence: read-buffer size out of range");
        if (stored.recSize < 0 || stored.recSize > maxStoredRecordSize)
            throw StoredSequenceError("stored sequence: record size out of range");
        if (!isPlainFileName(stored.seqFile))
            throw StoredSequenceError("stored sequence: data file name is not a plain file name");
        seq.applyStoredMerged(*stored.axis, std::move(stored.list));
        seq.applyStored(*stored.base.getInfo(), stored.bufCount, std::wstring(), stored.recSize,
                        std::move(stored.mergedMeasDate), std::move(stored.savedAxis));
    }
}

VM_INSTANTIATE_SERIALIZE(MergedSequence)
