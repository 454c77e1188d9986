#pragma once
// Helpers of the setup records' serialize bodies: bit sets stored as signed enumerations, fixed arrays,
// levels that older class versions held in tenths, and vectors that later versions replaced with lists.
// The older forms are written too when a body runs with an older version, which only tests do: the
// program always writes the current version. Included only by serialize sources.

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/Db10Serialize.hpp"
#include "core/base/FixedPoint.hpp"

namespace vm::archive {

// A bit set stored as an enumeration (32-bit signed): the text forms write -1, not 4294967295.
template <class Archive>
void bitSet(Archive& ar, const char* name, std::uint32_t& bits) {
    std::int32_t stored = static_cast<std::int32_t>(bits);
    ar& boost::serialization::make_nvp(name, stored);
    if constexpr (Archive::is_loading::value)
        bits = static_cast<std::uint32_t>(stored);
}

// A fixed array in the library's form for plain arrays: the count, then the elements. A stored count
// above the size fails the load.
template <class Archive, class T, std::size_t N>
void fixedArray(Archive& ar, const char* name, std::array<T, N>& a) {
    ar& boost::serialization::make_nvp(name, *reinterpret_cast<T(*)[N]>(a.data()));
}

// A level that older class versions held in tenths of a decibel, kept in hundredths. Loading reads
// the stored tenths over the current value's; a product beyond the 32-bit range saturates.
template <class Archive>
void levelInTenths(Archive& ar, const char* name, Db100& level) {
    Db10 tenths = Db10::fromRaw(level.db100 / 10);
    ar& boost::serialization::make_nvp(name, tenths);
    if constexpr (Archive::is_loading::value) {
        const std::int64_t hundredths = static_cast<std::int64_t>(tenths.db10) * 10;
        level = Db100::fromRaw(static_cast<std::int32_t>(
            hundredths > INT32_MAX ? INT32_MAX : (hundredths < INT32_MIN + 1 ? INT32_MIN + 1 : hundredths)));
    }
}

// A list that older class versions stored as a vector; the list keeps the vector's order.
template <class Archive, class List>
void listAsVector(Archive& ar, const char* name, List& list) {
    std::vector<typename List::value_type> stored;
    if constexpr (Archive::is_saving::value)
        stored.assign(list.begin(), list.end());
    ar& boost::serialization::make_nvp(name, stored);
    if constexpr (Archive::is_loading::value) {
        list.clear();
        for (auto& element : stored)
            list.push_back(std::move(element));
    }
}

}  // namespace vm::archive
