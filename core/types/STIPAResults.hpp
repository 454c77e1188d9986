#pragma once

// Speech transmission index results of one measurement file as the instrument reported them: the
// measurements of one series, each with its bands and their modulation values.

#include <cstdint>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/Frequency.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

class STIPAOneModulation {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAOneModulation() = default;
    STIPAOneModulation(const STIPAOneModulation&) = default;
    STIPAOneModulation& operator=(const STIPAOneModulation&) = default;
    virtual ~STIPAOneModulation() = default;

    bool operator==(const STIPAOneModulation&) const = default;

    Int100 mf;
    std::int32_t status = 0;
};

class STIPAOneBand {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAOneBand() = default;
    STIPAOneBand(const STIPAOneBand&) = default;
    STIPAOneBand& operator=(const STIPAOneBand&) = default;
    virtual ~STIPAOneBand() = default;

    bool operator==(const STIPAOneBand&) const = default;

    Frequency freq;  // centre frequency
    std::int32_t status = 0;
    Db100 leq;
    Int100 corr;
    std::vector<STIPAOneModulation> modulations;
};

class STIPAOneMeasurement {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAOneMeasurement() = default;
    STIPAOneMeasurement(const STIPAOneMeasurement&) = default;
    STIPAOneMeasurement& operator=(const STIPAOneMeasurement&) = default;
    virtual ~STIPAOneMeasurement() = default;

    bool operator==(const STIPAOneMeasurement&) const = default;

    std::int32_t error = 0;
    Int100 sti;  // the index times 100
    std::int32_t quality = 0;
    Int100 cis;  // common intelligibility scale
    std::vector<STIPAOneBand> bands;
};

class STIPAResults : public ResultBaseEx<SeqInfo> {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAResults() = default;
    explicit STIPAResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    STIPAResults(const STIPAResults&) = default;
    STIPAResults& operator=(const STIPAResults&) = default;
    ~STIPAResults() override = default;

    std::vector<STIPAOneMeasurement> measurements;
};
