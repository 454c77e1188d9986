#include "core/archive/BitMaskSerialize.hpp"

#include <cstdint>
#include <utility>
#include <vector>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, BitMask& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    std::uint32_t bitCount = v.bitCount;
    std::vector<std::uint32_t> blocks;
    if constexpr (Archive::is_saving::value) {
        blocks = v.words;
        blocks.resize((std::uint64_t{bitCount} + 31) / 32, 0u);
    }
    ar& make_nvp("m_num_bits", bitCount);
    ar& make_nvp("m_bits", blocks);
    if constexpr (Archive::is_loading::value) {
        // The blocks must hold exactly the bits counted; the count alone must not size anything.
        if (blocks.size() != (std::uint64_t{bitCount} + 31) / 32)
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                                    "bit count does not match its blocks");
        if (bitCount % 32 != 0 && !blocks.empty())
            blocks.back() &= (std::uint32_t{1} << (bitCount % 32)) - 1;  // bits past the count are not ours
        v.words = std::move(blocks);
        v.bitCount = bitCount;
    }
}

VM_INSTANTIATE_SERIALIZE(BitMask)
