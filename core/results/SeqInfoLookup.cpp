#include "core/results/SeqInfoLookup.hpp"

#include <cstddef>
#include <iterator>
#include <list>

#include "core/results/SeqInfoLookupTables.hpp"
#include "core/results/SeqInfoVibDose.hpp"

namespace {

// Elements whose descriptor-carrying base is not their first one are read through that base too.
template <class T>
const SeqInfo& infoOf(T& element) {
    return static_cast<const SeqInfo&>(*element.getInfo());
}

template <class T>
bool searchMember(std::list<T>& list, const SeqInfo& info, SeqInfoVisitor& visitor) {
    for (T& element : list) {
        if (infoOf(element) == info) {
            visitor.visit(element);
            return true;
        }
    }
    return false;
}

template <class M>
bool searchMember(M& member, const SeqInfo& info, SeqInfoVisitor& visitor) {
    if (!(infoOf(member) == info))
        return false;
    visitor.visit(member);
    return true;
}

// Every element class a member list names has an operation of its own on the visitor, so no element
// reaches an operation meant for a class it derives from: taking each exact operation's address does
// not compile when one is missing.
#define VM_LOOKUP_CHECK_OPERATION(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_MEMBER_IF_REACHED(                                                                 \
        shape_, (void)static_cast<void (SeqInfoVisitor::*)(VM_UNPAREN type_&)>(&SeqInfoVisitor::visit);)
#define VM_LOOKUP_CHECK_EXTRA_OPERATION(level_, lookup_, type_, visitor_) \
    (void)static_cast<void (SeqInfoVisitor::*)(VM_UNPAREN type_&)>(&SeqInfoVisitor::visit);
[[maybe_unused]] void checkOperations() {
    using Types = ProfileResultsTypes;
    VM_PROFILE_MEMBERS(VM_LOOKUP_CHECK_OPERATION)
    VM_CHANNEL_MEMBERS(VM_LOOKUP_CHECK_OPERATION)
    VM_RESULTS_MEMBERS(VM_LOOKUP_CHECK_OPERATION)
    VM_RESULTS_LOOKUP_EXTRAS(VM_LOOKUP_CHECK_EXTRA_OPERATION)
}

// The search of one named member; a planned member is not held yet and misses.
#define VM_LOOKUP_MEMBER_CASE(list_, obj_, shape_, name_, lookup_) \
    VM_MEMBER_IF_REACHED(shape_, case list_::lookup_               \
                         : return searchMember(VM_MEMBER_ACCESS(obj_, shape_, name_), info, visitor);)
#define VM_LOOKUP_PLANNED_CASE(list_, shape_, lookup_) \
    VM_MEMBER_IF_REACHED(shape_, case list_::lookup_ : return false;)

#define VM_LOOKUP_PROFILE_CASE(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_LOOKUP_MEMBER_CASE(ProfileList, profile, shape_, name_, lookup_)
#define VM_LOOKUP_PROFILE_PLANNED_CASE(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_LOOKUP_PLANNED_CASE(ProfileList, shape_, lookup_)
#define VM_LOOKUP_CHANNEL_CASE(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_LOOKUP_MEMBER_CASE(ChannelList, channel, shape_, name_, lookup_)
#define VM_LOOKUP_CHANNEL_PLANNED_CASE(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_LOOKUP_PLANNED_CASE(ChannelList, shape_, lookup_)
#define VM_LOOKUP_FILE_CASE(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_LOOKUP_MEMBER_CASE(FileList, results, shape_, name_, lookup_)
#define VM_LOOKUP_FILE_PLANNED_CASE(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_LOOKUP_PLANNED_CASE(FileList, shape_, lookup_)

bool maskBitOf(const ResultsMask& mask, std::size_t bit) {
    return bit < ResultsMask::bitCount && mask.test(bit);
}

// The FFT results inside the channel's tonality results.
bool searchTonalityFFT(ChannelResults& channel, bool shortBand, const SeqInfo& info,
                       SeqInfoVisitor& visitor) {
    for (TonalityResults& tonality : channel.tonalityResults) {
        FFTResults& fft = shortBand ? tonality.shortBandFFT : tonality.fullBandFFT;
        if (searchMember(fft, info, visitor))
            return true;
    }
    return false;
}

struct ChannelContext {
    ChannelResults& channel;
    const SeqInfo& info;
    SeqInfoVisitor& visitor;

    bool maskBit(std::size_t bit) const { return maskBitOf(channel.resultsMask, bit); }
    bool search(ChannelList list) {
        switch (list) {
            case ChannelList::none:
                return false;
            case ChannelList::tonalityShortBandFFT:
                return searchTonalityFFT(channel, true, info, visitor);
            case ChannelList::tonalityFullBandFFT:
                return searchTonalityFFT(channel, false, info, visitor);
                VM_CHANNEL_MEMBERS(VM_LOOKUP_CHANNEL_CASE)
                VM_CHANNEL_PLANNED_MEMBERS(VM_LOOKUP_CHANNEL_PLANNED_CASE)
        }
        return false;
    }
};

