#pragma once

#include "core/engine/SeqResultFunc.hpp"
#include "core/engine/SeqResultFuncEx.hpp"

// Lets an extended callback serve a walk that takes a plain one: every record goes on as fill kind 0.
// Steps and breaks are not passed on.
template <class T>
class TempSeqResultFunc : public SeqResultFunc<T> {
public:
    explicit TempSeqResultFunc(SeqResultFuncEx<T>* target) : target_(target) {}

    bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status) override {
        return (*target_)(record, endTick, status, fill_kind::record);
    }

private:
    SeqResultFuncEx<T>* target_;
};
