#include "core/types/DoseMeterInfo.hpp"

#include <array>
#include <string_view>

bool DoseMeterInfo::operator==(const DoseMeterInfo& o) const {
    return featuresMask == o.featuresMask && doseExposureTime == o.doseExposureTime &&
           doseCriterionLevel == o.doseCriterionLevel && doseThresholdLevel == o.doseThresholdLevel &&
           doseExchangeRate == o.doseExchangeRate && doseCriterionLevel_2 == o.doseCriterionLevel_2 &&
           doseThresholdLevel_2 == o.doseThresholdLevel_2 && doseExchangeRate_2 == o.doseExchangeRate_2 &&
           doseCriterionLevel_3 == o.doseCriterionLevel_3 && doseThresholdLevel_3 == o.doseThresholdLevel_3 &&
           doseExchangeRate_3 == o.doseExchangeRate_3 && peakcThresholdLevel == o.peakcThresholdLevel &&
           ultThresholdLevel == o.ultThresholdLevel && peakcThresholdLevel_2 == o.peakcThresholdLevel_2 &&
           ultThresholdLevel_2 == o.ultThresholdLevel_2 && peakcThresholdLevel_3 == o.peakcThresholdLevel_3 &&
           ultThresholdLevel_3 == o.ultThresholdLevel_3 && country == o.country &&
           criterionLevelEx == o.criterionLevelEx && thresholdLevelEx == o.thresholdLevelEx &&
           exchangeRateEx == o.exchangeRateEx;
}

void DoseMeterInfo::getDoseParams(std::int32_t profileNo, Db100& criterion, Db100& threshold,
                                  std::int32_t& exchangeRate) const {
    const auto c = criterionLevelEx.find(profileNo);
    const auto t = thresholdLevelEx.find(profileNo);
    const auto e = exchangeRateEx.find(profileNo);
    // The per-profile maps apply only as a whole: a partial entry falls back to the numbered sets.
    if (c != criterionLevelEx.end() && t != thresholdLevelEx.end() && e != exchangeRateEx.end()) {
        criterion = c->second;
        threshold = t->second;
        exchangeRate = e->second;
        return;
    }
    if ((featuresMask & numberedSetsBit) != 0 && profileNo == 2) {
        criterion = doseCriterionLevel_2;
        threshold = doseThresholdLevel_2;
        exchangeRate = doseExchangeRate_2;
    } else if ((featuresMask & numberedSetsBit) != 0 && profileNo == 3) {
        criterion = doseCriterionLevel_3;
        threshold = doseThresholdLevel_3;
        exchangeRate = doseExchangeRate_3;
    } else {
        criterion = doseCriterionLevel;
        threshold = doseThresholdLevel;
        exchangeRate = doseExchangeRate;
    }
}

void DoseMeterInfo::getDoseLevels(std::int32_t profileNo, double& criterion, double& threshold,
                                  std::int32_t& exchangeRate) const {
    Db100 c;
    Db100 t;
    getDoseParams(profileNo, c, t, exchangeRate);
    criterion = c.toDouble();
    threshold = t.toDouble();
}

std::int32_t DoseMeterInfo::getExchangeRate(std::int32_t profileNo) const {
    if (const auto e = exchangeRateEx.find(profileNo); e != exchangeRateEx.end()) {
        return e->second;
    }
    Db100 c;
    Db100 t;
    std::int32_t rate = 0;
    getDoseParams(profileNo, c, t, rate);
    return rate;
}

bool DoseMeterInfo::hasExParams() const {
    return !criterionLevelEx.empty() && !thresholdLevelEx.empty() && !exchangeRateEx.empty();
}

bool DoseMeterInfo::showsResultType(std::int32_t simpleType, std::int32_t profileNo) const {
    if ((featuresMask & leqOrLavBit) == 0) {
        return true;
    }
    if (simpleType == 6) {  // Leq
        return isExchangeRate3dB(profileNo);
    }
    if (simpleType == 19) {  // Lav
        return !isExchangeRate3dB(profileNo);
    }
    return true;
}

