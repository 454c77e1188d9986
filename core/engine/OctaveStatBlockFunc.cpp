#include "core/engine/OctaveStatBlockFunc.hpp"

template class OctaveStatBlockFunc<SimpleBlockFuncPeak>;
template class OctaveStatBlockFunc<SimpleBlockFuncMin>;
template class OctaveStatBlockFunc<SimpleBlockFuncVdv>;
template class OctaveStatBlockFunc<SimpleBlockFuncLav>;
template class OctaveStatBlockFunc<SimpleBlockFuncRms>;
template class OctaveStatBlockFunc<SimpleBlockFuncNone>;
template class OctaveStatBlockFunc<SimpleBlockFuncRunningLeq>;
