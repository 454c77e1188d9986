#include "documents/SessionCalculatedResults.hpp"

#include <list>

#include "core/results/MarkerSequence.hpp"
#include "core/results/Results.hpp"

namespace {

constexpr std::int32_t markerSimpleType = 61;

template <class T>
const SeqInfo& descriptorOf(const T& element) {
    if constexpr (requires { element.seqInfo; })
        return element.seqInfo;
    else
        return *element.getInfo();
}

template <class T>
bool eraseFirst(std::list<T>& list, const SeqInfo& info) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (static_cast<const SeqInfo&>(descriptorOf(*it)) == info) {
            list.erase(it);
            return true;
        }
    return false;
}

template <class... L>
bool eraseFromAny(const SeqInfo& info, L&... lists) {
    return (eraseFirst(lists, info) || ...);
}

bool removeFromProfile(ProfileResults& p, const SeqInfo& info) {
    return eraseFromAny(info, p.calcLoggerSequences, p.calcDoubleSequences, p.calcStatSequences,
                        p.calcHistogramSequences, p.calcHistogramResultsList);
}

bool removeFromChannel(ChannelResults& c, const SeqInfo& info) {
    if (eraseFromAny(info, c.calcOctave1_1ResultsList, c.calcOctave1_3ResultsList, c.calcOctave1_6ResultsList,
                     c.calcOctave1_12ResultsList, c.calcFFTResultsList, c.calcOctave1_1Sequences,
                     c.calcOctave1_3Sequences, c.calcOctave1_6Sequences, c.calcOctave1_12Sequences,
                     c.calcFFTSequences, c.calcOctave1_1HistogramResultsList,
                     c.calcOctave1_3HistogramResultsList, c.calcOctave1_6HistogramResultsList,
                     c.calcOctave1_12HistogramResultsList, c.calcOctave1_1LNSequences,
                     c.calcOctave1_3LNSequences, c.calcOctaveHistogramSequences, c.calcRT60Sequences,
                     c.calcRT60ResultsList, c.calcTonalitySequences, c.calcLoggerSequences,
                     c.calcDoubleSequences, c.calcTonalityNordicSequences))
        return true;
    for (ProfileResults& p : c.profileResults)
        if (removeFromProfile(p, info))
            return true;
    return false;
}

}  // namespace

bool removeSessionResult(Results& results, const SeqInfo& info) {
    bool removed = eraseFromAny(
        info, results.markerSequences, results.calcTimeSequences, results.calcLoggerSequences,
        results.calcMeteoSequences, results.calcRT60Sequences, results.calcRPMSequences,
        results.calcRPMExSequences, results.calcForceSequences, results.calcForceExSequences,
        results.calcGPSSequences, results.calcSeatSequences, results.calcOctaveResultsList,
        results.calcFFTResultsList, results.calcOctaveRealResultsList, results.calcFFTRealResultsList,
        results.calcRT60Results, results.calcSoundClassSequences);
    for (auto c = results.channelResults.begin(); !removed && c != results.channelResults.end(); ++c)
        removed = removeFromChannel(*c, info);
    results.latestCalcSeqInfos.erase(info);
    return removed;
}

std::int32_t markerTypeOfNumber(std::int32_t n) {
    if (n <= 12 || n > 65535)
        return 0;
    if (n <= 28)
        return n - 12;
    if (n <= 255)
        return n - 11;
    return n;
}

bool hasLatestCalculated(const Results& results, bool markersOnly) {
    if (results.latestCalcSeqInfos.empty())
        return false;
    if (!markersOnly)
        return true;
    for (const SeqInfo& info : results.latestCalcSeqInfos)
        if (info.resultType.getSimpleType() != markerSimpleType || markerTypeOfNumber(info.resSubType) == 0)
            return true;
    return false;
}
