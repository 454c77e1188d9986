// The calculation members of VibDoseResults: daily vibration exposure of a measurement from its
// three axes.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "core/types/ChannelInfo.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"
#include "core/types/VibDoseResults.hpp"

namespace {

using R = VibDoseResults;

constexpr double T0 = 28800.0;  // 8 h
constexpr double fourHours = 14400.0;
constexpr double oneHour = 3600.0;

// Standard 101: acceleration values compared with the vector sum, VDV values with the vector VDV.
constexpr double arenAction = 0.5;
constexpr double arenLimit = 1.1;
constexpr double vdvrAction = 9.1;
constexpr double vdvrLimit = 21.0;

constexpr std::int32_t china = 100;
constexpr std::int32_t brasil = 101;
constexpr std::int32_t poland = 2;

// m/s² from a level in dB re 1 µm/s², and back.
double lin(double db) {
    return std::pow(10.0, db / 20.0 - 6.0);
}
double dB(double a) {
    return 20.0 * (std::log10(a) + 6.0);
}
double lin(Db100 level) {
    return lin(level.toDouble());
}

double wholeSeconds(DateTimeSpan span) {
    return static_cast<double>(span.GetTotalSeconds());
}

// A time in seconds, absent when it cannot be determined.
using Seconds = std::optional<double>;

Seconds valid(double t) {
    if (!std::isfinite(t) || t < 0.0)
        return std::nullopt;
    return t;
}

// T · (limit / value)^n: when a value reaches `limit` if it goes on as measured over T.
Seconds timeToReach(double limit, double value, double n, double T) {
    if (!(value > 0.0) || !(T > 0.0))
        return std::nullopt;
    return valid(T * std::pow(limit / value, n));
}

Seconds smaller(Seconds a, Seconds b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return *b < *a ? b : a;  // the earlier one on equal times
}

// Milliseconds of a time in seconds, truncated; absent beyond the 64-bit range.
std::optional<std::int64_t> toMs(double seconds) {
    const double ms = std::trunc(seconds * 1000.0);
    if (!std::isfinite(ms) || std::fabs(ms) >= 9.2e18)
        return std::nullopt;
    return static_cast<std::int64_t>(ms);
}

// Writes the values of one calculation and collects the bits of those that could be determined.
class Writer {
public:
    explicit Writer(R& r) : r_(r) {}

    std::uint64_t bits = 0;

