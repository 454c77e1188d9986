// Prints what Veltramond reads from an instrument file, raw or stored behind its extra-data block, as
// one JSON object on stdout; its keys and units are the text of `usage` below (`--help` prints it) and
// docs/dump-tool.md. A file that cannot be read prints {"error": "<text>"} and exits 1.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/base/ExceptionText.hpp"
#include "core/base/TextConv.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/InstrumentModels.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/RecordLog.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/SingleFileParser.hpp"
#include "parsers/TRNExtraDataHeader.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/testkit/H51KFileWriter.hpp"
#include "parsers/testkit/H53FileWriter.hpp"
#include "parsers/testkit/M24FileWriter.hpp"
#include "parsers/testkit/M26FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

namespace {

std::string jsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonText(const std::wstring& s) {
    return jsonText(WideToUtf8(s));
}

std::string number(double v) {
    if (!std::isfinite(v))
        return "null";
    std::ostringstream o;
    o.precision(15);
    o << v;
    return o.str();
}

using Values = std::vector<std::pair<std::string, std::string>>;

std::string object(const Values& v) {
    std::string s = "{";
    for (std::size_t i = 0; i < v.size(); ++i)
        s += (i ? ", " : "") + jsonText(v[i].first) + ": " + v[i].second;
    return s + "}";
}

std::string list(const std::vector<std::string>& items) {
    std::string s = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        s += (i ? ", " : "") + items[i];
    return s + "]";
}

// ---- One JSON value per stored value type ----------------------------------------------------
// Levels in dB (the undefined level, and the instruments' undefined word as stored, give null),
// durations in milliseconds, frequencies in Hz, percentages and exposures as their unit says.
std::string value(const Db100& v) {
    const bool undefined = v.isUndefined() || v.db100 == -122880 || v.db100 == -12288;
    return undefined ? "null" : number(v.toDouble());
}
std::string value(const DateTimeSpan& v) {
    return std::to_string(v.span);
}
std::string value(double v) {
    return number(v);
}
std::string value(bool v) {
    return v ? "true" : "false";
}
std::string value(std::int32_t v) {
    return std::to_string(v);
}
std::string value(std::uint32_t v) {
    return std::to_string(v);
}
std::string value(std::int64_t v) {
    return std::to_string(v);
}
std::string value(const Frequency& v) {
    return number(v.f);
}
std::string value(const Percx& v) {
    return number(v.toDouble());
}
std::string value(const Pa2h100& v) {
    return number(v.toDouble());
}
std::string value(const Perc10& v) {
    return number(v.toDouble());
}
template <class T>
std::string value(const std::optional<T>& v) {
    return v ? value(*v) : "null";
}
template <class T>
std::string value(const std::vector<T>& v) {
    std::vector<std::string> items;
    items.reserve(v.size());
    for (const T& x : v)
        items.push_back(value(x));
    return list(items);
}

// A meter record: its times and masks, then every value member under its stored name, null where the
// record's mask leaves it out or marks it undefined.
template <class R>
struct MeterFields {
    const R& r;
    std::uint32_t mask;
    Values out;

