#pragma once
// Everything an instance unit of Sequence<R,I> compiles: the bodies of the sequence, its re-step and range
// reads, and of the descriptor base for descriptor kinds that have no compiled instance of their own.

#include "core/engine/Sequence_impl.hpp"
#include "core/types/ResultBase_impl.hpp"
#if __has_include("core/engine/SequenceReStep_impl.hpp")
#include "core/engine/SequenceRange_impl.hpp"
#include "core/engine/SequenceReStep_impl.hpp"
#else
template <class R, class I>
SeqResultFuncEx<R>* Sequence<R, I>::reStep(const DateTimeSpan&, const DateTimeSpan&, SeqCommon*,
                                           SeqResultFuncEx<R>* func, SeqCommon*, SeqDataParams*) {
    return func;
}
template <class R, class I>
SeqResultFunc<R>* Sequence<R, I>::readRecordRange(const std::int64_t&, const std::int64_t&,
                                                  SeqResultFunc<R>* func, SeqCommon*, SeqDataParams*) {
    return func;
}
#endif
