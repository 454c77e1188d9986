#pragma once
// Declares every CalcSequence<R,I> of CalcSequenceInstances.def as compiled elsewhere. The record and
// descriptor types come with the sequence instances.

#include "core/engine/Sequence.hpp"

template <class R, class I>
class CalcSequence;

#define VM_CALC_SEQUENCE_INSTANCE(R, I) extern template class CalcSequence<R, I>;
#include "core/engine/CalcSequenceInstances.def"
#undef VM_CALC_SEQUENCE_INSTANCE
