#pragma once
// Binary input archive for the stored binary form (see BinaryOArchive.hpp for the layout and the
// usage pattern). It reads archives of every library format version up to 20, rejects a header whose
// native sizes are not 4, 4, 4, 8, and trusts no stored count: every count and length is checked
// against the bytes left in the stream and against fixed caps before anything is allocated.
// Failures are boost::archive::archive_exception; load through LoadCommit.hpp so that a failed load
// changes nothing.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <type_traits>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/archive/detail/common_iarchive.hpp>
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
#include "core/archive/ClassVersionCheck.hpp"
#include "core/archive/FreshObjectGuard.hpp"

namespace vm::archive {

class BinaryIArchive : public boost::archive::detail::common_iarchive<BinaryIArchive> {
    using Base = boost::archive::detail::common_iarchive<BinaryIArchive>;

public:
    // Reads and checks the header at once (unless flags hold boost::archive::no_header).
    explicit BinaryIArchive(std::istream& is, unsigned flags = 0);

    struct use_array_optimization {
        template <class T>
        struct apply : boost::mpl::bool_<std::is_arithmetic_v<T>> {};
    };

    // Bytes the stream still holds, as far as it can tell (a stream that cannot seek counts as
    // unlimited and is held to the caps alone).
    std::uint64_t bytesLeft() const { return m_left; }

    void load_binary(void* data, std::size_t size);

    template <class T>
    void load_array(boost::serialization::array_wrapper<T>& a, unsigned /*version*/) {
        using V = std::remove_const_t<T>;
        static_assert(!std::is_same_v<V, long double>, "long double has no stored form");
        if constexpr (std::is_same_v<V, wchar_t>) {
            for (std::size_t i = 0; i < a.count(); ++i)
                load(a.address()[i]);
        } else {
            load_binary(a.address(), a.count() * sizeof(V));
        }
    }

    template <class T>
    void load_override(T& t) {
        m_fresh.around(t, [&] { m_versionCheck.around<T>([&] { Base::load_override(t); }); });
    }
    void load_override(boost::archive::class_id_optional_type&) {}
    void load_override(boost::archive::class_name_type& t);
    void load_override(boost::archive::class_id_type& t);
    void load_override(boost::archive::class_id_reference_type& t) {
        load_override(static_cast<boost::archive::class_id_type&>(t));
    }
    void load_override(boost::archive::object_id_type& t) {
        t = boost::archive::object_id_type(getInt<std::uint32_t>());
        m_fresh.objectNumber(t);
    }
    void load_override(boost::archive::object_reference_type& t) {
        load_override(static_cast<boost::archive::object_id_type&>(t));
    }
    void load_override(boost::archive::tracking_type& t) {
        t = boost::archive::tracking_type(getInt<std::uint8_t>() != 0);
    }
    void load_override(boost::archive::version_type& t);
    void load_override(boost::serialization::item_version_type& t);
    void load_override(boost::serialization::library_version_type& t) {
        t = boost::serialization::library_version_type(getInt<std::uint16_t>());
    }
    // Checked against the bytes left (each element takes at least one byte) and the cap.
    void load_override(boost::serialization::collection_size_type& t);

    template <class T>
    void load(T& t) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, long double>,
                      "no stored form for this primitive");
        if constexpr (std::is_same_v<T, bool>) {
            const auto b = getInt<std::uint8_t>();
            if (b > 1)
                fail(boost::archive::archive_exception::input_stream_error, "bool value not 0 or 1");
            t = b != 0;
        } else if constexpr (std::is_same_v<T, wchar_t>) {
            t = static_cast<wchar_t>(getInt<std::uint16_t>());
        } else {
            load_binary(&t, sizeof(T));
        }
    }
    void load(std::string& s);
    void load(std::wstring& s);

    [[noreturn]] static void fail(boost::archive::archive_exception::exception_code code, const char* what);

private:
    template <class Int>
    Int getInt() {
        Int x{};
        load_binary(&x, sizeof x);
        return x;
    }
    void readHeader();

    ClassVersionCheck m_versionCheck;
    FreshObjectGuard m_fresh;
    std::streambuf& m_sb;
    std::uint64_t m_left;
};

}  // namespace vm::archive

BOOST_SERIALIZATION_REGISTER_ARCHIVE(vm::archive::BinaryIArchive)
BOOST_SERIALIZATION_USE_ARRAY_OPTIMIZATION(vm::archive::BinaryIArchive)
