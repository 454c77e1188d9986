#include "core/engine/CalcSequence_impl.hpp"

template class CalcSequence<FFTRealResults, FFTSeqInfo>;
