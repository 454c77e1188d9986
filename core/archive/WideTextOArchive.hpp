#pragma once
// Wide-text output archive giving the stored text form: "22 serialization::archive 20" and then every
// value in decimal, separated by single blanks (an object number starts a new line); 64-bit floats in
// scientific notation with 17 digits after the point and a three-digit exponent
// ("4.00000000000000000e+001"); a string as its count of UTF-16 code units, a blank and its characters.
// The archive ends with a line break when it is destroyed.
//
// On a byte stream every character is written as UTF-16LE without a byte-order mark (a text side file);
// on a std::wstring the characters are appended as they are (a settings string).
// Usage as for BinaryOArchive.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/archive/detail/common_oarchive.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include "core/archive/ArchiveFormat.hpp"

namespace vm::archive {

class WideTextOArchive : public boost::archive::detail::common_oarchive<WideTextOArchive> {
    using Base = boost::archive::detail::common_oarchive<WideTextOArchive>;

public:
    // UTF-16LE onto a byte stream.
    explicit WideTextOArchive(std::ostream& os, unsigned flags = 0);
    // Characters appended to `text`.
    explicit WideTextOArchive(std::wstring& text, unsigned flags = 0);
    ~WideTextOArchive() override;

    template <class T>
    void save_override(T& t) {
        Base::save_override(t);
    }
    void save_override(const boost::archive::class_id_optional_type&) {}
    void save_override(const boost::archive::class_name_type& t);
    // Each object number starts a new line, as in the library's text archives.
    void save_override(const boost::archive::object_id_type& t);
    void save_override(const boost::archive::object_reference_type& t) { putUnsigned(std::uint32_t(t)); }
    void save_override(const boost::archive::class_id_type& t) { putSigned(std::int16_t(t)); }
    void save_override(const boost::archive::class_id_reference_type& t) { putSigned(std::int16_t(t)); }
    void save_override(const boost::archive::tracking_type& t) {
        putUnsigned(static_cast<bool>(t) ? 1u : 0u);
    }
    void save_override(const boost::archive::version_type& t) { putUnsigned(std::uint32_t(t)); }
    void save_override(const boost::serialization::item_version_type& t) { putUnsigned(unsigned(t)); }
    void save_override(const boost::serialization::library_version_type& t) { putUnsigned(std::uint16_t(t)); }
    void save_override(const boost::serialization::collection_size_type& t) { putUnsigned(std::size_t(t)); }

    template <class T>
    void save(const T& t) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, long double>,
                      "no stored form for this primitive");
        if constexpr (std::is_same_v<T, bool>)
            putUnsigned(t ? 1u : 0u);
        else if constexpr (std::is_floating_point_v<T>)
            putFloat(static_cast<double>(t), std::is_same_v<T, float> ? 9 : 17);
        else if constexpr (std::is_same_v<T, wchar_t> || std::is_same_v<T, char16_t> ||
                           std::is_same_v<T, char32_t>)
            putUnsigned(static_cast<std::uint32_t>(t));
        else if constexpr (std::is_signed_v<T>)
            putSigned(static_cast<long long>(t));
        else
            putUnsigned(static_cast<unsigned long long>(t));
    }
    void save(const std::string& s);
    void save(const std::wstring& s);

private:
    void newtoken();
    void putSigned(long long v);
    void putUnsigned(unsigned long long v);
    void putFloat(double v, int digits);
    void putAscii(const char* s);
    void put(char32_t c);

    std::streambuf* m_sb = nullptr;
    std::wstring* m_text = nullptr;
    enum class Delimiter { none, eol, space } m_delimiter = Delimiter::none;
};

}  // namespace vm::archive

BOOST_SERIALIZATION_REGISTER_ARCHIVE(vm::archive::WideTextOArchive)
