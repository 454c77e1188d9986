#pragma once

// A project's speech transmission index measurements: a tree of ordered maps from the project key,
// through the area and two levels below it, down to a measuring point, whose measurements are kept
// by number. Every level holds its children by value, so a copy shares nothing with its source.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTimeEx.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

namespace stipa_ex {

// One octave band of a measurement.
class STIPAFreqResult {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAFreqResult() = default;
    STIPAFreqResult(const STIPAFreqResult&) = default;
    STIPAFreqResult& operator=(const STIPAFreqResult&) = default;
    virtual ~STIPAFreqResult() = default;

    Db100 lzeq;  // unweighted band level
    std::int32_t err1 = 0;
    Int100 mf1;
    std::int32_t err2 = 0;
    Int100 mf2;
};

// One measurement at a point.
class STIPAMeasResult {
public:
    // 1: `gain`.
    static constexpr unsigned int classVersion = 1;

    STIPAMeasResult() = default;
    STIPAMeasResult(const STIPAMeasResult&) = default;
    STIPAMeasResult& operator=(const STIPAMeasResult&) = default;
    virtual ~STIPAMeasResult() = default;

    DateTimeEx measDateTimeEx;  // start
    DateTimeSpan measTime;      // duration
    OctaveFreqInfo octFreqInfo;
    Int100 sti;
    Db100 laeq;
    Db100 lceq;
    std::vector<STIPAFreqResult> freqRes;  // one per octave band
    std::int32_t flags = 0;
    std::wstring fileName;  // the measurement file
    std::optional<Db100> gain;
};

class STIPACalibration {
public:
    static constexpr unsigned int classVersion = 0;

    STIPACalibration() = default;
    STIPACalibration(const STIPACalibration&) = default;
    STIPACalibration& operator=(const STIPACalibration&) = default;
    virtual ~STIPACalibration() = default;

    bool done = false;
    Db100 realSignal;   // level of the real test signal
    Db100 stipaSignal;  // level of the STIPA signal
};

// The measurements of one point, by measurement number, and the point's background noise.
class STIPAPointResult : public std::map<std::int32_t, STIPAMeasResult> {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAPointResult() = default;
    STIPAPointResult(const STIPAPointResult&) = default;
    STIPAPointResult& operator=(const STIPAPointResult&) = default;
    virtual ~STIPAPointResult() = default;

    std::int32_t flags = 0;
    OctaveResults noise;
};

class STIPAPointResults : public std::map<std::wstring, STIPAPointResult> {
public:
    // 1: `label`.
    static constexpr unsigned int classVersion = 1;

    STIPAPointResults() = default;
    STIPAPointResults(const STIPAPointResults&) = default;
    STIPAPointResults& operator=(const STIPAPointResults&) = default;
    virtual ~STIPAPointResults() = default;

    std::int32_t flags = 0;
    STIPACalibration cal;
    std::wstring label;
};

class STIPAAreaResult : public std::map<std::wstring, STIPAPointResults> {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAAreaResult() = default;
    STIPAAreaResult(const STIPAAreaResult&) = default;
    STIPAAreaResult& operator=(const STIPAAreaResult&) = default;
    virtual ~STIPAAreaResult() = default;

    std::int32_t flags = 0;
};

class STIPAAreaResults : public std::map<std::wstring, STIPAAreaResult> {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAAreaResults() = default;
    STIPAAreaResults(const STIPAAreaResults&) = default;
    STIPAAreaResults& operator=(const STIPAAreaResults&) = default;
    virtual ~STIPAAreaResults() = default;
};

class STIPAInfo {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAInfo() = default;
    STIPAInfo(const STIPAInfo&) = default;
    STIPAInfo& operator=(const STIPAInfo&) = default;
    virtual ~STIPAInfo() = default;

    std::int32_t standard = 0;  // the evaluation standard
    std::int32_t averaging = 0;
};

class STIPAProjectResult {
public:
    static constexpr unsigned int classVersion = 0;

    STIPAProjectResult() = default;
    STIPAProjectResult(const STIPAProjectResult&) = default;
    STIPAProjectResult& operator=(const STIPAProjectResult&) = default;
    virtual ~STIPAProjectResult() = default;

    STIPAInfo info;
    STIPAAreaResults areaResults;
};

// The whole tree, by project key. Class version 1 stores the tree; a version-0 form holds none.
class STIPAProjectResults : public ResultBaseEx<SeqInfo>, public std::map<std::wstring, STIPAProjectResult> {
public:
    static constexpr unsigned int classVersion = 1;

    STIPAProjectResults() = default;
    explicit STIPAProjectResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    STIPAProjectResults(const STIPAProjectResults&) = default;
    STIPAProjectResults& operator=(const STIPAProjectResults&) = default;
    ~STIPAProjectResults() override = default;

    // Takes the incoming tree in: projects, areas, point lists and points it does not hold are added whole;
    // those it holds take the incoming measurements, a measurement of the same number replaced by the
    // incoming one. The settings of the container that merges are not needed for the tree itself.
    bool merge(const STIPAProjectResults& incoming, const class SettingsInfo* reference);
};

}  // namespace stipa_ex
