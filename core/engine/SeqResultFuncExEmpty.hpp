#pragma once

#include "core/engine/SeqResultFuncEx.hpp"

// Output of a walk that is run only for what it does to another functor (filling an aggregation
// level): it refuses the first record, so the walk ends there.
template <class T>
class SeqResultFuncExEmpty : public SeqResultFuncEx<T> {
public:
    bool operator()(const T&, const DateTimeSpan&, unsigned char, int) override { return false; }
};
