#include "core/engine/SequenceInstance_impl.hpp"

template class Sequence<MIREResults, SeqInfo>;
