#include <algorithm>

#include "parsers/SingleFile.hpp"

namespace {

struct LongestAxis {
    bool recordedOnly = true;
    std::int64_t longest = 0;

    template <class T>
    bool operator()(T& element) {
        if constexpr (requires { element.getSeqCommon(); }) {
            if (const SeqCommon* axis = element.getSeqCommon())
                longest = std::max(longest, lengthOf(*axis));
        }
        return true;
    }

    std::int64_t lengthOf(const SeqCommon& axis) const {
        std::int64_t length = 0;
        if (recordedOnly) {
            for (const SeqPeriod& p : axis.getPeriods())
                if (p.recsCount > 0)
                    length += p.step.span * p.recsCount;
        } else {
            length = axis.getDuration().span;
        }
        // A scaled axis counts in parts of a millisecond.
        if (const auto& k = axis.getScalingFactor(); k && *k > 0)
            length /= *k;
        return length;
    }
};

}  // namespace

DateTimeSpan SingleFile::getMeasureTime(bool recordedOnly) {
    if (headerInfo.fileType.type == FileInfo::FileType::Logger) {
        LongestAxis walk{recordedOnly, 0};
        results.forEachSequence(walk);
        return DateTimeSpan(walk.longest);
    }
    const DateTimeSpan intTime = settInfo.measureInfo.intTimeInfo.intTime;
    for (ChannelResults& c : results.channelResults) {
        if (c.profileResults.empty())
            continue;
        const ProfileResults& p = c.profileResults.front();
        if (p.resultsMask.test(ProfileResults::slmBit) && p.slmResults.measureTime.span > 0)
            return p.slmResults.measureTime;
        if (p.resultsMask.test(ProfileResults::vlmBit) && p.vlmResults.measureTime.span > 0)
            return p.vlmResults.measureTime;
        if (p.resultsMask.test(ProfileResults::doseMeterBit) && p.doseMeterResults.measureTime.span > 0)
            return p.doseMeterResults.measureTime;
        return intTime;
    }
    return intTime;
}
