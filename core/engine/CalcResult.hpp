#pragma once
// A result record of type T that the user calculated, kept with the parameters of the calculation and,
// when its creator sets it, the descriptor of the sequence it came from (copied with the record, not
// stored).

#include <optional>

#include "core/engine/FuncParams.hpp"
#include "core/types/SeqInfo.hpp"

template <class T>
class CalcResult : public T {
public:
    CalcResult() = default;
    CalcResult(const T& result, const FuncParams& params) : T(result), funcParams(params) {}
    CalcResult(const CalcResult&) = default;
    CalcResult& operator=(const CalcResult&) = default;
    ~CalcResult() override = default;

    FuncParams funcParams;
    std::optional<SeqInfo> sourceSeqInfo;
};
