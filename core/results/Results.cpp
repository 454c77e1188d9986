#include "core/results/Results.hpp"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "core/types/SettingsInfo.hpp"

namespace {

// The descriptor of a file's own results.
constexpr std::int32_t fileResultsSeqType = 2;
constexpr ComplexResultType::SimpleType fileResultsKind = 49;

// Binds every element it is handed to one setup.
struct SettingsBinder {
    const SettingsInfo* settings;
    template <class T>
    bool operator()(T& element) const {
        element.attachSettings(settings);
        return true;
    }
    // A channel record binds its own descriptor only; what it holds is bound here.
    bool operator()(ChannelResults& channel) const {
        channel.attachSettings(settings);
        forEachOwn(channel, *this);
        return true;
    }
};

template <class List>
typename List::value_type* elementAt(List& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &*std::next(list.begin(), index);
}

template <class List, class Pred>
bool anyInfo(const List& list, Pred pred) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return pred(*e.getInfo()); });
}

bool hasOctaveFraction(const std::list<RT60Results>& list, std::int32_t oct1_3) {
    return std::any_of(list.begin(), list.end(), [&](const RT60Results& r) { return r.oct1_3 == oct1_3; });
}

// Kinds of calculated octave records that announce no spectrum of their own.
bool isExcludedOctaveKind(const ComplexResultType& kind) {
    const auto s = kind.simple_type;
    return s == 70 || s == 16412 || s == 16414;
}

// A calculated level history that holds totals.
bool isTotalLogger(const SeqInfo& info) {
    constexpr std::uint32_t both = SeqInfo::viewFlag04 | SeqInfo::summaryResultsFlag;
    return info.resultType.extra_type == ComplexResultType::extraTotal || info.hasAdderFlag() ||
           (info.resFlags & both) == both;
}

}  // namespace

Results::Results() = default;

Results::Results(const SettingsInfo* settings)
    : ResultBaseEx<SeqInfo>(SeqInfo(fileResultsSeqType, ComplexResultType(fileResultsKind, 0, 0), settings,
                                    nullptr, nullptr, true)) {}

Results::Results(const Results& other) = default;

Results& Results::operator=(const Results& other) {
    if (this != &other) {
        Results copy(other);
        swapContents(copy);
    }
    return *this;
}

Results::~Results() = default;

void Results::swapContents(Results& o) {
    using std::swap;
    swap(seqInfo, o.seqInfo);
    latestCalcSeqInfos.swap(o.latestCalcSeqInfos);
    viewCalcSeqInfos.swap(o.viewCalcSeqInfos);
    swap(resultsMask, o.resultsMask);
    channelResults.swap(o.channelResults);
    avgRT60ChanResults.swap(o.avgRT60ChanResults);
    avgRT60AvgChanResults.swap(o.avgRT60AvgChanResults);
    swap(rpmResults, o.rpmResults);
    swap(seatResults, o.seatResults);
    swap(force1_3Results, o.force1_3Results);
    swap(force4_6Results, o.force4_6Results);
    meteoResults.swap(o.meteoResults);
    measureTrackings.swap(o.measureTrackings);
    loggerSequences.swap(o.loggerSequences);
    rpmSequences.swap(o.rpmSequences);
    rpmExSequences.swap(o.rpmExSequences);
    meteoSequences.swap(o.meteoSequences);
    measureTrackingSequences.swap(o.measureTrackingSequences);
    forceSequences.swap(o.forceSequences);
    forceExSequences.swap(o.forceExSequences);
    vibDoseSequences.swap(o.vibDoseSequences);
    systemCheckSequences.swap(o.systemCheckSequences);
    gpsSequences.swap(o.gpsSequences);
    seatSequences.swap(o.seatSequences);
    calcTimeSequences.swap(o.calcTimeSequences);
    calcLoggerSequences.swap(o.calcLoggerSequences);
    calcMeteoSequences.swap(o.calcMeteoSequences);
    calcRT60Sequences.swap(o.calcRT60Sequences);
    calcRPMSequences.swap(o.calcRPMSequences);
    calcRPMExSequences.swap(o.calcRPMExSequences);
    calcForceSequences.swap(o.calcForceSequences);
    calcForceExSequences.swap(o.calcForceExSequences);
    calcGPSSequences.swap(o.calcGPSSequences);
    calcSeatSequences.swap(o.calcSeatSequences);
    markerSequences.swap(o.markerSequences);
    rt60Sequences.swap(o.rt60Sequences);
    crossSpectrumResultsList.swap(o.crossSpectrumResultsList);
    calcOctaveResultsList.swap(o.calcOctaveResultsList);
    calcFFTResultsList.swap(o.calcFFTResultsList);
    calcOctaveRealResultsList.swap(o.calcOctaveRealResultsList);
    calcFFTRealResultsList.swap(o.calcFFTRealResultsList);
    calcRT60Results.swap(o.calcRT60Results);
    soundIntensityResultsList.swap(o.soundIntensityResultsList);
    soundIntensitySequences.swap(o.soundIntensitySequences);
    mergedSequences.swap(o.mergedSequences);
    calcSoundClassSequences.swap(o.calcSoundClassSequences);
    for (std::size_t i = 0; i < octaveTypeCount; ++i)
        elcGridOctaveResultsLists[i].swap(o.elcGridOctaveResultsLists[i]);
    elcOctave1_1ResultsList.swap(o.elcOctave1_1ResultsList);
    elcOctave1_3ResultsList.swap(o.elcOctave1_3ResultsList);
    elcOctave1_6ResultsList.swap(o.elcOctave1_6ResultsList);
    elcOctave1_12ResultsList.swap(o.elcOctave1_12ResultsList);
    fileNameMarkersManager.swap(o.fileNameMarkersManager);
    waveNameMarkersManager.swap(o.waveNameMarkersManager);
    swap(orgFileNameMarkersManager, o.orgFileNameMarkersManager);
    swap(orgWaveNameMarkersManager, o.orgWaveNameMarkersManager);
    swap(eventsManager, o.eventsManager);
    swap(orgEventsManager, o.orgEventsManager);
}

