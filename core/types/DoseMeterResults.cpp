#include "core/types/DoseMeterResults.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/types/MeterFields.hpp"
#include "core/types/MeterMath.hpp"

namespace {

using R = DoseMeterResults;

// One row per value: its bit, its result kind and, for a level, its member.
constexpr std::array<vm::meters::MeterField<DoseMeterResults>, 30> fields = {{
    {R::peakBit, 1, &R::peak},
    {R::maxBit, 2, &R::max},
    {R::minBit, 3, &R::min},
    {R::splBit, 5, &R::spl},
    {R::leqBit, 6, &R::leq},
    {R::ltm3Bit, 8, &R::ltm3},
    {R::ltm5Bit, 9, &R::ltm5},
    {R::lavBit, 19, &R::lav},
    {R::tlavBit, 20, &R::tlav},
    {R::selBit, 7, &R::sel},
    {R::sel8Bit, 21, &R::sel8},
    {R::pselBit, 22, &R::psel},
    {R::lepdBit, 23, &R::lepd},
    {R::doseBit, 24, nullptr},
    {R::dose8hBit, 25, nullptr},
    {R::eBit, 26, nullptr},
    {R::e8hBit, 27, nullptr},
    {R::pctpBit, 28, nullptr},
    {R::pctcBit, 29, nullptr},
    {R::twaBit, 71, &R::twa},
    {R::ultBit, 91, nullptr},
    {R::lcaBit, 173, &R::lca},
    {R::prtwaBit, 174, &R::prtwa},
    {R::prdoseBit, 175, nullptr},
    {R::idleBit, 220, nullptr},
    {R::exBit, 235, &R::ex},
    {R::sdBit, 232, &R::sd},
    {R::lex8hBit, 281, &R::lex8h},
    {R::lex8hKurtosisBit, 288, &R::lex8hKurtosis},
    {R::kurtosisBit, 289, nullptr},
}};

// Result kinds of the peak counts when the profile has a peak filter.
constexpr std::int32_t peakFilterPctpType = 144;
constexpr std::int32_t peakFilterPctcType = 145;

const Percx* doseOf(const R& r, std::uint32_t bit) {
    switch (bit) {
        case R::doseBit:
            return &r.dose;
        case R::dose8hBit:
            return &r.dose_8h;
        case R::prdoseBit:
            return &r.prdose;
        default:
            return nullptr;
    }
}

}  // namespace

ComplexResultType DoseMeterResults::getResultType(std::uint32_t bit, const ProfileInfo* profile) {
    const bool peakFilter = profile != nullptr && profile->hasPeakFilter();
    if (peakFilter && bit == pctpBit) {
        return ComplexResultType(peakFilterPctpType);
    }
    if (peakFilter && bit == pctcBit) {
        return ComplexResultType(peakFilterPctcType);
    }
    return vm::meters::resultTypeOf<DoseMeterResults>(fields, bit);
}

std::uint32_t DoseMeterResults::getResultBit(std::int32_t simpleType) {
    if (simpleType == peakFilterPctpType) {
        return pctpBit;
    }
    if (simpleType == peakFilterPctcType) {
        return pctcBit;
    }
    return vm::meters::resultBitOf<DoseMeterResults>(fields, simpleType);
}

bool DoseMeterResults::isLevelBit(std::uint32_t bit) {
    return vm::meters::levelOf<DoseMeterResults>(fields, bit) != nullptr;
}

bool DoseMeterResults::getLevel(std::uint32_t bit, Db100& out) const {
    return vm::meters::getLevel<DoseMeterResults>(fields, *this, doseMeterResultsMask, bit, out);
}

bool DoseMeterResults::getDouble(std::uint32_t bit, double& out) const {
    if ((doseMeterResultsMask & bit) == 0 || bit != kurtosisBit) {
        return false;
    }
    out = kurtosis;
    return true;
}

bool DoseMeterResults::getSpan(std::uint32_t bit, DateTimeSpan& out) const {
    if ((doseMeterResultsMask & bit) == 0) {
        return false;
    }
    switch (bit) {
        case ultBit:
            out = ult;
            return true;
        case idleBit:
            out = idle;
            return true;
        default:
            return false;
    }
}

