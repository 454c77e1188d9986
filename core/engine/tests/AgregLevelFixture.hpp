#pragma once
// Record files of every kind that keeps aggregation levels, for the buffer and totals tests: every
// record differs from its neighbours, so that a block read from the wrong records shows, and the axis
// has pauses, a break from a cut and a step change where asked. Also a recorder of what an aggregated
// read hands out, and a comparison of two such readings.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/engine/Sequence.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqBinFile_FFTSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_HistogramSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_MarkerSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveHistogramSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveStatSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_StatSeqConvFunc.hpp"
#include "platform/PositionalFile.hpp"
#include "platform/TempFolder.hpp"

namespace agreg_fixture {

// A run of records of one step, then a pause; `cutBreak` marks the pause as time a cut removed.
struct RecordRun {
    std::int64_t records = 0;
    std::int64_t step = 100;
    std::int64_t pauseAfter = 0;
    bool cutBreak = false;
};

// 2,000 records at 100 ms, a pause, 300 at 1 s, a pause left by a cut, then 1,500 at 100 ms.
inline std::vector<RecordRun> mixedDay() {
    return {{2000, 100, 5000, false}, {300, 1000, 0, false}, {0, 1000, 0, false}, {1500, 100, 0, false}};
}
inline std::vector<RecordRun> withBreaks() {
    return {{2000, 100, 5000, false}, {300, 1000, 60000, true}, {1500, 100, 0, false}};
}

inline SeqCommon axisOf(const std::vector<RecordRun>& runs, std::uint32_t recSize) {
    SeqCommon axis;
    std::int64_t start = 1;
    std::int64_t index = 0;
    for (const RecordRun& r : runs) {
        if (r.records <= 0)
            continue;
        SeqPeriod p(DateTimeSpan(start), DateTimeSpan(r.step), index, r.records, index * recSize,
                    DateTimeSpan(r.pauseAfter));
        if (r.cutBreak)
            p.flags = SeqPeriod::BreakFromCut;
        axis.addPeriod(p);
        start += r.records * r.step + r.pauseAfter;
        index += r.records;
    }
    return axis;
}

// One kind of record file: its descriptor, converter and the words of record i.
template <class R, class I>
struct Kind {
    I info;
    std::shared_ptr<SeqRawDataConvertFunc<R, I>> conv;
    std::uint32_t words = 1;
    std::function<void(std::int64_t, std::uint32_t*)> fill;
};

inline std::int32_t levelAt(std::int64_t i, std::int64_t b) {
    return static_cast<std::int32_t>(3000 + (i * 37 + b * 113) % 6000);
}

inline Kind<OctaveResults, OctaveSeqInfo> octaveKind(int simpleType) {
    Kind<OctaveResults, OctaveSeqInfo> k;
    k.info.resultType = ComplexResultType(static_cast<ComplexResultType::SimpleType>(simpleType));
    k.info.octFreqInfo.nofOctaves = 6;
    k.info.octFreqInfo.nofTotals = 1;
    k.conv = std::make_shared<SeqBinFile_OctaveSeqConvFunc>(0);
    k.words = 8;
    k.fill = [](std::int64_t i, std::uint32_t* w) {
        w[0] = i % 7 == 3 ? 1u : 0u;
        for (int b = 0; b < 7; ++b)
            w[1 + b] = static_cast<std::uint32_t>(levelAt(i, b));
    };
    return k;
}

inline Kind<FFTResults, FFTSeqInfo> fftKind(int simpleType) {
    Kind<FFTResults, FFTSeqInfo> k;
    k.info.resultType = ComplexResultType(static_cast<ComplexResultType::SimpleType>(simpleType));
    k.info.fftFreqInfo.nofLines = 5;
    k.info.fftFreqInfo.nofTotals = 0;
    k.conv = std::make_shared<SeqBinFile_FFTSeqConvFunc>(0);
    k.words = 6;
    k.fill = [](std::int64_t i, std::uint32_t* w) {
        w[0] = i % 11 == 5 ? 1u : 0u;
        for (int b = 0; b < 5; ++b)
            w[1 + b] = static_cast<std::uint32_t>(levelAt(i, b + 3));
    };
    return k;
}

inline Kind<Db100, SeqInfo> levelKind(int simpleType) {
    Kind<Db100, SeqInfo> k;
    k.info.resultType = ComplexResultType(static_cast<ComplexResultType::SimpleType>(simpleType));
    k.conv = std::make_shared<SeqBinFile_LoggerSeqConvFunc>(0);
    k.fill = [](std::int64_t i, std::uint32_t* w) {
        w[0] = seq_bin::packLevel(levelAt(i, 0), 0, i % 7 == 3);
    };
    return k;
}

inline Kind<HistogramResults, HistogramSeqInfo> histogramKind() {
    Kind<HistogramResults, HistogramSeqInfo> k;
    k.info.histInfo.nofClasses = 4;
    k.conv = std::make_shared<SeqBinFile_HistogramSeqConvFunc>(0);
    k.words = 4;
    k.fill = [](std::int64_t i, std::uint32_t* w) {
        for (int c = 0; c < 4; ++c)
            w[c] = static_cast<std::uint32_t>((i * 7 + std::int64_t{c} * 3) % 11);
    };
    return k;
}

inline Kind<OctaveHistogramResults, OctaveStatSeqInfo> octaveHistogramKind() {
    Kind<OctaveHistogramResults, OctaveStatSeqInfo> k;
    k.info.octHistInfo.nofHistograms = 3;
    k.info.octHistInfo.nofClasses = 4;
    k.conv = std::make_shared<SeqBinFile_OctaveHistogramSeqConvFunc>(0);
    k.words = 12;
    k.fill = [](std::int64_t i, std::uint32_t* w) {
        for (int c = 0; c < 12; ++c)
            w[c] = static_cast<std::uint32_t>((i * 5 + std::int64_t{c} * 7) % 13);
    };
    return k;
}

inline Kind<StatResults, StatSeqInfo> statKind() {
    Kind<StatResults, StatSeqInfo> k;
    k.info.statInfo.statN = {1, 10, 50, 90};
    k.conv = std::make_shared<SeqBinFile_StatSeqConvFunc>(0);
    k.words = 4;
    k.fill = [](std::int64_t i, std::uint32_t* w) {
        for (int c = 0; c < 4; ++c)
            w[c] = static_cast<std::uint32_t>(levelAt(i, c));
    };
    return k;
}

inline Kind<OctaveStatResults, OctaveStatSeqInfo> octaveStatKind(int simpleType) {
    Kind<OctaveStatResults, OctaveStatSeqInfo> k;
    k.info.resultType = ComplexResultType(static_cast<ComplexResultType::SimpleType>(simpleType));
    k.info.statInfo.statN = {10, 90};
    k.info.octHistInfo.nofHistograms = 3;
    k.conv = std::make_shared<SeqBinFile_OctaveStatSeqConvFunc>(0);
    k.words = 6;
    k.fill = [](std::int64_t i, std::uint32_t* w) {
        for (int c = 0; c < 6; ++c)
            w[c] = static_cast<std::uint32_t>(levelAt(i, c + 1));
    };
    return k;
}

inline Kind<MarkerState, MarkerSeqInfo> markerKind() {
    Kind<MarkerState, MarkerSeqInfo> k;
    k.conv = std::make_shared<SeqBinFile_MarkerSeqConvFunc>(0);
    k.fill = [](std::int64_t i, std::uint32_t* w) { w[0] = (i / 3) % 2 == 0 ? 1u : 0u; };
    return k;
}

// The record file of a kind over runs; removed with the object.
template <class R, class I>
struct RecordFile {
    Kind<R, I> kind;
    std::vector<RecordRun> runs;
    std::filesystem::path path = vm::platform::uniqueTempPath("agregtest", ".bin");
    SeqCommon axis;

