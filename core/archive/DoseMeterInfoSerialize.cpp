#include "core/archive/DoseMeterInfoSerialize.hpp"

#include <boost/serialization/map.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, DoseMeterInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    vm::archive::bitSet(ar, "featuresMask", v.featuresMask);
    ar& make_nvp("doseExposureTime", v.doseExposureTime);
    ar& make_nvp("doseCriterionLevel", v.doseCriterionLevel);
    ar& make_nvp("doseThresholdLevel", v.doseThresholdLevel);
    ar& make_nvp("doseExchangeRate", v.doseExchangeRate);
    ar& make_nvp("doseCriterionLevel_2", v.doseCriterionLevel_2);
    ar& make_nvp("doseThresholdLevel_2", v.doseThresholdLevel_2);
    ar& make_nvp("doseExchangeRate_2", v.doseExchangeRate_2);
    ar& make_nvp("doseCriterionLevel_3", v.doseCriterionLevel_3);
    ar& make_nvp("doseThresholdLevel_3", v.doseThresholdLevel_3);
    ar& make_nvp("doseExchangeRate_3", v.doseExchangeRate_3);
    ar& make_nvp("peakcThresholdLevel", v.peakcThresholdLevel);
    if (version >= 1)
        ar& make_nvp("ultThresholdLevel", v.ultThresholdLevel);
    if (version >= 2) {
        ar& make_nvp("peakcThresholdLevel_2", v.peakcThresholdLevel_2);
        ar& make_nvp("ultThresholdLevel_2", v.ultThresholdLevel_2);
        ar& make_nvp("peakcThresholdLevel_3", v.peakcThresholdLevel_3);
        ar& make_nvp("ultThresholdLevel_3", v.ultThresholdLevel_3);
    }
    ar& make_nvp("country", v.country);
    if (version >= 3) {
        ar& make_nvp("criterionLevelEx", v.criterionLevelEx);
        ar& make_nvp("thresholdLevelEx", v.thresholdLevelEx);
        ar& make_nvp("exchangeRateEx", v.exchangeRateEx);
    }
    if (version >= 4) {
        ar& make_nvp("peakcThresholdLevelEx", v.peakcThresholdLevelEx);
        ar& make_nvp("ultThresholdLevelEx", v.ultThresholdLevelEx);
    }
    if (version >= 5)
        ar& make_nvp("lex8hMode", v.lex8hMode);
}

VM_INSTANTIATE_SERIALIZE(DoseMeterInfo)