    bool level(Db100 R::*member, std::uint64_t bit, double linear) {
        if (!(linear > 0.0) || !std::isfinite(linear))
            return false;
        r_.*member = Db100(dB(linear));
        bits |= bit;
        return true;
    }
    void copyLevel(Db100 R::*member, std::uint64_t bit, Db100 R::*from, std::uint64_t fromBit) {
        if ((bits & fromBit) == 0)
            return;
        r_.*member = r_.*from;
        bits |= bit;
    }
    // A total time and its time left: the left time counts from the measured time.
    void times(DateTimeSpan R::*total, std::uint64_t totalBit, DateTimeSpan R::*left, std::uint64_t leftBit,
               Seconds t, double Tm) {
        bits &= ~(totalBit | leftBit);
        if (!t)
            return;
        const auto totalMs = toMs(*t);
        const auto measuredMs = toMs(Tm);
        if (!totalMs || !measuredMs)
            return;
        r_.*total = DateTimeSpan(*totalMs);
        bits |= totalBit;
        r_.*left = DateTimeSpan(*totalMs - *measuredMs);
        bits |= leftBit;
    }
    // The same with the left time taken in seconds before the conversion.
    void timesInSeconds(DateTimeSpan R::*total, std::uint64_t totalBit, DateTimeSpan R::*left,
                        std::uint64_t leftBit, Seconds t, double Tm) {
        if (!t)
            return;
        const auto totalMs = toMs(*t);
        const auto leftMs = toMs(*t - Tm);
        if (!totalMs || !leftMs)
            return;
        r_.*total = DateTimeSpan(*totalMs);
        r_.*left = DateTimeSpan(*leftMs);
        bits |= totalBit | leftBit;
    }

private:
    R& r_;
};

struct Axes {
    std::array<double, 3> a;    // weighted RMS accelerations
    std::array<double, 3> v;    // weighted VDVs
    std::array<double, 3> p;    // weighted peaks
    std::array<double, 3> rms;  // RMS accelerations without the axis weights
    std::array<std::int32_t, 3> ch;
};

// The dominant axis: on equal values the later axis wins.
std::int32_t dominantChannel(const std::array<double, 3>& w, const std::array<std::int32_t, 3>& ch) {
    std::int32_t channel = w[0] > w[1] ? ch[0] : ch[1];
    if (!(std::max(w[0], w[1]) > w[2]))
        channel = ch[2];
    return channel;
}

double largest(const std::array<double, 3>& w) {
    return std::max({w[0], w[1], w[2]});
}

Seconds ruleTime(int rule, double limitA, double limitV, double a, double v, double c, double Tm) {
    switch (rule) {
        case VibDoseInfo::accelerationRule:
            return timeToReach(limitA, a, 2.0, T0);
        case VibDoseInfo::vdvRule:
            return timeToReach(limitV, v, 4.0, Tm);
        case VibDoseInfo::crestFactorRule:
            return c > 9.0 ? timeToReach(limitV, v, 4.0, Tm) : timeToReach(limitA, a, 2.0, T0);
        case VibDoseInfo::shorterTimeRule:
            return smaller(timeToReach(limitA, a, 2.0, T0), timeToReach(limitV, v, 4.0, Tm));
        default:
            return std::nullopt;
    }
}

struct AxisTimes {
    Seconds eav;
    Seconds elv;
};

AxisTimes axisTimes(const VibDoseInfo& info, int axis, double p, double a, double v, double Tm) {
    const double c = a == 0.0 ? 0.0 : p / a;
    double eavA = 0, eavV = 0, elvA = 0, elvV = 0;
    int eavRule = 0, elvRule = 0;
    info.getAxisLimits(axis, eavA, eavV, elvA, elvV, eavRule, elvRule);
    return {ruleTime(eavRule, eavA, eavV, a, v, c, Tm), ruleTime(elvRule, elvA, elvV, a, v, c, Tm)};
}

void calculateHandArm(Writer& w, const VibDoseInfo& info, const Axes& x, double haEAV, double haELV,
                      double Te, double Tm) {
    const double ahv = std::sqrt(x.a[0] * x.a[0] + x.a[1] * x.a[1] + x.a[2] * x.a[2]);
    w.level(&R::ahv, 0x4, ahv);
    w.level(&R::currentExposure, 0x20, std::sqrt(Tm / T0) * ahv);
    w.level(&R::dailyExposure, 0x40, std::sqrt(Te / T0) * ahv);

    Seconds eav, elv;
    if ((info.features & VibDoseInfo::haPerAxisBit) != 0) {
        for (double limit : {info.haEAV_X, info.haEAV_Y, info.haEAV_Z})
            eav = smaller(eav, timeToReach(limit, ahv, 2.0, T0));
        for (double limit : {info.haELV_X, info.haELV_Y, info.haELV_Z})
            elv = smaller(elv, timeToReach(limit, ahv, 2.0, T0));
    } else {
        eav = timeToReach(haEAV, ahv, 2.0, T0);
        elv = timeToReach(haELV, ahv, 2.0, T0);
    }
    w.times(&R::eavTotalTime, 0x80, &R::eavTimeLeft, 0x100, eav, Tm);
    w.times(&R::elvTotalTime, 0x200, &R::elvTimeLeft, 0x400, elv, Tm);

    if ((info.features & VibDoseInfo::ndnTimesBit) != 0)
        w.times(&R::ndnTotalTime, 0x800, &R::ndnTimeLeft, 0x1000, timeToReach(info.ndn8, ahv, 2.0, T0), Tm);
    if (info.vibDoseStandard == china) {
        w.copyLevel(&R::a8, 0x2000, &R::dailyExposure, 0x40);
        w.level(&R::a4, 0x4000, std::sqrt(Te / fourHours) * ahv);
        w.level(&R::a1, 0x8000, std::sqrt(Te / oneHour) * ahv);
    }
}

void calculateWholeBody(R& r, Writer& w, const VibDoseInfo& info, const Axes& x, double wbEAV, double wbELV,
                        bool wbEAVs2, bool wbELVs2, double Te, double Tm, const VectorInfo* vectorInfo) {
    const double maxA = largest(x.a);
    const double maxV = largest(x.v);
    w.level(&R::maxVdv, 0x2, maxV);
    r.maxVdvChannel = dominantChannel(x.v, x.ch);
    w.level(&R::maxRms, 0x1, maxA);
    r.maxRmsChannel = dominantChannel(x.a, x.ch);
    const double H = std::sqrt(x.a[0] * x.a[0] + x.a[1] * x.a[1] + x.a[2] * x.a[2]);
    r.awVectorSumDb = H > 0.0 && std::isfinite(H) ? std::optional<double>(dB(H)) : std::nullopt;

    const double a = info.vibDoseStandard == poland ? H : maxA;
    w.level(&R::currentExposure, 0x20, std::sqrt(Tm / T0) * a);
    w.level(&R::dailyExposure, 0x40, std::sqrt(Te / T0) * a);
    w.level(&R::currentDose, 0x8, maxV);
    w.level(&R::dailyDose, 0x10, Tm > 0.0 ? std::pow(Te / Tm, 0.25) * maxV : 0.0);

    Seconds eav, elv;
    if ((info.features & VibDoseInfo::wbPerAxisBit) != 0) {
        for (int i = 0; i < 3; ++i) {
            const AxisTimes t =
                axisTimes(info, i, x.p[static_cast<std::size_t>(i)], x.a[static_cast<std::size_t>(i)],
                          x.v[static_cast<std::size_t>(i)], Tm);
            eav = smaller(eav, t.eav);
            elv = smaller(elv, t.elv);
        }
    } else {
        eav = wbEAVs2 ? timeToReach(wbEAV, maxA, 2.0, T0) : timeToReach(wbEAV, maxV, 4.0, Tm);
        elv = wbELVs2 ? timeToReach(wbELV, maxA, 2.0, T0) : timeToReach(wbELV, maxV, 4.0, Tm);
    }
    w.times(&R::eavTotalTime, 0x80, &R::eavTimeLeft, 0x100, eav, Tm);
    w.times(&R::elvTotalTime, 0x200, &R::elvTimeLeft, 0x400, elv, Tm);

    if ((info.features & VibDoseInfo::ndnTimesBit) != 0)
        w.times(&R::ndnTotalTime, 0x800, &R::ndnTimeLeft, 0x1000, timeToReach(info.ndn8, H, 2.0, T0), Tm);
    if (info.vibDoseStandard == china) {
        w.copyLevel(&R::a8, 0x2000, &R::dailyExposure, 0x40);
        w.level(&R::a4, 0x4000, std::sqrt(Te / fourHours) * maxA);
        w.level(&R::a1, 0x8000, std::sqrt(Te / oneHour) * maxA);
    }
    if (info.vibDoseStandard == brasil) {
        const double scale = Tm > 0.0 ? std::pow(Te / Tm, 0.25) : 0.0;
        const std::array<double, 3> E{x.v[0] * scale, x.v[1] * scale, x.v[2] * scale};
        w.level(&R::vdvExpX, R::highWord(0x4), E[0]);
        w.level(&R::vdvExpY, R::highWord(0x8), E[1]);
        w.level(&R::vdvExpZ, R::highWord(0x10), E[2]);
        const double vdvr = std::pow(std::pow(E[0], 4) + std::pow(E[1], 4) + std::pow(E[2], 4), 0.25);
        w.level(&R::vdvr, R::highWord(0x1), vdvr);
        w.level(&R::aren, R::highWord(0x2), H);
        const double Vm = std::pow(std::pow(x.v[0], 4) + std::pow(x.v[1], 4) + std::pow(x.v[2], 4), 0.25);
        w.level(&R::vectorVdv, 0x10000, Vm);
        w.timesInSeconds(&R::vaeAren, R::highWord(0x20), &R::vaeArenTimeLeft, R::highWord(0x40),
                         timeToReach(arenAction, H, 2.0, T0), Tm);
        w.timesInSeconds(&R::vleAren, R::highWord(0x80), &R::vleArenTimeLeft, R::highWord(0x100),
                         timeToReach(arenLimit, H, 2.0, T0), Tm);
        w.timesInSeconds(&R::vaeVdvr, R::highWord(0x200), &R::vaeVdvrTimeLeft, R::highWord(0x400),
                         timeToReach(vdvrAction, Vm, 4.0, Tm), Tm);
        w.timesInSeconds(&R::vleVdvr, R::highWord(0x800), &R::vleVdvrTimeLeft, R::highWord(0x1000),
                         timeToReach(vdvrLimit, Vm, 4.0, Tm), Tm);

        // The vector values through their levels in dB, as the per-axis rule of axis X sees them.
        const double aVec = lin(dB(H));
        const double vVec = lin(dB(vdvr));
        const bool eavByRule = (info.features & VibDoseInfo::eavLimitRuleBit) != 0 &&
                               info.eavLimit == VibDoseInfo::shorterTimeRule;
        const bool elvByRule = (info.features & VibDoseInfo::elvLimitRuleBit) != 0 &&
                               info.elvLimit == VibDoseInfo::shorterTimeRule;
        if (eavByRule || elvByRule) {
            const AxisTimes t = axisTimes(info, 0, 0.0, aVec, vVec, Tm);
            if (eavByRule)
                w.times(&R::eavTotalTime, 0x80, &R::eavTimeLeft, 0x100, t.eav, Tm);
            if (elvByRule)
                w.times(&R::elvTotalTime, 0x200, &R::elvTimeLeft, 0x400, t.elv, Tm);
        }
    }

    if (vectorInfo && vectorInfo->vectorCoefs.size() > 2 && vectorInfo->vectorOn.size() > 2 &&
        !vectorInfo->isNoAxisSelected()) {
        double q = 0.0;
        for (std::size_t i = 0; i < 3; ++i) {
            if (!vectorInfo->vectorOn[i])
                continue;
            const double weighted = vectorInfo->vectorCoefs[i].toDouble() * x.rms[i];
            q += weighted * weighted;
        }
        const double sum = std::sqrt(q);
        r.customVectorSumDb = sum > 0.0 && std::isfinite(sum) ? std::optional<double>(dB(sum)) : std::nullopt;
    }
}

// The models M20 and M21 do not report their human-vibration weighting.
bool doesNotReportWeighting(const UnitInfo& unit) {
    const std::int32_t model = GetUnitModelNumber(unit.unitType, unit.unitSubType);
    return model == instrument_models::code(L"M20") || model == instrument_models::code(L"M21");
}

}  // namespace

