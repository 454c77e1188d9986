#pragma once

// The visitor of the descriptor look-up: one virtual operation per element class that the look-up
// can reach, each doing nothing unless overridden. The classes are taken from the containers'
// members named in the decision lists, so a list a container adds is served without edits here.
//
// Callers rarely derive from SeqInfoVisitor themselves: VisitItemFunc<F, A> turns any functor with
// call operations (element&, A&) into one, and an element the functor cannot take gets the no-op.

#include <concepts>
#include <list>
#include <type_traits>
#include <utility>

#include "core/results/Results.hpp"
#include "core/results/SeqInfoLookupTables.hpp"
#include "core/types/VibDoseResults.hpp"

namespace vm::lookup_detail {

template <class... Ts>
struct TypeList {};

// Appends T unless it is void or already listed.
template <class L, class T>
struct Append;
template <class... Ts, class T>
struct Append<TypeList<Ts...>, T> {
    static constexpr bool skip = std::is_void_v<T> || (std::is_same_v<T, Ts> || ...);
    using type = std::conditional_t<skip, TypeList<Ts...>, TypeList<Ts..., T>>;
};
template <class L, class... Ts>
struct AppendAll {
    using type = L;
};
template <class L, class T, class... Ts>
struct AppendAll<L, T, Ts...> {
    using type = typename AppendAll<typename Append<L, T>::type, Ts...>::type;
};

// A list member (std::list or a class derived from it) yields its element class, a single member
// its own class.
template <class M>
concept ListMember = requires {
    typename M::value_type;
}
&&std::derived_from<M, std::list<typename M::value_type, typename M::allocator_type>>;
template <class M>
struct ElementOf {
    using type = M;
};
template <ListMember M>
struct ElementOf<M> {
    using type = typename M::value_type;
};

// One accessor per member name and level; `in<C>` tells whether the container has it (as a data
// member or as an accessor function).
#define VM_LOOKUP_MEMBER_TAG(name, ...)                                                         \
    struct name {                                                                               \
        template <class C>                                                                      \
        static constexpr bool in = requires(C & c) {                                            \
            c.name;                                                                             \
        }                                                                                       \
        || requires(C & c) { c.name(); }                                                        \
        __VA_OPT__(|| requires(C & c) { c.__VA_ARGS__; });                                      \
        template <class C>                                                                      \
        static decltype(auto) get(C& c) {                                                       \
            if constexpr (requires { c.name; })                                                 \
                return (c.name);                                                                \
            __VA_OPT__(else if constexpr (requires { c.__VA_ARGS__; }) return (c.__VA_ARGS__);) \
            else return (c.name());                                                             \
        }                                                                                       \
    };
namespace profile_tags {
VM_PROFILE_LOOKUP_LISTS(VM_LOOKUP_MEMBER_TAG)
}
namespace channel_tags {
VM_CHANNEL_LOOKUP_LISTS(VM_LOOKUP_MEMBER_TAG)
}
namespace file_tags {
VM_FILE_LOOKUP_LISTS(VM_LOOKUP_MEMBER_TAG)
}
#undef VM_LOOKUP_MEMBER_TAG

template <class C, class Tag>
struct MemberElement {
    using type = void;
};
template <class C, class Tag>
requires Tag::template in<C> struct MemberElement<C, Tag> {
    using type = typename ElementOf<std::remove_cvref_t<decltype(Tag::get(std::declval<C&>()))>>::type;
};
template <class C, class Tag>
using MemberElementT = typename MemberElement<C, Tag>::type;

// The FFT results inside a tonality result, when the channel keeps tonality results.
template <class Channel>
struct TonalityFFT {
    using type = void;
};
template <class Channel>
requires requires(Channel& c) {
    c.tonalityResults.front().shortBandFFT;
}
struct TonalityFFT<Channel> {
    using type = std::remove_cvref_t<decltype(std::declval<Channel&>().tonalityResults.front().shortBandFFT)>;
};

// The channel record class: the element of the container's channel list once it has one.
template <class R>
struct ChannelOf {
    using type = void;
};
template <class R>
requires requires(R& r) {
    r.channelResults;
}
struct ChannelOf<R> {
    using type = typename std::remove_cvref_t<decltype(std::declval<R&>().channelResults)>::value_type;
};

template <class R>
struct AllElements {
    using Channel = typename ChannelOf<R>::type;
    template <class Tag>
    using P = MemberElementT<ProfileResults, Tag>;
    template <class Tag>
    using C = std::conditional_t<std::is_void_v<Channel>, void, MemberElementT<Channel, Tag>>;
    template <class Tag>
    using F = MemberElementT<R, Tag>;

#define VM_LOOKUP_P(name, ...) , P<profile_tags::name>
#define VM_LOOKUP_C(name, ...) , C<channel_tags::name>
#define VM_LOOKUP_F(name, ...) , F<file_tags::name>
    using type =
        typename AppendAll<TypeList<>, R, ProfileResults, VibDoseResults, Channel,
                           typename TonalityFFT<Channel>::type VM_PROFILE_LOOKUP_LISTS(VM_LOOKUP_P)
                               VM_CHANNEL_LOOKUP_LISTS(VM_LOOKUP_C) VM_FILE_LOOKUP_LISTS(VM_LOOKUP_F)>::type;
#undef VM_LOOKUP_P
#undef VM_LOOKUP_C
#undef VM_LOOKUP_F
};

// A single chain of bases, one virtual operation each, so a visitor carries one table pointer.
struct VisitorRoot {
    struct Never {};
    virtual ~VisitorRoot() = default;
    virtual void visit(Never&) {}
};
template <class Base, class T>
struct VisitorLink : Base {
    using Base::visit;
    virtual void visit(T&) {}
};
template <class Base, class L>
struct VisitorChain;
template <class Base>
struct VisitorChain<Base, TypeList<>> {
    using type = Base;
};
template <class Base, class T, class... Ts>
struct VisitorChain<Base, TypeList<T, Ts...>> {
    using type = typename VisitorChain<VisitorLink<Base, T>, TypeList<Ts...>>::type;
};

using ElementTypes = AllElements<Results>::type;

}  // namespace vm::lookup_detail

