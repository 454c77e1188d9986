#include "core/archive/WaveFormatSerialize.hpp"

#include <cstdint>

#include "core/archive/AllArchives.hpp"
#include "core/archive/SetupSerializeSupport.hpp"

namespace vm::archive {

// The base format of the platform structure, a record of its own in the stored form.
struct WaveFormatEx {
    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;
    std::uint16_t cbSize = 0;
};

template <class Archive>
void serialize(Archive& ar, WaveFormatEx& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("wf.wFormatTag", v.wFormatTag);
    ar& make_nvp("wf.nChannels", v.nChannels);
    ar& make_nvp("wf.nSamplesPerSec", v.nSamplesPerSec);
    ar& make_nvp("wf.nAvgBytesPerSec", v.nAvgBytesPerSec);
    ar& make_nvp("wf.nBlockAlign", v.nBlockAlign);
    ar& make_nvp("wf.wBitsPerSample", v.wBitsPerSample);
    ar& make_nvp("wf.cbSize", v.cbSize);
}

}  // namespace vm::archive

BOOST_CLASS_VERSION(vm::archive::WaveFormatEx, 0)

namespace vm::platform {

template <class Archive>
void serialize(Archive& ar, Guid& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("guid.Data1", v.data1);
    ar& make_nvp("guid.Data2", v.data2);
    ar& make_nvp("guid.Data3", v.data3);
    vm::archive::fixedArray(ar, "guid.Data4", v.data4);
}

template <class Archive>
void serialize(Archive& ar, WaveFormatExtensible& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    // The base format is a record of its own in the stored form.
    vm::archive::WaveFormatEx format{v.wFormatTag,  v.nChannels,      v.nSamplesPerSec, v.nAvgBytesPerSec,
                                     v.nBlockAlign, v.wBitsPerSample, v.cbSize};
    ar& make_nvp("wf.Format", format);
    if constexpr (Archive::is_loading::value) {
        v.wFormatTag = format.wFormatTag;
        v.nChannels = format.nChannels;
        v.nSamplesPerSec = format.nSamplesPerSec;
        v.nAvgBytesPerSec = format.nAvgBytesPerSec;
        v.nBlockAlign = format.nBlockAlign;
        v.wBitsPerSample = format.wBitsPerSample;
        v.cbSize = format.cbSize;
    }
    ar& make_nvp("wf.Samples.wReserved", v.wValidBitsPerSample);
    ar& make_nvp("wf.dwChannelMask", v.dwChannelMask);
    ar& make_nvp("wf.SubFormat", v.SubFormat);
}

VM_INSTANTIATE_SERIALIZE(Guid)
VM_INSTANTIATE_SERIALIZE(WaveFormatExtensible)

}  // namespace vm::platform
