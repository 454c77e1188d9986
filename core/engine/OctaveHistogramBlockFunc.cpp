#include "core/engine/OctaveHistogramBlockFunc.hpp"

template class OctaveHistogramBlockFunc<SimpleBlockFuncSum>;
template class OctaveHistogramBlockFunc<SimpleBlockFuncRunningLeq>;
