#include "core/engine/SequenceInstance_impl.hpp"
#include "parsers/SingleFileSequence.hpp"

template class Sequence<SingleFile, SingleFileSeqInfo>;
