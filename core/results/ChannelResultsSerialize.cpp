#include "core/results/ChannelResultsSerialize.hpp"

#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/serialization/list.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FFTResultsSerialize.hpp"
#include "core/archive/HistogramResultsSerialize.hpp"
#include "core/archive/LoudnessResultsSerialize.hpp"
#include "core/archive/MIREResultsSerialize.hpp"
#include "core/archive/OctaveResultsSerialize.hpp"
#include "core/archive/RT60ResultsSerialize.hpp"
#include "core/archive/ResultsMaskSerialize.hpp"
#include "core/archive/StoredCount.hpp"
#include "core/archive/TonalityResultsSerialize.hpp"
#include "core/engine/CalcResultSerialize.hpp"
#include "core/engine/CalcSequenceSerialize.hpp"
#include "core/results/ImpulseSequenceSerialize.hpp"
#include "core/results/ProfileResultsSerialize.hpp"

using boost::serialization::make_nvp;

namespace {

// The profile items of a channel: each element as "item", nothing else.
template <class Item>
struct ProfileItems {
    std::vector<Item>* items;
};

template <class List>
void collect(const List& list, std::list<SeqInfo>& out) {
    for (const auto& element : list)
        out.push_back(static_cast<const SeqInfo&>(*element.getInfo()));
}

template <class Archive, class Item>
void serialize(Archive& ar, ProfileItems<Item>& p, const unsigned) {
    for (Item& item : *p.items)
        ar& make_nvp("item", item);
}

std::int32_t profileCount(const ChannelResults& channel) {
    return static_cast<std::int32_t>(channel.profileResults.size());
}

// The channel takes n profiles: surplus ones go from the end, new ones are numbered 0 and 0.
void resizeProfiles(ChannelResults& channel, std::int32_t n) {
    auto& list = channel.profileResults;
    while (static_cast<std::int32_t>(list.size()) > n)
        list.pop_back();
    while (static_cast<std::int32_t>(list.size()) < n)
        list.emplace_back(0, 0);
}

// Fresh profiles to read into, n of them.
void freshProfiles(ChannelResults& staged, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i)
        staged.profileResults.emplace_back(0, 0);
}

}  // namespace

BOOST_CLASS_VERSION(ProfileItems<SimpleProfileSerializer>, 0)
BOOST_CLASS_VERSION(ProfileItems<CalcProfileResultsSerializer>, 0)

