#include "core/engine/SequenceInstance_impl.hpp"

template class Sequence<Int100, ForceSeqInfo>;
