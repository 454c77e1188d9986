#include "settings/GlobalMaskOptions.hpp"

#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/SettingsArchived.hpp"
#include "core/types/SettingsStream.hpp"

// An entry is stored as its four numbers, as the tuple it was at first.
template <class Archive>
void serialize(Archive& ar, GlobalMaskEntry& e, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("element", e.result);
    ar& boost::serialization::make_nvp("element", e.dimension);
    ar& boost::serialization::make_nvp("element", e.filter);
    ar& boost::serialization::make_nvp("element", e.detector);
}
BOOST_CLASS_VERSION(GlobalMaskEntry, 0)

std::wstring maskToText(const GlobalMask& mask) {
    std::wstring text;
    vm::archive::archiveToText(mask, text);
    return text;
}

bool maskFromText(const std::wstring& text, GlobalMask& mask) {
    return vm::archive::archiveFromText(text, mask);
}

bool GlobalMaskOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream || !stream->open(path))
        return false;
    GlobalMask* groups[] = {&SLMMask, &NoiseMask, &HAMask, &WBMask};
    const wchar_t* names[] = {L"SLMMAsk", L"NoiseMAsk", L"HAMAsk", L"WBMAsk"};
    for (int i = 0; i < 4; ++i) {
        std::wstring text = stream->isWriting() ? maskToText(*groups[i]) : std::wstring();
        stream->exchange(names[i], text);
        if (!stream->isWriting())
            maskFromText(text, *groups[i]);
    }
    stream->close();
    return true;
}
