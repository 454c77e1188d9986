#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

#include "core/types/DoseMeterResults.hpp"
#include "core/types/MemberList.hpp"
#include "core/types/ProfileResultsMembers.def"
#include "core/types/ResultBase.hpp"
#include "core/types/ResultsMask.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/VLMResults.hpp"

class SettingsInfo;
class ChannelInfo;

// Everything one profile of a channel measured: its meter results and its collections of
// statistical results, histograms and sequences, recorded by the instrument or calculated.
//
// The element types of the collections belong to the sequence engine and come in through `Types`,
// which names: StatResults, HistogramResults (records), LoggerSequence, DoubleSequence,
// StatSequence, HistogramSequence, ExtraSequence5, ExtraSequence6, ExtraSequence7 (recorded
// sequences), CalcLoggerSequence, CalcDoubleSequence, CalcHistogramResults, CalcStatSequence and
// CalcHistogramSequence (calculated ones), each calculated histogram type derived from its recorded
// one. Each offers getInfo() (a SeqInfo or a type derived from it) and
// attachSettings(const SettingsInfo*). Lists keep the addresses of their entries, which the
// adders hand out.
template <class Types>
class ProfileResultsT : public ResultBaseEx<SeqInfo> {
public:
    // Bits of `resultsMask`: those of the three meter records, the statistics and histogram lists
    // (every list's bits are in ProfileResultsMembers.def), and the bits of the rules below.
    static constexpr std::size_t slmBit = 0;
    static constexpr std::size_t vlmBit = 1;
    static constexpr std::size_t doseMeterBit = 2;
    static constexpr std::size_t statResultsBit = 4;
    static constexpr std::size_t histogramResultsBit = 5;
    static constexpr std::size_t summaryResultsBit = 406;
    static constexpr std::size_t calcTotalsBit = 648;

    // The profile's descriptor is built from the setup with 0-based indexes; the numbers are 1-based.
    ProfileResultsT(const SettingsInfo* settings, const ChannelInfo* channel, std::int32_t profileNo)
        : ProfileResultsT(settings,
                          SeqInfo(0, ComplexResultType(), nullptr, channel, nullptr, false).chan + 1,
                          profileNo) {}
    ProfileResultsT(const SettingsInfo* settings, std::int32_t channelNo, std::int32_t profileNo)
        : ResultBaseEx<SeqInfo>(makeProfileSeqInfo(settings, channelNo - 1, profileNo - 1)),
          channelNo(channelNo),
          profileNo(profileNo) {}
    ProfileResultsT(std::int32_t channelNo, std::int32_t profileNo)
        : channelNo(channelNo), profileNo(profileNo) {}
    ProfileResultsT(const ProfileResultsT&) = default;
    ProfileResultsT& operator=(const ProfileResultsT&) = default;
    ~ProfileResultsT() override = default;

    // The descriptor of a profile's main results; records outside the setup's lists stay unset.
    static SeqInfo makeProfileSeqInfo(const SettingsInfo* settings, std::int32_t channelIndex,
                                      std::int32_t profileIndex) {
        SeqInfo info;
        info.seqType = SeqInfo::profileLevel;
        info.resultType = ComplexResultType(79, 0, 0);
        info.simpleResult = true;
        info.chan = channelIndex;
        info.prof = profileIndex;
        info.attachSettings(settings, true);
        return info;
    }

    // Null when none has the descriptor.
    typename Types::StatResults* findStatResults(const SeqInfo& info) { return find(statResults, info); }
    // Calculated descriptors (second family) are looked up among the calculated entries, the others
    // among the recorded ones; a calculated entry is a kind of recorded one.
    typename Types::HistogramResults* findHistogramResults(const SeqInfo& info) {
        if (info.isSecondFamily())
            return find(calcHistogramResultsList, info);
        return find(histogramResults, info);
    }
    typename Types::HistogramSequence* findHistogramSequence(const SeqInfo& info) {
        if (info.isSecondFamily())
            return find(calcHistogramSequences, info);
        return find(histogramSequences, info);
    }

    // The first logger sequence of the kind (all three codes), or the list's end.
    auto findLoggerSequence(const ComplexResultType& kind) {
        auto it = loggerSequences.begin();
        while (it != loggerSequences.end() && infoOf(*it).resultType != kind)
            ++it;
        return it;
    }

    // Brings the collection bits up to date, then clears the bits of `clearMask` and sets those of
    // `setMask`.
    void updateResultsMask(const ResultsMask& clearMask, const ResultsMask& setMask) {
        ResultsMask& m = resultsMask;
        // The lists' own bits (ProfileResultsMembers.def), then the rules that look at what they hold.
        vm::members::ListBits listBits;
        VM_PROFILE_MEMBERS(VM_MEMBER_LIST_BITS)
        listBits.applyTo(m);
        m.set(summaryResultsBit, anyOf(loggerSequences, isSummary) || anyOf(doubleSequences, isSummary));
        m.set(calcTotalsBit, anyOf(calcLoggerSequences, isTotal) || anyOf(calcStatSequences, isTotal) ||
                                 anyOf(calcHistogramSequences, isTotal) ||
                                 anyOf(calcDoubleSequences, isTotal));
        m &= ~clearMask;
        m |= setMask;
    }

    // The profile's descriptor, then every list element and every record whose bit is set, in list order.
    void attachSettings(const SettingsInfo* settings) override {
        ResultBaseEx<SeqInfo>::attachSettings(settings);
        VM_PROFILE_MEMBERS(VM_MEMBER_ATTACH)
    }

    VM_PROFILE_MEMBERS(VM_MEMBER_DECLARE)

private:
    template <class T>
    static const SeqInfo& infoOf(const T& entry) {
        return *entry.getInfo();
    }
    template <class T>
    static T* find(std::list<T>& list, const SeqInfo& info) {
        for (T& entry : list) {
            if (infoOf(entry) == info)
                return &entry;
        }
        return nullptr;
    }
    template <class T, class Pred>
    static bool anyOf(const std::list<T>& list, Pred pred) {
        for (const T& entry : list) {
            if (pred(infoOf(entry)))
                return true;
        }
        return false;
    }
    static bool isSummary(const SeqInfo& info) { return info.isSummaryResults(); }
    static bool isTotal(const SeqInfo& info) {
        constexpr std::uint32_t viewAndSummary = SeqInfo::viewFlag04 | SeqInfo::summaryResultsFlag;
        return info.resultType.extra_type == ComplexResultType::extraTotal || info.hasAdderFlag() ||
               (info.resFlags & viewAndSummary) == viewAndSummary;
    }
};
