#pragma once
// Re-step body of Sequence<R, I>; included by the instance units only.

#include "core/engine/Sequence.hpp"

template <class R, class I>
SeqResultFuncEx<R>* Sequence<R, I>::reStep(const DateTimeSpan&, const DateTimeSpan&, SeqCommon*,
                                           SeqResultFuncEx<R>* func, SeqCommon*, SeqDataParams*) {
    return func;
}
