#pragma once
// Noise-dose results of a logger time history of levels (a Sequence<Db100, SeqInfo> with one level
// per logging step): single values over chosen time spans (dose, projected dose, Lav, SEL, TWA), and
// running dose and TWA histories written as calculated sequences beside the source.
//
// Two sources are served: a level logger (simple type 6) and an averaged-level logger (simple type
// 19, a Lav per step that the instrument formed). Each result kind is one bit; the values are read
// back kind by kind and a kind that has no value (nothing at or above the threshold, a zero duration,
// a zero exchange rate) answers false rather than a zero or a NaN.
//
// Every record weighs its own step: records of different steps count by their duration, and a running
// history holds exactly one value per source record, so it lines up with the time axis it is given.
//
// A short-lived calculator: one object per request, used from one thread at a time. Reads go through
// the source sequence's own reader lock.

#include <array>
#include <cstdint>
#include <set>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/base/TimeRange.hpp"
#include "core/engine/CalcSequence.hpp"
#include "core/engine/SeqResultFunc.hpp"
#include "core/engine/Sequence.hpp"
#include "core/results/ProfileResults.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

class Results;
class SeqBinFile;
struct LoggerDoseOptions;

class LoggerDoseResults : public ResultBaseEx<SeqInfo> {
public:
    using Source = Sequence<Db100, SeqInfo>;
    using History = CalcSequence<Db100, SeqInfo>;

    // Result kinds.
    static constexpr std::uint32_t doseKind = 1;
    static constexpr std::uint32_t projectedDoseKind = 2;
    static constexpr std::uint32_t unusedKind = 4;  // no calculation; a request for it is ignored
    static constexpr std::uint32_t lavKind = 8;
    static constexpr std::uint32_t selKind = 16;
    static constexpr std::uint32_t twaKind = 32;
    static constexpr std::uint32_t avgDoseKind = 64;
    static constexpr std::uint32_t avgProjectedDoseKind = 128;
    static constexpr std::uint32_t avgTwaKind = 256;
    static constexpr int kindCount = 9;

    // Availability of the single values and the histories per source kind.
    static constexpr std::uint32_t levelValueKinds = 59;
    static constexpr std::uint32_t avgValueKinds = 448;
    static constexpr std::uint32_t levelHistoryKinds = 33;
    static constexpr std::uint32_t avgHistoryKinds = 320;

    // Simple result types: the sources, this object's own descriptor per source kind, the histories.
    static constexpr ComplexResultType::SimpleType levelSourceType = 6;
    static constexpr ComplexResultType::SimpleType avgSourceType = 19;
    static constexpr ComplexResultType::SimpleType levelResultsType = 16432;
    static constexpr ComplexResultType::SimpleType avgResultsType = 16452;
    static constexpr ComplexResultType::SimpleType doseHistoryType = 24;
    static constexpr ComplexResultType::SimpleType twaHistoryType = 71;
    static constexpr ComplexResultType::SimpleType avgDoseHistoryType = 178;
    static constexpr ComplexResultType::SimpleType avgTwaHistoryType = 179;

    // Dose values above this are read back capped (the running histories keep the full value).
    static constexpr double doseCap = 9999.0;
    // Reference duration of the projected dose and the TWA, seconds.
    static constexpr double referenceSeconds = 28800.0;

    // Threshold, criterion and exchange rate of a calculation.
    struct DoseParams {
        double threshold = 75.0;
        double criterion = 80.0;
        int exchangeRate = 3;
        DateTimeSpan exposureTime{std::int64_t{8} * 3600 * 1000};
    };
    // The defaults, or the unit's values for the source's profile when the descriptor refers to the
    // setup it came from.
    static DoseParams unitParams(const SeqInfo& source);
    // The unit values when the options say so ("ParamsFromUnit"), else the options' own.
    static DoseParams selectedParams(const SeqInfo& source, const LoggerDoseOptions& options);
    // 10 for 3 dB (exactly), else q / log10(2); 0 for a rate that is not positive (no value).
    static double exchangeFactor(int exchangeRate);

    LoggerDoseResults();
    explicit LoggerDoseResults(const SeqInfo& info);
    LoggerDoseResults(const LoggerDoseResults&) = default;
    LoggerDoseResults& operator=(const LoggerDoseResults&) = default;
    ~LoggerDoseResults() override;

    // Single values of `kinds` over `range` of the sequence that the source descriptor addresses.
    virtual void calcInResults(Results& results, const TimeRange& range, std::uint32_t kinds);
    // False at once when `kinds` shares no bit with the availability; an empty range means the whole
    // source. Computes every requested kind; true when any has a value.
    virtual bool calc(Source& source, const TimeRange& range, std::uint32_t kinds, bool levelSource);
    // Running histories of `kinds` for the sequence that the source descriptor addresses, placed in
    // the profile record of the source's channel and profile.
    virtual void calcHistoriesInResults(Results& results, std::uint32_t kinds);
    virtual bool calcHistories(Source& source, std::uint32_t kinds, bool levelSource, ProfileResults& dest,
                               bool placeholder);
    virtual bool calcValue(Source& source, const TimeRange& range, std::uint32_t kind);
    // Builds or refreshes one history in `dest`. A placeholder is registered with an empty time axis
    // and an empty file. False (and nothing registered or changed) when the file cannot be written.
    virtual bool calcHistory(Source& source, std::uint32_t kind, ProfileResults& dest, bool placeholder);
    // Whether the values must be computed again; these objects never say so.
    virtual bool isOutdated() const { return false; }
    virtual bool isEmpty() const { return computedKinds == 0; }
    // False for a kind that has no value; the four dose kinds are capped at 9999.00 %.
    virtual bool getValue(std::uint32_t kind, Db100& out) const;
    // The running history of a kind for the source descriptor; null when there is none.
    virtual History* findHistory(Results& results, std::uint32_t kind);
    virtual Source* findSource(Results& results);

