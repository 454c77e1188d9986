#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a main-results sequence (meter, dosimeter and vibration-meter records).
class MainResSeqInfo : public SeqInfo {
public:
    MainResSeqInfo() = default;
    // The added members start at their defaults.
    explicit MainResSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    MainResSeqInfo(const MainResSeqInfo&) = default;
    MainResSeqInfo& operator=(const MainResSeqInfo&) = default;
    ~MainResSeqInfo() override = default;

    // Records of the two sequences can be combined: the same `mainResValue1`, `mainResValue2`.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const MainResSeqInfo& other, bool loose) const;

    std::int32_t mainResValue1 = 0;
    std::int32_t mainResValue2 = 0;
};

extern template class ResultBaseEx<MainResSeqInfo>;
