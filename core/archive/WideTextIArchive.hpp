#pragma once
// Wide-text input archive for the stored text form (see WideTextOArchive.hpp). Reads UTF-16LE from a
// byte stream, or the characters of a std::wstring. Accepts library format versions up to 20 and
// both exponent forms of floats ("e+001" and "e+01"). Stored counts and lengths are checked against
// the text left and fixed caps before anything is allocated; failures are
// boost::archive::archive_exception.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/archive/detail/common_iarchive.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include "core/archive/ArchiveFormat.hpp"
#include "core/archive/ClassVersionCheck.hpp"
#include "core/archive/FreshObjectGuard.hpp"

namespace vm::archive {

class WideTextIArchive : public boost::archive::detail::common_iarchive<WideTextIArchive> {
    using Base = boost::archive::detail::common_iarchive<WideTextIArchive>;

public:
    explicit WideTextIArchive(std::istream& is, unsigned flags = 0);
    // Reads a copy of `text`.
    explicit WideTextIArchive(std::wstring_view text, unsigned flags = 0);

    template <class T>
    void load_override(T& t) {
        m_fresh.around(t, [&] { m_versionCheck.around<T>([&] { Base::load_override(t); }); });
    }
    void load_override(boost::archive::class_id_optional_type&) {}
    void load_override(boost::archive::class_name_type& t);
    void load_override(boost::archive::object_id_type& t) {
        t = boost::archive::object_id_type(getInt<std::uint32_t>());
        m_fresh.objectNumber(t);
    }
    void load_override(boost::archive::object_reference_type& t) {
        load_override(static_cast<boost::archive::object_id_type&>(t));
    }
    void load_override(boost::archive::class_id_type& t) {
        t = boost::archive::class_id_type(static_cast<int>(getInt<std::int16_t>()));
        m_fresh.classNumber(t);
    }
    void load_override(boost::archive::class_id_reference_type& t) {
        load_override(static_cast<boost::archive::class_id_type&>(t));
    }
    void load_override(boost::archive::tracking_type& t) {
        t = boost::archive::tracking_type(getInt<bool>());
    }
    void load_override(boost::archive::version_type& t) {
        t = boost::archive::version_type(getInt<std::uint32_t>());
        m_versionCheck.check(t);
    }
    void load_override(boost::serialization::item_version_type& t) {
        t = boost::serialization::item_version_type(getInt<std::uint32_t>());
    }
    void load_override(boost::serialization::library_version_type& t) {
        t = boost::serialization::library_version_type(getInt<std::uint16_t>());
    }
    void load_override(boost::serialization::collection_size_type& t);

    template <class T>
    void load(T& t) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, long double>,
                      "no stored form for this primitive");
        if constexpr (std::is_floating_point_v<T>)
            t = static_cast<T>(getDouble());
        else
            t = getInt<T>();
    }
    void load(std::string& s);
    void load(std::wstring& s);

    // True when only blanks are left: a whole text held exactly one archive.
    bool atEnd();
    // The characters of a string whose count has been read already: the blank after the count, then
    // characters taking `count` UTF-16 code units. Lets a reader that had to read a count on its own
    // (to tell two stored forms apart) take the string that follows.
    void loadStringCharacters(std::wstring& s, std::size_t count);

    [[noreturn]] static void fail(boost::archive::archive_exception::exception_code code, const char* what);

private:
    template <class T>
    T getInt() {
        if constexpr (std::is_same_v<T, bool>) {
            const auto v = getUnsigned(1);
            return v != 0;
        } else if constexpr (std::is_same_v<T, wchar_t> || std::is_same_v<T, char16_t> ||
                             std::is_same_v<T, char32_t>) {
            return static_cast<T>(getUnsigned(0x10FFFF));
        } else if constexpr (std::is_signed_v<T>) {
            return static_cast<T>(getSigned(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else {
            return static_cast<T>(getUnsigned(std::numeric_limits<T>::max()));
        }
    }
    long long getSigned(long long lo, long long hi);
    unsigned long long getUnsigned(unsigned long long hi);
    double getDouble();
    std::string token();
    // Next character and the UTF-16 code units it takes; false at the end.
    bool next(char32_t& c, unsigned& units);
    bool nextUnit(char32_t& u);
    std::uint64_t unitsLeft() const;
    std::size_t getCount();
    void readHeader();

    ClassVersionCheck m_versionCheck;
    FreshObjectGuard m_fresh;
    std::streambuf* m_sb = nullptr;
    std::uint64_t m_bytesLeft = 0;
    std::wstring m_text;
    std::size_t m_pos = 0;
    bool m_havePushed = false;
    char32_t m_pushed = 0;
    unsigned m_pushedUnits = 0;
    bool m_haveUnit = false;
    char32_t m_unit = 0;
};

}  // namespace vm::archive

BOOST_SERIALIZATION_REGISTER_ARCHIVE(vm::archive::WideTextIArchive)
