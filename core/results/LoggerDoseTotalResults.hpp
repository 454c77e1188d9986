#pragma once
// Whole-measurement noise totals of a level logger (simple type 6) in one pass: dose, projected
// doses, Lav, Leq, TWA, SEL, exposure levels normalised to 8 h and the sound exposures in Pa²h.
//
// Unlike the single values of LoggerDoseResults, every record weighs the largest step of the source's
// time axis and breaks are ignored: the measured duration is the number of records read times that
// step. The dose totals are not capped.
//
// A total that has no value (Lav and TWA with no record at or above the threshold, anything divided
// by a zero duration or a zero exchange rate) is left out of the totals mask: getTotal answers false
// for it and the fillers leave its field unset.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/results/LoggerDoseResults.hpp"

class DoseMeterResults;
class SLMResults;

class LoggerDoseTotalResults : public LoggerDoseResults {
public:
    // Total kinds.
    static constexpr std::uint32_t totalDose = 1;
    static constexpr std::uint32_t totalProjectedDose = 2;
    static constexpr std::uint32_t totalExposureDose = 4;
    static constexpr std::uint32_t totalLav = 8;
    static constexpr std::uint32_t totalLeq = 16;
    static constexpr std::uint32_t totalTwa = 32;
    static constexpr std::uint32_t totalSel = 64;
    static constexpr std::uint32_t totalMeasuredLevel8h = 128;
    static constexpr std::uint32_t totalExposureLevel8h = 256;
    static constexpr std::uint32_t totalLex8h = 512;
    static constexpr std::uint32_t totalE = 1024;
    static constexpr std::uint32_t totalE8h = 2048;
    static constexpr std::uint32_t allTotals = 4095;
    static constexpr int totalCount = 12;

    LoggerDoseTotalResults();
    explicit LoggerDoseTotalResults(const SeqInfo& info);
    LoggerDoseTotalResults(const LoggerDoseTotalResults&) = default;
    LoggerDoseTotalResults& operator=(const LoggerDoseTotalResults&) = default;
    ~LoggerDoseTotalResults() override;

    bool isOutdated() const override { return false; }
    bool isEmpty() const override { return totalsMask == 0; }
    Source* findSource(Results& results) override;

    void setSourceInfo(const SeqInfo& info) { sourceInfo = info; }
    const SeqInfo& getSourceInfo() const { return sourceInfo; }

    // Reads every record of the source once. False (and nothing stored) when the source is not
    // available or the continue flag turned false.
    virtual bool calcTotals(Source& source, const bool* keepGoing);
    // False for a kind outside the twelve or without a value.
    virtual bool getTotal(std::uint32_t kind, Db100& out) const;
    // Clears the totals mask and computes the totals of the sequence the source descriptor addresses.
    void calcTotalsInResults(Results& results, const bool* keepGoing);

    // 4095 for a level logger with records, else 0.
    static std::uint32_t available(const Source& source);

    // Summary records from the first usable level logger of a container, for files without a summary
    // of their own. False, with the record's masks cleared, when there is none.
    static bool fillDoseMeterResults(Results& results, DoseMeterResults& out, const bool* keepGoing);
    static bool fillSLMResults(Results& results, SLMResults& out, const bool* keepGoing);
    static bool findTotalsSource(Results& results, std::optional<SeqInfo>& out);

    DateTimeSpan getMeasuredDuration() const { return measuredDuration; }
    std::uint32_t totalsMask = 0;

    // The per-record function: counts the records by level and forms the totals from those counts,
    // so a pass costs one increment per record and the totals match those of the records read so far.
    // Each record weighs with its own step (the walk's step notices; the step set by setStep until the
    // first notice), so that a logger whose step changes gets its durations and doses right.
    class SeqResultFuncAll : public SeqResultFunc<Db100> {
    public:
        explicit SeqResultFuncAll(const bool* keepGoing);
        bool operator()(const Db100& level, const DateTimeSpan& endTick, unsigned char status) override;
        // The same per record, without a virtual call for each.
        bool onBlock(const SeqResultBlock<Db100>& block) override;
        // Breaks play no part.
        void onBreak(const DateTimeSpan&, const DateTimeSpan&, unsigned char) override {}
        // The records that follow have this step.
        void onStep(const DateTimeSpan& s) override { current = &countsOf(s); }
        // Runs do nothing but count: a walk may count into these itself.
        SeqLevelCounts* levelCounts() override { return &active(); }

        // The step of the records before the walk's first step notice, and the step the weights are
        // taken relative to.
        virtual void setStep(DateTimeSpan s) { step = s; }
        virtual void setThreshold(double t) { threshold = t; }
        virtual void setCriterion(double c) { criterion = c; }
        virtual void setExchangeRate(int q);
        virtual void setExposureTime(DateTimeSpan t) { exposureTime = t; }

        // The totals of the records read so far; the mask of those with a value.
        std::uint32_t totals(std::array<Db100, totalCount>& out) const;
        std::int64_t recordCount() const;
        // The records' summed steps.
        DateTimeSpan measuredDuration() const;

    private:
        // Levels in hundredths within [lowestBin, lowestBin + bins) are counted per level; the rest
        // are summed directly.
        static constexpr std::int32_t lowestBin = -20000;
        static constexpr std::int32_t binCount = 50000;

        SeqLevelCounts& countsOf(const DateTimeSpan& s);
        SeqLevelCounts& active() { return current != nullptr ? *current : countsOf(step); }

        const bool* keepGoing;
        // The counts of the records of each step, by step in ms.
        std::map<std::int64_t, SeqLevelCounts> byStep;
        SeqLevelCounts* current = nullptr;
        DateTimeSpan step;
        int exchangeRate = 3;
        double k = 10.0;
        double threshold = 75.0;
        double criterion = 80.0;
        DateTimeSpan exposureTime{std::int64_t{8} * 3600 * 1000};
    };

private:
    std::array<Db100, totalCount> totals{};
    DateTimeSpan measuredDuration;
};
