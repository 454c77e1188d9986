#include "core/engine/StatBlockFunc.hpp"

template class StatBlockFunc<SimpleBlockFuncNone>;
