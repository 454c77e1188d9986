#pragma once
// Opening the files that travel beside a logger file: audio recordings (wave files, or instrument
// audio files of a G45 with unit sub-type 7) and instrument files such as comment files. Every name
// is looked up in the measurement's folder, letter case ignored (see CompanionFolder.hpp).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class SeqCommon;
class SettingsInfo;
class SingleFile;
struct UnitInfo;

// Reads an instrument file into `out` with SingleFileParser parse flags; throws on failure.
using InstrumentFileReader =
    std::function<void(const std::filesystem::path& path, std::uint32_t flags, SingleFile& out)>;

// SingleFileParser without events.
InstrumentFileReader defaultInstrumentFileReader();

namespace companion {

// SingleFileParser flag: the logger body is skipped.
constexpr std::uint32_t skipLoggerBody = 0x8;

// A G45 of unit sub-type 7, which writes its audio as instrument files of the logger extension.
bool isG45SubType7(const UnitInfo& unit);
bool isG46(const UnitInfo& unit);
// The units whose audio is looked for beside the logger file without wave-name markers.
bool discoversWaveFiles(const UnitInfo& unit);

// Reads an audio recording: a wave file, or with `instrumentAudio` an instrument file (read with the
// parse `flags`) that must be of type 4 (instrument audio file). False, with `out` in an unknown
// state, when it cannot be read or is of another type.
bool readAudioFile(const std::filesystem::path& path, bool instrumentAudio, SingleFile& out,
                   const InstrumentFileReader& reader, std::uint32_t flags = 0);

// The time axis of a recording's samples: the axis of the first channel's first wave-file sequence
// (or plain wave sequence) when the file has one, else its first axis.
const SeqCommon* waveAxisOf(const SingleFile& file);

}  // namespace companion
