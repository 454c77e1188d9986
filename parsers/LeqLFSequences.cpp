#include "parsers/LeqLFSequences.hpp"

#include <algorithm>

#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/OctaveSeqInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser_LeqLFConvFunc.hpp"

namespace {

constexpr std::int32_t octaveKind = 6;
constexpr std::int32_t lowFrequencyKind = 217;
constexpr std::int32_t excludedProfileFilter = 6;
constexpr std::int32_t thirdOctaves = 1;
constexpr std::size_t loggerAxisIndex = 0;

}  // namespace

bool hasLowFrequencyLevel(const OctaveSeqInfo& info) {
    const ChannelInfo* channel = info.channelInfo;
    if (!channel || channel->mode != ChannelInfo::acousticMode || info.resultType.simple_type != octaveKind ||
        info.resultType.complex_type != octaveKind)
        return false;
    const bool filteredProfile =
        std::any_of(channel->profilesInfo.begin(), channel->profilesInfo.end(),
                    [](const ProfileInfo& p) { return p.filter.filter == excludedProfileFilter; });
    const std::int32_t f = info.spectInfo.filter.filter;
    return !filteredProfile && ((f >= 0 && f <= 5) || f == SpectrumInfo::highPassFilter);
}

int addLeqLFSequences(SingleFile& file) {
    SingleFile::TimeAxis& logger = file.timeAxes[loggerAxisIndex];
    int made = 0;
    for (ChannelResults& channel : file.results.channelResults) {
        for (auto& octave : channel.getOctaveSeqList(thirdOctaves)) {
            const OctaveSeqInfo& source = *octave.getInfo();
            if (source.hasResFlag(SeqInfo::summaryResultsFlag) || !hasLowFrequencyLevel(source))
                continue;
            SeqInfo info(source);
            info.resultType = ComplexResultType(lowFrequencyKind, 0);
            channel.loggerSequences.emplace_back(
                logger.axis.get(), logger.access.get(), info,
                std::make_shared<UnitFileParser_LeqLFConvFunc>(*octave.getConvFunc(), source));
            ++made;
        }
    }
    if (made > 0)
        file.settInfo.measureInfo.leqLFFreqRange = std::make_pair(Frequency(20.0), Frequency(200.0));
    return made;
}
