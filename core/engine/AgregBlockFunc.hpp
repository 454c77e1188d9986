#pragma once
// The block function of the time-aggregation engine: the accumulator of one block of aggregated
// records, its merge rule by value type, and the raw record of an aggregation level file, which it
// writes for a block and decodes as the converter through which a level sequence reads its file.
//
// Raw records (little-endian, no gaps): a 32-bit overload word (1 or 0), then
//   double:  int64 duration in ms, float64 mean of the values' base-10 logarithms      (20 bytes)
//   Db100:   int64 duration in ms, float64 level in dB                                  (20 bytes)
//   histogram: nofClasses int64 counts                                          (4 + 8 n bytes)
//   octave histogram: per band, nofClasses int64 counts                    (4 + 8 n b bytes)
//   sound class: int32 class index, int32 confidence, float32 score                     (16 bytes)

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/engine/AgregResultType.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/ComplexResultType.hpp"

namespace seq_agreg_ex {

// Which double and Db100 sequences the engine aggregates, and with which level sum.
constexpr bool hasDoubleAggregation(const ComplexResultType& kind) {
    return kind.simple_type == 283 || kind.simple_type == 289;
}
constexpr bool hasLoggerAggregation(const ComplexResultType& kind) {
    return ((kind.simple_type == 43 || kind.simple_type == 47) && kind.complex_type == 0) ||
           kind.simple_type == 7 || kind.simple_type == 22;
}
// Exposure levels sum energies (10 dB per decade); the other levels are vibration dose values (fourth
// powers on a 20 dB scale).
constexpr bool isLoggerSelType(const ComplexResultType& kind) {
    return kind.simple_type == 7 || kind.simple_type == 22;
}

// Merge rules of the value types that combine through an object of their own.
class BlockFuncDoubleBase {
public:
    virtual ~BlockFuncDoubleBase() = default;
    virtual void combine(AgregResultType<double>& acc, const AgregResultType<double>& rec) = 0;
    virtual void clear() {}
};
// Geometric mean: the logarithms averaged, each record weighing with its duration (1 without one).
class BlockFuncDoubleAver : public BlockFuncDoubleBase {
public:
    void combine(AgregResultType<double>& acc, const AgregResultType<double>& rec) override {
        const double w = rec.duration.span > 0 ? static_cast<double>(rec.duration.span) : 1.0;
        weight_ += w;
        acc.count += 1;
        acc.logMean += (rec.logMean - acc.logMean) * (w / weight_);
    }
    void clear() override { weight_ = 0.0; }

private:
    double weight_ = 0.0;
};

class BlockFuncLoggerBase {
public:
    virtual ~BlockFuncLoggerBase() = default;
    virtual void combine(AgregResultType<Db100>& acc, const AgregResultType<Db100>& rec) = 0;
};
class BlockFuncLoggerSel : public BlockFuncLoggerBase {
public:
    void combine(AgregResultType<Db100>& acc, const AgregResultType<Db100>& rec) override {
        acc.level = 10.0 * std::log10(std::pow(10.0, acc.level / 10.0) + std::pow(10.0, rec.level / 10.0));
    }
};
class BlockFuncLoggerVDV : public BlockFuncLoggerBase {
public:
    void combine(AgregResultType<Db100>& acc, const AgregResultType<Db100>& rec) override {
        acc.level = 5.0 * std::log10(std::pow(10.0, acc.level / 5.0) + std::pow(10.0, rec.level / 5.0));
    }
};

class BlockFuncSoundClass {
public:
    virtual ~BlockFuncSoundClass() = default;
    // The higher score wins; a tie keeps the earlier record.
    virtual void combine(AgregResultType<SoundClassResults>& acc,
                         const AgregResultType<SoundClassResults>& rec) {
        if (rec.best.classInfo.score > acc.best.classInfo.score)
            acc.best = rec.best;
    }
};

namespace block_detail {

inline void put32(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}
inline std::uint32_t get32(const char* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}
template <class V>
void putValue(std::uint8_t* p, const V& v) {
    std::memcpy(p, &v, sizeof(V));
}
template <class V>
V getValue(const char* p) {
    V v{};
    std::memcpy(&v, p, sizeof(V));
    return v;
}
inline std::size_t countOf(std::int32_t n) {
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// Class counts: n of them read from p (returns the position after them), written at p (at most up to
// end), and added class by class (false, nothing changed, when the lengths differ).
inline const char* readCounts(const char* p, std::size_t n, std::vector<std::int64_t>& out) {
    out.resize(n);
    for (std::size_t c = 0; c < n; ++c, p += 8)
        out[c] = getValue<std::int64_t>(p);
    return p;
}
inline std::uint8_t* writeCounts(std::uint8_t* p, const std::uint8_t* end,
                                 const std::vector<std::int64_t>& counts) {
    for (const std::int64_t n : counts) {
        if (p + 8 > end)
            break;
        putValue(p, n);
        p += 8;
    }
    return p;
}
inline bool addCounts(std::vector<std::int64_t>& into, const std::vector<std::int64_t>& counts) {
    if (counts.size() != into.size())
        return false;
    for (std::size_t c = 0; c < into.size(); ++c)
        into[c] += counts[c];
    return true;
}

}  // namespace block_detail

template <class T, class S>
class BlockFunc;

// What every block function has: the accumulator, the empty record of a descriptor and the raw record's
// size (D::recordSize), and the overload word that opens each raw record.
template <class T, class S, class D>
class BlockFuncBase : public SeqRawDataConvertFunc<AgregResultType<T>, S> {
public:
    using Record = AgregResultType<T>;

