#pragma once

// The profile record of a channel over the sequence engine's types.

#include <type_traits>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/engine/CalcResult.hpp"
#include "core/engine/CalcSequence.hpp"
#include "core/engine/Sequence.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/HistogramResults.hpp"
#include "core/types/HistogramSeqInfo.hpp"
#include "core/types/MainResSeqInfo.hpp"
#include "core/types/ProfileResults.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/StatResults.hpp"
#include "core/types/StatSeqInfo.hpp"
#include "core/types/VLMResults.hpp"

// Holds the place of a sequence kind that the engine does not compile yet (Sequence<R, I> has no
// instance). Its list stays empty: nothing can be added to it, and the visits skip it. Replace the
// alias below by the real type once the engine lists the instance.
template <class R, class I>
class AbsentSequence : public ResultBaseEx<SeqInfo> {
public:
    using ResultType = R;
    using InfoType = I;
    AbsentSequence() = delete;
};

template <class T>
struct IsAbsentSequence : std::false_type {};
template <class R, class I>
struct IsAbsentSequence<AbsentSequence<R, I>> : std::true_type {};
template <class T>
inline constexpr bool isAbsentSequence = IsAbsentSequence<T>::value;

struct ProfileResultsTypes {
    using StatResults = ::StatResults;
    using HistogramResults = ::HistogramResults;
    using LoggerSequence = Sequence<Db100, SeqInfo>;
    using DoubleSequence = Sequence<double, SeqInfo>;
    using StatSequence = AbsentSequence<::StatResults, StatSeqInfo>;
    using HistogramSequence = AbsentSequence<::HistogramResults, HistogramSeqInfo>;
    // The meter, vibration meter and dosimeter main-result sequences (`extraSequences5` to 7).
    using ExtraSequence5 = Sequence<SLMResults, MainResSeqInfo>;
    using ExtraSequence6 = AbsentSequence<VLMResults, MainResSeqInfo>;
    using ExtraSequence7 = Sequence<DoseMeterResults, MainResSeqInfo>;
    using CalcLoggerSequence = CalcSequence<Db100, SeqInfo>;
    using CalcDoubleSequence = CalcSequence<double, SeqInfo>;
    using CalcHistogramResults = CalcResult<::HistogramResults>;
    using CalcStatSequence = AbsentSequence<::StatResults, StatSeqInfo>;
    using CalcHistogramSequence = AbsentSequence<::HistogramResults, HistogramSeqInfo>;
};

using ProfileResults = ProfileResultsT<ProfileResultsTypes>;
