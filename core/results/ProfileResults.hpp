#pragma once

// The profile record of a channel over the sequence engine's types.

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

struct ProfileResultsTypes {
    using StatResults = ::StatResults;
    using HistogramResults = ::HistogramResults;
    using LoggerSequence = Sequence<Db100, SeqInfo>;
    using DoubleSequence = Sequence<double, SeqInfo>;
    using StatSequence = Sequence<::StatResults, StatSeqInfo>;
    using HistogramSequence = Sequence<::HistogramResults, HistogramSeqInfo>;
    // The meter, vibration meter and dosimeter main-result sequences (`extraSequences5` to 7).
    using ExtraSequence5 = Sequence<SLMResults, MainResSeqInfo>;
    using ExtraSequence6 = Sequence<VLMResults, MainResSeqInfo>;
    using ExtraSequence7 = Sequence<DoseMeterResults, MainResSeqInfo>;
    using CalcLoggerSequence = CalcSequence<Db100, SeqInfo>;
    using CalcDoubleSequence = CalcSequence<double, SeqInfo>;
    using CalcHistogramResults = CalcResult<::HistogramResults>;
    using CalcStatSequence = CalcSequence<::StatResults, StatSeqInfo>;
    using CalcHistogramSequence = CalcSequence<::HistogramResults, HistogramSeqInfo>;
};

using ProfileResults = ProfileResultsT<ProfileResultsTypes>;
