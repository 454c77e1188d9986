#pragma once
// A record of two float vectors and one float, kept as a plain tuple: the engine treats it as any value
// record (no reduction, no value edits).

#include <tuple>
#include <vector>

using FloatVectorsTuple = std::tuple<std::vector<float>, std::vector<float>, float>;
