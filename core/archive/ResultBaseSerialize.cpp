#include "core/archive/ResultBaseSerialize_impl.hpp"
#include "core/archive/SeqInfoSerialize.hpp"

VM_INSTANTIATE_RESULT_BASE_SERIALIZE(SeqInfo)
