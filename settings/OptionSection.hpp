#pragma once
// The frame every option record's routine shares: no stream gives false; the section is opened (in
// the system-wide defaults when `defaultUser` is set); when it cannot be opened the routine gives
// `missingSection` without exchanging anything; otherwise `body(stream)` exchanges the values and its
// result is returned after the section is closed.

#include <string>

#include "core/types/SettingsStream.hpp"

template <class Body>
bool serializeSection(SettingsStream* stream, const std::wstring& path, bool missingSection, Body body,
                      bool defaultUser = false) {
    if (!stream)
        return false;
    if (!(defaultUser ? stream->openDefaultUser(path) : stream->open(path)))
        return missingSection;
    const bool ok = body(*stream);
    stream->close();
    return ok;
}