bool DoseMeterResults::getCount(std::uint32_t bit, int& out) const {
    if ((doseMeterResultsMask & bit) == 0 || bit != pctcBit) {
        return false;
    }
    out = pctc;
    return true;
}

bool DoseMeterResults::getExposure(std::uint32_t bit, Pa2h100& out) const {
    if ((doseMeterResultsMask & bit) == 0) {
        return false;
    }
    switch (bit) {
        case eBit:
            out = e;
            return true;
        case e8hBit:
            out = e_8h;
            return true;
        default:
            return false;
    }
}

bool DoseMeterResults::getPercent(std::uint32_t bit, Perc10& out) const {
    if ((doseMeterResultsMask & bit) == 0 || bit != pctpBit) {
        return false;
    }
    out = pctp;
    return true;
}

bool DoseMeterResults::getDose(std::uint32_t bit, Percx& out, bool capped) const {
    if ((doseMeterResultsMask & bit) == 0) {
        return false;
    }
    const Percx* value = doseOf(*this, bit);
    if (value == nullptr) {
        return false;
    }
    out = capped && value->perc > doseDisplayCap ? Percx(doseDisplayCap) : *value;
    return true;
}

void DoseMeterResults::getValues(std::vector<double>& values, bool extended) const {
    values.clear();
    auto addLevels = [&](std::initializer_list<std::uint32_t> bits) {
        for (std::uint32_t bit : bits) {
            Db100 level;
            if (getLevel(bit, level)) {
                values.push_back(level.toDouble());
            }
        }
    };
    auto has = [&](std::uint32_t bit) { return (doseMeterResultsMask & bit) != 0; };
    addLevels({peakBit, maxBit, minBit, splBit, leqBit, ltm3Bit, ltm5Bit, lavBit, tlavBit, selBit, sel8Bit,
               pselBit, lepdBit, lex8hBit, lex8hKurtosisBit});
    if (extended) {
        for (std::uint32_t bit : {doseBit, dose8hBit, prdoseBit}) {
            if (has(bit)) {
                values.push_back(doseOf(*this, bit)->toDouble());
            }
        }
        if (has(eBit)) {
            values.push_back(e.toDouble());
        }
        if (has(e8hBit)) {
            values.push_back(e_8h.toDouble());
        }
        if (has(pctpBit)) {
            values.push_back(pctp.toDouble());
        }
        if (has(pctcBit)) {
            values.push_back(pctc);
        }
        if (has(kurtosisBit)) {
            values.push_back(kurtosis);
        }
    }
    addLevels({twaBit, prtwaBit});
    if (extended) {
        if (has(ultBit)) {
            values.push_back(vm::meters::wholeSeconds(ult));
        }
        if (has(idleBit)) {
            values.push_back(vm::meters::wholeSeconds(idle));
        }
    }
    addLevels({lcaBit, exBit, sdBit});
}

