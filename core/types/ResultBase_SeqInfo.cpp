#include "core/types/ResultBase_impl.hpp"

VM_INSTANTIATE_RESULT_BASE(SeqInfo)
