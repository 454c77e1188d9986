#pragma once

// The walks over the results containers' members, generated from their member lists (see
// ResultsMembers.def). A visitor is any object callable with a reference to each element type it
// meets, answering true to go on and false to end the current group; it is passed by reference and
// never copied.

#include <cstddef>
#include <list>
#include <type_traits>

#include "core/types/MemberList.hpp"
#include "core/types/ResultsMask.hpp"

// The class an element reaches a walk as: itself, unless its sequence part is not its first base, in
// which case that part (the channel's impulse and wave sequences say so beside their class).
template <class T>
struct WalkedAs {
    using type = T;
};

// Hands each element of `list` to the visitor, front to back; false as soon as the visitor answers
// false, true after the last element (and for an empty list). A visitor that takes the derived sequences
// whole says so with `static constexpr bool takesWholeElements = true`.
template <class T, class V>
bool visitList(std::list<T>& list, V& visitor) {
    for (T& element : list) {
        bool goOn = false;
        if constexpr (requires { V::takesWholeElements; })
            goOn = visitor(element);
        else
            goOn = visitor(static_cast<typename WalkedAs<T>::type&>(element));
        if (!goOn)
            return false;
    }
    return true;
}

// A single record that is visited only while its bit of the level's mask is set, whether or not it
// holds values.
template <class T, class V>
bool visitGated(const ResultsMask& mask, std::size_t bit, T& record, V& visitor) {
    return !mask.test(bit) || visitor(record);
}

// The steps of one walk group over the member-list rows, for `(void)(true VM_X_MEMBERS(...))` in a
// function that names the container `walked` and the visitor `visitor`. Each step runs while the
// ones before it went on.
#define VM_MEMBER_WALK_RESULTS(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_MEMBER_IN_GROUP(results, group_, &&VM_MEMBER_WALK_STEP_##shape_(name_, bits_))
#define VM_MEMBER_WALK_SEQUENCES(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_MEMBER_IN_GROUP(sequences, group_, &&VM_MEMBER_WALK_STEP_##shape_(name_, bits_))
#define VM_MEMBER_WALK_STEP_list(name_, bits_) visitList(walked.name_, visitor)
#define VM_MEMBER_WALK_STEP_accessor(name_, bits_) visitList(walked.name_(), visitor)
#define VM_MEMBER_WALK_STEP_gated(name_, bits_)                                                           \
    visitGated(walked.resultsMask, std::remove_cvref_t<decltype(walked)>::VM_UNPAREN bits_, walked.name_, \
               visitor)
#define VM_MEMBER_WALK_STEP_value(name_, bits_) true