    RecordFile(Kind<R, I> k, std::vector<RecordRun> r) : kind(std::move(k)), runs(std::move(r)) {
        axis = axisOf(runs, kind.words * 4);
        write();
    }
    // Writes the records (again, after a test emptied the file).
    void write() const {
        const std::int64_t n = axis.getRecsCount();
        std::vector<std::uint32_t> words(static_cast<std::size_t>(n * kind.words));
        for (std::int64_t i = 0; i < n; ++i)
            kind.fill(i, &words[static_cast<std::size_t>(i * kind.words)]);
        vm::platform::PositionalFile(path, vm::platform::PositionalFile::Mode::ReadWrite)
            .writeAt(0, words.data(), words.size() * 4);
    }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }

    std::unique_ptr<Sequence<R, I>> open() const {
        auto* access = new SequenceDataAccess(0);
        access->open(path.wstring(), kind.words * 4);
        return std::make_unique<Sequence<R, I>>(access, axis, kind.info, kind.conv);
    }
    // A sequence that always aggregates its records: the reference.
    std::unique_ptr<Sequence<R, I>> openDirect() const {
        auto seq = open();
        seq->releaseAgregBuffer();
        return seq;
    }
};

// The values of a record that a comparison looks at, in dB for levels.
inline std::vector<double> valuesOf(const OctaveResults& r) {
    std::vector<double> v;
    for (const Db100& x : r.octaves)
        v.push_back(x.isUndefined() ? -999.0 : x.toDouble());
    v.push_back(r.overload ? 1 : 0);
    return v;
}
inline std::vector<double> valuesOf(const FFTResults& r) {
    std::vector<double> v;
    for (const Db100& x : r.fft)
        v.push_back(x.isUndefined() ? -999.0 : x.toDouble());
    v.push_back(r.overload ? 1 : 0);
    return v;
}
inline std::vector<double> valuesOf(const Db100& r) {
    return {r.isUndefined() ? -999.0 : r.toDouble()};
}
inline std::vector<double> valuesOf(const HistogramResults& r) {
    return std::vector<double>(r.histogram.begin(), r.histogram.end());
}
inline std::vector<double> valuesOf(const OctaveHistogramResults& r) {
    std::vector<double> v;
    for (const HistogramResults& h : r.octHistogram)
        v.insert(v.end(), h.histogram.begin(), h.histogram.end());
    return v;
}
inline std::vector<double> valuesOf(const StatResults& r) {
    std::vector<double> v;
    for (const Db100& x : r.stats)
        v.push_back(x.isUndefined() ? -999.0 : x.toDouble());
    return v;
}
inline std::vector<double> valuesOf(const OctaveStatResults& r) {
    std::vector<double> v;
    for (const Db100& x : static_cast<const std::vector<Db100>&>(r))
        v.push_back(x.isUndefined() ? -999.0 : x.toDouble());
    return v;
}
inline std::vector<double> valuesOf(const MarkerState& r) {
    return {static_cast<double>(r.state)};
}
// Kinds whose values these tests do not compare.
template <class R>
std::vector<double> valuesOf(const R&) {
    return {};
}

