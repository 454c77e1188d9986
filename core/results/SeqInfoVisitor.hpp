#pragma once

// The visitor of the descriptor look-up: one virtual operation per element class that the look-up
// can reach, each doing nothing unless overridden. The operations are declared side by side from the
// containers' member lists (ResultsMembers.def and its kin), so a list a container adds is served
// without edits here.
//
// Callers rarely derive from SeqInfoVisitor themselves: VisitItemFunc<F, A> turns any functor with
// call operations (element&, A&) into one, and an element the functor cannot take gets the no-op.

#include <type_traits>

#include "core/results/Results.hpp"
#include "core/types/VibDoseResults.hpp"

// The operation of a member-list row that declares one (visitor column V).
#define VM_SEQINFO_VISITOR_OPERATION(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_MEMBER_IF_VISITOR(visitor_, virtual void visit(VM_UNPAREN type_&){})
#define VM_SEQINFO_VISITOR_EXTRA_OPERATION(level_, lookup_, type_, visitor_) \
    VM_MEMBER_IF_VISITOR(visitor_, virtual void visit(VM_UNPAREN type_&){})

// The look-up's visitor: override visit for the element classes of interest. Elements are handed
// over whole (a calculated record as its CalcResult, a marker sequence as itself); a reference is
// valid during the call only.
class SeqInfoVisitor {
public:
    // The profile's list names its classes through the engine's choice of them.
    using Types = ProfileResultsTypes;

    virtual ~SeqInfoVisitor() = default;

    VM_PROFILE_MEMBERS(VM_SEQINFO_VISITOR_OPERATION)
    VM_CHANNEL_MEMBERS(VM_SEQINFO_VISITOR_OPERATION)
    VM_RESULTS_MEMBERS(VM_SEQINFO_VISITOR_OPERATION)
    VM_RESULTS_LOOKUP_EXTRAS(VM_SEQINFO_VISITOR_EXTRA_OPERATION)
};

// Adapter between the look-up and a functor: each element goes to func(element, arg) when the
// functor can take it (a calculated element also reaches an operation for its plain class), and
// to nothing otherwise. Holds both by address; both must outlive the look-up call.
#define VM_VISIT_ITEM_OPERATION(shape_, name_, lookup_, type_, group_, bits_, visitor_) \
    VM_MEMBER_IF_VISITOR(                                                               \
        visitor_, void visit(VM_UNPAREN type_& item) override { call(item); })
#define VM_VISIT_ITEM_EXTRA_OPERATION(level_, lookup_, type_, visitor_) \
    VM_MEMBER_IF_VISITOR(                                               \
        visitor_, void visit(VM_UNPAREN type_& item) override { call(item); })

template <class F, class A>
class VisitItemFunc : public SeqInfoVisitor {
public:
    VisitItemFunc(F& func, A& arg) : func(&func), arg(&arg) {}

    VM_PROFILE_MEMBERS(VM_VISIT_ITEM_OPERATION)
    VM_CHANNEL_MEMBERS(VM_VISIT_ITEM_OPERATION)
    VM_RESULTS_MEMBERS(VM_VISIT_ITEM_OPERATION)
    VM_RESULTS_LOOKUP_EXTRAS(VM_VISIT_ITEM_EXTRA_OPERATION)

private:
    // An element the functor has no operation for is left alone.
    template <class T>
    void call(T& item) {
        if constexpr (std::is_invocable_v<F&, T&, A&>)
            (*func)(item, *arg);
    }

    F* func;
    A* arg;
};
