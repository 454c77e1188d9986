#pragma once
// Everything an instance unit of Sequence<R,I> compiles: the bodies of the sequence, its re-step and range
// reads, and of the descriptor base for descriptor kinds that have no compiled instance of their own.

#include "core/engine/SequenceRange_impl.hpp"
#include "core/engine/SequenceReStep_impl.hpp"
#include "core/engine/SequenceTotals_impl.hpp"
#include "core/engine/Sequence_impl.hpp"
#include "core/types/ResultBase_impl.hpp"
