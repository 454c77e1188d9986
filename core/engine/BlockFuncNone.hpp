#pragma once

#include "core/engine/BlockFunc.hpp"

// A block function that counts but does not reduce: its result is an empty record. Owners use it
// where a sequence is passed on unreduced.
template <class T>
class BlockFuncNone : public BlockFunc<T> {
public:
    T result() const override { return T(); }
};
