#pragma once

// The decision lists of the descriptor look-up, kept as data: for each level of a Results container
// (file, channel, profile) and each family (sequences, single results) an ordered list of steps. A
// step holds up to three kind tests that must all pass, the lists it searches in order and whether a
// miss ends the look-up. The first hit ends it; a step whose tests fail is skipped.
//
// The walker only decides which lists are searched; what a list is and how it is searched belongs
// to the caller's context (SeqInfoLookup over the real containers, a recorder in tests).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/results/ChannelResultsMembers.def"
#include "core/results/ResultsMembers.def"
#include "core/types/MemberList.hpp"
#include "core/types/ProfileResultsMembers.def"
#include "core/types/SeqInfo.hpp"

// The collections a step can name, one enum per level, taken from the containers' member lists under
// their look-up names (a list may be named apart from its member, as the meter sequences are): the
// members held, those planned (named but not held yet: a search of them misses), and the look-up
// extras that are no members (the container itself, the FFT members of the tonality results and the
// vibration-dose results computed on the spot).
#define VM_LOOKUP_ENUMERATOR(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_MEMBER_IF_REACHED(shape_, lookup_, )
#define VM_LOOKUP_EXTRA_ENUMERATOR(wanted_, level_, lookup_, type_, visitor_) \
    VM_LOOKUP_IF_LEVEL_##wanted_##_##level_(lookup_, )
#define VM_LOOKUP_IF_LEVEL_file_file(...) __VA_ARGS__
#define VM_LOOKUP_IF_LEVEL_file_channel(...)
#define VM_LOOKUP_IF_LEVEL_channel_file(...)
#define VM_LOOKUP_IF_LEVEL_channel_channel(...) __VA_ARGS__
#define VM_LOOKUP_FILE_EXTRA(level_, lookup_, type_, visitor_) \
    VM_LOOKUP_EXTRA_ENUMERATOR(file, level_, lookup_, type_, visitor_)
#define VM_LOOKUP_CHANNEL_EXTRA(level_, lookup_, type_, visitor_) \
    VM_LOOKUP_EXTRA_ENUMERATOR(channel, level_, lookup_, type_, visitor_)

// clang-format off
enum class ProfileList : std::uint8_t {
    none,
    VM_PROFILE_MEMBERS(VM_LOOKUP_ENUMERATOR)
    VM_PROFILE_PLANNED_MEMBERS(VM_LOOKUP_ENUMERATOR)
};
enum class ChannelList : std::uint8_t {
    none,
    VM_CHANNEL_MEMBERS(VM_LOOKUP_ENUMERATOR)
    VM_CHANNEL_PLANNED_MEMBERS(VM_LOOKUP_ENUMERATOR)
    VM_RESULTS_LOOKUP_EXTRAS(VM_LOOKUP_CHANNEL_EXTRA)
};
enum class FileList : std::uint8_t {
    none,
    VM_RESULTS_MEMBERS(VM_LOOKUP_ENUMERATOR)
    VM_RESULTS_PLANNED_MEMBERS(VM_LOOKUP_ENUMERATOR)
    VM_RESULTS_LOOKUP_EXTRAS(VM_LOOKUP_FILE_EXTRA)
};
// clang-format on

// The member name of a collection ("none" for none).
std::string_view lookupListName(ProfileList list);
std::string_view lookupListName(ChannelList list);
std::string_view lookupListName(FileList list);

// One test of a step on the wanted descriptor (or, for maskBit, on the searched container).
struct LookupTest {
    enum class Field : std::uint8_t {
        always,
        simpleType,   // resultType.simple_type
        complexType,  // resultType.complex_type
        plainType,    // complex_type 0 and simple_type = code
        seqType,
        maskBit,  // bit `code` of the searched container's result mask
    };
    Field field = Field::always;
    bool negate = false;
    std::int32_t code = 0;
    std::span<const std::int32_t> codes;  // when not empty, the value must be one of these

    bool matchesValue(std::int32_t value) const;
};

// One step: all tests pass, then the lists are searched in order until one hits.
template <class List>
struct LookupStep {
    std::array<LookupTest, 3> tests{};
    std::array<List, 5> lists{};  // List::none ends the row
    bool endOnMiss = true;
};

// Where a descriptor's seqType sends it. Any seqType that is neither channel nor profile goes to the
// file level, whose lists then refuse anything but 2, 5 and 6.
enum class LookupLevel : std::uint8_t { file, channel, profile };
LookupLevel lookupLevelOf(std::int32_t seqType);

// Position of the container a descriptor addresses, or none. Out-of-range channel or profile
// numbers address nothing: the caller never walks past a list's end.
struct LookupRoute {
    LookupLevel level = LookupLevel::file;
    bool found = false;
    std::size_t channel = 0;
    std::size_t profile = 0;
};
// `profileCount` answers the number of profiles of a channel already checked against
// `channelCount`; it is asked only for profile descriptors.
template <class ProfileCount>
LookupRoute routeSeqInfo(const SeqInfo& info, std::size_t channelCount, ProfileCount&& profileCount) {
    LookupRoute route;
    route.level = lookupLevelOf(info.seqType);
    if (route.level == LookupLevel::file) {
        route.found = true;
        return route;
    }
    if (info.chan < 0 || static_cast<std::size_t>(info.chan) >= channelCount)
        return route;
    route.channel = static_cast<std::size_t>(info.chan);
    if (route.level == LookupLevel::profile) {
        if (info.prof < 0 || static_cast<std::size_t>(info.prof) >= profileCount(route.channel))
            return route;
        route.profile = static_cast<std::size_t>(info.prof);
    }
    route.found = true;
    return route;
}

// The decision lists. A seqType that the level does not serve gives an empty list.
std::span<const LookupStep<ProfileList>> profileSequenceSteps(std::int32_t seqType);
std::span<const LookupStep<ProfileList>> profileResultSteps(std::int32_t seqType);
std::span<const LookupStep<ChannelList>> channelSequenceSteps(std::int32_t seqType);
std::span<const LookupStep<ChannelList>> channelResultSteps(std::int32_t seqType);
std::span<const LookupStep<FileList>> fileSequenceSteps();
std::span<const LookupStep<FileList>> fileResultSteps();

// Walks `steps` for `info`. The context answers ctx.maskBit(bit) and ctx.search(list), the latter
// true on a hit (after it has handed the element on). Answers whether a list hit.
template <class List, class Context>
bool runLookupSteps(std::span<const LookupStep<List>> steps, const SeqInfo& info, Context& ctx) {
    for (const LookupStep<List>& step : steps) {
        bool pass = true;
        for (const LookupTest& test : step.tests) {
            bool holds = true;
            switch (test.field) {
                case LookupTest::Field::always:
                    break;
                case LookupTest::Field::simpleType:
                    holds = test.matchesValue(info.resultType.simple_type);
                    break;
                case LookupTest::Field::complexType:
                    holds = test.matchesValue(info.resultType.complex_type);
                    break;
                case LookupTest::Field::plainType:
                    holds =
                        info.resultType.complex_type == 0 && test.matchesValue(info.resultType.simple_type);
                    break;
                case LookupTest::Field::seqType:
                    holds = test.matchesValue(info.seqType);
                    break;
                case LookupTest::Field::maskBit:
                    holds = ctx.maskBit(static_cast<std::size_t>(test.code));
                    break;
            }
            if (holds == test.negate) {
                pass = false;
                break;
            }
        }
        if (!pass)
            continue;
        for (List list : step.lists) {
            if (list == List::none)
                break;
            if (ctx.search(list))
                return true;
        }
        if (step.endOnMiss)
            return false;
    }
    return false;
}
