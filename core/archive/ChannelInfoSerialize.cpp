#include "core/archive/ChannelInfoSerialize.hpp"

#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/CalibrationInfoSerialize.hpp"
#include "core/archive/EnvelopingInfoSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/HistogramInfoSerialize.hpp"
#include "core/archive/ListExSerialize.hpp"
#include "core/archive/MicInfoSerialize.hpp"
#include "core/archive/ProfileInfoSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/SpectrumInfoSerialize.hpp"
#include "core/archive/TonalityInfoSerialize.hpp"
#include "core/archive/TotalInfoSerialize.hpp"
#include "core/archive/WaveInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, ChannelInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("channelNo", v.channelNo);
    vm::archive::bitSet(ar, "featuresMask", v.featuresMask);
    ar& make_nvp("mode", v.mode);
    ar& make_nvp("calibrationInfo", v.calibrationInfo);
    if (version >= 1) {
        ar& make_nvp("preCalibrationInfo", v.preCalibrationInfo);
        ar& make_nvp("postCalibrationInfo", v.postCalibrationInfo);
    }
    ar& make_nvp("range", v.range);
    ar& make_nvp("rangeGainFactor", v.rangeGainFactor);
    if (version >= 1)
        ar& make_nvp("waveRangeDb", v.waveRangeDb);
    ar& make_nvp("measInput", v.measInput);
    ar& make_nvp("micInfo", v.micInfo);
    if (version < 3)
        vm::archive::listAsVector(ar, "vec", v.profilesInfo);
    else
        ar& make_nvp("profilesInfo", v.profilesInfo);
    ar& make_nvp("octaves1_1InChannel", v.octaves1_1InChannel);
    ar& make_nvp("octaves1_3InChannel", v.octaves1_3InChannel);
    if (version >= 2) {
        ar& make_nvp("octaves1_6InChannel", v.octaves1_6InChannel);
        ar& make_nvp("octaves1_12InChannel", v.octaves1_12InChannel);
    }
    ar& make_nvp("spectrumInfo", v.spectrumInfo);
    ar& make_nvp("octaveHistogramInfo", v.octaveHistogramInfo);
    ar& make_nvp("fftInChannel", v.fftInChannel);
    ar& make_nvp("totalValues", v.totalValues);
    ar& make_nvp("envelopingInfo", v.envelopingInfo);
    ar& make_nvp("tonalityInfo", v.tonalityInfo);
    ar& make_nvp("waveInfo", v.waveInfo);
}

VM_INSTANTIATE_SERIALIZE(ChannelInfo)
