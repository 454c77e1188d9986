#pragma once
// Objects kept in one settings text value: the wide-text archive of the object under the item "val".
// Include only where the object's serialize body is visible (a *Serialize.hpp) and the archive
// classes are wanted; the stream itself knows nothing of archives.
//
// Loading goes into a fresh object that replaces the target only when the whole text was one
// complete archive of it, so a damaged text or the archive of another type changes nothing.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <boost/serialization/nvp.hpp>

#include "core/archive/WideTextIArchive.hpp"
#include "core/archive/WideTextOArchive.hpp"
#include "core/types/SettingsStream.hpp"

namespace vm::archive {

// The archive text of `object`; false (and `text` unchanged) when it cannot be archived.
template <class T>
bool archiveToText(const T& object, std::wstring& text) {
    try {
        std::wstring out;
        {
            WideTextOArchive ar(out);
            ar << boost::serialization::make_nvp("val", object);
        }
        text = std::move(out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Loads `object` from its archive text; false (and `object` unchanged) when the text is not one.
template <class T>
bool archiveFromText(std::wstring_view text, T& object) {
    try {
        WideTextIArchive ar(text);
        T fresh{};
        ar >> boost::serialization::make_nvp("val", fresh);
        if (!ar.atEnd())
            return false;
        object = std::move(fresh);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vm::archive

// Stores `object` as its archive text, or loads it back. Writing reports false, and writes nothing,
// when the object cannot be archived; reading reports false when the value is missing or is not a
// whole archive of the object, which then stays as it was.
template <class T>
bool exchangeArchived(SettingsStream& stream, const std::wstring& name, T& object) {
    std::wstring text;
    if (stream.isWriting())
        return vm::archive::archiveToText(object, text) && !text.empty() && stream.writeWString(name, text);
    return stream.readWString(name, text) && vm::archive::archiveFromText(text, object);
}
