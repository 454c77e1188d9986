#include "parsers/testkit/H51KFileWriter.hpp"

#include <string>

#include "core/types/InstrumentModels.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

namespace vm::testkit {

namespace {

std::uint16_t h51Code() {
    return static_cast<std::uint16_t>(instrument_models::code(L"H51").value_or(251));
}

H53FileOptions layoutOf(const H51KFileOptions& o) {
    const std::uint16_t v = o.fileSystemVersion;
    H53FileOptions l;
    l.fileSystemVersion = 105;
    l.h51 = o.h51;
    l.h51.unitSubType = o.unitSubType;
    l.unitType = h51Code();
    l.stipa = false;
    if (v >= 108)
        l.rt60Cycles = o.rt60Cycles;
    if (v >= 112)
        l.h51.counterValue = h51kWelmecValue;
    if (v >= 113)
        l.h51.mainResultsTail = [bad = o.undefinedKurtosisCycle](int cycle) {
            return cycle == bad ? std::uint16_t{0xD000} : h51kKurtosisWord(cycle);
        };
    return l;
}

std::vector<std::uint8_t> asH51K(const H51KFileOptions& o, const std::vector<std::uint8_t>& h53) {
    const std::uint16_t v = o.fileSystemVersion;
    const RecordEdit edit =
        [&](std::uint8_t id,
            const std::vector<std::uint16_t>& payload) -> std::optional<std::vector<std::uint16_t>> {
        std::vector<std::uint16_t> w = payload;
        switch (id) {
            case 2:
                w.at(6) = v;  // the file-format version
                return w;
            case 4:
                w.resize(69, 0);
                if (v >= 112)
                    w[15] = o.spectrumLoggerFlags;
                if (v >= 110)
                    w[20] = o.modeCode;
                if (v >= 108)
                    w[32] = o.dayTimeLimits;
                if (v >= 113) {
                    w[67] = o.lex8hMode;
                    w[68] = o.kurtosisPeriodSeconds;
                }
                return w;
            default:
                return std::nullopt;
        }
    };
    RecordStreamWriter before;
    if (v >= 106)
        before.record(113, std::vector<std::uint16_t>(std::begin(h51kT0Offsets), std::end(h51kT0Offsets)));
    if (v >= 111) {
        before.beginRecord(119).word(2);
        for (const char* name : h51kRt60Files)
            before.word(4).text(name, 8, '\0');
        before.endRecord();
    }
    if (v >= 108)
        before.bytes(h53Rt60Records(0));
    return rewriteRecords(h53, edit, before.data());
}

}  // namespace

std::uint16_t h51kKurtosisWord(int cycle) {
    return static_cast<std::uint16_t>(500 + 20 * cycle);
}

std::int32_t h51kWelmecValue(int cycle) {
    return 123456 + cycle;
}

std::vector<std::uint8_t> h51kSummaryFile(const H51KFileOptions& o) {
    return asH51K(o, h53SummaryFile(layoutOf(o)));
}

std::vector<std::uint8_t> h51kLoggerFile(const H51KFileOptions& o) {
    return asH51K(o, h53LoggerFile(layoutOf(o)));
}

}  // namespace vm::testkit
