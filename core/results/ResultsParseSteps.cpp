// The container-wide steps that the parse routine runs on a file's results after its records.
#include <set>
#include <type_traits>

#include "core/results/Results.hpp"

namespace {

template <class T>
using InfoOf = std::remove_cvref_t<decltype(*std::declval<T&>().getInfo())>;

struct TimeHistoryMarker {
    template <class T>
    bool operator()(T& element) {
        if constexpr (requires { element.getInfo()->resFlags; }) {
            auto* info = element.getInfo();
            constexpr std::uint32_t pair = SeqInfo::timeHistoryFlag | SeqInfo::summaryResultsFlag;
            if (info && (info->resFlags & pair) == 0)
                info->resFlags |= SeqInfo::timeHistoryFlag;
        }
        return true;
    }
};

struct TotalFilterSetter {
    const std::map<std::int32_t, FilterType>& filters;

    template <class T>
    bool operator()(T& element) {
        if constexpr (std::is_same_v<T, OctaveResults>) {
            apply(element.getInfo(), element.octFreqInfo.totalFilters);
        } else if constexpr (std::is_same_v<T, FFTResults>) {
            apply(element.getInfo(), element.fftFreqInfo.totalFilters);
        } else if constexpr (requires { element.getSeqCommon(); }) {
            using Info = InfoOf<T>;
            if constexpr (std::is_same_v<Info, OctaveSeqInfo>)
                apply(element.getInfo(), element.getInfo()->octFreqInfo.totalFilters);
            else if constexpr (std::is_same_v<Info, FFTSeqInfo>)
                apply(element.getInfo(), element.getInfo()->fftFreqInfo.totalFilters);
        }
        return true;
    }

    void apply(const SeqInfo* info, std::vector<FilterType>& totals) const {
        if (!info || !info->channelInfo || totals.size() <= 2)
            return;
        const auto it = filters.find(info->channelInfo->channelNo);
        if (it != filters.end())
            totals[2] = it->second;
    }
};

struct ShortStepsDropper {
    DateTimeSpan step;
    bool srOnly = false;
    std::set<const SeqCommon*> doneAxes;

    template <class T>
    bool operator()(T& element) {
        if constexpr (requires {
                          element.getSeqCommon();
                          element.getInfo();
                      }) {
            // Wave envelopes lie on sample axes of their own.
            if constexpr (!std::is_same_v<InfoOf<T>, WaveSeqInfo>) {
                SeqCommon* axis = element.getSeqCommon();
                const SeqInfo* info = element.getInfo();
                if (!axis || !info || (srOnly && !info->hasResFlag(SeqInfo::summaryResultsFlag)))
                    return true;
                if (doneAxes.insert(axis).second)
                    axis->dropShortSteps(step);
            }
        }
        return true;
    }
};

}  // namespace

void Results::markSequences() {
    TimeHistoryMarker marker;
    forEachSequence(marker);
}

void Results::setTotalFilters(const std::map<std::int32_t, FilterType>& filters) {
    if (filters.empty())
        return;
    TotalFilterSetter setter{filters};
    forEach(setter);
}

void Results::dropShortSteps(DateTimeSpan step, bool srOnly) {
    ShortStepsDropper dropper{step, srOnly, {}};
    forEachSequence(dropper);
}
