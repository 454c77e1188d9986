#pragma once
// Declares every CalcSequence<R,I> of CalcSequenceInstances.def as compiled elsewhere.

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/SeqInfo.hpp"

template <class R, class I>
class CalcSequence;

#define VM_CALC_SEQUENCE_INSTANCE(R, I) extern template class CalcSequence<R, I>;
#include "core/engine/CalcSequenceInstances.def"
#undef VM_CALC_SEQUENCE_INSTANCE
