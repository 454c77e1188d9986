#include "parsers/testkit/KitSamples.hpp"

#include <initializer_list>
#include <string>
#include <utility>

#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/testkit/H53FileWriter.hpp"
#include "parsers/testkit/M24FileWriter.hpp"
#include "parsers/testkit/M26FileWriter.hpp"

namespace vm::testkit {

namespace {

// A block marker 0xC7 with its id, length word, payload and the two closing words.
std::vector<std::uint16_t> block(std::uint8_t id, std::initializer_list<std::uint16_t> payload) {
    std::vector<std::uint16_t> w = {static_cast<std::uint16_t>(0xC700 | id),
                                    static_cast<std::uint16_t>(payload.size() + 4)};
    w.insert(w.end(), payload);
    w.insert(w.end(), {0, 0});
    return w;
}

// The four words of a break (high byte 0xB0) or pause (0xA0) of n ms.
std::vector<std::uint16_t> breakOf(std::uint32_t n, std::uint16_t high) {
    std::vector<std::uint16_t> w;
    for (std::uint16_t i = 0; i < 4; ++i)
        w.push_back(static_cast<std::uint16_t>(((high + i) << 8) | ((n >> (8 * i)) & 0xFF)));
    return w;
}

}  // namespace

std::vector<std::uint16_t> h51BodyElements(std::uint32_t record) {
    constexpr std::uint16_t date = 0x30B1;  // 2024-05-17
    constexpr std::uint16_t time = 0x4290;  // 09:30:40 halved
    switch (record) {
        case 1:
            return {0x8001};  // marker 1 on
        case 2:
            return breakOf(1500, 0xB0);
        case 3:
            return {0x8000, 0xC402, 0x4141};  // marker off, comment "AA"
        case 4:
            return {0xC006, 0x4241, 0x4443, 0, 0, 0,   // file name "ABCD"
                    0xC206, 0x3157, 0,      0, 0, 0};  // wave name "W1"
        case 5:
            return {0xC104, 1, 2, 0, 0x9600, 5, 0, 0, 1};  // a length marker, an event of one frame
        case 6: {
            std::vector<std::uint16_t> w = block(1, {0, date, time, 1, 0, 940, 0, 0, 1});  // system check
            for (const auto& b : {block(2, {5, 0, 2, 0x6F44, 0x726F}),  // user marker "Door"
                                  block(3, {1,   30, 20, 13, 21, 1, 2021, 50,  4, 30,
                                            500, 0,  14, 25, 10, 0, 1,    250, 5, 123}),  // GPS fix
                                  block(4, {0x1234, 0xD000, 1, 2, 3, 4, 5, 6}),           // meteo
                                  block(5, {0xFFFD, 120, 0, 5, 4, 7, 0, 2, 0}),           // rain and hail
                                  block(9, {0x0001, 0x0064}),                             // kurtosis
                                  block(0x2A, {0, 0})})  // unknown to the reader
                w.insert(w.end(), b.begin(), b.end());
            return w;
        }
        case 8: {
            std::vector<std::uint16_t> w = breakOf(2000, 0xA0);              // a pause
            w.insert(w.end(), {0xC506, 0x0000, 0x0001, 0x0002, 0x0000, 0});  // alarm 1 on
            return w;
        }
        case 11:
            return block(0, {0, 2, 0x4241, 0, 30500, 0, 0, 0, 0, 0});  // a merged part of 30.5 s
        default:
            return {};
    }
}

std::vector<KitFile> realFamilyFiles() {
    std::vector<KitFile> files;
    const auto name = [](const char* model, const char* kind, std::uint16_t version) {
        return std::string(model) + "-" + kind + "-" + std::to_string(version);
    };
    for (std::uint16_t v : {101, 103, 107, 110, 112, 114}) {
        H51FileOptions o;
        o.fileSystemVersion = v;
        o.summaryHistograms = true;
        o.eventTriggerFilter = 1;
        o.undefinedLevels = {{2, -1}, {3, 1}};
        files.push_back({name("H51", "result", v), h51SummaryFile(o)});
        o.loggerRecords = 15;
        o.profiles = 3;
        o.profileBuffer = 0x3;
        o.afterRecord = h51BodyElements;
        files.push_back({name("H51", "logger", v), h51LoggerFile(o)});
        if (v >= 107) {  // the dose layout's summary copies hold whole 32-bit values
            o.dose = true;
            files.push_back({name("H51", "dose-logger", v), h51LoggerFile(o)});
        }
    }
    for (std::uint16_t v : {101, 106}) {
        H53FileOptions o;
        o.fileSystemVersion = v;
        o.h51.loggerRecords = 15;
        o.rt60Cycles = {1, 2};
        files.push_back({name("H53", "result", v), h53SummaryFile(o)});
        files.push_back({name("H53", "logger", v), h53LoggerFile(o)});
    }
    for (std::uint16_t v : {101, 117}) {
        M24FileOptions o;
        o.fileSystemVersion = v;
        o.loggerRecords = 15;
        files.push_back({name("M24", "result", v), m24SummaryFile(o)});
        files.push_back({name("M24", "logger", v), m24LoggerFile(o)});
    }
    // The second lineage: the first and last M26 layouts, the force layout of 319, and the variants'
    // unit records; the 336 logger file has an event record behind its logger block.
    for (const auto& [model, v] :
         {std::pair{"M26", 311}, {"M26", 319}, {"M26", 336}, {"M26K", 405}, {"M26N", 504}}) {
        M26FileOptions o;
        o.model = std::wstring(model, model + std::char_traits<char>::length(model));
        o.fileSystemVersion = static_cast<std::uint16_t>(v);
        o.loggerRecords = 15;
        o.eventRecord = v == 336;
        files.push_back({name(model, "logger", o.fileSystemVersion), m26File(o)});
        if (v == 311 || v == 336) {
            o.resultFile = true;
            o.eventRecord = false;
            files.push_back({name(model, "result", o.fileSystemVersion), m26File(o)});
        }
    }
    return files;
}

}  // namespace vm::testkit