struct ProfileContext {
    ProfileResults& profile;
    const SeqInfo& info;
    SeqInfoVisitor& visitor;

    bool maskBit(std::size_t bit) const { return maskBitOf(profile.resultsMask, bit); }
    bool search(ProfileList list) {
        switch (list) {
            case ProfileList::none:
                return false;
                VM_PROFILE_MEMBERS(VM_LOOKUP_PROFILE_CASE)
                VM_PROFILE_PLANNED_MEMBERS(VM_LOOKUP_PROFILE_PLANNED_CASE)
        }
        return false;
    }
};

struct FileContext {
    Results& results;
    const SeqInfo& info;
    SeqInfoVisitor& visitor;

    bool maskBit(std::size_t bit) const { return maskBitOf(results.resultsMask, bit); }
    bool search(FileList list) {
        switch (list) {
            case FileList::none:
                return false;
            case FileList::self:
                return searchMember(results, info, visitor);
            case FileList::vibDose1_3:
                return visitComputedVibDose(results, info, false, visitor);
            case FileList::vibDose4_6:
                return visitComputedVibDose(results, info, true, visitor);
                VM_RESULTS_MEMBERS(VM_LOOKUP_FILE_CASE)
                VM_RESULTS_PLANNED_MEMBERS(VM_LOOKUP_FILE_PLANNED_CASE)
        }
        return false;
    }
};

bool channelLookup(ChannelResults& channel, const SeqInfo& info, SeqInfoVisitor& visitor, bool results) {
    ChannelContext ctx{channel, info, visitor};
    return runLookupSteps(results ? channelResultSteps(info.seqType) : channelSequenceSteps(info.seqType),
                          info, ctx);
}
bool profileLookup(ProfileResults& profile, const SeqInfo& info, SeqInfoVisitor& visitor, bool results) {
    ProfileContext ctx{profile, info, visitor};
    return runLookupSteps(results ? profileResultSteps(info.seqType) : profileSequenceSteps(info.seqType),
                          info, ctx);
}

bool fileLookup(Results& container, const SeqInfo& info, SeqInfoVisitor& visitor, bool results) {
    FileContext ctx{container, info, visitor};
    return runLookupSteps(results ? fileResultSteps() : fileSequenceSteps(), info, ctx);
}

bool route(Results& container, const SeqInfo& info, SeqInfoVisitor& visitor, bool results) {
    if (lookupLevelOf(info.seqType) == LookupLevel::file)
        return fileLookup(container, info, visitor, results);
    auto& channels = container.channelResults;
    // Bounds first: the positions below never walk past a list's end.
    const LookupRoute where = routeSeqInfo(info, channels.size(), [&](std::size_t channel) {
        return std::next(channels.begin(), static_cast<std::ptrdiff_t>(channel))->profileResults.size();
    });
    if (!where.found)
        return false;
    ChannelResults& channel = *std::next(channels.begin(), static_cast<std::ptrdiff_t>(where.channel));
    if (where.level == LookupLevel::channel)
        return channelLookup(channel, info, visitor, results);
    ProfileResults& profile =
        *std::next(channel.profileResults.begin(), static_cast<std::ptrdiff_t>(where.profile));
    return profileLookup(profile, info, visitor, results);
}

}  // namespace

bool applyToResultOrSequence(Results& results, const SeqInfo& info, SeqInfoVisitor& visitor) {
    return route(results, info, visitor, info.simpleResult);
}
bool applyToSequence(Results& results, const SeqInfo& info, SeqInfoVisitor& visitor) {
    return route(results, info, visitor, false);
}
bool applyToResult(Results& results, const SeqInfo& info, SeqInfoVisitor& visitor) {
    return route(results, info, visitor, true);
}
bool applyToOwnSequence(Results& results, const SeqInfo& info, SeqInfoVisitor& visitor) {
    return fileLookup(results, info, visitor, false);
}
bool applyToOwnResult(Results& results, const SeqInfo& info, SeqInfoVisitor& visitor) {
    return fileLookup(results, info, visitor, true);
}
bool applyToSequence(ChannelResults& channel, const SeqInfo& info, SeqInfoVisitor& visitor) {
    return channelLookup(channel, info, visitor, false);
}
bool applyToResult(ChannelResults& channel, const SeqInfo& info, SeqInfoVisitor& visitor) {
    return channelLookup(channel, info, visitor, true);
}
bool applyToSequence(ProfileResults& profile, const SeqInfo& info, SeqInfoVisitor& visitor) {
    return profileLookup(profile, info, visitor, false);
}
bool applyToResult(ProfileResults& profile, const SeqInfo& info, SeqInfoVisitor& visitor) {
    return profileLookup(profile, info, visitor, true);
}
