#include "core/results/MarkerSequenceSerialize.hpp"

#include <memory>
#include <optional>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/MarkerInfoSerialize.hpp"
#include "core/archive/MarkerSeqInfoSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"
#include "core/engine/CalcSequenceSerialize.hpp"
#include "core/engine/FuncParamsSerialize.hpp"
#include "core/storage/SeqCommonSerialize.hpp"

VM_DECLARE_RESULT_BASE_SERIALIZE(MarkerSeqInfo)

namespace {

// The sequence part of the stored form, as the sequence template stores it (class version 0).
struct MarkerSequenceStoredForm {
    ResultBaseEx<MarkerSeqInfo> base;
    std::int32_t bufCount = 1;
};

template <class Archive>
void serialize(Archive& ar, MarkerSequenceStoredForm& v, const unsigned) {
    using boost::serialization::make_nvp;
    ar& make_nvp("BaseType", v.base);
    ar& make_nvp("bufCount", v.bufCount);
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, MarkerSequence& seq, const unsigned version) {
    using boost::serialization::make_nvp;
    MarkerSequenceStoredForm part;
    std::optional<FuncParams> params;
    std::shared_ptr<SeqCommon> keptAxis;
    std::optional<MarkerInfo> keptMarker;
    if constexpr (Archive::is_saving::value) {
        part.base = ResultBaseEx<MarkerSeqInfo>(*seq.getInfo());
        part.bufCount = seq.getReadBlockCount();
        params = seq.funcParams;
        keptAxis = seq.orgSeqCommon;
        keptMarker = seq.orgMarkerInfo;
    }
    ar& make_nvp("MarkerSequenceBaseType", part);
    if (version >= 1)
        ar& make_nvp("funcParams", params);
    if (version >= 2) {
        ar& make_nvp("orgSeqCommon", keptAxis);
        ar& make_nvp("orgMarkerInfo", keptMarker);
    }
    if constexpr (Archive::is_loading::value) {
        if (part.bufCount < 1 || part.bufCount > maxStoredReadBlockCount)
            throw StoredSequenceError("stored sequence: read-buffer size out of range");
        *seq.getInfo() = *part.base.getInfo();
        // A marker sequence reads one record at a time, whatever was stored.
        seq.setReadBlockCount(part.bufCount);
        seq.applyStored(std::move(params), std::move(keptAxis), std::move(keptMarker));
    }
}

template <class Archive>
void save_construct_data(Archive& ar, const MarkerSequence* seq, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    // Saved from copies, as always: the archive tracks objects by address, and the stored form must not
    // start to share these with a pointer saved elsewhere.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::shared_ptr<SeqCommon> axis = seq->getTimeAxis();
    const MarkerSeqInfo info = *seq->getInfo();  // NOLINT(performance-unnecessary-copy-initialization)
    ar << make_nvp("pSeqCommon", axis);
    ar << make_nvp("info", info);
}

template <class Archive>
void load_construct_data(Archive& ar, MarkerSequence* seq, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    std::shared_ptr<SeqCommon> axis;
    MarkerSeqInfo info;
    ar >> make_nvp("pSeqCommon", axis);
    ar >> make_nvp("info", info);
    if (!axis)
        throw boost::archive::archive_exception(boost::archive::archive_exception::pointer_conflict);
    ::new (seq) MarkerSequence(std::move(axis), info);
}

VM_MARKER_SEQUENCE_SERIALIZE()
