#pragma once
// Record-range body of Sequence<R, I>; included by the instance units only.

#include "core/engine/Sequence.hpp"

template <class R, class I>
SeqResultFunc<R>* Sequence<R, I>::readRecordRange(const std::int64_t&, const std::int64_t&,
                                                  SeqResultFunc<R>* func, SeqCommon*, SeqDataParams*) {
    return func;
}
