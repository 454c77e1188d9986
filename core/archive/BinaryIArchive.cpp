#include "core/archive/BinaryIArchive.hpp"

#include <limits>
#include <string>

#include <boost/archive/detail/archive_serializer_map.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>

namespace vm::archive {

using boost::archive::archive_exception;

namespace {
std::uint64_t streamBytesLeft(std::streambuf& sb) {
    const auto cur = sb.pubseekoff(0, std::ios::cur, std::ios::in);
    if (cur == std::streampos(-1))
        return std::numeric_limits<std::uint64_t>::max();
    const auto end = sb.pubseekoff(0, std::ios::end, std::ios::in);
    sb.pubseekpos(cur, std::ios::in);
    if (end == std::streampos(-1) || end < cur)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(end - cur);
}
}  // namespace

void BinaryIArchive::fail(archive_exception::exception_code code, const char* what) {
    throw archive_exception(code, what);
}

BinaryIArchive::BinaryIArchive(std::istream& is, unsigned flags)
    : Base(flags), m_sb(*is.rdbuf()), m_left(streamBytesLeft(m_sb)) {
    if ((flags & boost::archive::no_header) == 0)
        readHeader();
}

void BinaryIArchive::readHeader() {
    const auto len = getInt<std::uint32_t>();
    if (len != archiveSignature.size())
        fail(archive_exception::invalid_signature, nullptr);
    std::string sig(len, '\0');
    load_binary(sig.data(), len);
    if (sig != archiveSignature)
        fail(archive_exception::invalid_signature, nullptr);

    // The version's width changed over the library's history: one byte before 6, then 16 bits
    // (7 may have been written with one byte).
    unsigned v = getInt<std::uint8_t>();
    if (v == 6 || v >= 8 || (v == 7 && m_left > 0 && m_sb.sgetc() == 0))
        getInt<std::uint8_t>();
    if (v > archiveLibraryVersion)
        fail(archive_exception::unsupported_version, nullptr);
    set_library_version(boost::serialization::library_version_type(v));

    static constexpr const char* names[] = {"size of int", "size of long", "size of float", "size of double"};
    const unsigned char expected[] = {storedIntSize, storedLongSize, storedFloatSize, storedDoubleSize};
    for (int i = 0; i < 4; ++i)
        if (getInt<std::uint8_t>() != expected[i])
            fail(archive_exception::incompatible_native_format, names[i]);
    if (getInt<std::int32_t>() != 1)
        fail(archive_exception::incompatible_native_format, "endian setting");
}

void BinaryIArchive::load_binary(void* data, std::size_t size) {
    if (size > m_left)
        fail(archive_exception::input_stream_error, "unexpected end of archive");
    const auto n = m_sb.sgetn(static_cast<char*>(data), static_cast<std::streamsize>(size));
    if (n != static_cast<std::streamsize>(size)) {
        m_left = 0;
        fail(archive_exception::input_stream_error, "unexpected end of archive");
    }
    if (m_left != std::numeric_limits<std::uint64_t>::max())
        m_left -= size;
}

void BinaryIArchive::load_override(boost::archive::class_name_type& t) {
    const auto len = getInt<std::uint32_t>();
    if (len > maxClassNameLength)
        fail(archive_exception::invalid_class_name, nullptr);
    char buf[maxClassNameLength + 1];
    load_binary(buf, len);
    buf[len] = '\0';
    std::memcpy(static_cast<char*>(t), buf, len + 1);
}

void BinaryIArchive::load_override(boost::archive::class_id_type& t) {
    t = boost::archive::class_id_type(static_cast<int>(getInt<std::int16_t>()));
    m_fresh.classNumber(t);
}

void BinaryIArchive::load_override(boost::archive::version_type& t) {
    const unsigned lv = get_library_version();
    unsigned v;
    // One branch per library version, newest first, though two of them read the same width.
    // NOLINTBEGIN(bugprone-branch-clone)
    if (lv > 7)
        v = getInt<std::uint32_t>();
    else if (lv == 7)
        v = getInt<std::uint8_t>();
    else if (lv == 6)
        v = getInt<std::uint16_t>();
    else if (lv > 2)
        v = getInt<std::uint8_t>();
    else
        v = getInt<std::uint32_t>();
    // NOLINTEND(bugprone-branch-clone)
    t = boost::archive::version_type(v);
    m_versionCheck.check(v);
}

void BinaryIArchive::load_override(boost::serialization::item_version_type& t) {
    t = boost::serialization::item_version_type(getInt<std::uint32_t>());
}

void BinaryIArchive::load_override(boost::serialization::collection_size_type& t) {
    const auto n = getInt<std::uint32_t>();
    if (n > m_left || n > maxStoredCount)
        fail(archive_exception::input_stream_error, "stored count exceeds the data left");
    t = boost::serialization::collection_size_type(n);
}

void BinaryIArchive::load(std::string& s) {
    const auto n = getInt<std::uint32_t>();
    if (n > m_left || n > maxStoredCount)
        fail(archive_exception::input_stream_error, "stored length exceeds the data left");
    std::string tmp(n, '\0');
    load_binary(tmp.data(), n);
    s = std::move(tmp);
}

void BinaryIArchive::load(std::wstring& s) {
    const auto n = getInt<std::uint32_t>();
    if (n > m_left / 2 || n > maxStoredCount)
        fail(archive_exception::input_stream_error, "stored length exceeds the data left");
    std::u16string units(n, u'\0');
    load_binary(units.data(), std::size_t{n} * 2);
    s = fromUtf16(units);
}

}  // namespace vm::archive

namespace boost::archive::detail {
template class archive_serializer_map<vm::archive::BinaryIArchive>;
}
