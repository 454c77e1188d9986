#pragma once
// Helpers of the archive tests: a little-endian byte builder for hand-written fixtures and save/load
// round trips through each archive kind.

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "core/archive/AllArchives.hpp"
#include "core/archive/LoadCommit.hpp"

namespace vm::archive::test {

// Bytes of a fixture, written field by field.
class Bytes {
public:
    Bytes& u8(std::uint8_t v) { return raw(&v, 1); }
    Bytes& i16(std::int16_t v) { return raw(&v, 2); }
    Bytes& u32(std::uint32_t v) { return raw(&v, 4); }
    Bytes& i32(std::int32_t v) { return raw(&v, 4); }
    Bytes& i64(std::int64_t v) { return raw(&v, 8); }
    Bytes& f64(double v) { return raw(&v, 8); }
    Bytes& ascii(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        return raw(s.data(), s.size());
    }
    // A wide string given as its UTF-16 code units.
    Bytes& units(std::u16string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        for (char16_t c : s) {
            const std::uint16_t v = c;
            raw(&v, 2);
        }
        return *this;
    }
    // Tracking flag and class version before the first object of a class.
    Bytes& classInfo(std::uint32_t version, bool tracked = false) { return u8(tracked ? 1 : 0).u32(version); }
    // The archive header: signature, library version 20, sizes 4, 4, 4, 8 and the byte-order check.
    Bytes& header(std::uint16_t libraryVersion = 20) {
        ascii("serialization::archive");
        raw(&libraryVersion, 2);
        return u8(4).u8(4).u8(4).u8(8).i32(1);
    }
    const std::string& str() const { return m_bytes; }

private:
    Bytes& raw(const void* p, std::size_t n) {
        m_bytes.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string m_bytes;
};

// The bytes of a UTF-16LE text holding the given code units.
inline std::string utf16le(std::wstring_view text) {
    std::string out;
    for (wchar_t c : text) {
        std::u16string units;
        appendUtf16(units, static_cast<char32_t>(c));
        for (char16_t u : units) {
            out.push_back(static_cast<char>(u & 0xFF));
            out.push_back(static_cast<char>(u >> 8));
        }
    }
    return out;
}

// Archive kinds as test parameters: how to save values and load them back.
struct BinaryKind {
    using Stored = std::string;
    template <class... T>
    static Stored save(const boost::serialization::nvp<T>&... v) {
        std::ostringstream out(std::ios::binary);
        {
            BinaryOArchive ar(out);
            (ar << ... << v);
        }
        return out.str();
    }
    template <class... T>
    static void load(const Stored& s, const boost::serialization::nvp<T>&... v) {
        std::istringstream in(s, std::ios::binary);
        BinaryIArchive ar(in);
        loadCommitted(ar, v...);
    }
};

// Text side file: UTF-16LE bytes on a byte stream.
struct WideTextFileKind {
    using Stored = std::string;
    template <class... T>
    static Stored save(const boost::serialization::nvp<T>&... v) {
        std::ostringstream out(std::ios::binary);
        {
            WideTextOArchive ar(out);
            (ar << ... << v);
        }
        return out.str();
    }
    template <class... T>
    static void load(const Stored& s, const boost::serialization::nvp<T>&... v) {
        std::istringstream in(s, std::ios::binary);
        WideTextIArchive ar(in);
        loadCommitted(ar, v...);
    }
};

// Settings string: the text in a std::wstring.
struct WideTextStringKind {
    using Stored = std::wstring;
    template <class... T>
    static Stored save(const boost::serialization::nvp<T>&... v) {
        std::wstring text;
        {
            WideTextOArchive ar(text);
            (ar << ... << v);
        }
        return text;
    }
    template <class... T>
    static void load(const Stored& s, const boost::serialization::nvp<T>&... v) {
        WideTextIArchive ar(s);
        loadCommitted(ar, v...);
    }
};

}  // namespace vm::archive::test