// The look-up's visitor: override visit for the element classes of interest. Elements are handed
// over whole (a calculated record as its CalcResult, a marker sequence as itself); a reference is
// valid during the call only.
class SeqInfoVisitor : public vm::lookup_detail::VisitorChain<vm::lookup_detail::VisitorRoot,
                                                              vm::lookup_detail::ElementTypes>::type {
public:
    using Base = vm::lookup_detail::VisitorChain<vm::lookup_detail::VisitorRoot,
                                                 vm::lookup_detail::ElementTypes>::type;
    using Base::visit;
};

namespace vm::lookup_detail {

template <class F, class A>
struct VisitItemFuncBase : SeqInfoVisitor {
    VisitItemFuncBase(F& func, A& arg) : func(&func), arg(&arg) {}
    // An element the functor has no operation for is left alone.
    template <class T>
    void call(T& item) {
        if constexpr (std::is_invocable_v<F&, T&, A&>)
            (*func)(item, *arg);
    }
    F* func;
    A* arg;
};
template <class Base, class T>
struct VisitItemLink : Base {
    using Base::Base;
    using Base::visit;
    void visit(T& item) override { this->call(item); }
};
template <class Base, class L>
struct VisitItemChain;
template <class Base>
struct VisitItemChain<Base, TypeList<>> {
    using type = Base;
};
template <class Base, class T, class... Ts>
struct VisitItemChain<Base, TypeList<T, Ts...>> {
    using type = typename VisitItemChain<VisitItemLink<Base, T>, TypeList<Ts...>>::type;
};

}  // namespace vm::lookup_detail

// Adapter between the look-up and a functor: each element goes to func(element, arg) when the
// functor can take it (a calculated element also reaches an operation for its plain class), and
// to nothing otherwise. Holds both by address; both must outlive the look-up call.
template <class F, class A>
class VisitItemFunc : public vm::lookup_detail::VisitItemChain<vm::lookup_detail::VisitItemFuncBase<F, A>,
                                                               vm::lookup_detail::ElementTypes>::type {
    using Chain = typename vm::lookup_detail::VisitItemChain<vm::lookup_detail::VisitItemFuncBase<F, A>,
                                                             vm::lookup_detail::ElementTypes>::type;

public:
    VisitItemFunc(F& func, A& arg) : Chain(func, arg) {}
};