bool VibDoseResults::calculateFromAxes(const VibDoseInfo& info, const VLMResults& x, const VLMResults& y,
                                       const VLMResults& z, const VectorInfo* vectorInfo) {
    const std::array<const VLMResults*, 3> axes{&x, &y, &z};
    for (const VLMResults* axis : axes) {
        if ((axis->vlmResultsMask & VLMResults::rmsBit) == 0)
            return false;
    }
    double haEAV = 0, haELV = 0, wbEAV = 0, wbELV = 0;
    bool wbEAVs2 = false, wbELVs2 = false;
    if (!info.getLimits(haEAV, haELV, wbEAV, wbELV, wbEAVs2, wbELVs2))
        return false;
    if (!info.isHandArm() && !info.isWholeBody())
        return true;

    const double Te = wholeSeconds(info.exposureTime);
    const double Tm = wholeSeconds(x.measureTime);
    const std::array<double, 3> k = info.getAxisFactors();
    Axes values{};
    for (std::size_t i = 0; i < 3; ++i) {
        values.ch[i] = axes[i]->seqInfo.chan + 1;
        // The VDV and peak are taken as stored, present or not: an empty level reads as 0 dB.
        values.rms[i] = lin(axes[i]->rms);
        values.a[i] = k[i] * values.rms[i];
        values.v[i] = k[i] * lin(axes[i]->vdv);
        values.p[i] = k[i] * lin(axes[i]->peak);
    }

    Writer w(*this);
    if (info.isHandArm())
        calculateHandArm(w, info, values, haEAV, haELV, Te, Tm);
    else
        calculateWholeBody(*this, w, info, values, wbEAV, wbELV, wbEAVs2, wbELVs2, Te, Tm, vectorInfo);
    vibDoseResultsMask = w.bits;
    return true;
}

