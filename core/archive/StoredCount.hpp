#pragma once
// A number of elements stored as a plain 32-bit integer ("nofChannels", "nofProfiles") from which the
// loader makes that many elements before it reads them. Loading reads it as the archive's collection
// count, whose stored form is the same, so it meets the same checks as every other count (no more than
// the data left can back, within the caps) and, further, the caller's cap, before anything is made.

#include <cstddef>
#include <cstdint>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/nvp.hpp>

namespace vm::archive {

template <class Archive>
void storedCount(Archive& ar, const char* name, std::int32_t& count, std::int32_t cap) {
    if constexpr (Archive::is_saving::value) {
        ar << boost::serialization::make_nvp(name, count);
    } else {
        boost::serialization::collection_size_type n(0);
        ar >> boost::serialization::make_nvp(name, n);
        if (static_cast<std::size_t>(n) > static_cast<std::size_t>(cap))
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                                    name);
        count = static_cast<std::int32_t>(static_cast<std::size_t>(n));
    }
}

}  // namespace vm::archive
