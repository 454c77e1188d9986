#include "core/engine/SequenceInstance_impl.hpp"

template class Sequence<RT60Results, RT60SeqInfo>;
