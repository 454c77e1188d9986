#pragma once
// The speech transmission index (STIPA) records of the H53 from file version 105 (the H57 files use
// the same records): record 99 names the project, area, measuring point and source under which the
// measurements that follow are filed, record 97 holds one measurement (STI, LAeq, LCeq and per octave
// band from 125 Hz the level, two modulation transfer values and two error words), record 98 the
// background noise of the current project's points. They build the project tree of the file's
// Results (stipaExResults): project -> area -> source -> point -> measurements by number.
//
// The records rely on their order: a record 97 files its measurement under the names current at that
// moment (empty names and the default project info before any record 99); a record 98 copies the
// noise into every point of the current project, and changes nothing while that project has none.
// Every measurement keeps its place: a further record 97 adds its measurement under the next free
// number of its point, so that no measurement of the file is lost.
//
// Texts are fixed fields of 8-bit characters in the system code page, trimmed of blanks and NULs.
// Every short record is InvalidFileFormatException kind 1 (length and minimum in words, record id
// -1), thrown before the words it guards are read; what was read before stays.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

#include "core/types/OctaveResults.hpp"
#include "core/types/STIPAProjectResults.hpp"

class Results;
class SettingsInfo;

class StipaRecords {
public:
    StipaRecords();

    // Record 99. `signedPointNumber`: the point number is a signed word (the H53 names 0xFFFF "P-1").
    void readSetupRecord(std::istream& in, std::uint16_t words, bool signedPointNumber);
    // Record 97, filed into `results` with the measurement's start and duration from `settings` and
    // the file's name (record 1). A record that fails leaves the results untouched.
    void readMeasurementRecord(std::istream& in, std::uint16_t words, const SettingsInfo& settings,
                               const std::wstring& fileName, Results& results);
    // Record 98, with the spectrum settings of the first channel (std::out_of_range without one).
    void readBackgroundNoiseRecord(std::istream& in, std::uint16_t words, const SettingsInfo& settings,
                                   Results& results);

    stipa_ex::STIPAInfo stipaInfo;  // standard -1, averaging 0 until a record 99
    OctaveResults backgroundNoise;
    std::wstring stipaProjectName;
    std::wstring stipaAreaName;
    std::wstring stipaPointName;  // "P" and the point number
    std::wstring stipaSourceName;
    std::optional<std::int32_t> stipaGain;
};
