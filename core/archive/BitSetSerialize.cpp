#include "core/archive/BitSetSerialize.hpp"

#include <cstdint>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"

namespace vm::archive {

template <class Archive>
void serialize(Archive& ar, BitSet& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    std::vector<bool>& bits = *v.bits;
    std::int32_t size = static_cast<std::int32_t>(bits.size());
    std::vector<std::uint32_t> blocks;
    if constexpr (Archive::is_saving::value) {
        blocks.assign((bits.size() + 31) / 32, 0);
        for (std::size_t i = 0; i < bits.size(); ++i)
            if (bits[i])
                blocks[i / 32] |= std::uint32_t{1} << (i % 32);
    }
    ar& make_nvp("size", size);
    ar& make_nvp("vec", blocks);
    if constexpr (Archive::is_loading::value) {
        // The bit count must fit the blocks that came with it; it decides the allocation.
        if (size < 0 || static_cast<std::uint64_t>(size) > blocks.size() * std::uint64_t{32})
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                                    "bit set larger than its blocks");
        bits.assign(static_cast<std::size_t>(size), false);
        for (std::size_t i = 0; i < bits.size(); ++i)
            bits[i] = (blocks[i / 32] >> (i % 32)) & 1u;
    }
}

VM_INSTANTIATE_SERIALIZE(BitSet)

}  // namespace vm::archive
