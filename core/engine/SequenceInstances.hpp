#pragma once
// Declares every Sequence<R,I> of SequenceInstances.def as compiled elsewhere, so that callers include
// Sequence.hpp alone and never compile the bodies themselves.

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/MainResSeqInfo.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/SeqInfo.hpp"

template <class R, class I>
class Sequence;

#define VM_SEQUENCE_INSTANCE(R, I) extern template class Sequence<R, I>;
#include "core/engine/SequenceInstances.def"
#undef VM_SEQUENCE_INSTANCE
