#include "parsers/testkit/G3xRecordWriter.hpp"

#include <stdexcept>

namespace vm::testkit {

std::vector<std::uint16_t> G3xMeasureSetup::words() const {
    auto u = [](std::int16_t v) { return static_cast<std::uint16_t>(v); };
    return {date,
            time,
            function,
            measInput,
            range,
            setupFlags,
            repCycle,
            profiles,
            startDelay,
            static_cast<std::uint16_t>(intTime & 0xFFFF),
            static_cast<std::uint16_t>(intTime >> 16),
            triggerMode,
            triggerSource,
            u(triggerLevel),
            triggerPre,
            triggerPost,
            mic[0],
            mic[1],
            mic[2],
            leqInt,
            spectrumFilter,
            loggerMask,
            u(refLevels[0]),
            u(refLevels[1]),
            u(refLevels[2]),
            u(refLevels[3]),
            calibrationType,
            calibrationDate,
            calibrationTime,
            rpm,
            rpmPulse,
            triggerGrad};
}

std::vector<std::uint16_t> G3xRt60Setup::words() const {
    return {saveMode,      method,
            spectrum,      bufferStepMs,
            responseTimeS, static_cast<std::uint16_t>(minTrigLevel),
            dispSmooth,    static_cast<std::uint16_t>(noiseMargin),
            averaging,     measureNo};
}

void writeG3xRt60Setup(RecordStreamWriter& w, const G3xRt60Setup& setup) {
    const std::vector<std::uint16_t> words = setup.words();
    w.record(26, words);
}

namespace {

void rt60Header(RecordStreamWriter& w, const G3xRt60BandHeader& h) {
    if (h.channel)
        w.word(*h.channel);
    w.words({h.reference, h.storedCount, h.nofTotals, h.first, h.last});
}

}  // namespace

void writeG3xRt60Bands(RecordStreamWriter& w, std::uint8_t id, const G3xRt60BandHeader& header,
                       const std::vector<G3xRt60Entry>& entries) {
    w.beginRecord(id);
    rt60Header(w, header);
    for (const G3xRt60Entry& e : entries)
        w.word(e.calculated).words(e.times).words(e.tail);
    w.endRecord();
}

void writeG3xRt60Debug(RecordStreamWriter& w, const G3xRt60BandHeader& header,
                       const std::vector<std::array<std::uint16_t, 7>>& entries) {
    w.beginRecord(116);
    rt60Header(w, header);
    for (const auto& e : entries)
        w.words(e);
    w.endRecord();
}

void writeG3xMeasureSetup(RecordStreamWriter& w, const G3xMeasureSetup& setup) {
    const std::vector<std::uint16_t> words = setup.words();
    w.record(4, words);
}

void writeG3xProfiles(RecordStreamWriter& w, const std::vector<G3xProfileSetup>& profiles) {
    w.beginRecord(5).word(static_cast<std::uint16_t>(profiles.size() << 8));
    for (const G3xProfileSetup& p : profiles)
        w.record(6, {p.detector, static_cast<std::uint16_t>(p.filter), p.bufferCode,
                     static_cast<std::uint16_t>(p.calibration), 0});
    w.endRecord();
}

void writeG3xMainResults(RecordStreamWriter& w, std::uint8_t mask,
                         const std::vector<std::vector<std::uint16_t>>& profileWords) {
    w.beginRecord(7).word(mask);
    std::size_t next = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((mask & (1u << bit)) == 0)
            continue;
        if (next >= profileWords.size())
            throw std::invalid_argument("writeG3xMainResults: fewer payloads than mask bits");
        w.record(8, profileWords[next++]);
    }
    w.endRecord();
}

void writeG3xLoggerHeader(RecordStreamWriter& w, std::uint32_t stepMs, std::array<std::uint16_t, 3> bandWords,
                          std::uint32_t dataSize, std::uint32_t recordCount, int payloadWords,
                          const G3xLoggerMeteo& meteo) {
    w.beginRecord(15)
        .word(static_cast<std::uint16_t>(stepMs / 1000))
        .word(static_cast<std::uint16_t>(stepMs % 1000))
        .words({bandWords[0], bandWords[1], bandWords[2]})
        .u32(dataSize)
        .u32(recordCount)
        .u32(recordCount);
    int written = 11;
    if (payloadWords >= 13) {
        w.u32(0);
        written += 2;
    }
    if (payloadWords >= 18) {
        w.words({meteo.unitNumber, meteo.unitType, meteo.softwareVersion}).u32(meteo.duration);
        written += 5;
    }
    for (; written < payloadWords; ++written)
        w.word(0);
    w.endRecord();
}

std::uint16_t g3xLevelWord(std::int16_t tenths, bool overload) {
    return static_cast<std::uint16_t>((static_cast<std::uint16_t>(tenths) << 1) | (overload ? 1 : 0));
}

}  // namespace vm::testkit
