#pragma once
// Records of the G3x root parser's layouts, written from the byte layouts alone (they share no code
// with the readers), for tests of the G3x readers and of the models derived from them.
//
//   G3xMeasureSetup        the 32 payload words of record 4, field by field
//   writeG3xMeasureSetup   record 4
//   writeG3xProfiles       record 5 with one nested record 6 per profile (count in the high byte)
//   writeG3xMainResults    record 7 with one nested record 8 per set mask bit (the words as given)
//   writeG3xLoggerHeader   record 15 of 11, 12 or 18 payload words; the logger data follows it
//   g3xLevelWord           a logger level word: tenths of a dB in bits 1-15, overload in bit 0
//   G3xRt60Setup           the 10 payload words of the RT60 settings record, field by field
//   writeG3xRt60Setup      RT60 settings record (26)
//   writeG3xRt60Bands      RT60 results (27) or averaged results (28): optional channel word, the
//                          band header, nine words per entry
//   writeG3xRt60Debug      RT60 decay-analysis record (116): the band header, seven words per entry

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "parsers/testkit/RecordStreamWriter.hpp"

namespace vm::testkit {

struct G3xMeasureSetup {
    std::uint16_t date = 0x3591;  // 12 December 2026
    std::uint16_t time = 0x7080;  // 16:00:00
    std::uint16_t function = 1;
    std::uint16_t measInput = 2;
    std::uint16_t range = 1;
    std::uint16_t setupFlags = 0;
    std::uint16_t repCycle = 1;
    std::uint16_t profiles = 1;
    std::uint16_t startDelay = 0;  // s
    std::uint32_t intTime = 60;    // s
    std::uint16_t triggerMode = 0;
    std::uint16_t triggerSource = 0;
    std::int16_t triggerLevel = 800;
    std::uint16_t triggerPre = 0;
    std::uint16_t triggerPost = 0;
    std::array<std::uint16_t, 3> mic{0, 0, 0};  // compensation filter, field correction, polar
    std::uint16_t leqInt = 0;
    std::uint16_t spectrumFilter = 0;
    std::uint16_t loggerMask = 0;
    std::array<std::int16_t, 4> refLevels{0, 0, 0, 0};  // the first is not read
    std::uint16_t calibrationType = 0;
    std::uint16_t calibrationDate = 0;
    std::uint16_t calibrationTime = 0;
    std::uint16_t rpm = 0;
    std::uint16_t rpmPulse = 1;
    std::uint16_t triggerGrad = 1;

    std::vector<std::uint16_t> words() const;
};

struct G3xProfileSetup {
    std::uint16_t detector = 1;
    std::int16_t filter = 1;
    std::uint16_t bufferCode = 1;  // 1, 2, 3, 4 give buffer bits 1, 2, 4, 8
    std::int16_t calibration = 0;  // read from the first profile only
};

// Payload words of record 15 beyond the first 11: a fourth count, and the meteo station fields.
struct G3xLoggerMeteo {
    std::uint16_t unitNumber = 0;
    std::uint16_t unitType = 0;
    std::uint16_t softwareVersion = 0;
    std::uint32_t duration = 0;  // s
};

struct G3xRt60Setup {
    std::uint16_t saveMode = 1;
    std::uint16_t method = 1;
    std::uint16_t spectrum = 2;  // 2: 1/3-octave bands
    std::uint16_t bufferStepMs = 10;
    std::uint16_t responseTimeS = 2;
    std::int16_t minTrigLevel = 0;
    std::uint16_t dispSmooth = 0;
    std::int16_t noiseMargin = 0;  // tenths of a dB
    std::uint16_t averaging = 0;
    std::uint16_t measureNo = 1;

    std::vector<std::uint16_t> words() const;
};

// Words 0 to 4 of an RT60 band list, behind the channel word of the units that write one.
struct G3xRt60BandHeader {
    std::optional<std::uint16_t> channel;
    std::uint16_t reference = 0;  // hundredths of a Hz
    std::uint16_t storedCount = 0;
    std::uint16_t nofTotals = 0;
    std::uint16_t first = 0;
    std::uint16_t last = 0;
};

// One band or total: calculated, EDT, T20, T30, user range (ms, 0xFFFF none), then the four
// correlation ratios (record 27) or the four decay counts (record 28).
struct G3xRt60Entry {
    std::uint16_t calculated = 1;
    std::array<std::uint16_t, 4> times{0, 0, 0, 0};
    std::array<std::uint16_t, 4> tail{0, 0, 0, 0};
};

void writeG3xMeasureSetup(RecordStreamWriter& w, const G3xMeasureSetup& setup);
void writeG3xRt60Setup(RecordStreamWriter& w, const G3xRt60Setup& setup);
// `id` 27 or 28; the entries are written as given, whatever the header's counts say.
void writeG3xRt60Bands(RecordStreamWriter& w, std::uint8_t id, const G3xRt60BandHeader& header,
                       const std::vector<G3xRt60Entry>& entries);
// Entries: top, noise, EDT, T20 and T30 indexes, top and noise levels (hundredths of a dB).
void writeG3xRt60Debug(RecordStreamWriter& w, const G3xRt60BandHeader& header,
                       const std::vector<std::array<std::uint16_t, 7>>& entries);
void writeG3xProfiles(RecordStreamWriter& w, const std::vector<G3xProfileSetup>& profiles);
// `profileWords[i]` is the nested payload of the i-th set bit of `mask`.
void writeG3xMainResults(RecordStreamWriter& w, std::uint8_t mask,
                         const std::vector<std::vector<std::uint16_t>>& profileWords);
// `payloadWords` from 11 on: the fourth count from 13, the meteo fields from 18, zero words beyond.
void writeG3xLoggerHeader(RecordStreamWriter& w, std::uint32_t stepMs, std::array<std::uint16_t, 3> bandWords,
                          std::uint32_t dataSize, std::uint32_t recordCount, int payloadWords = 11,
                          const G3xLoggerMeteo& meteo = {});

std::uint16_t g3xLevelWord(std::int16_t tenths, bool overload = false);

}  // namespace vm::testkit
