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

void Results::swapContents(Results& other) {
    using std::swap;
    swap(seqInfo, other.seqInfo);
    VM_RESULTS_MEMBERS(VM_MEMBER_SWAP)
}

void Results::attachSettings(const SettingsInfo* settings) {
    ResultBaseEx<SeqInfo>::attachSettings(settings);
    SettingsBinder binder{settings};
    forEachOwn(binder);
    // Also what a visit leaves out, so that no descriptor keeps pointing at a setup that is gone.
    visitList(calcRT60Results, binder);
    for (ResultBaseEx<SeqInfo>* record : std::initializer_list<ResultBaseEx<SeqInfo>*>{
             &vectorResults, &vec1_3Results, &vec4_6Results, &rpmResults, &seatResults, &stipaResults,
             &stipaExResults, &force1_3Results, &force4_6Results})
        record->attachSettings(settings);
}

ResultsMask& Results::getResultsMask(const ResultsMask& remove, const ResultsMask& add) {
    ResultsMask& m = resultsMask;
    // The lists' own bits (ResultsMembers.def), then the rules that look at what they hold.
    vm::members::ListBits listBits;
    VM_RESULTS_MEMBERS(VM_MEMBER_LIST_BITS)
    listBits.applyTo(m);

    m.set(128, hasOctaveFraction(avgRT60ChanResults, 0) || hasOctaveFraction(avgRT60AvgChanResults, 0));
    m.set(129, hasOctaveFraction(avgRT60ChanResults, 1) || hasOctaveFraction(avgRT60AvgChanResults, 1));
    // The calculated octave records of a band width count with that width's equal-loudness list.
    for (std::size_t group = 0; group < octaveTypeCount; ++group) {
        if (anyInfo(calcOctaveResultsList, [&](const SeqInfo& info) {
                return !isExcludedOctaveKind(info.resultType) &&
                       info.resultType.getSubTypeGroup() == static_cast<int>(group);
            }))
            m.set(512 + group);
    }
    m.set(648, anyInfo(calcLoggerSequences, isTotalLogger));
    // The project's speech-intelligibility results announce themselves while they hold a project.
    m.set(stipaExBit, !stipaExResults.empty());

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