// What an aggregated read hands out: step notices and blocks, in order.
template <class R>
struct Reading : SeqResultFuncEx<R> {
    struct Event {
        std::int64_t step = -1;  // a step notice, or -1 for a block
        std::vector<double> values;
        std::int64_t tick = 0;
        int status = 0;
        int kind = 0;
    };
    std::vector<Event> events;
    std::size_t blocks = 0;

    bool operator()(const R& record, const DateTimeSpan& tick, unsigned char status, int kind) override {
        events.push_back({-1, valuesOf(record), tick.span, status, kind});
        ++blocks;
        return true;
    }
    void onStep(const DateTimeSpan& step) override { events.push_back({step.span, {}, 0, 0, 0}); }
};

// Two readings agree: the same notices, ticks, statuses and kinds, and values within `tolerance` (levels
// pass through single precision in a level, so a rounding to hundredths may land one hundredth apart).
template <class R>
void expectSameReading(const Reading<R>& got, const Reading<R>& want, double tolerance,
                       const std::string& what) {
    ASSERT_EQ(got.events.size(), want.events.size()) << what;
    for (std::size_t i = 0; i < got.events.size(); ++i) {
        const auto& g = got.events[i];
        const auto& w = want.events[i];
        ASSERT_EQ(g.step, w.step) << what << " event " << i;
        ASSERT_EQ(g.tick, w.tick) << what << " event " << i;
        ASSERT_EQ(g.status, w.status) << what << " event " << i;
        ASSERT_EQ(g.kind, w.kind) << what << " event " << i;
        ASSERT_EQ(g.values.size(), w.values.size()) << what << " event " << i;
        for (std::size_t k = 0; k < g.values.size(); ++k)
            ASSERT_NEAR(g.values[k], w.values[k], tolerance) << what << " event " << i << " value " << k;
    }
}

// Waits until the level of factor covers [first, last] of axis; false after a long time.
template <class S>
bool waitForLevel(S& seq, const SeqCommon& axis, DateTimeSpan first, DateTimeSpan last, std::int64_t factor) {
    for (int i = 0; i < 20000; ++i) {
        if (seq.hasAgregData(first, last, axis, factor))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The scratch files of aggregation levels now in the private folder.
inline int levelFileCount() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(vm::platform::privateTempDir())) {
        if (e.path().filename().string().rfind("agreg", 0) == 0 &&
            e.path().filename().string().rfind("agregtest", 0) != 0)
            ++n;
    }
    return n;
}

}  // namespace agreg_fixture
