#include "core/types/TrpMergingOptions.hpp"

#include "core/types/SettingsStream.hpp"

bool TrpMergingOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream)
        return false;
    if (!stream->open(path))
        return true;
    bool ok = stream->exchange(L"SLMMask", slmMask);
    ok = stream->exchange(L"VLMMask", vlmMask) && ok;
    ok = stream->exchange(L"DoseMask", doseMask) && ok;
    ok = stream->exchange(L"MergeMode", mergeMode) && ok;
    // Older settings named the multifile mode 2.
    if (!stream->isWriting() && mergeMode == 2)
        mergeMode = multifileMode;
    ok = stream->exchange(L"MergeCorrectDates", correctDates) && ok;
    stream->close();
    return ok;
}