bool DoseMeterInfo::isStandardLavSetup(std::int32_t simpleType, std::int32_t profileNo) const {
    if (simpleType != 19) {
        return false;
    }
    Db100 criterion;
    Db100 threshold;
    std::int32_t rate = 0;
    getDoseParams(profileNo, criterion, threshold, rate);
    return rate == 3 && criterion.db100 == 8500 && threshold.db100 == 8000;
}

bool DoseMeterInfo::restrictToCommon(const DoseMeterInfo& o) {
    if (doseExposureTime != o.doseExposureTime) {
        featuresMask |= mixedExposureTimesBit;
    }
    const bool setsEqual =
        doseCriterionLevel == o.doseCriterionLevel && doseThresholdLevel == o.doseThresholdLevel &&
        doseExchangeRate == o.doseExchangeRate && doseCriterionLevel_2 == o.doseCriterionLevel_2 &&
        doseThresholdLevel_2 == o.doseThresholdLevel_2 && doseExchangeRate_2 == o.doseExchangeRate_2 &&
        doseCriterionLevel_3 == o.doseCriterionLevel_3 && doseThresholdLevel_3 == o.doseThresholdLevel_3 &&
        doseExchangeRate_3 == o.doseExchangeRate_3;
    if ((featuresMask & numberedSetsBit) != (o.featuresMask & numberedSetsBit) || !setsEqual) {
        featuresMask &= ~numberedSetsBit;
    }
    if (doseExchangeRate != o.doseExchangeRate || doseExchangeRate_2 != o.doseExchangeRate_2 ||
        doseExchangeRate_3 != o.doseExchangeRate_3) {
        featuresMask |= mixedExchangeRatesBit;
    }
    if (peakcThresholdLevel != o.peakcThresholdLevel) {
        featuresMask &= ~(peakcThresholdBit | peakcThresholdAltBit);
    }
    if (peakcThresholdLevel_2 != o.peakcThresholdLevel_2 ||
        peakcThresholdLevel_3 != o.peakcThresholdLevel_3) {
        featuresMask &= ~(peakcThreshold23Bit | peakcThreshold23AltBit);
    }
    if (ultThresholdLevel != o.ultThresholdLevel) {
        featuresMask &= ~ultThresholdBit;
    }
    if (ultThresholdLevel_2 != o.ultThresholdLevel_2 || ultThresholdLevel_3 != o.ultThresholdLevel_3) {
        featuresMask &= ~ultThreshold23Bit;
    }
    if (country != o.country) {
        featuresMask &= ~countryBit;
    }
    if ((featuresMask & leqOrLavBit) != (o.featuresMask & leqOrLavBit)) {
        featuresMask &= ~leqOrLavBit;
    }
    auto clearWhenDiffers = [](auto& mine, const auto& theirs) {
        if (mine != theirs) {
            mine.clear();
        }
    };
    clearWhenDiffers(criterionLevelEx, o.criterionLevelEx);
    clearWhenDiffers(thresholdLevelEx, o.thresholdLevelEx);
    clearWhenDiffers(exchangeRateEx, o.exchangeRateEx);
    clearWhenDiffers(peakcThresholdLevelEx, o.peakcThresholdLevelEx);
    clearWhenDiffers(ultThresholdLevelEx, o.ultThresholdLevelEx);
    return true;
}

std::wstring DoseMeterInfo::getCountryName(std::int32_t country) {
    static constexpr std::array<std::wstring_view, 17> names = {L"Germany",     L"UK",
                                                                L"Spain",       L"Italy",
                                                                L"Netherlands", L"France",
                                                                L"Hungary",     L"Poland",
                                                                L"Russia",      L"Turkey",
                                                                L"Brazil",      L"Israel",
                                                                L"Singapore",   L"Republic of South Africa",
                                                                L"Korea",       L"USA",
                                                                L"Other"};
    if (country >= 0 && static_cast<std::size_t>(country) < names.size()) {
        return std::wstring(names[static_cast<std::size_t>(country)]);
    }
    return L"???";
}