    // Empties the time axis of every computed history (of the given sources only, when a set is
    // given), so that it is computed again when next shown. The files stay.
    static void invalidateHistories(Results& results, const std::set<SeqInfo>* sources);

    // The kinds a source can give as single values and as histories.
    static std::uint32_t valueAvailability(const Source& source, bool levelSource);
    static std::uint32_t historyAvailability(const Source& source, bool levelSource);
    // Result type of a kind's history; 0 for a kind without one.
    static ComplexResultType::SimpleType historyType(std::uint32_t kind);
    // The descriptor a history of `kind` of `source` gets in `dest`.
    static SeqInfo historyInfo(const SeqInfo& source, std::uint32_t kind, const ProfileResults* dest);
    // Whether `seq` is the history that `key` names for `source`.
    static bool isHistoryOf(History& seq, const SeqInfo& key, const SeqInfo& source);

    // Whether this object serves a level logger (its own descriptor carries 16432).
    bool isLevelSource() const { return seqInfo.resultType.isSimpleType(levelResultsType); }
    const SeqInfo& sourceSeqInfo() const { return sourceInfo; }
    std::uint32_t getComputedKinds() const { return computedKinds; }

    // Per-record functions. Each keeps running sums only; a value is present once it is defined.
    class SeqResultFuncBase {
    public:
        SeqResultFuncBase() { reset(); }
        virtual ~SeqResultFuncBase() = default;
        virtual void reset() {
            energySum = 0.0;
            count = 0;
            aboveCount = 0;
        }
        Db100 value;
        bool hasValue = false;
        double energySum = 0.0;
        std::int64_t count = 0;
        std::int64_t aboveCount = 0;
    };

    class LoggerSeqResultFuncBase : public SeqResultFuncBase, public SeqResultFunc<Db100> {
    public:
        // The span being read; breaks count only for their part inside it.
        void setRange(DateTimeSpan begin, DateTimeSpan end) {
            rangeBegin = begin;
            rangeEnd = end;
        }
        void onStep(const DateTimeSpan& step) override { recordStep = step; }
        // Breaks whose period flag has bit 0 set are pauses: measured time that holds no record.
        void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick,
                     unsigned char periodFlags) override;

    protected:
        virtual void pauseAdded() {}
        // Run time plus pause time, seconds.
        double spanSeconds() const { return static_cast<double>((runTime + pauseTime).span) / 1000.0; }

        DateTimeSpan rangeBegin;
        DateTimeSpan rangeEnd;
        DateTimeSpan runTime;
        DateTimeSpan pauseTime;
        DateTimeSpan recordStep;
    };

    class SeqResultFuncDose : public LoggerSeqResultFuncBase {
    public:
        // history: written one value per record unless singleValue; not owned.
        SeqResultFuncDose(SeqBinFile* history, bool projected, bool singleValue)
            : projected(projected), history(history), singleValue(singleValue) {}
        void reset() override;
        virtual void setThreshold(double t) { threshold = t; }
        virtual void setCriterion(double c) { criterion = c; }
        virtual void setExchangeRate(int q);
        bool operator()(const Db100& level, const DateTimeSpan& endTick, unsigned char status) override;
        // False after a history write failed.
        bool writesOk() const { return writeOk; }

    private:
        void pauseAdded() override { update(); }
        void update();

        double threshold = 75.0;
        double criterion = 80.0;
        int exchangeRate = 3;
        double k = 10.0;
        double doseSum = 0.0;  // sum of 10^((L - criterion) / k) x seconds
        bool projected;
        SeqBinFile* history;
        bool singleValue;
        bool writeOk = true;
    };

    class SeqResultFuncLav : public LoggerSeqResultFuncBase {
    public:
        virtual void setExchangeRate(int q);
        virtual void setThreshold(double t) { threshold = t; }
        bool operator()(const Db100& level, const DateTimeSpan& endTick, unsigned char status) override;

    private:
        int exchangeRate = 3;
        double k = 10.0;
        double threshold = 75.0;
    };

    class SeqResultFuncSel : public LoggerSeqResultFuncBase {
    public:
        bool operator()(const Db100& level, const DateTimeSpan& endTick, unsigned char status) override;

    private:
        void pauseAdded() override { update(); }
        void update();
    };

    class SeqResultFuncTwa : public LoggerSeqResultFuncBase {
    public:
        SeqResultFuncTwa(SeqBinFile* history, bool singleValue)
            : history(history), singleValue(singleValue) {}
        virtual void setExchangeRate(int q);
        virtual void setThreshold(double t) { threshold = t; }
        bool operator()(const Db100& level, const DateTimeSpan& endTick, unsigned char status) override;
        bool writesOk() const { return writeOk; }

    private:
        void pauseAdded() override { update(); }
        void update();

        int exchangeRate = 3;
        double k = 10.0;
        SeqBinFile* history;
        bool singleValue;
        double threshold = 75.0;
        bool writeOk = true;
    };

protected:
    static int kindIndex(std::uint32_t kind);
    // The spans of `range` read through `func`; spans the time axis cannot place are skipped.
    static void readSpans(Source& source, const TimeRange& range, LoggerSeqResultFuncBase& func);

    std::uint32_t computedKinds = 0;
    std::array<Db100, kindCount> values{};
    SeqInfo sourceInfo;
};
