// Prints what Veltramond reads from an instrument file as JSON on stdout and exits 0; a file that
// cannot be read prints {"error": "<text>"} and exits 1.
//
//   veltramond-dump FILE
//   veltramond-dump --write-sample FILE [MODEL [VERSION]]
//                      writes a test-kit logger file to FILE, then dumps it: MODEL H51 (the default,
//                      file versions 101 to 114, default 101), H53 (101 to 106, default 106) or M24
//                      (101 to 117, default 101)
//
// Keys: file, model, variant, fileSysVer, parser, sequences (descriptor text, name, record count,
// periods, values of the first and last record), results (descriptor text, name, values), stipa (the
// speech transmission index tree by project, area, source, point and measurement number), log.
// Values are the stored values as numbers (levels in dB); an absent or undefined value is null.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/ExceptionText.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/InstrumentModels.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/RecordLog.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/testkit/H53FileWriter.hpp"
#include "parsers/testkit/M24FileWriter.hpp"

namespace {

// UTF-8 of a wide text (code points outside Unicode become U+FFFD).
std::string utf8(const std::wstring& w) {
    std::string s;
    for (wchar_t wc : w) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            s.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (c >> 6)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (c >> 12)));
            s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (c >> 18)));
            s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return s;
}

std::string jsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonText(const std::wstring& s) {
    return jsonText(utf8(s));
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

// The values of one record, by kind of record. `kind` names a single value.
std::string level(Db100 v) {
    return number(v.toDouble());
}
Values valuesOf(const Db100& v, const std::string& kind) {
    // The instruments' undefined word, stored x 10 or as it stands.
    const bool undefined = v.isUndefined() || v.db100 == -122880 || v.db100 == -12288;
    return {{kind, undefined ? "null" : level(v)}};
}
Values valuesOf(const double& v, const std::string& kind) {
    return {{kind, number(v)}};
}
template <class R>
Values mainValues(const R& r) {
    const auto lv = [&r](std::uint32_t bit, Db100 v) {
        return r.isUndefined(bit) ? std::string("null") : level(v);
    };
    return {{"measureTime_s", number(static_cast<double>(r.measureTime.span) / 1000.0)},
            {"overloadTime_s", number(static_cast<double>(r.overloadTime.span) / 1000.0)},
            {"peak", lv(0x1, r.peak)},
            {"max", lv(0x2, r.max)},
            {"min", lv(0x4, r.min)},
            {"spl", lv(0x8, r.spl)},
            {"leq", lv(0x10, r.leq)}};
}
Values valuesOf(const SLMResults& r, const std::string&) {
    return mainValues(r);
}
Values valuesOf(const DoseMeterResults& r, const std::string&) {
    Values v = mainValues(r);
    v.push_back({"lav", r.isUndefined(0x80) ? "null" : level(r.lav)});
    return v;
}
Values valuesOf(const OctaveResults& r, const std::string&) {
    Values v;
    for (std::size_t i = 0; i < r.octaves.size(); ++i)
        v.push_back({"band" + std::to_string(i), level(r.octaves[i])});
    return v;
}
Values valuesOf(const StatResults& r, const std::string&) {
    Values v;
    for (std::size_t i = 0; i < r.stats.size(); ++i)
        v.push_back({"L" + std::to_string(i + 1), level(r.stats[i])});
    return v;
}
template <class R>
Values valuesOf(const R&, const std::string&) {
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
    const std::string k = utf8(resultKindName(info.resultType));
    return k.empty() ? "value" : k;
}

struct Dump {
    const DateTime& start;
    std::vector<std::string> sequences;
    std::vector<std::string> results;

    template <class T>
    bool operator()(T& element) {
        if constexpr (requires { element.getSeqCommon(); }) {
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
                        ", \"records\": " + std::to_string(axis.getRecsCount()) + ", \"periods\": [";
        bool firstPeriod = true;
        for (const SeqPeriod& p : axis.getPeriods()) {
            if (p.recsCount <= 0)
                continue;
            s += (firstPeriod ? "" : ", ") + std::string("{\"start\": ") +
                 timeText(start, p.startTime.span - 1) + ", \"step_ms\": " + std::to_string(p.step.span) +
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

std::string list(const std::vector<std::string>& items) {
    std::string s = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        s += (i ? ", " : "") + items[i];
    return s + "]";
}

// The speech transmission index tree: project -> area -> source -> point -> measurements by number,
// each level an object keyed by its name; levels in dB, STI and modulation values as stored / 100, the
// gain word as stored.
std::string stipaTree(const stipa_ex::STIPAProjectResults& tree) {
    const auto keyed = [](const auto& map, const auto& item) {
        Values v;
        for (const auto& [key, value] : map)
            v.push_back({utf8(key), item(value)});
        return object(v);
    };
    const auto measurement = [](const stipa_ex::STIPAMeasResult& m) {
        std::vector<std::string> bands;
        for (const stipa_ex::STIPAFreqResult& b : m.freqRes)
            bands.push_back(object({{"lzeq", level(b.lzeq)},
                                    {"err1", std::to_string(b.err1)},
                                    {"mf1", number(b.mf1.toDouble())},
                                    {"err2", std::to_string(b.err2)},
                                    {"mf2", number(b.mf2.toDouble())}}));
        return object({{"sti", number(m.sti.toDouble())},
                       {"laeq", level(m.laeq)},
                       {"lceq", level(m.lceq)},
                       {"lowestFreq_Hz", number(m.octFreqInfo.getLowestFreq())},
                       {"flags", std::to_string(m.flags)},
                       {"gain", m.gain ? std::to_string(m.gain->db100) : "null"},
                       {"fileName", jsonText(m.fileName)},
                       {"bands", list(bands)}});
    };
    const auto point = [&](const stipa_ex::STIPAPointResult& p) {
        Values noise;
        for (std::size_t i = 0; i < p.noise.octaves.size(); ++i)
            noise.push_back({"band" + std::to_string(i), level(p.noise.octaves[i])});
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

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    if (argc >= 3 && argc <= 5 && std::string(argv[1]) == "--write-sample") {
        path = argv[2];
        const std::string model = argc >= 4 ? argv[3] : "H51";
        // The versions the kit writes of each model, and the sample's default.
        struct Range {
            const char* model;
            unsigned long first, last, fallback;
        };
        static constexpr Range ranges[] = {
            {"H51", 101, 114, 101}, {"H53", 101, 106, 106}, {"M24", 101, 117, 101}};
        const Range* range = nullptr;
        for (const Range& r : ranges)
            if (model == r.model)
                range = &r;
        const unsigned long version = argc >= 5 ? std::strtoul(argv[4], nullptr, 10)
                                      : range   ? range->fallback
                                                : 0;
        if (!range || version < range->first || version > range->last) {
            std::fprintf(stderr,
                         "The kit writes H51 files of versions 101 to 114, H53 files of 101 to 106 and M24 "
                         "files of 101 to 117\n");
            return 2;
        }
        std::vector<std::uint8_t> bytes;
        if (model == "H51") {
            vm::testkit::H51FileOptions o;
            o.fileSystemVersion = static_cast<std::uint16_t>(version);
            o.loggerRecords = 20;
            bytes = vm::testkit::h51LoggerFile(o);
        } else if (model == "H53") {
            // From 105 the kit adds the speech transmission index records; the reverberation times of
            // the second summary cycle show from 103.
            vm::testkit::H53FileOptions o;
            o.fileSystemVersion = static_cast<std::uint16_t>(version);
            o.h51.loggerRecords = 20;
            o.rt60Cycles = {2};
            bytes = vm::testkit::h53LoggerFile(o);
        } else {
            vm::testkit::M24FileOptions o;
            o.fileSystemVersion = static_cast<std::uint16_t>(version);
            o.loggerRecords = 20;
            bytes = vm::testkit::m24LoggerFile(o);
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return fail("cannot write " + path);
    } else if (argc == 2 && argv[1][0] != '-') {
        path = argv[1];
    } else {
        std::fprintf(
            stderr,
            "Usage: veltramond-dump <instrument file> | --write-sample <file> [H51|H53|M24 [version]]\n");
        return 2;
    }

    registerModelParsers();
    SingleFile file;
    Log log;
    try {
        InstrumentFileStream in(path);
        UnitFileParser parser(file, nullptr);
        parser.setLogger(&log, 0);
        parser.parse(in, std::filesystem::path(path).wstring(), 0, nullptr);
    } catch (const std::exception& e) {
        return fail(utf8(exceptionText(e)));
    }

    const UnitInfo& u = file.settInfo.unitInfo;
    const std::int32_t model = GetUnitModelNumber(u.unitType, u.unitSubType);
    std::string parserName = "null";
    try {
        const auto c = ParserRegistry::global().choose(model, u.unitSubType, u.fileSystemVersion.int100,
                                                       u.unitType, u.unitSubType);
        parserName = jsonText("UnitFileParser" + utf8(c.family) + "_ver" + std::to_string(c.version));
    } catch (const std::exception&) {
        // The file was read, so a class was chosen; a registry that changed since answers nothing.
    }
    Dump dump{file.settInfo.measureInfo.measureDateTime, {}, {}};
    file.results.forEachSequence(dump);
    file.results.forEachResult(dump);
    std::vector<std::string> lines;
    for (const std::wstring& l : log.lines)
        lines.push_back(jsonText(l));
    std::printf(
        "{\"file\": %s, \"model\": %d, \"variant\": %d, \"fileSysVer\": %d, \"parser\": %s, "
        "\"partlyRead\": %s, \"sequences\": %s, \"results\": %s, \"stipa\": %s, \"log\": %s}\n",
        jsonText(path).c_str(), model, u.unitSubType, u.fileSystemVersion.int100, parserName.c_str(),
        file.partlyRead ? "true" : "false", list(dump.sequences).c_str(), list(dump.results).c_str(),
        stipaTree(file.results.stipaExResults).c_str(), list(lines).c_str());
    return 0;
}
