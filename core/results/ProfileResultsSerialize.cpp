#include "core/results/ProfileResultsSerialize.hpp"

#include <boost/serialization/list.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/HistogramResultsSerialize.hpp"
#include "core/archive/MeterResultsSerialize.hpp"
#include "core/archive/ResultsMaskSerialize.hpp"
#include "core/archive/StatResultsSerialize.hpp"
#include "core/engine/CalcResultSerialize.hpp"
#include "core/engine/CalcSequenceSerialize.hpp"

using boost::serialization::make_nvp;

namespace {

// Appends the descriptor of every element, in list order.
template <class List>
void collect(const List& list, std::list<SeqInfo>& out) {
    for (const auto& element : list)
        out.push_back(static_cast<const SeqInfo&>(*element.getInfo()));
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, SimpleProfileSerializer& s, const unsigned /*version*/) {
    s.checkReferences();
    ProfileResults& p = *s.profileResults;
    ar& make_nvp("resultsMask", p.resultsMask);
    ar& make_nvp("slmResults", p.slmResults);
    ar& make_nvp("vlmResults", p.vlmResults);
    ar& make_nvp("doseMeterResults", p.doseMeterResults);
    ar& make_nvp("statResults", p.statResults);
    ar& make_nvp("histogramResults", p.histogramResults);
}

template <class Archive>
void serialize(Archive& ar, CalcProfileResultsSerializer& s, const unsigned version) {
    s.checkReferences();
    ProfileResults& p = *s.profile;
    std::list<SeqInfo>& seqInfos = *s.seqInfos;
    s.loadedVersion = version;
    ar& make_nvp("calcHistogramResultsList", p.calcHistogramResultsList);
    ar& make_nvp("calcLoggerSequences", p.calcLoggerSequences);
    collect(p.calcLoggerSequences, seqInfos);
    ar& make_nvp("calcStatSequences", p.calcStatSequences);
    collect(p.calcStatSequences, seqInfos);
    ar& make_nvp("calcHistogramSequences", p.calcHistogramSequences);
    collect(p.calcHistogramSequences, seqInfos);
    if (version >= 1) {
        ar& make_nvp("calcDoubleSequences", p.calcDoubleSequences);
        collect(p.calcDoubleSequences, seqInfos);
    }
}

void takeStoredProfile(ProfileResults& target, ProfileResults& read, bool simple, int calcVersion) {
    if (simple) {
        target.resultsMask = read.resultsMask;
        target.slmResults = read.slmResults;
        target.vlmResults = read.vlmResults;
        target.doseMeterResults = read.doseMeterResults;
        target.statResults.swap(read.statResults);
        target.histogramResults.swap(read.histogramResults);
    }
    if (calcVersion >= 0) {
        target.calcHistogramResultsList.swap(read.calcHistogramResultsList);
        target.calcLoggerSequences.swap(read.calcLoggerSequences);
        target.calcStatSequences.swap(read.calcStatSequences);
        target.calcHistogramSequences.swap(read.calcHistogramSequences);
    }
    if (calcVersion >= 1)
        target.calcDoubleSequences.swap(read.calcDoubleSequences);
}

VM_INSTANTIATE_SERIALIZE(SimpleProfileSerializer)
VM_INSTANTIATE_SERIALIZE(CalcProfileResultsSerializer)
