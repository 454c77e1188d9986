#include "core/engine/SequenceInstance_impl.hpp"

template class Sequence<Db100, SeqInfo>;
