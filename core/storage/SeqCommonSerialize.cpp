#include "core/storage/SeqCommonSerialize.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

using boost::serialization::make_nvp;

template <class Archive>
void serialize(Archive& ar, SeqPeriod& p, const unsigned version) {
    ar& make_nvp("startTime", p.startTime);
    ar& make_nvp("step", p.step);
    ar& make_nvp("firstRec", p.firstRec);
    ar& make_nvp("recsCount", p.recsCount);
    ar& make_nvp("startOfs", p.startOfs);
    ar& make_nvp("breakTime", p.breakTime);
    if (version >= 1) {
        ar& make_nvp("multiSeqFile", p.multiSeqFile);
        ar& make_nvp("multiSeqRecSize", p.multiSeqRecSize);
    }
    if (version >= 2) {
        ar& make_nvp("flags", p.flags);
    }
}

namespace {

template <class Archive>
void saveAxis(Archive& ar, const SeqCommon& axis) {
    const std::int64_t recsCount = axis.getRecsCount();
    const DateTimeSpan duration = axis.getDuration();
    const DateTimeSpan minStep = axis.getMinStep();
    const DateTimeSpan maxStep = axis.getMaxStep();
    ar << make_nvp("recsCount", recsCount);
    ar << make_nvp("duration", duration);
    ar << make_nvp("periods", axis.getPeriods());
    ar << make_nvp("minStep", minStep);
    ar << make_nvp("maxStep", maxStep);
    ar << make_nvp("scalingFactor", axis.getScalingFactor());
}

template <class Archive>
void loadAxis(Archive& ar, SeqCommon& axis, unsigned version) {
    std::int64_t recsCount = 0;
    DateTimeSpan duration;
    std::vector<SeqPeriod> periods;
    DateTimeSpan minStep;
    DateTimeSpan maxStep;
    std::optional<std::int64_t> scalingFactor;
    ar >> make_nvp("recsCount", recsCount);
    ar >> make_nvp("duration", duration);
    ar >> make_nvp("periods", periods);
    ar >> make_nvp("minStep", minStep);
    ar >> make_nvp("maxStep", maxStep);
    if (version >= 1) {
        ar >> make_nvp("scalingFactor", scalingFactor);
    }
    if (auto error =
            axis.assignChecked(recsCount, duration, std::move(periods), minStep, maxStep, scalingFactor)) {
        throw StoredTimeAxisError("stored " + *error);
    }
}

template <class Archive>
void serializeAxis(Archive& ar, SeqCommon& axis, unsigned version) {
    if constexpr (Archive::is_saving::value) {
        saveAxis(ar, axis);
    } else {
        loadAxis(ar, axis, version);
    }
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, SeqCommon& axis, const unsigned version) {
    serializeAxis(ar, axis, version);
}

VM_INSTANTIATE_SERIALIZE(SeqPeriod)
VM_INSTANTIATE_SERIALIZE(SeqCommon)