void Results::attachSettings(const SettingsInfo* settings) {
    ResultBaseEx<SeqInfo>::attachSettings(settings);
    SettingsBinder binder{settings};
    forEachOwn(binder);
    // Also what a visit leaves out, so that no descriptor keeps pointing at a setup that is gone.
    visitList(calcRT60Results, binder);
    visitList(markerSequences, binder);
    visitList(mergedSequences, binder);
    for (ResultBaseEx<SeqInfo>* record : std::initializer_list<ResultBaseEx<SeqInfo>*>{
             &rpmResults, &seatResults, &force1_3Results, &force4_6Results})
        record->attachSettings(settings);
}

ResultsMask& Results::getResultsMask(const ResultsMask& remove, const ResultsMask& add) {
    ResultsMask& m = resultsMask;
    auto any = [](const auto& list) { return !list.empty(); };

    m.set(128, hasOctaveFraction(avgRT60ChanResults, 0) || hasOctaveFraction(avgRT60AvgChanResults, 0));
    m.set(129, hasOctaveFraction(avgRT60ChanResults, 1) || hasOctaveFraction(avgRT60AvgChanResults, 1));
    m.set(136, any(crossSpectrumResultsList) || any(soundIntensityResultsList));
    m.set(256, any(avgRT60ChanResults));
    m.set(257, any(avgRT60AvgChanResults));
    m.set(261, any(meteoResults));
    m.set(264, any(measureTrackings));
    m.set(273, any(calcSoundClassSequences));
    m.set(389, any(soundIntensitySequences));
    m.set(390, any(loggerSequences));
    m.set(391, any(rpmSequences) || any(rpmExSequences));
    m.set(402, any(meteoSequences));
    m.set(403, any(rt60Sequences));
    m.set(407, any(forceSequences) || any(forceExSequences));
    m.set(409, any(vibDoseSequences));
    m.set(410, any(systemCheckSequences));
    m.set(411, any(gpsSequences));
    m.set(418, any(seatSequences));

    const std::array<const std::list<CalcResult<ELCOctaveResults>>*, octaveTypeCount> elc = {
        &elcOctave1_1ResultsList, &elcOctave1_3ResultsList, &elcOctave1_6ResultsList,
        &elcOctave1_12ResultsList};
    for (std::size_t group = 0; group < octaveTypeCount; ++group) {
        const bool calcOctave = anyInfo(calcOctaveResultsList, [&](const SeqInfo& info) {
            return !isExcludedOctaveKind(info.resultType) &&
                   info.resultType.getSubTypeGroup() == static_cast<int>(group);
        });
        m.set(512 + group, calcOctave || any(*elc[group]));
    }
    m.set(516, any(calcFFTResultsList) || any(crossSpectrumResultsList) || any(calcFFTRealResultsList) ||
                   any(soundIntensityResultsList));
    m.set(640, any(calcLoggerSequences));
    m.set(641, any(calcTimeSequences));
    m.set(648, anyInfo(calcLoggerSequences, isTotalLogger));

    m.set(657, any(calcMeteoSequences));
    m.set(660, any(calcRPMSequences) || any(calcRPMExSequences));
    m.set(661, any(calcForceSequences) || any(calcForceExSequences));
    m.set(662, any(calcGPSSequences));
    m.set(675, any(calcSeatSequences));
    // The project's speech-intelligibility results are not kept yet, so they hold nothing.
    m.reset(270);

    for (ChannelResults& c : channelResults) {
        c.updateResultsMask(ResultsMask(), ResultsMask());
        m |= c.resultsMask;
    }

    m &= ~remove;
    m |= add;
    return m;
}

ChannelResults* Results::findChannel(std::int32_t chan) {
    return elementAt(channelResults, chan);
}

ProfileResults* Results::findProfile(std::int32_t chan, std::int32_t prof) {
    ChannelResults* channel = findChannel(chan);
    return channel ? elementAt(channel->profileResults, prof) : nullptr;
}
