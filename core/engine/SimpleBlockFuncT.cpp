#include "core/engine/SimpleBlockFuncT.hpp"

template class SimpleBlockFuncT<Int100, SimpleBlockFuncAvg>;
template class SimpleBlockFuncT<Int100, SimpleBlockFuncNone>;
template class SimpleBlockFuncT<Int100, SimpleBlockFuncPeak>;
