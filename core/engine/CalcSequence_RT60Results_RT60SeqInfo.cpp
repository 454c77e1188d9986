#include "core/engine/CalcSequence_impl.hpp"

template class CalcSequence<RT60Results, RT60SeqInfo>;
