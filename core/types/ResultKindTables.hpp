#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>

#include "core/types/ComplexResultType.hpp"

// A table of (key, value) pairs unique on both sides, read in both directions. The logger total
// results name their values by kind bits (1, 2, 4 ...); these tables tie each bit to the simple result
// type that stands for it.
class TwoWayTable {
public:
    TwoWayTable() = default;
    // Pairs in order; a pair whose key or value is already present is left out.
    TwoWayTable(std::initializer_list<std::pair<std::int32_t, std::int32_t>> pairs);

    // False (and nothing added) when the key or the value is already present.
    bool add(std::int32_t key, std::int32_t value);

    bool valueOf(std::int32_t key, std::int32_t& value) const;
    bool keyOf(std::int32_t value, std::int32_t& key) const;

    std::size_t size() const { return byKey_.size(); }
    const std::map<std::int32_t, std::int32_t>& pairs() const { return byKey_; }

private:
    std::map<std::int32_t, std::int32_t> byKey_;
    std::map<std::int32_t, std::int32_t> byValue_;
};

// Kind bit -> simple result type. Each table is built on first use and never changes.
const TwoWayTable& loggerDoseTotalKinds();
const TwoWayTable& loggerHistogramTotalKinds();
const TwoWayTable& loggerOctaveTotalKinds();
const TwoWayTable& loggerPeakTotalKinds();
const TwoWayTable& loggerVibDoseKinds();

// The result type of a kind (its simple type, complex type 0); a default-constructed type when the
// kind is not in the table.
ComplexResultType resultTypeOfKind(const TwoWayTable& table, std::int32_t kind);
// The kind of a simple result type; false when the type is not in the table.
bool kindOfResultType(const TwoWayTable& table, std::int32_t simpleType, std::int32_t& kind);

// View kind of the window factory -> the command that opens that view.
const TwoWayTable& viewKindCommands();
// The menu text of a view-opening command; empty for a command without one or one not in the table.
std::wstring_view viewCommandMenuText(std::int32_t command);
