#pragma once

#include "core/engine/SeqResultFunc.hpp"
#include "core/engine/SeqResultFuncEx.hpp"

// Fetches the first record of a walk into the caller's variables and ends the walk there. The outputs
// stay untouched when the walk delivers nothing; `found` tells which.
template <class T>
class GetResultSeqFunc : public SeqResultFunc<T>, public SeqResultFuncEx<T> {
public:
    // outStep may be null when the caller does not want the step.
    GetResultSeqFunc(T* outRecord, DateTimeSpan* outTick, unsigned char* outStatus, DateTimeSpan* outStep)
        : outRecord_(outRecord), outTick_(outTick), outStatus_(outStatus), outStep_(outStep) {}

    bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status) override {
        *outRecord_ = record;
        *outTick_ = endTick;
        *outStatus_ = status;
        found_ = true;
        return false;
    }
    bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status,
                    int fillKind) override {
        (*this)(record, endTick, status);
        fillKind_ = fillKind;
        return false;
    }
    void onStep(const DateTimeSpan& step) override {
        if (outStep_ != nullptr)
            *outStep_ = step;
    }

    bool found() const { return found_; }
    // Fill kind of the record received through the extended call, 0 otherwise.
    int fillKind() const { return fillKind_; }

private:
    T* outRecord_;
    DateTimeSpan* outTick_;
    unsigned char* outStatus_;
    int fillKind_ = 0;
    DateTimeSpan* outStep_;
    bool found_ = false;
};
