#include "core/engine/CalcSequence_impl.hpp"

template class CalcSequence<Db100, SeqInfo>;