void DoseMeterResults::calcDerivedResults(const DoseMeterInfo& doseInfo, const ProfileInfo& profile,
                                          std::uint32_t requested) {
    using namespace vm::meters;
    auto has = [&](std::uint32_t bit) { return (doseMeterResultsMask & bit) != 0; };
    auto usable = [&](std::uint32_t bit) { return has(bit) && !isUndefined(bit); };
    auto wanted = [&](std::uint32_t bit) { return (requested & bit) != 0; };
    auto storeDb = [&](Db100& member, std::uint32_t bit, double db) {
        markStored(doseMeterResultsMask, bit, storeLevel(member, db));
    };

    Db100 criterion;
    Db100 threshold;
    std::int32_t exchangeRate = 0;
    doseInfo.getDoseParams(profile.profileNo, criterion, threshold, exchangeRate);
    const std::optional<double> logT = logSeconds(measureTime);
    const double T = wholeSeconds(measureTime);
    const double Te = wholeSeconds(doseInfo.doseExposureTime);
    // LEPd and LEX,8h refer to the exposure time unless the setup asks for the measurement time.
    const std::optional<double> logRef =
        doseInfo.refersToMeasureTime() ? logT : logSeconds(doseInfo.doseExposureTime);

    if (usable(leqBit)) {
        const double L = leq.toDouble();
        if (!has(selBit) && wanted(selBit) && logT) {
            storeDb(sel, selBit, L + *logT);
        }
        if (wanted(sel8Bit)) {
            storeDb(sel8, sel8Bit, L + 44.6);
        }
        if (usable(selBit) && wanted(pselBit)) {
            storeDb(psel, pselBit, sel.toDouble() - 44.6);
        }
        if (wanted(lepdBit) && logRef) {
            storeDb(lepd, lepdBit, L + *logRef - 44.59);
        }
        if (wanted(lex8hBit) && logRef) {
            storeDb(lex8h, lex8hBit, L + *logRef - 44.59);
        }
        if (wanted(lex8hKurtosisBit) && usable(kurtosisBit) && usable(lex8hBit) && std::isfinite(kurtosis)) {
            const double lex = lex8h.toDouble();
            lex8hKurtosis = lex8h;
            doseMeterResultsMask |= lex8hKurtosisBit;
            if (lex > 70.0 && kurtosis > 6.0) {
                storeDb(lex8hKurtosis, lex8hKurtosisBit, lex + 6.5 * std::log10(kurtosis / 6.0));
            }
        }
    }

    // An exchange rate that is not positive gives no dose and no time-weighted level.
    const bool rateUsable = exchangeRate > 0;
    const double k = exchangeRate == 3 ? 0.01 : 0.030103 / exchangeRate;

    if (rateUsable && usable(tlavBit)) {
        const double d = std::pow(10.0, (tlav.toDouble() - criterion.toDouble()) * 10.0 * k) / 288.0;
        auto storeDose = [&](Percx& member, std::uint32_t bit, double value) {
            if (std::isfinite(value)) {
                member = Percx(value);
                doseMeterResultsMask |= bit;
            }
        };
        if (wanted(doseBit)) {
            storeDose(dose, doseBit, d);
        }
        // The 8-hour and projected doses scale by the measurement time: none for under a second.
        if (T >= 1.0) {
            const double d8 = d * 28800.0 / T;
            if (wanted(dose8hBit)) {
                storeDose(dose_8h, dose8hBit, d8);
            }
            if (wanted(prdoseBit)) {
                storeDose(prdose, prdoseBit, Te / 28800.0 * d8);
            }
        }
    }

    if (usable(leqBit)) {
        if (usable(selBit) && wanted(eBit)) {
            e = Pa2h100(
                std::min(std::pow(10.0, sel.toDouble() / 10.0) * 1.1111111111111111e-13, exposureCap));
            doseMeterResultsMask |= eBit;
        }
        if (wanted(e8hBit)) {
            e_8h = Pa2h100(std::min(std::pow(10.0, leq.toDouble() / 10.0) * 3.2e-9, exposureCap));
            doseMeterResultsMask |= e8hBit;
        }
    }

    // Peak counts are kept only when a peak-count threshold applies to the profile.
    const std::uint32_t peakcBits =
        profile.hasPeakFilter() ? (DoseMeterInfo::peakcThreshold23Bit | DoseMeterInfo::peakcThreshold23AltBit)
                                : (DoseMeterInfo::peakcThresholdBit | DoseMeterInfo::peakcThresholdAltBit);
    if ((doseInfo.featuresMask & peakcBits) == 0 && threshold.db100 == 0) {
        doseMeterResultsMask &= ~pctcBit;
    }

    if (has(pctcBit) && wanted(pctpBit)) {
        const double M = static_cast<double>(measureTime.GetTotalMilliseconds());
        if (M > 0.0) {
            const double percent = pctc * 100.0 / (M / 100.0);
            if (std::fabs(percent) < 214748364.0) {
                pctp = Perc10(percent);
                doseMeterResultsMask |= pctpBit;
            }
        }
    }

    if (rateUsable) {
        const double q = exchangeRate == 3 ? 10.0 : exchangeRate / std::log10(2.0);
        if (has(tlavBit) && !isUndefined(tlavBit) && !isUndefined(lavBit) && wanted(twaBit)) {
            storeDb(twa, twaBit, tlav.toDouble() - q * std::log10(28800.0));
        }
        if (usable(lavBit) && wanted(prtwaBit) && Te >= 1.0) {
            storeDb(prtwa, prtwaBit, lav.toDouble() + q * std::log10(Te / 28800.0));
        }
    }
}
