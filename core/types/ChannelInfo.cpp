#include "core/types/ChannelInfo.hpp"

#include <algorithm>

const TotalInfo* ChannelInfo::findTotal(const FilterType& filter) const {
    const auto it = std::find_if(totalValues.begin(), totalValues.end(),
                                 [&](const TotalInfo& t) { return t.filter == filter; });
    return it == totalValues.end() ? nullptr : &*it;
}

bool ChannelInfo::merge(const ChannelInfo& other) {
    // Worked on a copy: a merge that fails part-way must not leave a description true of neither.
    ChannelInfo m(*this);
    const std::uint32_t differing = m.featuresMask ^ other.featuresMask;

    if (m.mode != other.mode)
        return false;
    if (!(m.calibrationInfo == other.calibrationInfo))
        m.calibrationInfo.calibrationType = CalibrationInfo::noCalibration;
    if (differing & preCalibrationBit)
        m.featuresMask &= ~preCalibrationBit;
    else if (!(m.preCalibrationInfo == other.preCalibrationInfo))
        m.preCalibrationInfo.calibrationType = CalibrationInfo::noCalibration;
    if (differing & postCalibrationBit)
        m.featuresMask &= ~postCalibrationBit;
    else if (!(m.postCalibrationInfo == other.postCalibrationInfo))
        m.postCalibrationInfo.calibrationType = CalibrationInfo::noCalibration;
    if (m.range != other.range)
        m.range = 0;
    if ((differing & rangeGainFactorBit) || m.rangeGainFactor.toDouble() != other.rangeGainFactor.toDouble())
        m.featuresMask &= ~rangeGainFactorBit;
    if ((differing & waveRangeDbBit) || m.waveRangeDb.toDouble() != other.waveRangeDb.toDouble())
        m.featuresMask &= ~waveRangeDbBit;
    if (m.measInput != other.measInput)
        return false;
    if (!(m.micInfo == other.micInfo))
        m.micInfo = MicInfo();

    auto mine = m.profilesInfo.begin();
    for (const ProfileInfo& theirs : other.profilesInfo) {
        if (mine == m.profilesInfo.end()) {
            m.profilesInfo.push_back(theirs);
            continue;
        }
        if (!mine->restrictToCommon(theirs))
            return false;
        ++mine;
    }

    m.octaves1_1InChannel = m.octaves1_1InChannel || other.octaves1_1InChannel;
    m.octaves1_3InChannel = m.octaves1_3InChannel || other.octaves1_3InChannel;
    m.octaves1_6InChannel = m.octaves1_6InChannel || other.octaves1_6InChannel;
    m.octaves1_12InChannel = m.octaves1_12InChannel || other.octaves1_12InChannel;
    if (!m.spectrumInfo.merge(other.spectrumInfo) || !(m.octaveHistogramInfo == other.octaveHistogramInfo))
        return false;
    m.fftInChannel = m.fftInChannel || other.fftInChannel;
    if (m.totalValues != other.totalValues)
        m.totalValues.clear();
    if (!(m.envelopingInfo == other.envelopingInfo))
        m.envelopingInfo = EnvelopingInfo();
    if (!(m.tonalityInfo == other.tonalityInfo))
        m.tonalityInfo = TonalityInfo();
    if (!(m.waveInfo == other.waveInfo))
        m.waveInfo = WaveInfo();

    *this = std::move(m);
    return true;
}
