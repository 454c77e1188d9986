#include "core/archive/BinaryOArchive.hpp"

#include <limits>
#include <string>

#include <boost/archive/detail/archive_serializer_map.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/core/uncaught_exceptions.hpp>

namespace vm::archive {

namespace {
[[noreturn]] void outputError(const char* what) {
    throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error, what);
}
}  // namespace

BinaryOArchive::BinaryOArchive(std::ostream& os, unsigned flags) : Base(flags), m_sb(*os.rdbuf()) {
    if ((flags & boost::archive::no_header) != 0)
        return;
    save(std::string(archiveSignature));
    putInt<std::uint16_t>(archiveLibraryVersion);
    putInt<std::uint8_t>(storedIntSize);
    putInt<std::uint8_t>(storedLongSize);
    putInt<std::uint8_t>(storedFloatSize);
    putInt<std::uint8_t>(storedDoubleSize);
    putInt<std::int32_t>(1);  // byte-order check
}

BinaryOArchive::~BinaryOArchive() {
    if (boost::core::uncaught_exceptions() == 0)
        m_sb.pubsync();
}

void BinaryOArchive::save_binary(const void* data, std::size_t size) {
    const auto n = m_sb.sputn(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (n != static_cast<std::streamsize>(size))
        outputError("write failed");
}

void BinaryOArchive::save_override(const boost::archive::class_name_type& t) {
    save(std::string(static_cast<const char*>(t)));
}

void BinaryOArchive::save_override(const boost::serialization::collection_size_type& t) {
    const std::size_t n = t;
    if (n > std::numeric_limits<std::uint32_t>::max())
        outputError("collection too large for a 32-bit count");
    putInt<std::uint32_t>(n);
}

void BinaryOArchive::save(const std::string& s) {
    if (s.size() > std::numeric_limits<std::uint32_t>::max())
        outputError("string too long for a 32-bit length");
    putInt<std::uint32_t>(s.size());
    save_binary(s.data(), s.size());
}

void BinaryOArchive::save(const std::wstring& s) {
    std::u16string units;
    units.reserve(s.size());
    for (wchar_t c : s)
        appendUtf16(units, static_cast<char32_t>(c));
    if (units.size() > std::numeric_limits<std::uint32_t>::max())
        outputError("string too long for a 32-bit length");
    putInt<std::uint32_t>(units.size());
    for (char16_t u : units)
        putInt<std::uint16_t>(u);
}

void BinaryOArchive::saveWideChar(wchar_t c) {
    if (static_cast<std::uint32_t>(c) > 0xFFFF)
        outputError("wide character outside 16 bits");
    putInt<std::uint16_t>(c);
}

}  // namespace vm::archive

namespace boost::archive::detail {
template class archive_serializer_map<vm::archive::BinaryOArchive>;
}
