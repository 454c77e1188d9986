#include "core/results/Results.hpp"

#include <algorithm>
#include <initializer_list>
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
};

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
    avgRT60ChanResults.swap(o.avgRT60ChanResults);
    avgRT60AvgChanResults.swap(o.avgRT60AvgChanResults);
    swap(rpmResults, o.rpmResults);
    swap(seatResults, o.seatResults);
    swap(force1_3Results, o.force1_3Results);
    swap(force4_6Results, o.force4_6Results);
    meteoResults.swap(o.meteoResults);
    measureTrackings.swap(o.measureTrackings);
    loggerSequences.swap(o.loggerSequences);
    calcTimeSequences.swap(o.calcTimeSequences);
    calcLoggerSequences.swap(o.calcLoggerSequences);
    crossSpectrumResultsList.swap(o.crossSpectrumResultsList);
    calcOctaveResultsList.swap(o.calcOctaveResultsList);
    calcFFTResultsList.swap(o.calcFFTResultsList);
    calcOctaveRealResultsList.swap(o.calcOctaveRealResultsList);
    calcFFTRealResultsList.swap(o.calcFFTRealResultsList);
    calcRT60Results.swap(o.calcRT60Results);
    soundIntensityResultsList.swap(o.soundIntensityResultsList);
    for (std::size_t i = 0; i < octaveTypeCount; ++i)
        elcGridOctaveResultsLists[i].swap(o.elcGridOctaveResultsLists[i]);
    elcOctave1_1ResultsList.swap(o.elcOctave1_1ResultsList);
    elcOctave1_3ResultsList.swap(o.elcOctave1_3ResultsList);
    elcOctave1_6ResultsList.swap(o.elcOctave1_6ResultsList);
    elcOctave1_12ResultsList.swap(o.elcOctave1_12ResultsList);
}

void Results::attachSettings(const SettingsInfo* settings) {
    ResultBaseEx<SeqInfo>::attachSettings(settings);
    SettingsBinder binder{settings};
    forEachOwn(binder);
    // Also what a visit leaves out, so that no descriptor keeps pointing at a setup that is gone.
    visitList(calcRT60Results, binder);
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
    m.set(390, any(loggerSequences));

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

    // The lists of these kinds are not kept yet, so they hold nothing.
    for (const std::size_t bit :
         {270, 273, 389, 391, 402, 403, 407, 409, 410, 411, 418, 657, 660, 661, 662, 675})
        m.reset(bit);

    m &= ~remove;
    m |= add;
    return m;
}
