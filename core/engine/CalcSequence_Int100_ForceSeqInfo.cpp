#include "core/engine/CalcSequence_impl.hpp"

template class CalcSequence<Int100, ForceSeqInfo>;
