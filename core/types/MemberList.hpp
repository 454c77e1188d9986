#pragma once

// Helpers that expand the rows of the results containers' member lists
// (core/types/ProfileResultsMembers.def, core/results/ChannelResultsMembers.def, ResultsMembers.def).
// A row is X(shape, name, look-up name, (type), group, (bits), visitor); each helper below takes a
// whole row and picks what it needs, so a list is expanded by passing it the helper:
// VM_PROFILE_MEMBERS(VM_MEMBER_DECLARE).

#include <cstddef>
#include <initializer_list>

#include "core/types/ResultsMask.hpp"

// Strips the parentheses around a type or a bit list: VM_UNPAREN (a, b) gives a, b.
#define VM_UNPAREN(...) __VA_ARGS__

// The member's declaration; an accessor row declares nothing (its list lives in another member).
#define VM_MEMBER_DECLARE(shape, name, lookup, type, group, bits, visitor) \
    VM_MEMBER_DECLARE_##shape(name, type)
#define VM_MEMBER_DECLARE_list(name, type) std::list<VM_UNPAREN type> name{};
#define VM_MEMBER_DECLARE_gated(name, type) VM_UNPAREN type name{};
#define VM_MEMBER_DECLARE_value(name, type) VM_UNPAREN type name{};
#define VM_MEMBER_DECLARE_accessor(name, type)

// The expression that reaches the member's list or record on the object `obj`.
#define VM_MEMBER_ACCESS(obj, shape, name) VM_MEMBER_ACCESS_##shape(obj, name)
#define VM_MEMBER_ACCESS_list(obj, name) (obj).name
#define VM_MEMBER_ACCESS_gated(obj, name) (obj).name
#define VM_MEMBER_ACCESS_value(obj, name) (obj).name
#define VM_MEMBER_ACCESS_accessor(obj, name) (obj).name()

// `code` when the row's group is `wanted` (results or sequences), nothing otherwise.
#define VM_MEMBER_IN_GROUP(wanted, group, ...) VM_MEMBER_IN_##wanted##_##group(__VA_ARGS__)
#define VM_MEMBER_IN_results_results(...) __VA_ARGS__
#define VM_MEMBER_IN_results_sequences(...)
#define VM_MEMBER_IN_results_unvisited(...)
#define VM_MEMBER_IN_sequences_results(...)
#define VM_MEMBER_IN_sequences_sequences(...) __VA_ARGS__
#define VM_MEMBER_IN_sequences_unvisited(...)

// `code` for the rows of one shape only.
#define VM_MEMBER_IF_LIST(shape, ...) VM_MEMBER_IF_LIST_##shape(__VA_ARGS__)
#define VM_MEMBER_IF_LIST_list(...) __VA_ARGS__
#define VM_MEMBER_IF_LIST_gated(...)
#define VM_MEMBER_IF_LIST_value(...)
#define VM_MEMBER_IF_LIST_accessor(...)
#define VM_MEMBER_IF_GATED(shape, ...) VM_MEMBER_IF_GATED_##shape(__VA_ARGS__)
#define VM_MEMBER_IF_GATED_list(...)
#define VM_MEMBER_IF_GATED_gated(...) __VA_ARGS__
#define VM_MEMBER_IF_GATED_value(...)
#define VM_MEMBER_IF_GATED_accessor(...)
// `code` for the rows the look-up and the walks can reach (all but values).
#define VM_MEMBER_IF_REACHED(shape, ...) VM_MEMBER_IF_REACHED_##shape(__VA_ARGS__)
#define VM_MEMBER_IF_REACHED_list(...) __VA_ARGS__
#define VM_MEMBER_IF_REACHED_gated(...) __VA_ARGS__
#define VM_MEMBER_IF_REACHED_accessor(...) __VA_ARGS__
#define VM_MEMBER_IF_REACHED_value(...)

// `code` when the row declares the visitor's operation for its type.
// (The marker is pasted after `is` so that `_` does not make a name with a double underscore, which
// is reserved.)
#define VM_MEMBER_IF_VISITOR(visitor, ...) VM_MEMBER_IF_VISITOR_is##visitor(__VA_ARGS__)
#define VM_MEMBER_IF_VISITOR_isV(...) __VA_ARGS__
#define VM_MEMBER_IF_VISITOR_is_(...)

// The mask rule of the list rows: each bit a list names is cleared, then set while any list naming it
// holds elements. For `VM_X_MEMBERS(VM_MEMBER_LIST_BITS)` in a member function of the container, with a
// `vm::members::ListBits listBits` beside it; `listBits.applyTo(mask)` then writes the bits.
#define VM_MEMBER_LIST_BITS(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_MEMBER_IF_LIST(shape_, listBits.rule(!name_.empty(), {VM_UNPAREN bits_});)

namespace vm::members {

class ListBits {
public:
    void rule(bool holds, std::initializer_list<std::size_t> bits) {
        for (std::size_t bit : bits) {
            decided.set(bit);
            if (holds)
                value.set(bit);
        }
    }
    void applyTo(ResultsMask& mask) const {
        mask &= ~decided;
        mask |= value;
    }

private:
    ResultsMask decided;
    ResultsMask value;
};

}  // namespace vm::members

// Binds a row's elements to a setup, in a member function taking `settings`: every element of a list,
// a gated record only while its bit is set.
#define VM_MEMBER_ATTACH(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_MEMBER_ATTACH_##shape_(name_, bits_)
#define VM_MEMBER_ATTACH_list(name_, bits_) \
    for (auto& element : name_)             \
        element.attachSettings(settings);
#define VM_MEMBER_ATTACH_gated(name_, bits_) \
    if (resultsMask.test(VM_UNPAREN bits_))  \
        name_.attachSettings(settings);
#define VM_MEMBER_ATTACH_accessor(name_, bits_) \
    for (auto& element : name_())               \
        element.attachSettings(settings);
#define VM_MEMBER_ATTACH_value(name_, bits_)

// Swaps a row's member with the one of `other` (accessor rows are swapped with the member holding them),
// in a member function that has `using std::swap;`.
#define VM_MEMBER_SWAP(shape_, name_, lookup_, type_, group_, bits_, visitor_) VM_MEMBER_SWAP_##shape_(name_)
#define VM_MEMBER_SWAP_list(name_) swap(name_, other.name_);
#define VM_MEMBER_SWAP_gated(name_) swap(name_, other.name_);
#define VM_MEMBER_SWAP_value(name_) swap(name_, other.name_);
#define VM_MEMBER_SWAP_accessor(name_)
