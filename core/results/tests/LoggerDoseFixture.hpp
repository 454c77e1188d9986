#pragma once
// Level loggers for the dose tests: runs of constant levels written as packed level words to a
// record file in the private temporary folder, with the time axis that places them.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/engine/Sequence.hpp"
#include "core/results/LoggerDoseOptions.hpp"
#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqCommon.hpp"
#include "platform/TempFolder.hpp"

namespace dose_test {

struct Run {
    std::int64_t records;
    std::int64_t stepMs;
    double level;
    std::int64_t pauseMs = 0;
    bool countedPause = true;  // the pause is measured time (period flag bit 0)
};

inline SeqInfo levelInfo(std::int32_t simpleType = 6) {
    SeqInfo info;
    info.seqType = SeqInfo::channelLevel;
    info.resultType = ComplexResultType(simpleType, 0, 0);
    return info;
}

// Owns the record file; the sequences it makes read it.
class LevelLogger {
public:
    explicit LevelLogger(const std::vector<Run>& runs, std::int32_t simpleType = 6)
        : info(levelInfo(simpleType)) {
        path = vm::platform::uniqueTempPath("dosetest", ".bin");
        SeqBinFile file;
        if (!file.open(PathToText(path), false))
            throw std::runtime_error("cannot write the level logger");
        DateTimeSpan t(1);
        std::int64_t first = 0;
        for (const Run& r : runs) {
            for (std::int64_t i = 0; i < r.records; ++i)
                file.write(Db100(r.level), false);
            SeqPeriod p(t, DateTimeSpan(r.stepMs), first, r.records, first * 4, DateTimeSpan(r.pauseMs));
            if (r.countedPause && r.pauseMs > 0)
                p.flags = SeqPeriod::BreakFromCut;
            axis.addPeriod(p);
            t = p.getEndWithBreak();
            first += r.records;
        }
        file.close();
    }
    LevelLogger(const LevelLogger&) = delete;
    LevelLogger& operator=(const LevelLogger&) = delete;
    ~LevelLogger() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }

    std::unique_ptr<Sequence<Db100, SeqInfo>> sequence() const {
        return std::make_unique<Sequence<Db100, SeqInfo>>(access(), axis, info, conv());
    }
    SequenceDataAccess* access() const {
        auto* a = new SequenceDataAccess(0);
        a->open(PathToText(path), 4);
        return a;
    }
    static std::shared_ptr<SeqBinFile_LoggerSeqConvFunc> conv() {
        return std::make_shared<SeqBinFile_LoggerSeqConvFunc>(0);
    }

    std::filesystem::path path;
    SeqCommon axis;
    SeqInfo info;
};

// Installs options for one test and puts the defaults back afterwards.
class OptionsScope {
public:
    explicit OptionsScope(const LoggerDoseOptions& o) { setLoggerDoseOptions(o); }
    ~OptionsScope() { setLoggerDoseOptions(LoggerDoseOptions()); }
};

inline LoggerDoseOptions params(double threshold, double criterion, int rate) {
    LoggerDoseOptions o;
    o.paramsFromUnit = false;
    o.thresholdLevel = threshold;
    o.criterionLevel = criterion;
    o.exchangeRate = rate;
    return o;
}

}  // namespace dose_test