    std::int64_t readEnd(const S& info) const override { return D::recordSize(info); }
    // A level's records are read into the empty record of the descriptor.
    void prepareResult(const S& info, Record& result) override { result = Record::emptyFor(info); }

    Record& accumulator() { return acc_; }
    const Record& accumulator() const { return acc_; }

protected:
    // Sizes buffer to the record and writes its overload word; the fields follow at byte 4.
    std::uint8_t* startRecord(std::vector<std::uint8_t>& buffer, const S& info) const {
        buffer.assign(static_cast<std::size_t>(D::recordSize(info)), 0);
        block_detail::put32(buffer.data(), acc_.overload ? 1u : 0u);
        return buffer.data() + 4;
    }
    // Only bit 0 of the overload word counts.
    static bool overloadOf(const char* raw) { return (block_detail::get32(raw) & 1u) != 0; }

    Record acc_;
};

template <>
class BlockFunc<double, SeqInfo> : public BlockFuncBase<double, SeqInfo, BlockFunc<double, SeqInfo>> {
public:
    using Record = AgregResultType<double>;
    explicit BlockFunc(const SeqInfo&) : combiner_(std::make_unique<BlockFuncDoubleAver>()) { clear(); }

    void convert(const char* raw, const SeqInfo&, Record& out, bool& overload, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        overload = overloadOf(raw);
        out.duration = DateTimeSpan(block_detail::getValue<std::int64_t>(raw + 4));
        out.logMean = block_detail::getValue<double>(raw + 12);
    }
    static std::int32_t recordSize(const SeqInfo&) { return 20; }

    bool add(const Record& rec, bool overload) {
        combiner_->combine(acc_, rec);
        acc_.overload = acc_.overload || overload;
        acc_.duration += rec.duration;
        return true;
    }
    void clear() {
        acc_ = Record();
        combiner_->clear();
    }
    void writeRecord(std::vector<std::uint8_t>& buffer, const SeqInfo& info) const {
        std::uint8_t* p = startRecord(buffer, info);
        block_detail::putValue(p, acc_.duration.span);
        block_detail::putValue(p + 8, acc_.logMean);
    }

private:
    std::unique_ptr<BlockFuncDoubleBase> combiner_;
};

template <>
class BlockFunc<Db100, SeqInfo> : public BlockFuncBase<Db100, SeqInfo, BlockFunc<Db100, SeqInfo>> {
public:
    using Record = AgregResultType<Db100>;
    explicit BlockFunc(const SeqInfo& info)
        : combiner_(isLoggerSelType(info.resultType)
                        ? std::unique_ptr<BlockFuncLoggerBase>(new BlockFuncLoggerSel)
                        : std::unique_ptr<BlockFuncLoggerBase>(new BlockFuncLoggerVDV)) {
        clear();
    }

    void convert(const char* raw, const SeqInfo&, Record& out, bool& overload, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        overload = overloadOf(raw);
        out.duration = DateTimeSpan(block_detail::getValue<std::int64_t>(raw + 4));
        out.level = block_detail::getValue<double>(raw + 12);
    }
    static std::int32_t recordSize(const SeqInfo&) { return 20; }