    template <class T>
    MeterFields& operator()(const char* name, std::uint32_t bit, T R::*member) {
        const bool present = (mask & bit) != 0 && (r.undefinedMask & bit) == 0;
        out.push_back({name, present ? value(r.*member) : "null"});
        return *this;
    }
};

template <class R>
MeterFields<R> meterHead(const R& r, const char* maskName, std::uint32_t mask) {
    MeterFields<R> f{r, mask, {}};
    f.out = {{"measureTime", value(r.measureTime)},
             {"overloadTime", value(r.overloadTime)},
             {"underrange", value(r.underrange)},
             {maskName, value(mask)},
             {"undefinedMask", value(r.undefinedMask)}};
    return f;
}

Values valuesOf(const SLMResults& r) {
    using S = SLMResults;
    auto f = meterHead(r, "slmResultsMask", r.slmResultsMask);
    f("peak", S::peakBit, &S::peak)("max", S::maxBit, &S::max)("min", S::minBit, &S::min)(
        "spl", S::splBit, &S::spl)("leq", S::leqBit, &S::leq)("sel", S::selBit, &S::sel)(
        "lden", S::ldenBit, &S::lden)("ltm3", S::ltm3Bit, &S::ltm3)("ltm5", S::ltm5Bit, &S::ltm5)(
        "lr15", S::lr15Bit, &S::lr15)("lr60", S::lr60Bit, &S::lr60)("lca", S::lcaBit, &S::lca)(
        "lepd", S::lepdBit, &S::lepd)("lr1", S::lr1Bit, &S::lr1)("lr2", S::lr2Bit, &S::lr2)(
        "selfVibOvl", S::selfVibOvlBit, &S::selfVibOvl)("ex", S::exBit, &S::ex)("sd", S::sdBit, &S::sd)(
        "le1", S::le1Bit, &S::le1)("le2", S::le2Bit, &S::le2)("df", S::dfBit, &S::df)(
        "peakTime", S::peakTimeBit, &S::peakTime)("kurtosis", S::kurtosisBit, &S::kurtosis);
    f.out.push_back({"ldenType", value(r.ldenType)});
    return f.out;
}

Values valuesOf(const DoseMeterResults& r) {
    using D = DoseMeterResults;
    auto f = meterHead(r, "doseMeterResultsMask", r.doseMeterResultsMask);
    f("peak", D::peakBit, &D::peak)("max", D::maxBit, &D::max)("min", D::minBit, &D::min)(
        "spl", D::splBit, &D::spl)("leq", D::leqBit, &D::leq)("ltm3", D::ltm3Bit, &D::ltm3)(
        "ltm5", D::ltm5Bit, &D::ltm5)("lav", D::lavBit, &D::lav)("tlav", D::tlavBit, &D::tlav)(
        "sel", D::selBit, &D::sel)("sel8", D::sel8Bit, &D::sel8)("psel", D::pselBit, &D::psel)(
        "lepd", D::lepdBit, &D::lepd)("dose", D::doseBit, &D::dose)("dose_8h", D::dose8hBit, &D::dose_8h)(
        "e", D::eBit, &D::e)("e_8h", D::e8hBit, &D::e_8h)("pctp", D::pctpBit, &D::pctp)(
        "pctc", D::pctcBit, &D::pctc)("twa", D::twaBit, &D::twa)("ult", D::ultBit, &D::ult)(
        "lca", D::lcaBit, &D::lca)("prtwa", D::prtwaBit, &D::prtwa)("prdose", D::prdoseBit, &D::prdose)(
        "idle", D::idleBit, &D::idle)("ex", D::exBit, &D::ex)("sd", D::sdBit, &D::sd)(
        "lex8h", D::lex8hBit, &D::lex8h)("lex8hKurtosis", D::lex8hKurtosisBit, &D::lex8hKurtosis)(
        "kurtosis", D::kurtosisBit, &D::kurtosis);
    return f.out;
}

Values valuesOf(const VLMResults& r) {
    using V = VLMResults;
    auto f = meterHead(r, "vlmResultsMask", r.vlmResultsMask);
    f("peak", V::peakBit, &V::peak)("p_p", V::p_pBit, &V::p_p)("max", V::maxBit, &V::max)(
        "rms", V::rmsBit, &V::rms)("vdv", V::vdvBit, &V::vdv)("vec", V::vecBit, &V::vec)(
        "msdv", V::msdvBit, &V::msdv)("mtvv", V::mtvvBit, &V::mtvv)("crf", V::crfBit, &V::crf)(
        "idle", V::idleBit, &V::idle)("vecP2", V::vecP2Bit, &V::vecP2);
    f.out.push_back({"isVDV", value(r.isVDV)});
    return f.out;
}

Values bandHead(const OctaveFreqInfo& f) {
    return {{"lowestFreq", number(f.getLowestFreq())},
            {"nofOctaves", value(f.nofOctaves)},
            {"nofTotals", value(f.nofTotals)}};
}
Values valuesOf(const OctaveResults& r) {
    Values v = bandHead(r.octFreqInfo);
    v.push_back({"overload", value(r.overload)});
    v.push_back({"octaves", value(r.octaves)});
    return v;
}
Values valuesOf(const FFTResults& r) {
    return {{"overload", value(r.overload)}, {"fft", value(r.fft)}};
}
Values valuesOf(const StatResults& r) {
    return {{"stats", value(r.stats)}};
}
Values valuesOf(const HistogramResults& r) {
    return {{"histogram", value(r.histogram)}};
}
Values valuesOf(const VectorResults& r) {
    return {{"vector", value(r.vector)}};
}
// A single value: under the result kind's name.
Values valuesOf(const Db100& v, const std::string& kind) {
    return {{kind, value(v)}};
}
Values valuesOf(const double& v, const std::string& kind) {
    return {{kind, value(v)}};
}
template <class R>
Values valuesOf(const R& r, const std::string&) {
    if constexpr (requires { valuesOf(r); })
        return valuesOf(r);
    else
        return {};
}

struct Log : RecordLog {
    std::vector<std::wstring> lines;
    void logText(const std::wstring& text, std::int64_t) override { lines.push_back(text); }
};

std::string timeText(const DateTime& start, std::int64_t offsetMs) {
    if (!start.IsValid())
        return "null";
    DateTime t = start;
    t += DateTimeSpan(offsetMs);
    const auto st = t.GetSystemTime();
    char buf[64];
    std::snprintf(buf, sizeof buf, "\"%04d-%02d-%02dT%02d:%02d:%02d.%03d\"", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    return buf;
}

std::string kindName(const SeqInfo& info) {
    const std::string k = WideToUtf8(resultKindName(info.resultType));
    return k.empty() ? "value" : k;
}

struct Dump {
    const DateTime& start;
    std::vector<std::string> sequences;
    std::vector<std::string> results;

    template <class T>
    bool operator()(T& element) {
        if constexpr (std::is_same_v<T, MarkerSequence>) {
            // Markers are listed apart, with their ranges.
        } else if constexpr (requires { element.getSeqCommon(); }) {
            if (element.getInfo() && element.getSeqCommon())
                sequences.push_back(sequence(element));
        } else if constexpr (requires { element.getInfo(); }) {
            if (element.getInfo())
                results.push_back(result(element));
        }
        return true;
    }

    template <class Seq>
    std::string sequence(Seq& seq) {
        using R = typename Seq::ResultType;
        const SeqInfo& info = *seq.getInfo();
        const SeqCommon& axis = *seq.getSeqCommon();
        std::string s = "{\"seqInfo\": " + jsonText(info.toText()) +
                        ", \"name\": " + jsonText(info.getName(L"")) +
                        ", \"resFlags\": " + std::to_string(info.resFlags) +
                        ", \"records\": " + std::to_string(axis.getRecsCount()) + ", \"periods\": [";
        bool firstPeriod = true;
        for (const SeqPeriod& p : axis.getPeriods()) {
            if (p.recsCount <= 0)
                continue;
            s += (firstPeriod ? "" : ", ") + std::string("{\"start\": ") +
                 timeText(start, p.startTime.span - 1) +
                 ", \"start_ms\": " + std::to_string(p.startTime.span) +
                 ", \"step_ms\": " + std::to_string(p.step.span) +
                 ", \"first\": " + std::to_string(p.firstRec) +
                 ", \"count\": " + std::to_string(p.recsCount) + "}";
            firstPeriod = false;
        }
        s += "]";
        const auto record = [&](std::int64_t i) {
            R r{};
            DateTimeSpan t, step;
            unsigned char status = 0;
            if (i < 0 || !seq.getRecord(i, r, t, status, step))
                return std::string("null");
            return object(valuesOf(r, kindName(info)));
        };
        const std::int64_t n = axis.getRecsCount();
        return s + ", \"first\": " + record(n > 0 ? 0 : -1) + ", \"last\": " + record(n - 1) + "}";
    }

    template <class R>
    std::string result(R& r) {
        const SeqInfo& info = *r.getInfo();
        return "{\"seqInfo\": " + jsonText(info.toText()) + ", \"name\": " + jsonText(info.getName(L"")) +
               ", \"values\": " + object(valuesOf(r, kindName(info))) + "}";
    }
};

// The speech transmission index tree: project -> area -> source -> point -> measurements by number,
// each level an object keyed by its name; levels in dB, STI and modulation values as stored / 100, the
// gain word as stored.
std::string stipaTree(const stipa_ex::STIPAProjectResults& tree) {
    const auto keyed = [](const auto& map, const auto& item) {
        Values v;
        for (const auto& [key, value] : map)
            v.push_back({WideToUtf8(key), item(value)});
        return object(v);
    };
    const auto measurement = [](const stipa_ex::STIPAMeasResult& m) {
        std::vector<std::string> bands;
        for (const stipa_ex::STIPAFreqResult& b : m.freqRes)
            bands.push_back(object({{"lzeq", value(b.lzeq)},
                                    {"err1", std::to_string(b.err1)},
                                    {"mf1", number(b.mf1.toDouble())},
                                    {"err2", std::to_string(b.err2)},
                                    {"mf2", number(b.mf2.toDouble())}}));
        return object({{"sti", number(m.sti.toDouble())},
                       {"laeq", value(m.laeq)},
                       {"lceq", value(m.lceq)},
                       {"lowestFreq_Hz", number(m.octFreqInfo.getLowestFreq())},
                       {"flags", std::to_string(m.flags)},
                       {"gain", m.gain ? std::to_string(m.gain->db100) : "null"},
                       {"fileName", jsonText(m.fileName)},
                       {"bands", list(bands)}});
    };
    const auto point = [&](const stipa_ex::STIPAPointResult& p) {
        Values noise;
        for (std::size_t i = 0; i < p.noise.octaves.size(); ++i)
            noise.push_back({"band" + std::to_string(i), value(p.noise.octaves[i])});
        Values measurements;
        for (const auto& [number, m] : p)
            measurements.push_back({std::to_string(number), measurement(m)});
        return object({{"noise", object(noise)}, {"measurements", object(measurements)}});
    };
    return keyed(tree, [&](const stipa_ex::STIPAProjectResult& project) {
        return object({{"standard", std::to_string(project.info.standard)},
                       {"averaging", std::to_string(project.info.averaging)},
                       {"areas", keyed(project.areaResults, [&](const stipa_ex::STIPAAreaResult& area) {
                            return keyed(area, [&](const stipa_ex::STIPAPointResults& source) {
                                return keyed(source, point);
                            });
                        })}});
    });
}

int fail(const std::string& text) {
    std::printf("{\"error\": %s}\n", jsonText(text).c_str());
    return 1;
}

const char* fileTypeName(FileInfo::FileType::Type t) {
    switch (t) {
        case FileInfo::FileType::Result:
            return "result";
        case FileInfo::FileType::Report:
            return "report";
        case FileInfo::FileType::Setup:
            return "setup";
        case FileInfo::FileType::Logger:
            return "logger";
        case FileInfo::FileType::InstrumentAudio:
            return "instrument audio";
        case FileInfo::FileType::CommentedLogger:
            return "commented logger";
        case FileInfo::FileType::Wave:
            return "wave";
        case FileInfo::FileType::TextTable:
            return "text table";
        default:
            return "unknown";
    }
}

// The file's settings summary.
std::string settingsOf(const SingleFile& file) {
    const MeasureInfo& m = file.settInfo.measureInfo;
    std::vector<std::string> ids;
    for (std::int32_t id : file.skippedRecordIds)
        ids.push_back(std::to_string(id));
    return object({{"fileType", jsonText(fileTypeName(file.headerInfo.fileType.type))},
                   {"name", jsonText(file.headerInfo.name)},
                   {"title", jsonText(file.headerInfo.title)},
                   {"userText", jsonText(file.settInfo.deviceInfo.userText)},
                   {"unknownRecordIds", list(ids)},
                   {"featuresMask", value(m.featuresMask)},
                   {"deviceFunction", value(m.deviceFunction)},
                   {"start", timeText(m.measureDateTime, 0)},
                   {"exposureTime", value(m.doseMeterInfo.doseExposureTime)},
                   {"integrationTime", value(m.intTimeInfo.intTime)},
                   {"loggerStep", value(m.bufStep)}});
}

// Every marker sequence: number, kind, source flags and its ranges as [first, last] ms.
std::string markersOf(Results& results) {
    std::vector<std::string> out;
    for (const MarkerSequence& s : results.markerSequences) {
        const MarkerInfo& m = s.marker();
        std::vector<std::string> ranges;
        for (std::size_t i = 0; i + 1 < m.size(); i += 2)
            ranges.push_back("[" + value(m[i]) + ", " + value(m[i + 1]) + "]");
        out.push_back(object({{"markerNo", value(m.markerNo)},
                              {"markerType", value(m.markerType)},
                              {"resFlags", value(s.getInfo()->resFlags)},
                              {"ranges", list(ranges)}}));
    }
    return list(out);
}

std::string eventsOf(const SingleFile& file) {
    const EventInfo& format = file.settInfo.deviceInfo.eventInfo;
    std::vector<std::string> out;
    for (const EventData& e : file.results.eventsManager)
        out.push_back(object({{"eventNo", value(e.getEventNo())},
                              {"start", value(e.getStartTime())},
                              {"duration", value(e.getDuration(format))},
                              {"samples", value(e.getNofSamples())}}));
    return list(out);
}

bool startsWithExtraDataBlock(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, TRNExtraDataHeader::magic.size()> head{};
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return in.gcount() == static_cast<std::streamsize>(head.size()) &&
           std::equal(head.begin(), head.end(), TRNExtraDataHeader::magic.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

constexpr const char* usage =
    "Usage: veltramond-dump <file> | --write-sample <file>\n"
    "       [H51|H51K|H53|M24|M24K|M24RS|M24LRS|M26|M26K|M26N\n"
    "       [version [logger|result|stored]]]\n"
    "\n"
    "Prints what Veltramond reads from an instrument file as one JSON object (exit 0); a file that\n"
    "cannot be read prints {\"error\": <text>} (exit 1). A file that begins with the extra-data block\n"
    "(a file the program stored) is read behind it. --write-sample writes a test-kit file of the model\n"
    "(H51 101-114, H51K 104-113, H53 101-106, M24 101-117, M24K 101-109, M24RS 103-109, M24LRS 107-111,\n"
    "M26 311-336, M26K 402-405, M26N 501-504) first: a logger file, a result file, or a logger file\n"
    "behind an extra-data block (stored), and dumps it.\n"
    "\n"
    "Keys: file, extraDataBlock, model, variant, fileSysVer, parser, partlyRead,\n"
    "  settings {fileType, name, title, userText, unknownRecordIds, featuresMask, deviceFunction, start,\n"
    "            exposureTime, integrationTime, loggerStep},\n"
    "  sequences [{seqInfo, name, resFlags, records, periods [{start, start_ms, step_ms, first, count}],\n"
    "              first, last}],\n"
    "  results [{seqInfo, name, values}], markers [{markerNo, markerType, resFlags, ranges}],\n"
    "  events [{eventNo, start, duration, samples}], stipa, log.\n"
    "A record's values carry every value member under its stored name (main results: measureTime,\n"
    "overloadTime, underrange, the results and undefined masks, peak, max, min, spl, leq, sel, lden,\n"
    "ltm3, ltm5, lepd and the rest of the kind); a member the record's mask leaves out or marks\n"
    "undefined is null. Spectra and other band values are arrays under the member's name (octaves,\n"
    "fft, stats, histogram). Levels in dB, times and durations in ms (a marker range is [first, last]\n"
    "ms from the start of the measurement), period starts as date-times with milliseconds.\n";

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    if (argc >= 3 && argc <= 6 && std::string(argv[1]) == "--write-sample") {
        path = argv[2];
        const std::string model = argc >= 4 ? argv[3] : "H51";
        const std::string kind = argc >= 6 ? argv[5] : "logger";
        // The versions the kit writes of each model, and the sample's default.
        struct Range {
            const char* model;
            unsigned long first, last, fallback;
        };
        static constexpr Range ranges[] = {{"H51", 101, 114, 101},    {"H51K", 104, 113, 113},
                                           {"H53", 101, 106, 106},    {"M24", 101, 117, 101},
                                           {"M24K", 101, 109, 109},   {"M24RS", 103, 109, 109},
                                           {"M24LRS", 107, 111, 111}, {"M26", 311, 336, 336},
                                           {"M26K", 402, 405, 405},   {"M26N", 501, 504, 504}};
        const Range* range = nullptr;
        for (const Range& r : ranges)
            if (model == r.model)
                range = &r;
        const unsigned long version = argc >= 5 ? std::strtoul(argv[4], nullptr, 10)
                                      : range   ? range->fallback
                                                : 0;
        if (!range || version < range->first || version > range->last ||
            (kind != "logger" && kind != "result" && kind != "stored")) {
            std::fputs(usage, stderr);
            return 2;
        }
        const bool result = kind == "result";
        std::vector<std::uint8_t> bytes;
        if (model == "H51") {
            vm::testkit::H51FileOptions o;
            o.fileSystemVersion = static_cast<std::uint16_t>(version);
            o.loggerRecords = 20;
            bytes = result ? vm::testkit::h51SummaryFile(o) : vm::testkit::h51LoggerFile(o);
        } else if (model == "H51K") {
            vm::testkit::H51KFileOptions o;
            o.fileSystemVersion = static_cast<std::uint16_t>(version);
            o.h51.loggerRecords = 20;
            bytes = result ? vm::testkit::h51kSummaryFile(o) : vm::testkit::h51kLoggerFile(o);
        } else if (model == "H53") {
            // From 105 the kit adds the speech transmission index records; the reverberation times of
            // the second summary cycle show from 103.
            vm::testkit::H53FileOptions o;
            o.fileSystemVersion = static_cast<std::uint16_t>(version);
            o.h51.loggerRecords = 20;
            o.rt60Cycles = {2};
            bytes = result ? vm::testkit::h53SummaryFile(o) : vm::testkit::h53LoggerFile(o);
        } else if (model.rfind("M26", 0) == 0) {
            vm::testkit::M26FileOptions o;
            o.model = std::wstring(model.begin(), model.end());
            o.fileSystemVersion = static_cast<std::uint16_t>(version);
            o.loggerRecords = 20;
            o.resultFile = result;
            bytes = vm::testkit::m26File(o);
        } else {
            // The variants are M24 files of their unit sub-types; the M24LRS sample has four profiles
            // and the counter records whose WELMEC values sub-type 12 keeps.
            vm::testkit::M24FileOptions o;
            o.unitSubType = model == "M24K" ? 5 : model == "M24RS" ? 2 : model == "M24LRS" ? 12 : 0;
            if (model == "M24LRS") {
                o.profiles = 4;
                o.summaryCounter = true;
            }
            o.fileSystemVersion = static_cast<std::uint16_t>(version);
            o.loggerRecords = 20;
            bytes = result ? vm::testkit::m24SummaryFile(o) : vm::testkit::m24LoggerFile(o);
        }
        if (kind == "stored") {
            std::vector<std::uint8_t> stored = vm::testkit::extraDataBlockBytes({});
            stored.insert(stored.end(), bytes.begin(), bytes.end());
            bytes = std::move(stored);
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return fail("cannot write " + path);
    } else if (argc == 2 && argv[1][0] != '-') {
        path = argv[1];
    } else {
        std::fputs(usage, argc == 2 && std::string(argv[1]) == "--help" ? stdout : stderr);
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }

    registerModelParsers();
    SingleFile file;
    Log log;
    const bool stored = startsWithExtraDataBlock(path);
    try {
        const std::wstring name = std::filesystem::path(path).wstring();
        if (stored) {
            // The stored form: the block is read and stepped over by the program's own file reader.
            SingleFileParser parser(&file, nullptr);
            parser.parse(name, 0);
        } else {
            InstrumentFileStream in(path);
            UnitFileParser parser(file, nullptr);
            parser.setLogger(&log, 0);
            parser.parse(in, name, 0, nullptr);
        }
    } catch (const std::exception& e) {
        return fail(WideToUtf8(exceptionText(e)));
    }

    const UnitInfo& u = file.settInfo.unitInfo;
    const std::int32_t model = GetUnitModelNumber(u.unitType, u.unitSubType);
    std::string parserName = "null";
    try {
        const auto c = ParserRegistry::global().choose(model, u.unitSubType, u.fileSystemVersion.int100,
                                                       u.unitType, u.unitSubType);
        parserName = jsonText("UnitFileParser" + WideToUtf8(c.family) + "_ver" + std::to_string(c.version));
    } catch (const std::exception&) {
        // The file was read, so a class was chosen; a registry that changed since answers nothing.
    }
    Dump dump{file.settInfo.measureInfo.measureDateTime, {}, {}};
    file.results.forEachSequence(dump);
    file.results.forEachResult(dump);
    std::vector<std::string> lines;
    for (const std::wstring& l : log.lines)
        lines.push_back(jsonText(l));
    const Values top = {{"file", jsonText(path)},
                        {"extraDataBlock", value(stored)},
                        {"model", value(model)},
                        {"variant", value(u.unitSubType)},
                        {"fileSysVer", value(u.fileSystemVersion.int100)},
                        {"parser", parserName},
                        {"partlyRead", value(file.partlyRead)},
                        {"settings", settingsOf(file)},
                        {"sequences", list(dump.sequences)},
                        {"results", list(dump.results)},
                        {"markers", markersOf(file.results)},
                        {"events", eventsOf(file)},
                        {"stipa", stipaTree(file.results.stipaExResults)},
                        {"log", list(lines)}};
    std::printf("%s\n", object(top).c_str());
    return 0;
}
