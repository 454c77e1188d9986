#pragma once
// Synthetic logger sequences and their record files, for tests and benchmarks: runs of records at a
// constant level with pauses and step changes between them, so that every total is known in closed
// form (the energy mean of piecewise-constant levels is exact).

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/OctaveSeqInfo.hpp"

namespace vm::testing {

// One run of records of one step and one level, then a pause.
struct LevelSegment {
    std::int64_t records = 0;
    DateTimeSpan step{100};
    Db100 level;
    bool overload = false;
    DateTimeSpan pauseAfter;
};

// A record file with the time axis that places its records. Owns the file: it goes with the object.
class SyntheticRecordFile {
public:
    SyntheticRecordFile() = default;
    SyntheticRecordFile(SyntheticRecordFile&& o) noexcept;
    SyntheticRecordFile& operator=(SyntheticRecordFile&& o) noexcept;
    SyntheticRecordFile(const SyntheticRecordFile&) = delete;
    SyntheticRecordFile& operator=(const SyntheticRecordFile&) = delete;
    ~SyntheticRecordFile();

    SeqCommon axis;
    std::filesystem::path file;
    std::uint32_t recSize = 0;
};

// The time axis of the segments: starts at time 1, one period per segment, records back to back in
// the file from offset 0.
SeqCommon axisOf(std::span<const LevelSegment> segments, std::uint32_t recSize);

// Energy mean in dB over the records' time (pauses excluded), from the segments alone.
double energyMeanDb(std::span<const LevelSegment> segments);
std::int64_t recordCount(std::span<const LevelSegment> segments);

// One packed level word per record. Throws std::runtime_error when the file cannot be written.
SyntheticRecordFile writeLevelLogger(std::span<const LevelSegment> segments);

// Main-results records with the given mask whose every stored level is the segment's level.
SyntheticRecordFile writeSLMLogger(std::span<const LevelSegment> segments, std::uint32_t mask);

// A working day: a quiet start, a loud stretch with overload, a pause, a step change to 1 s and a
// last stretch at 100 ms. Small enough for unit tests.
std::vector<LevelSegment> sampleDay(std::int64_t scale = 1);

// Third-octave spectra: 36 bands, then three totals. Band b of a record of a segment holds the
// segment's level plus b times `bandSlope` hundredths, so every band is an exact stored value; the
// totals are the energy sums of all bands, of bands 0-17 and of bands 18-35, known in closed form
// (geometric series).
constexpr int thirdOctaveBands = 36;
constexpr int spectrumTotals = 3;

struct SpectrumSegment {
    LevelSegment run;
    std::int32_t bandSlope = 0;  // hundredths of a dB per band
};

Db100 spectrumBand(const SpectrumSegment& s, int band);
// Total 0, 1 or 2 in dB, unrounded.
double spectrumTotalDb(const SpectrumSegment& s, int total);
// One record of the segment: the bands, then the totals rounded to hundredths.
OctaveResults spectrumRecord(const SpectrumSegment& s);
// The descriptor the spectra are read with: 36 bands from 25 Hz, three totals.
OctaveSeqInfo thirdOctaveInfo();
// The runs of one band (or total) as level segments, for its energy mean over the sequence.
std::vector<LevelSegment> bandSegments(std::span<const SpectrumSegment> segments, int index);
std::vector<LevelSegment> runsOf(std::span<const SpectrumSegment> segments);

// One octave record per record of the segments.
SyntheticRecordFile writeThirdOctaveLogger(std::span<const SpectrumSegment> segments);

// The working day of sampleDay with a rising, a flat and a falling spectrum.
std::vector<SpectrumSegment> sampleSpectrumDay(std::int64_t scale = 1);

}  // namespace vm::testing