    // The accumulator starts from 0 dB, not from an empty sum: a block of one level L holds
    // 10 log10(1 + 10^(L/10)) (or the fourth-power form).
    bool add(const Record& rec, bool overload) {
        combiner_->combine(acc_, rec);
        acc_.overload = acc_.overload || overload;
        acc_.duration += rec.duration;
        return true;
    }
    void clear() { acc_ = Record(); }
    void writeRecord(std::vector<std::uint8_t>& buffer, const SeqInfo& info) const {
        std::uint8_t* p = startRecord(buffer, info);
        block_detail::putValue(p, acc_.duration.span);
        block_detail::putValue(p + 8, acc_.level);
    }

private:
    std::unique_ptr<BlockFuncLoggerBase> combiner_;
};

template <>
class BlockFunc<HistogramResults, HistogramSeqInfo>
    : public BlockFuncBase<HistogramResults, HistogramSeqInfo,
                           BlockFunc<HistogramResults, HistogramSeqInfo>> {
public:
    using Record = AgregResultType<HistogramResults>;
    explicit BlockFunc(const HistogramSeqInfo& info) {
        this->acc_ = Record::emptyFor(info);
        clear();
    }

    // The counts go into a record made by prepareResult (nofClasses entries).
    void convert(const char* raw, const HistogramSeqInfo& info, Record& out, bool& overload,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        overload = overloadOf(raw);
        block_detail::readCounts(raw + 4, block_detail::countOf(info.histInfo.nofClasses), out.counts);
    }
    static std::int32_t recordSize(const HistogramSeqInfo& info) {
        return static_cast<std::int32_t>(4 + 8 * block_detail::countOf(info.histInfo.nofClasses));
    }

    // A record of another class count is not merged.
    bool add(const Record& rec, bool overload) {
        if (!block_detail::addCounts(acc_.counts, rec.counts))
            return false;
        acc_.overload = acc_.overload || overload;
        return true;
    }
    void clear() {
        acc_.overload = false;
        std::fill(acc_.counts.begin(), acc_.counts.end(), 0);
    }
    void writeRecord(std::vector<std::uint8_t>& buffer, const HistogramSeqInfo& info) const {
        std::uint8_t* p = startRecord(buffer, info);
        block_detail::writeCounts(p, buffer.data() + buffer.size(), acc_.counts);
    }
};

template <>
class BlockFunc<OctaveHistogramResults, OctaveStatSeqInfo>
    : public BlockFuncBase<OctaveHistogramResults, OctaveStatSeqInfo,
                           BlockFunc<OctaveHistogramResults, OctaveStatSeqInfo>> {
public:
    using Record = AgregResultType<OctaveHistogramResults>;
    explicit BlockFunc(const OctaveStatSeqInfo& info) {
        this->acc_ = Record::emptyFor(info);
        clear();
    }

    void convert(const char* raw, const OctaveStatSeqInfo& info, Record& out, bool& overload,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        overload = overloadOf(raw);
        const std::size_t bands = block_detail::countOf(info.octHistInfo.nofHistograms);
        const std::size_t classes = block_detail::countOf(info.octHistInfo.nofClasses);
        out.counts.resize(bands);
        const char* p = raw + 4;
        for (auto& band : out.counts)
            p = block_detail::readCounts(p, classes, band);
    }
    static std::int32_t recordSize(const OctaveStatSeqInfo& info) {
        return static_cast<std::int32_t>(4 + 8 * block_detail::countOf(info.octHistInfo.nofClasses) *
                                                 block_detail::countOf(info.octHistInfo.nofHistograms));
    }

    // A record of another band count is not merged; a band of another class count is skipped.
    bool add(const Record& rec, bool overload) {
        if (rec.counts.size() != acc_.counts.size())
            return false;
        for (std::size_t b = 0; b < acc_.counts.size(); ++b)
            block_detail::addCounts(acc_.counts[b], rec.counts[b]);
        acc_.overload = acc_.overload || overload;
        return true;
    }
    void clear() {
        acc_.overload = false;
        for (auto& band : acc_.counts)
            std::fill(band.begin(), band.end(), 0);
    }
    void writeRecord(std::vector<std::uint8_t>& buffer, const OctaveStatSeqInfo& info) const {
        std::uint8_t* p = startRecord(buffer, info);
        const std::size_t classes = block_detail::countOf(info.octHistInfo.nofClasses);
        for (const auto& band : acc_.counts) {
            if (band.size() == classes)
                p = block_detail::writeCounts(p, buffer.data() + buffer.size(), band);
        }
    }
};

template <>
class BlockFunc<SoundClassResults, SoundClassSeqInfo>
    : public BlockFuncBase<SoundClassResults, SoundClassSeqInfo,
                           BlockFunc<SoundClassResults, SoundClassSeqInfo>> {
public:
    using Record = AgregResultType<SoundClassResults>;
    explicit BlockFunc(const SoundClassSeqInfo&) : combiner_(std::make_unique<BlockFuncSoundClass>()) {
        clear();
    }

    void convert(const char* raw, const SoundClassSeqInfo&, Record& out, bool& overload, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        overload = overloadOf(raw);
        out.best.classInfo.class_index = block_detail::getValue<std::int32_t>(raw + 4);
        out.best.classInfo.confidence = block_detail::getValue<std::int32_t>(raw + 8);
        out.best.classInfo.score = block_detail::getValue<float>(raw + 12);
    }
    static std::int32_t recordSize(const SoundClassSeqInfo&) { return 16; }

    bool add(const Record& rec, bool overload) {
        combiner_->combine(acc_, rec);
        acc_.overload = acc_.overload || overload;
        return true;
    }
    void clear() {
        acc_.overload = false;
        acc_.best = SoundClassResults();
    }
    void writeRecord(std::vector<std::uint8_t>& buffer, const SoundClassSeqInfo& info) const {
        std::uint8_t* p = startRecord(buffer, info);
        block_detail::putValue(p, acc_.best.classInfo.class_index);
        block_detail::putValue(p + 4, acc_.best.classInfo.confidence);
        block_detail::putValue(p + 8, acc_.best.classInfo.score);
    }

private:
    std::unique_ptr<BlockFuncSoundClass> combiner_;
};

}  // namespace seq_agreg_ex
