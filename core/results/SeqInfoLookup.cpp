#include "core/results/SeqInfoLookup.hpp"

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "core/results/SeqInfoVibDose.hpp"

namespace {

using namespace vm::lookup_detail;

// Elements whose descriptor-carrying base is not their first one are read through that base too.
template <class T>
const SeqInfo& infoOf(T& element) {
    return static_cast<const SeqInfo&>(*element.getInfo());
}

template <ListMember L>
bool searchList(L& list, const SeqInfo& info, SeqInfoVisitor& visitor) {
    for (auto& element : list) {
        if (infoOf(element) == info) {
            visitor.visit(element);
            return true;
        }
    }
    return false;
}

template <class M>
bool compareMember(M& member, const SeqInfo& info, SeqInfoVisitor& visitor) {
    if (!(infoOf(member) == info))
        return false;
    visitor.visit(member);
    return true;
}

// A list or single member of the container by name; a name the container does not have yet is a
// miss.
template <class Tag, class C>
bool searchMember(C& container, const SeqInfo& info, SeqInfoVisitor& visitor) {
    if constexpr (!Tag::template in<C>) {
        return false;
    } else {
        auto& member = Tag::get(container);
        if constexpr (ListMember<std::remove_cvref_t<decltype(member)>>)
            return searchList(member, info, visitor);
        else
            return compareMember(member, info, visitor);
    }
}

template <class C>
bool maskBitOf(const C& container, std::size_t bit) {
    if constexpr (requires { container.resultsMask; })
        return bit < ResultsMask::bitCount && container.resultsMask.test(bit);
    else
        return false;
}

// The FFT results inside the channel's tonality results.
template <class Channel>
bool searchTonalityFFT(Channel& channel, bool shortBand, const SeqInfo& info, SeqInfoVisitor& visitor) {
    if constexpr (requires { channel.tonalityResults.front().shortBandFFT; }) {
        for (auto& tonality : channel.tonalityResults) {
            auto& fft = shortBand ? tonality.shortBandFFT : tonality.fullBandFFT;
            if (compareMember(fft, info, visitor))
                return true;
        }
    }
    return false;
}

template <class Channel>
struct ChannelContext {
    Channel& channel;
    const SeqInfo& info;
    SeqInfoVisitor& visitor;

    bool maskBit(std::size_t bit) const { return maskBitOf(channel, bit); }
    bool search(ChannelList list) {
        switch (list) {
            case ChannelList::none:
                return false;
#define VM_LOOKUP_CASE(name, ...) \
    case ChannelList::name:       \
        return searchNamed<channel_tags::name>();
                VM_CHANNEL_LOOKUP_LISTS(VM_LOOKUP_CASE)
#undef VM_LOOKUP_CASE
        }
        return false;
    }
    template <class Tag>
    bool searchNamed() {
        if constexpr (std::is_same_v<Tag, channel_tags::tonalityShortBandFFT>)
            return searchTonalityFFT(channel, true, info, visitor);
        else if constexpr (std::is_same_v<Tag, channel_tags::tonalityFullBandFFT>)
            return searchTonalityFFT(channel, false, info, visitor);
        else
            return searchMember<Tag>(channel, info, visitor);
    }
};

struct ProfileContext {
    ProfileResults& profile;
    const SeqInfo& info;
    SeqInfoVisitor& visitor;

    bool maskBit(std::size_t bit) const { return maskBitOf(profile, bit); }
    bool search(ProfileList list) {
        switch (list) {
            case ProfileList::none:
                return false;
#define VM_LOOKUP_CASE(name, ...) \
    case ProfileList::name:       \
        return searchMember<profile_tags::name>(profile, info, visitor);
                VM_PROFILE_LOOKUP_LISTS(VM_LOOKUP_CASE)
#undef VM_LOOKUP_CASE
        }
        return false;
    }
};

struct FileContext {
    Results& results;
    const SeqInfo& info;
    SeqInfoVisitor& visitor;

    bool maskBit(std::size_t bit) const { return maskBitOf(results, bit); }
    bool search(FileList list) {
        switch (list) {
            case FileList::none:
                return false;
#define VM_LOOKUP_CASE(name, ...) \
    case FileList::name:          \
        return searchNamed<file_tags::name>();
                VM_FILE_LOOKUP_LISTS(VM_LOOKUP_CASE)
#undef VM_LOOKUP_CASE
        }
        return false;
    }
    template <class Tag>
    bool searchNamed() {
        if constexpr (std::is_same_v<Tag, file_tags::self>)
            return compareMember(results, info, visitor);
        else if constexpr (std::is_same_v<Tag, file_tags::vibDose1_3>)
            return visitComputedVibDose(results, info, false, visitor);
        else if constexpr (std::is_same_v<Tag, file_tags::vibDose4_6>)
            return visitComputedVibDose(results, info, true, visitor);
        else
            return searchMember<Tag>(results, info, visitor);
    }
};

template <class Channel>
bool channelLookup(Channel& channel, const SeqInfo& info, SeqInfoVisitor& visitor, bool results) {
    ChannelContext<Channel> ctx{channel, info, visitor};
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

template <class R>
bool route(R& container, const SeqInfo& info, SeqInfoVisitor& visitor, bool results) {
    if (lookupLevelOf(info.seqType) == LookupLevel::file)
        return fileLookup(container, info, visitor, results);
    if constexpr (requires { container.channelResults; }) {
        auto& channels = container.channelResults;
        // Bounds first: the positions below never walk past a list's end.
        const LookupRoute where = routeSeqInfo(info, channels.size(), [&](std::size_t channel) {
            return std::next(channels.begin(), static_cast<std::ptrdiff_t>(channel))->profileResults.size();
        });
        if (!where.found)
            return false;
        auto& channel = *std::next(channels.begin(), static_cast<std::ptrdiff_t>(where.channel));
        if (where.level == LookupLevel::channel)
            return channelLookup(channel, info, visitor, results);
        auto& profile =
            *std::next(channel.profileResults.begin(), static_cast<std::ptrdiff_t>(where.profile));
        return profileLookup(profile, info, visitor, results);
    } else {
        return false;
    }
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
