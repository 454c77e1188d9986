#include "parsers/UndefinedValueCuts.hpp"

void applyUndefinedValueCuts(Results& results, const SeqCommon& mainAxis, const LoggerMissingLists& missing,
                             std::uint32_t recordSize) {
    if (missing.empty())
        return;
    SeqCommon scratch;
    UndefinedValueCutFunctor cut(mainAxis, missing, recordSize, scratch);
    for (ChannelResults& channel : results.channelResults) {
        for (ProfileResults& profile : channel.profileResults) {
            for (auto& seq : profile.loggerSequences)
                cut(seq);
        }
    }
}
