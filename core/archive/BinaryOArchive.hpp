#pragma once
// Binary output archive giving the stored binary form byte for byte: the library header with format
// version 20 and native sizes 4, 4, 4, 8; 32-bit counts and string lengths; wide strings as UTF-16LE
// code units; every arithmetic value in its own fixed width, little-endian.
//
// Usage (the archive is created on the caller's stream with flags 0 and writes its header at once):
//
//     #include "core/archive/BinaryOArchive.hpp"
//     #include "core/archive/DateTimeSerialize.hpp"      // serialize declarations of the types written
//     std::ostringstream out(std::ios::binary);
//     {
//         vm::archive::BinaryOArchive ar(out);
//         ar << boost::serialization::make_nvp("start", start);
//     }
//
// A record's serialize body is one template over the archive, used for all four archive kinds:
//
//     template <class Archive>
//     void serialize(Archive& ar, MyRecord& r, const unsigned version) {
//         ar & boost::serialization::make_nvp("level", r.level);
//         if (version >= 1)
//             ar & boost::serialization::make_nvp("extra", r.extra);
//     }
//
// Bodies are instantiated for the four archive classes in .cpp files (see ArchiveKinds.hpp); the class
// version goes beside the declaration with BOOST_CLASS_VERSION. Loading goes through LoadCommit.hpp.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <type_traits>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/archive/detail/common_oarchive.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/mpl/bool.hpp>
#include <boost/serialization/array_optimization.hpp>
#include <boost/serialization/array_wrapper.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include "core/archive/ArchiveFormat.hpp"

namespace vm::archive {

class BinaryOArchive : public boost::archive::detail::common_oarchive<BinaryOArchive> {
    using Base = boost::archive::detail::common_oarchive<BinaryOArchive>;

public:
    // flags: boost::archive::no_header leaves the header out (only for fragments inside another
    // stored block; every file and database archive has one).
    explicit BinaryOArchive(std::ostream& os, unsigned flags = 0);
    ~BinaryOArchive() override;

    // Plain numbers in vectors and arrays go as one block, as the library's binary archive does.
    struct use_array_optimization {
        template <class T>
        struct apply : boost::mpl::bool_<std::is_arithmetic_v<T>> {};
    };

    void save_binary(const void* data, std::size_t size);

    template <class T>
    void save_array(const boost::serialization::array_wrapper<T>& a, unsigned /*version*/) {
        using V = std::remove_const_t<T>;
        static_assert(!std::is_same_v<V, long double>, "long double has no stored form");
        if constexpr (std::is_same_v<V, wchar_t>) {
            for (std::size_t i = 0; i < a.count(); ++i)
                save(a.address()[i]);
        } else {
            save_binary(a.address(), a.count() * sizeof(V));
        }
    }

    // The library's bookkeeping values, in the widths of the stored form.
    template <class T>
    void save_override(T& t) {
        Base::save_override(t);
    }
    void save_override(const boost::archive::class_id_optional_type&) {}
    void save_override(const boost::archive::class_name_type& t);
    void save_override(const boost::archive::class_id_type& t) { putInt<std::int16_t>(t); }
    void save_override(const boost::archive::class_id_reference_type& t) { putInt<std::int16_t>(t); }
    void save_override(const boost::archive::object_id_type& t) { putInt<std::uint32_t>(t); }
    void save_override(const boost::archive::object_reference_type& t) { putInt<std::uint32_t>(t); }
    void save_override(const boost::archive::tracking_type& t) {
        putInt<std::uint8_t>(static_cast<bool>(t) ? 1 : 0);
    }
    void save_override(const boost::archive::version_type& t) { putInt<std::uint32_t>(t); }
    void save_override(const boost::serialization::item_version_type& t) { putInt<std::uint32_t>(t); }
    void save_override(const boost::serialization::library_version_type& t) { putInt<std::uint16_t>(t); }
    void save_override(const boost::serialization::collection_size_type& t);

    // Primitives.
    template <class T>
    void save(const T& t) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, long double>,
                      "no stored form for this primitive");
        if constexpr (std::is_same_v<T, bool>) {
            putInt<std::uint8_t>(t ? 1 : 0);
        } else if constexpr (std::is_same_v<T, wchar_t>) {
            saveWideChar(t);
        } else {
            save_binary(&t, sizeof(T));
        }
    }
    void save(const std::string& s);
    void save(const std::wstring& s);

private:
    template <class Int, class V>
    void putInt(V v) {
        // Wide characters come here as wchar_t, 32-bit code points; the check takes it for a char type.
        const Int x = static_cast<Int>(v);  // NOLINT(bugprone-signed-char-misuse)
        save_binary(&x, sizeof x);
    }
    void saveWideChar(wchar_t c);

    std::streambuf& m_sb;
};

}  // namespace vm::archive

BOOST_SERIALIZATION_REGISTER_ARCHIVE(vm::archive::BinaryOArchive)
BOOST_SERIALIZATION_USE_ARRAY_OPTIMIZATION(vm::archive::BinaryOArchive)