namespace {

// The channel's own members of the simple form, in archive order, on `c`.
template <class Archive>
void simpleMembers(Archive& ar, ChannelResults& c) {
    ar& make_nvp("resultsMask", c.resultsMask);
    ar& make_nvp("octave1_1Histograms", c.octave1_1Histograms);
    ar& make_nvp("octave1_3Histograms", c.octave1_3Histograms);
    ar& make_nvp("octave1_6Histograms", c.octave1_6Histograms);
    ar& make_nvp("octave1_12Histograms", c.octave1_12Histograms);
    ar& make_nvp("loudnessResults", c.loudnessResults);
    ar& make_nvp("tonalityResults", c.tonalityResults);
    ar& make_nvp("rt60Results", c.rt60Results);
    ar& make_nvp("avgRT60Results", c.avgRT60Results);
    ar& make_nvp("mireResults", c.mireResults);
    ar& make_nvp("octave1_1ResultsList", c.octave1_1ResultsList);
    ar& make_nvp("octave1_3ResultsList", c.octave1_3ResultsList);
    ar& make_nvp("octave1_6ResultsList", c.octave1_6ResultsList);
    ar& make_nvp("octave1_12ResultsList", c.octave1_12ResultsList);
    ar& make_nvp("fftResultsList", c.fftResultsList);
}

void takeSimpleMembers(ChannelResults& target, ChannelResults& read) {
    target.resultsMask = read.resultsMask;
    target.octave1_1Histograms.swap(read.octave1_1Histograms);
    target.octave1_3Histograms.swap(read.octave1_3Histograms);
    target.octave1_6Histograms.swap(read.octave1_6Histograms);
    target.octave1_12Histograms.swap(read.octave1_12Histograms);
    target.loudnessResults.swap(read.loudnessResults);
    target.tonalityResults.swap(read.tonalityResults);
    target.rt60Results.swap(read.rt60Results);
    target.avgRT60Results.swap(read.avgRT60Results);
    target.mireResults = read.mireResults;
    target.octave1_1ResultsList.swap(read.octave1_1ResultsList);
    target.octave1_3ResultsList.swap(read.octave1_3ResultsList);
    target.octave1_6ResultsList.swap(read.octave1_6ResultsList);
    target.octave1_12ResultsList.swap(read.octave1_12ResultsList);
    target.fftResultsList.swap(read.fftResultsList);
}

// Calls f(name, list of a, list of b or null, collected) for each calculated list of the channel form
// present at `version`, in archive order.
template <class F>
void forCalcLists(ChannelResults& a, ChannelResults* b, unsigned version, F&& f) {
#define VM_CALC_LIST(name, member, collected, from) \
    if (static_cast<int>(version) >= (from))        \
        f(name, &a.member, b != nullptr ? &b->member : nullptr, collected);
    VM_CALC_LIST("calcOctave1_1ResultsList", calcOctave1_1ResultsList, false, 0)
    VM_CALC_LIST("calcOctave1_3ResultsList", calcOctave1_3ResultsList, false, 0)
    VM_CALC_LIST("calcOctave1_6ResultsList", calcOctave1_6ResultsList, false, 3)
    VM_CALC_LIST("calcOctave1_12ResultsList", calcOctave1_12ResultsList, false, 3)
    VM_CALC_LIST("calcOctave1_1HistogramResultsList", calcOctave1_1HistogramResultsList, false, 0)
    VM_CALC_LIST("calcOctave1_3HistogramResultsList", calcOctave1_3HistogramResultsList, false, 0)
    VM_CALC_LIST("calcOctave1_6HistogramResultsList", calcOctave1_6HistogramResultsList, false, 3)
    VM_CALC_LIST("calcOctave1_12HistogramResultsList", calcOctave1_12HistogramResultsList, false, 3)
    VM_CALC_LIST("calcOctavePeaksResultsList", calcOctavePeaksResultsList, false, 0)
    VM_CALC_LIST("calcFFTResultsList", calcFFTResultsList, false, 0)
    VM_CALC_LIST("calcFFTPeaksResultsList", calcFFTPeaksResultsList, false, 0)
    VM_CALC_LIST("calcRT60ResultsList", calcRT60ResultsList, false, 0)
    VM_CALC_LIST("calcOctave1_1Sequences", calcOctave1_1Sequences, true, 0)
    VM_CALC_LIST("calcOctave1_3Sequences", calcOctave1_3Sequences, true, 0)
    VM_CALC_LIST("calcOctave1_6Sequences", calcOctave1_6Sequences, true, 3)
    VM_CALC_LIST("calcOctave1_12Sequences", calcOctave1_12Sequences, true, 3)
    VM_CALC_LIST("calcOctave1_1LNSequences", calcOctave1_1LNSequences, true, 0)
    VM_CALC_LIST("calcOctave1_3LNSequences", calcOctave1_3LNSequences, true, 0)
    VM_CALC_LIST("calcOctaveHistogramSequences", calcOctaveHistogramSequences, true, 1)
    VM_CALC_LIST("calcFFTSequences", calcFFTSequences, true, 0)
    VM_CALC_LIST("impulseSequences", impulseSequences, true, 0)
    VM_CALC_LIST("calcRT60Sequences", calcRT60Sequences, true, 0)
    VM_CALC_LIST("calcTonalitySequences", calcTonalitySequences, true, 2)
    VM_CALC_LIST("calcLoggerSequences", calcLoggerSequences, true, 4)
    VM_CALC_LIST("calcTonalityNordicSequences", calcTonalityNordicSequences, true, 6)
    VM_CALC_LIST("calcDoubleSequences", calcDoubleSequences, true, 13)
#undef VM_CALC_LIST
}

template <class Archive>
void calcMembers(Archive& ar, ChannelResults& c, unsigned version, std::list<SeqInfo>& seqInfos) {
    forCalcLists(c, nullptr, version, [&](const char* name, auto* list, auto*, bool collected) {
        using List = std::remove_pointer_t<decltype(list)>;
        if constexpr (std::is_same_v<List, std::list<ImpulseSequence>>) {
            // Built in place: the library's list loading would deep-copy every element.
            ImpulseSequenceList form{list};
            ar& make_nvp(name, form);
        } else {
            ar& make_nvp(name, *list);
        }
        if (collected)
            collect(*list, seqInfos);
    });
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, SimpleChannelSerializer& s, const unsigned version) {
    s.checkReferences();
    ChannelResults& target = *s.channelResults;
    std::int32_t n = profileCount(target);
    if (version >= 1)
        vm::archive::storedCount(ar, "nofProfiles", n, maxStoredProfiles);
    if constexpr (Archive::is_saving::value) {
        std::vector<SimpleProfileSerializer> items;
        for (ProfileResults& p : target.profileResults)
            items.emplace_back(s.owner, &target, &p);
        ProfileItems<SimpleProfileSerializer> form{&items};
        ar& make_nvp("profileResults", form);
        simpleMembers(ar, target);
    } else {
        ChannelResults staged(target.channelNo);
        freshProfiles(staged, n);
        std::vector<SimpleProfileSerializer> items;
        for (ProfileResults& p : staged.profileResults)
            items.emplace_back(s.owner, &target, &p);
        ProfileItems<SimpleProfileSerializer> form{&items};
        ar& make_nvp("profileResults", form);
        simpleMembers(ar, staged);
        // Everything was read: hand it over.
        resizeProfiles(target, n);
        auto read = staged.profileResults.begin();
        for (ProfileResults& p : target.profileResults)
            takeStoredProfile(p, *read++, true, -1);
        takeSimpleMembers(target, staged);
    }
}

template <class Archive>
void serialize(Archive& ar, CalcChannelResultsSerializer& s, const unsigned version) {
    s.checkReferences();
    ChannelResults& target = *s.channel;
    std::int32_t n = profileCount(target);
    if (version >= 5)
        vm::archive::storedCount(ar, "nofProfiles", n, maxStoredProfiles);
    if constexpr (Archive::is_saving::value) {
        std::vector<CalcProfileResultsSerializer> items;
        for (ProfileResults& p : target.profileResults)
            items.emplace_back(s.results, &target, &p, s.seqInfos);
        ProfileItems<CalcProfileResultsSerializer> form{&items};
        ar& make_nvp("profileResults", form);
        calcMembers(ar, target, version, *s.seqInfos);
    } else {
        ChannelResults staged(target.channelNo);
        freshProfiles(staged, n);
        std::list<SeqInfo> collected;
        std::vector<CalcProfileResultsSerializer> items;
        for (ProfileResults& p : staged.profileResults)
            items.emplace_back(s.results, &target, &p, &collected);
        ProfileItems<CalcProfileResultsSerializer> form{&items};
        ar& make_nvp("profileResults", form);
        calcMembers(ar, staged, version, collected);
        // Everything was read: hand it over.
        resizeProfiles(target, n);
        auto item = items.begin();
        auto read = staged.profileResults.begin();
        for (ProfileResults& p : target.profileResults)
            takeStoredProfile(p, *read++, false, static_cast<int>((item++)->loadedVersion));
        forCalcLists(staged, &target, version,
                     [](const char*, auto* from, auto* to, bool) { to->swap(*from); });
        s.seqInfos->splice(s.seqInfos->end(), collected);
    }
}

VM_INSTANTIATE_SERIALIZE(SimpleChannelSerializer)
VM_INSTANTIATE_SERIALIZE(CalcChannelResultsSerializer)
