#pragma once
// Level-logger record files for the sequence tests: every record has its own level, so that a record
// read at a wrong index or tick shows, and the axis has gaps, pauses and mixed steps where asked.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/engine/Sequence.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/testsupport/ScratchFile.hpp"

namespace seqtest {

struct LevelRun {
    std::int64_t records = 0;
    std::int64_t step = 100;
    std::int64_t pauseAfter = 0;
};

// The level of record i: distinct for every index in use, overload on every seventh record.
inline Db100 levelOf(std::int64_t i) {
    return Db100::fromRaw(static_cast<std::int32_t>(3000 + (i * 37) % 6000));
}
inline bool overloadOf(std::int64_t i) {
    return i % 7 == 3;
}

using TempFile = vm::testsupport::ScratchFile;

inline void writeWords(const std::filesystem::path& path, std::int64_t first, std::int64_t count,
                       bool append) {
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    std::vector<std::uint32_t> words(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        words[static_cast<std::size_t>(i)] =
            seq_bin::packLevel(levelOf(first + i).db100, 0, overloadOf(first + i));
    }
    out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
    if (!out) {
        throw std::runtime_error("cannot write test record file");
    }
}

// A level logger: its record file, its axis and the end tick of every record (the reference).
struct LevelLogger {
    TempFile file;
    SeqCommon axis;
    std::vector<DateTimeSpan> endTicks;
    std::vector<DateTimeSpan> steps;

    explicit LevelLogger(std::span<const LevelRun> runs, std::int64_t leadingGap = 0) {
        std::int64_t start = 1;
        if (leadingGap > 0) {
            axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(100), 0, 0, 0, DateTimeSpan(leadingGap)));
            start += leadingGap;
        }
        std::int64_t index = 0;
        for (const LevelRun& r : runs) {
            axis.addPeriod(SeqPeriod(DateTimeSpan(start), DateTimeSpan(r.step), index, r.records, index * 4,
                                     DateTimeSpan(r.pauseAfter)));
            for (std::int64_t k = 0; k < r.records; ++k) {
                endTicks.emplace_back(start + (k + 1) * r.step - 1);
                steps.emplace_back(r.step);
            }
            start += r.records * r.step + r.pauseAfter;
            index += r.records;
        }
        writeWords(file.path(), 0, index, false);
    }
    std::int64_t count() const { return static_cast<std::int64_t>(endTicks.size()); }
};

using LevelSequence = Sequence<Db100, SeqInfo>;

inline std::shared_ptr<SeqRawDataConvertFunc<Db100, SeqInfo>> levelConverter() {
    return std::make_shared<SeqBinFile_LoggerSeqConvFunc>(0);
}

// A sequence over the logger's file that owns its data access and a copy of the axis.
inline std::unique_ptr<LevelSequence> openLevelSequence(const LevelLogger& logger,
                                                        const SeqInfo& info = SeqInfo()) {
    auto* access = new SequenceDataAccess(0);
    access->open(logger.file.path().wstring(), 4);
    return std::make_unique<LevelSequence>(access, logger.axis, info, levelConverter());
}

// Collects what a walk hands out.
struct Delivered {
    Db100 level;
    DateTimeSpan tick;
    unsigned char status = 0;
    bool operator==(const Delivered&) const = default;
    friend void PrintTo(const Delivered& d, std::ostream* os) {
        *os << "{" << d.level.db100 << " @" << d.tick.span << " s" << int(d.status) << "}";
    }
};

struct CollectFunc : SeqResultFunc<Db100> {
    std::vector<Delivered> got;
    std::size_t stopAfter = SIZE_MAX;
    bool operator()(const Db100& r, const DateTimeSpan& t, unsigned char s) override {
        got.push_back({r, t, s});
        return got.size() < stopAfter;
    }
};

}  // namespace seqtest
