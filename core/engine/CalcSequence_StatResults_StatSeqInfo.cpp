#include "core/engine/CalcSequence_impl.hpp"

template class CalcSequence<StatResults, StatSeqInfo>;
