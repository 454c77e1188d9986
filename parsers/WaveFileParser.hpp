#pragma once
// Reads an audio recording (RIFF/WAVE, uncompressed PCM) into a SingleFile of its own, so that it can
// be laid beside a logger measurement:
//   headerInfo.fileType            Wave (0x10000)
//   settInfo.measureInfo.waveFormat  the format chunk in its extensible form
//   settInfo.unitInfo, measureInfo.measureDateTime  from the instrument chunk (below); without one the
//                                  serial number is -1 and the start time invalid
//   settInfo.measureInfo.channelsInfo and results.channelResults  one per channel, each result
//                                  carrying mask bit 404 (audio present)
//   timeAxes[0].axis               the samples: one period, scaled by the sampling rate in whole hertz
//                                  (see waveAxis), its start offset the first byte of the samples
//
// Instrument chunk "tinf" (the instruments' own chunk layout is not known here; this placeholder is
// what the project's recordings and tests write), little-endian: int32 unit type, int32 unit sub-type,
// int32 serial number, then year, month, day, hour, minute, second, millisecond as uint16 each.
//
// Failures raise WaveFileParserException: 0 format chunk missing or too short, 1 not PCM, 4 not a
// RIFF/WAVE stream, no data chunk, or an impossible format (no channel, no rate, a sample width that
// is not 8, 16, 24 or 32 bits).
//
// A recording without the instrument chunk is read as a plain wave file; the owner hears of it
// (WaveFileParserEvents::missingAdditionalInfo) once the file has been read.

#include <cstdint>
#include <istream>
#include <string>

#include "parsers/SingleFile.hpp"

class ParserEvents;
class WaveFileParserEvents;

class WaveFileParser {
public:
    static constexpr char instrumentChunkId[5] = "tinf";
    static constexpr std::uint32_t wavePresentBit = 404;

    explicit WaveFileParser(ParserEvents* events = nullptr, WaveFileParserEvents* waveEvents = nullptr)
        : events(events), waveEvents(waveEvents) {}
    WaveFileParser(const WaveFileParser&) = delete;
    WaveFileParser& operator=(const WaveFileParser&) = delete;

    // Whether the stream starts as a RIFF/WAVE file; the stream is put back where it was.
    static bool isWaveFile(std::istream& in);
    // Reads the stream from its start into `file` (see the top of this file).
    void parse(std::istream& in, const std::wstring& path);

    // The time axis of the recording's samples: the file's first axis.
    static const SeqCommon* waveAxis(const SingleFile& file);

    SingleFile file;
    std::int64_t dataOffset = 0;  // first byte of the samples
    std::int64_t dataBytes = 0;   // whole sample frames only
    ParserEvents* events;
    WaveFileParserEvents* waveEvents;
};

// Sample times of recordings: an axis scaled by the rate in whole hertz k counts k units per
// millisecond, so that every sample lasts exactly 1000 units (see SeqCommon's scaling factor).
namespace wave_axis {

constexpr std::int64_t unitsPerSample = 1000;

// The first unit of millisecond `ms` of the time line (which starts at 1).
inline std::int64_t unitOf(std::int64_t ms, std::int64_t hz) {
    return (ms - 1) * hz + 1;
}
// Whole hertz of a rate in tenths of hertz, halves upward; 0 for a rate that rounds to nothing.
inline std::int64_t wholeHertz(std::int64_t tenths) {
    return tenths <= 0 ? 0 : (tenths + 5) / 10;
}

}  // namespace wave_axis
