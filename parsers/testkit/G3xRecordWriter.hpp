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

void writeG3xMeasureSetup(RecordStreamWriter& w, const G3xMeasureSetup& setup);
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
