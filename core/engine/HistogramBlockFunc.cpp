#include "core/engine/HistogramBlockFunc.hpp"

template class HistogramBlockFunc<SimpleBlockFuncSum>;
template class HistogramBlockFunc<SimpleBlockFuncRunningLeq>;