bool VibDoseResults::setVectorValue(const VibDoseInfo& info, const VectorInfo& measVectorInfo,
                                    const Db100* measured, std::vector<Int100>* factorsOut,
                                    bool useStandardVectorSum, const VectorInfo* sumVectorInfo) {
    constexpr std::uint64_t vectorBit = 0x8000000;
    const std::array<double, 3> k = info.getAxisFactors();
    if (factorsOut)
        factorsOut->clear();
    if (measured && !measVectorInfo.isNoAxisSelected()) {
        vector = *measured;
        if (factorsOut) {
            for (const Int100& coef : measVectorInfo.vectorCoefs) {
                if (coef.int100 != 0)
                    factorsOut->push_back(coef);
            }
        }
        vibDoseResultsMask |= vectorBit;
    } else if (useStandardVectorSum) {
        if (awVectorSumDb) {
            vector = Db100(*awVectorSumDb);
            if (factorsOut) {
                for (double factor : k)
                    factorsOut->push_back(Int100(factor));
            }
            vibDoseResultsMask |= vectorBit;
        }
    } else if (sumVectorInfo && customVectorSumDb) {
        vector = Db100(*customVectorSumDb);
        if (factorsOut)
            *factorsOut = sumVectorInfo->vectorCoefs;
        vibDoseResultsMask |= vectorBit;
    }
    return (vibDoseResultsMask & vectorBit) != 0;
}

bool VibDoseResults::calculateFromChannels(const VibDoseInfo& info,
                                           const std::array<const VLMResults*, 3>& axes,
                                           const list_ex<ChannelInfo>& channelInfos, const UnitInfo& unit,
                                           const VectorInfo* vectorInfo) {
    const bool weightingTested = !doesNotReportWeighting(unit);
    for (const std::int32_t ch : {info.xAxisChannel, info.yAxisChannel, info.zAxisChannel}) {
        if (ch < 1 || static_cast<std::size_t>(ch) > channelInfos.size())
            return false;
        const ChannelInfo& channel = *std::next(channelInfos.begin(), ch - 1);
        if (channel.profilesInfo.empty())
            return false;
        if (!weightingTested)
            continue;
        const FilterType& filter = channel.profilesInfo.front().filter;
        if (info.isHandArm() && !filter.isHandArmWeighting())
            return false;
        if (info.isWholeBody() && !filter.isWholeBodyWeighting())
            return false;
    }
    return calculateFromAxes(info, *axes[0], *axes[1], *axes[2], vectorInfo);
}
